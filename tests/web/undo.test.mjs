// Undo and Redo in the page: the keys (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) and the buttons beside the
// picture do what the keys do on the desktop, frame for frame and byte for byte, and the title
// says what was undone. Each button is enabled only while its action has something to do.
import assert from "node:assert/strict";
import { join } from "node:path";
import { test } from "node:test";

import {
  canvasRgb, demoFiles, openPage, openPrivateFolder, playScript, readFolder, readPngRgb, readPrivateFolder, replay,
  save, siteAndBrowser, tempDir, writeFolder, writePrivateFolder,
} from "./lib.mjs";

const live = siteAndBrowser();

// The first two countries' funding up by one each, on the funding screen.
const changes = "wait 5\nmove 60 150\nwait 2\nclick 250 128\nwait 3\nclick 122 44\nwait 2\nclick 122 52\nwait 2\n";
const leave = "click 150 175\nwait 3\n" + save + "click 219 142\nwait 4\n";
// Each step as the page takes it, the key the runner is given for it, and which of Undo and Redo
// are enabled after it (of the two changes, how many are done: 1, 0, 1, 2, 1, 2, 1).
const steps = [
  { key: "ctrl+z", page: "Control+z", enabled: ["undo", "redo"] },
  { key: "ctrl+z", button: "undo", enabled: ["redo"] },
  { key: "ctrl+y", button: "redo", enabled: ["undo", "redo"] },
  { key: "ctrl+y", page: "Control+y", enabled: ["undo"] },
  { key: "ctrl+z", page: "Control+z", enabled: ["undo", "redo"] },
  { key: "ctrl+shift+z", page: "Control+Shift+Z", enabled: ["undo"] },
  { key: "ctrl+z", button: "undo", enabled: ["undo", "redo"] },
];
const enabledButtons = async (page) =>
  (await Promise.all(["undo", "redo"].map(async (id) => ((await page.locator(`#${id}`).isEnabled()) ? [id] : [])))).flat();

test("Undo and Redo, by their keys and their buttons, do in the page what the keys do on the desktop", async () => {
  const files = demoFiles();
  const desktop = tempDir("desktop");
  writeFolder(desktop, files);
  const shots = tempDir("shots");
  const keys = steps.map((step, n) => `key ${step.key}\nwait 3\nshot step${n}\n`).join("");
  assert.equal(replay(desktop, changes + keys + leave, shots).status, 0);

  const page = await openPage(live.browser, live.server.url);
  assert.ok(await page.locator("#undo").isDisabled(), "Undo waits for the editor");
  await writePrivateFolder(page, "save", files);
  await openPrivateFolder(page, "save");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, "wait 3\n");
  assert.deepEqual(await enabledButtons(page), [], "nothing to undo or redo before a change");
  await playScript(page, changes);
  assert.deepEqual(await enabledButtons(page), ["undo"], "a change to undo, none to redo");
  for (const [n, step] of steps.entries()) {
    if (step.button) {
      await page.click(`#${step.button}`);
      // The pointer back where the runner's is: the button took it off the picture.
      await playScript(page, "move 122 52\nwait 3\n");
    } else {
      await page.keyboard.press(step.page);
      await playScript(page, "wait 3\n");
    }
    assert.ok((await canvasRgb(page)).equals(readPngRgb(join(shots, `step${n}.png`))), `step ${n} shows what the runner shows`);
    assert.deepEqual(await enabledButtons(page), step.enabled, `step ${n}: the buttons enabled`);
    if (n === 0) assert.match(await page.title(), /\(undone: Funding of country 2, \d{5} → \d{5}\) \*$/);
  }
  await playScript(page, leave);
  await page.waitForSelector("#ended:not([hidden])");
  assert.deepEqual(await enabledButtons(page), [], "Undo and Redo go with the editor");
  const written = await readPrivateFolder(page, "save");
  for (const [name, bytes] of Object.entries(readFolder(desktop))) assert.ok(written[name].equals(bytes), `${name} differs`);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
