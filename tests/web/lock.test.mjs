// One tab per save folder: two pages of one browser on one folder, the second refused until the
// user takes the folder over, after which the first writes nothing more into it, and gives no
// .zip of it. A folder opened through the plain folder input, which has no handle, is told by its
// files' names, sizes and times.
import assert from "node:assert/strict";
import { readFileSync, utimesSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import {
  change, consoleText, demoFiles, openPrivateFolder, playScript, readPrivateFolder, readZip, save, siteAndBrowser,
  tempDir, writeFolder, writePrivateFolder,
} from "./lib.mjs";

const live = siteAndBrowser();


async function tab(context) {
  const page = await context.newPage();
  await page.goto(live.server.url);
  await page.waitForFunction(() => !document.getElementById("demo").disabled);
  return page;
}

test("a second tab on a folder is refused, and takes it over only when asked", async () => {
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const first = await tab(context);
  const files = demoFiles();
  await writePrivateFolder(first, "save", files);
  await openPrivateFolder(first, "save");
  await first.waitForSelector("#screen:not([hidden])");

  const second = await tab(context);
  await openPrivateFolder(second, "save");
  await second.waitForSelector("#ended:not([hidden])");
  assert.match(await second.textContent("#ended"), /The save is open in another tab\./);
  assert.ok(await second.locator("#screen").isHidden());

  // The first tab still saves into the folder while it has it.
  await playScript(first, change + save);
  const savedByFirst = await readPrivateFolder(first, "save");
  assert.notDeepEqual(savedByFirst, files);

  await second.click("#take-over");
  await second.waitForSelector("#screen:not([hidden])");
  await first.waitForSelector("#note:not([hidden])");
  assert.match(await first.textContent("#note"), /Another tab took the save “save” over/);
  // The first tab's next SAVE fails, says why, and leaves the folder as the second tab has it.
  await playScript(first, change + save);
  assert.match(await consoleText(first), /^quartermaster: SAVE failed in .+: the save was taken over by another tab\. Nothing was written; your changes are still here\.$/m);
  assert.match(await first.title(), / \*$/);
  assert.deepEqual(await readPrivateFolder(second, "save"), savedByFirst);
  await context.close();
});

test("a tab too busy to say which folder it holds is taken to hold the one asked about", async () => {
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const first = await tab(context);
  await writePrivateFolder(first, "save", demoFiles());
  await openPrivateFolder(first, "save");
  await first.waitForSelector("#screen:not([hidden])");
  const second = await tab(context);
  // The first tab's thread is busy for 3 s while the second opens the folder.
  const busy = first.evaluate(() => {
    for (const end = Date.now() + 3000; Date.now() < end;);
  });
  await openPrivateFolder(second, "save");
  await second.waitForSelector("#ended:not([hidden])");
  assert.match(await second.textContent("#ended"), /The save is open in another tab\./);
  await busy;
  await context.close();
});

test("two folders of the same name in other places are open in two tabs at once", async () => {
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const first = await tab(context);
  const files = demoFiles();
  await writePrivateFolder(first, "a/save", files);
  await writePrivateFolder(first, "b/save", files);
  await first.evaluate(async () => {
    const a = await (await navigator.storage.getDirectory()).getDirectoryHandle("a");
    await window.quartermaster.openDirectory(await a.getDirectoryHandle("save"));
  });
  await first.waitForSelector("#screen:not([hidden])");
  const second = await tab(context);
  await second.evaluate(async () => {
    const b = await (await navigator.storage.getDirectory()).getDirectoryHandle("b");
    await window.quartermaster.openDirectory(await b.getDirectoryHandle("save"));
  });
  await second.waitForSelector("#screen:not([hidden])");
  await context.close();
});

// A folder "SAVE3" on disk holding `files`, each of them last changed at `when`.
function folderOnDisk(label, files, when) {
  const dir = join(tempDir(label), "SAVE3");
  writeFolder(dir, files);
  for (const name of Object.keys(files)) utimesSync(join(dir, name), when, when);
  return dir;
}

async function openInput(page, dir) {
  await page.setInputFiles("#folder-input", dir);
  await page.waitForSelector("#screen:not([hidden]), #ended:not([hidden])");
}

test("a folder opened through the folder input is held as one opened through its handle", async () => {
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  const dir = folderOnDisk("held", demoFiles(), new Date(2026, 11, 20, 10, 0, 0));
  const first = await tab(context);
  await openInput(first, dir);
  assert.ok(await first.locator("#screen").isVisible());

  const second = await tab(context);
  await openInput(second, dir);
  assert.match(await second.textContent("#ended"), /The save is open in another tab\./);
  await second.click("#take-over");
  await second.waitForSelector("#screen:not([hidden])");
  await first.waitForSelector("#note:not([hidden])");
  assert.match(await first.textContent("#note"), /Another tab took the save “SAVE3” over: SAVE here no longer gives you its files/);

  // The first tab's SAVE fails and says why; no .zip is offered as the save.
  const offered = [];
  first.on("download", (download) => offered.push(download));
  await playScript(first, change + save);
  await first.waitForTimeout(500);
  assert.match(await consoleText(first), /^quartermaster: SAVE failed in .+: the save was taken over by another tab\. Nothing was written; your changes are still here\.$/m);
  assert.match(await first.title(), / \*$/);
  assert.equal(offered.length, 0);

  // The tab that has it gives its .zip; once its files are in a folder, that folder is still the
  // save it has, and another tab is refused there.
  const download = second.waitForEvent("download");
  await playScript(second, change + save);
  const zip = readZip(readFileSync(await (await download).path()));
  const unpacked = join(tempDir("unpacked"), "SAVE3");
  writeFolder(unpacked, Object.fromEntries(zip.map((entry) => [entry.name, Buffer.from(entry.data)])));
  for (const entry of zip) utimesSync(join(unpacked, entry.name), entry.made, entry.made);
  const third = await tab(context);
  await openInput(third, unpacked);
  assert.match(await third.textContent("#ended"), /The save is open in another tab\./);
  await context.close();
});

test("two folders of one name opened through the folder input are two saves when their files differ", async () => {
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const files = demoFiles();
  const first = await tab(context);
  await openInput(first, folderOnDisk("one", files, new Date(2026, 11, 20, 10, 0, 0)));
  const second = await tab(context);
  await openInput(second, folderOnDisk("other", files, new Date(2026, 11, 21, 10, 0, 0)));
  assert.ok(await second.locator("#screen").isVisible(), "the second folder is not refused");
  // Copies of one folder, files, sizes and times alike, count as one save.
  const third = await tab(context);
  await openInput(third, folderOnDisk("copy", files, new Date(2026, 11, 20, 10, 0, 0)));
  assert.match(await third.textContent("#ended"), /The save is open in another tab\./);
  await context.close();
});
