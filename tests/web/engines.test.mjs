// The page in each of the three engines, with every setting at the browser's own (the question
// about persistent storage left unanswered): the single file from the disk and the site each
// start, open a folder, edit it and SAVE the runner's bytes; a click after a move over the
// picture opens what it is aimed at; a folder handed over while the editor loads is opened once
// it can be; an arrow held when the release cannot reach the page stops as one change.
import assert from "node:assert/strict";
import { join } from "node:path";
import { test } from "node:test";

import { engines } from "./engines.mjs";
import {
  canvasRgb, change, demoFiles, playScript, readFolder, readPngRgb, readZip, replay, save, serveSite, singleFile, tempDir,
  writeFolder,
} from "./lib.mjs";

// The editor loaded and waiting for a save, its buttons enabled.
const ready = () => !document.body.classList.contains("loading") && !document.getElementById("demo").disabled;

// Hands `files` (name → bytes) to the page as the folder input hands over the folder `folder`:
// the one way into the page that every engine's remote control has (Firefox's refuses a folder
// for a file input). Resolves once the page has taken them.
function openFiles(page, folder, files) {
  const plain = Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, bytes.toString("base64")]));
  return page.evaluate(async ({ folder, plain }) => {
    const list = Object.entries(plain).map(([name, text]) => {
      const file = new File([Uint8Array.from(atob(text), (c) => c.charCodeAt(0))], name, { lastModified: Date.now() - 60000 });
      Object.defineProperty(file, "webkitRelativePath", { value: `${folder}/${name}` });
      return file;
    });
    await window.quartermaster.openFileList(list);
  }, { folder, plain });
}

// The .zip SAVE gave, read back through the note's link to it.
async function offeredZip(page) {
  await page.waitForSelector("#note a[download]");
  const text = await page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch(document.querySelector("#note a[download]").href)).arrayBuffer());
    let binary = "";
    for (const byte of bytes) binary += String.fromCharCode(byte);
    return btoa(binary);
  });
  return Object.fromEntries(readZip(Buffer.from(text, "base64")).map((entry) => [entry.name, Buffer.from(entry.data)]));
}

// The runner on `files` with `script`: the folder afterwards, and the named shots' pixels.
function onTheRunner(files, script) {
  const dir = tempDir("runner");
  writeFolder(dir, files);
  const shots = tempDir("shots");
  replay(dir, script, shots);
  return { files: readFolder(dir), shot: (name) => readPngRgb(join(shots, `${name}.png`)) };
}

// The pointer moved once over the picture, half a second's rest, then MODIFY FACILITIES clicked
// once: pressed, held for 0.2 s, released.
const moveThenClick = [
  "move 160 190", "wait 9", "move 250 115", "press left", "wait 4", "release left", "wait 6", "shot opened", "",
].join("\n");

// The ways a button held on an arrow loses its release, each as the browser tells the page. No
// engine here, driven as the tests drive it, hides a tab or takes a window's focus away (a tab
// opened beside it or a window minimized leaves the page visible and focused), so the page is
// told as the browser would tell it: `document.hidden` true with a `visibilitychange`, or the
// window's `blur`. A touch the browser cancels is driven as it happens, in input.test.mjs.
const losses = {
  "the tab hidden": () => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    document.dispatchEvent(new Event("visibilitychange"));
  },
  "the window left": () => window.dispatchEvent(new FocusEvent("blur")),
};
// Onto the funding screen, the pointer on the up arrow of the first country's funding; `undo`
// is the page's Undo clicked, then the pointer back on the arrow.
const toArrow = "move 60 150\nwait 2\nclick 250 128\nwait 3\nmove 122 44\nwait 2\n";
async function undo(page) {
  await page.click("#undo");
  await playScript(page, "move 122 44\nwait 3\n");
}

for (const name of Object.keys(engines)) {
  test(`in ${name}`, async (t) => {
    const engine = await engines[name]();
    const server = await serveSite();
    // The .wasm comes a while after the page: the editor is still loading for that long.
    const slow = await serveSite({ delay: (file) => (file.endsWith(".wasm") ? 1500 : 0) });
    const files = demoFiles();
    try {
      for (const [where, url] of [["the single file from the disk", `file://${singleFile}`], ["the site", server.url]]) {
        await t.test(`${where} opens a folder, and SAVE gives the runner's bytes`, async () => {
          const runner = onTheRunner(files, `${change}${save}shot saved\n`);
          const page = await engine.open(url);
          await page.waitForFunction(ready);
          await openFiles(page, "SAVE3", files);
          await page.waitForSelector("#screen:not([hidden])");
          await playScript(page, change + save);
          assert.ok((await canvasRgb(page)).equals(runner.shot("saved")), "the page shows the runner's frame after SAVE");
          const zip = await offeredZip(page);
          assert.deepEqual(Object.keys(zip).sort(), Object.keys(files).sort());
          for (const file of Object.keys(files)) assert.ok(zip[file].equals(runner.files[file]), `${file} differs`);
          assert.match(await page.textContent("#note"), /its 8 files replace the ones in the save folder “SAVE3”/);
          assert.deepEqual(page.errors, []);
          await page.close();
        });
      }
      await t.test("one click after a move over the picture opens the screen it is aimed at", async () => {
        const runner = onTheRunner(files, moveThenClick);
        const page = await engine.open(server.url);
        await page.waitForFunction(ready);
        await openFiles(page, "SAVE3", files);
        await page.waitForSelector("#screen:not([hidden])");
        let opened;
        await playScript(page, moveThenClick, async () => (opened = await canvasRgb(page)));
        assert.ok(opened.equals(runner.shot("opened")), "the facility types' editor is open, as on the runner");
        await page.close();
      });
      await t.test("a folder handed over while the editor loads opens once it can, and the buttons wait", async () => {
        const page = await engine.open(slow.url);
        assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#open-folder, #demo, [data-do]")]
          .filter((button) => !button.disabled).map((button) => button.textContent)), [], "no button works before the editor can");
        assert.ok(!(await page.evaluate(ready)), "the editor is still loading");
        await openFiles(page, "SAVE3", files);
        await page.waitForSelector("#screen:not([hidden])");
        assert.match(await page.evaluate(() => document.title), /^Quartermaster — SAVE3$/);
        await page.close();
      });
      for (const [loss, lose] of Object.entries(losses)) {
        await t.test(`an arrow held when ${loss} stops there, as one change, and the next press is a press`, async () => {
          const page = await engine.open(server.url);
          await page.waitForFunction(ready);
          await page.click("#demo");
          await page.waitForSelector("#screen:not([hidden])");
          await playScript(page, toArrow);
          const untouched = await canvasRgb(page);
          await page.mouse.down();
          await page.waitForTimeout(1500);
          await page.evaluate(lose);
          const stopped = await canvasRgb(page);
          assert.ok(!stopped.equals(untouched), "the arrow ran while it was held");
          await page.waitForTimeout(1000);
          assert.ok((await canvasRgb(page)).equals(stopped), "the arrow stops with the loss");
          assert.match(await page.evaluate(() => document.title), / \*$/, "the change is unsaved");
          // The release that never came comes at last, to nothing.
          await page.mouse.up();
          await undo(page);
          assert.ok((await canvasRgb(page)).equals(untouched), "the whole hold was one change, undone at once");
          await playScript(page, "click 122 44\nwait 3\n");
          assert.ok(!(await canvasRgb(page)).equals(untouched), "the next press steps the arrow");
          await undo(page);
          assert.ok((await canvasRgb(page)).equals(untouched), "as a change of its own");
          assert.deepEqual(page.errors, []);
          await page.close();
        });
      }
    } finally {
      await engine.close();
      await server.close();
      await slow.close();
    }
  });
}
