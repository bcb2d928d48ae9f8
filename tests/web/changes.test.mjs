// The page's panel of changes not yet saved: beside the picture while the editor runs, always
// the lines the desktop's `changes` prints after the same clicks, a field changed back gone from
// it, and empty again once SAVE has written them; the backup that SAVE kept then says what it
// would change.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  demoFiles, openPage, openPrivateFolder, playScript, replay, save, siteAndBrowser, tempDir, writeFolder,
  writePrivateFolder,
} from "./lib.mjs";

const live = siteAndBrowser();

// Into the funding editor: country 6 up by one, country 2 up by a thousand, country 3 up and back.
const funding = `
move 60 150
wait 2
click 250 128
wait 2
click 122 84
wait 2
rclick 122 52
wait 2
click 122 60
wait 2
click 135 60
wait 2
click 150 176
wait 2
`;

// The lines the desktop's runner prints for `changes` after `script`.
function desktopChanges(files, script) {
  const dir = tempDir("desktop");
  writeFolder(dir, files);
  const run = replay(dir, `${script}changes\n`);
  return run.stdout.split("\n").filter((line) => line !== "" && line !== "Loading Data Files");
}

async function panelLines(page) {
  return page.$$eval("#changes-list li", (items) => items.map((item) => item.textContent));
}

test("the panel beside the picture lists the changes not yet saved, as the desktop does, until SAVE", async () => {
  const files = demoFiles();
  const expected = desktopChanges(files, funding);
  assert.equal(expected.length, 2, `the desktop lists ${expected.join(" / ")}`);

  const page = await openPage(live.browser, live.server.url);
  await writePrivateFolder(page, "save", files);
  await openPrivateFolder(page, "save");
  await page.waitForSelector("#screen:not([hidden])");
  await page.waitForSelector("#changes:not([hidden])");
  assert.deepEqual(await panelLines(page), []);
  assert.ok(await page.locator("#changes-none").isVisible(), "the panel says that nothing has changed");

  await playScript(page, funding);
  await page.waitForFunction((count) => document.querySelectorAll("#changes-list li").length === count, expected.length);
  assert.deepEqual(await panelLines(page), expected);
  assert.equal(await page.textContent("#changes-count"), String(expected.length));
  assert.ok(await page.locator("#changes-none").isHidden());
  // The panel stands beside the picture, not over it.
  const screen = await page.locator("#screen").boundingBox(), panel = await page.locator("#changes").boundingBox();
  assert.ok(panel.y >= screen.y + screen.height || panel.x >= screen.x + screen.width, "the panel covers the picture");

  await playScript(page, save);
  await page.waitForFunction(() => document.querySelectorAll("#changes-list li").length === 0);
  assert.ok(await page.locator("#changes-none").isVisible());
  // The backup SAVE kept, of the save as it was opened, says what putting it back would change.
  await page.waitForSelector("#backups-list li", { state: "attached" });
  assert.match(await page.textContent("#backups-list li"), /differs from now in funding/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
