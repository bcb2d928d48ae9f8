// The save folder as the page reads and writes it: no more of a file than the program reads,
// downloads named for the save and the time, a failed write that leaves no writer open, and a
// folder of save folders refused with the names of those below it.
import assert from "node:assert/strict";
import { closeSync, openSync, readFileSync, ftruncateSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import {
  change, consoleText, copyOfSave, demoFiles, openPage, openPrivateFolder, playScript, readFolder, readPrivateFolder,
  readZip, replay, save, siteAndBrowser, tempDir, writeFolder, writePrivateFolder,
} from "./lib.mjs";

const live = siteAndBrowser();


test("a save file or a journal of a gigabyte is read only as far as the program reads it", async () => {
  const dir = join(tempDir("large"), "Large");
  writeFolder(dir, demoFiles());
  // Files of 1 GiB that take no room on the disk: the soldiers' file and a journal.
  for (const name of ["SOLDIER.DAT", "quartermaster-journal"]) {
    const file = openSync(join(dir, name), name === "SOLDIER.DAT" ? "r+" : "w");
    ftruncateSync(file, 2 ** 30);
    closeSync(file);
  }
  const page = await openPage(live.browser, live.server.url);
  await page.setInputFiles("#folder-input", dir);
  await page.waitForSelector("#screen:not([hidden])");
  const copied = await page.evaluate((folder) => {
    const FS = window.Module.FS;
    const sizes = {};
    for (const name of FS.readdir(folder)) if (name.endsWith(".DAT")) sizes[name] = FS.stat(`${folder}/${name}`).size;
    return { sizes, heap: window.Module.HEAPU8.length };
  }, await copyOfSave(page));
  assert.equal(copied.sizes["SOLDIER.DAT"], 17000);
  assert.ok(copied.heap < 64 * 2 ** 20, `the program's memory grew to ${copied.heap} bytes`);
  await page.context().close();
});

test("a folder's name that would turn the writing round is shown, and named for download, with the mark replaced", async () => {
  const dir = join(tempDir("marks"), "Save\u202Egpj.exe");
  writeFolder(dir, demoFiles());
  const page = await openPage(live.browser, live.server.url);
  await page.setInputFiles("#folder-input", dir);
  await page.waitForSelector("#screen:not([hidden])");
  const status = await page.textContent("#status");
  assert.ok(status.includes("Save\uFFFDgpj.exe"), status);
  assert.ok(!status.includes("\u202E"), status);
  const offered = page.waitForEvent("download");
  await playScript(page, change + save);
  const download = await offered;
  assert.ok(!download.suggestedFilename().includes("\u202E"), download.suggestedFilename());
  await page.context().close();
});

test("each download is named for the save and the time, and the note names the one just given", async () => {
  const page = await openPage(live.browser, live.server.url);
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  const names = [];
  for (let i = 0; i < 2; i++) {
    const offered = page.waitForEvent("download");
    await playScript(page, change + save);
    const download = await offered;
    names.push(download.suggestedFilename());
    assert.match(await page.textContent("#note"), new RegExp(`SAVE gave you ${download.suggestedFilename().replace(/\./g, "\\.")}:`));
    assert.equal(readZip(readFileSync(await download.path())).length, 8);
  }
  assert.match(names[0], /^quartermaster-demo-save-\d{4}-\d\d-\d\d-\d{4}(\d\d)?\.zip$/);
  assert.notEqual(names[0], names[1], "a second SAVE in the same minute gets a name of its own");
  await page.context().close();
});

test("a write that fails in place aborts its writer, and the next SAVE writes the folder whole", async () => {
  const files = demoFiles();
  const desktop = tempDir("desktop");
  writeFolder(desktop, files);
  replay(desktop, change + save + change + save + "wait 4\n");

  const page = await openPage(live.browser, live.server.url);
  await writePrivateFolder(page, "save", files);
  // Every writer the page opens is counted until it is closed or aborted; the first write fails.
  await page.evaluate(() => {
    const prototype = FileSystemWritableFileStream.prototype;
    const { write, close, abort } = prototype;
    window.qmOpenWriters = 0;
    window.qmFailNext = true;
    const handleCreate = FileSystemFileHandle.prototype.createWritable;
    FileSystemFileHandle.prototype.createWritable = async function (...args) {
      const writable = await handleCreate.apply(this, args);
      window.qmOpenWriters++;
      return writable;
    };
    prototype.write = function (...args) {
      if (window.qmFailNext) {
        window.qmFailNext = false;
        return Promise.reject(new DOMException("the disk is full", "QuotaExceededError"));
      }
      return write.apply(this, args);
    };
    prototype.close = function () {
      window.qmOpenWriters--;
      return close.apply(this);
    };
    prototype.abort = function (...args) {
      window.qmOpenWriters--;
      return abort.apply(this, args);
    };
    // A busy browser lets an aborted writer's file go a moment after the abort: the first remove
    // of it is refused.
    const { removeEntry } = FileSystemDirectoryHandle.prototype;
    let held = true;
    FileSystemDirectoryHandle.prototype.removeEntry = function (...args) {
      if (held) {
        held = false;
        return Promise.reject(new DOMException("held by a writer", "NoModificationAllowedError"));
      }
      return removeEntry.apply(this, args);
    };
  });
  await openPrivateFolder(page, "save");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, change + save);
  assert.match(await consoleText(page), /^quartermaster: SAVE failed in .+: No space left on device\. Nothing was written; your changes are still here\.$/m);
  assert.equal(await page.evaluate(() => window.qmOpenWriters), 0, "no writer is left open");
  assert.deepEqual(await readPrivateFolder(page, "save"), files, "the failed SAVE left the folder as it was");
  await playScript(page, change + save);
  assert.equal(await page.evaluate(() => window.qmOpenWriters), 0);
  const written = await readPrivateFolder(page, "save");
  for (const [name, bytes] of Object.entries(readFolder(desktop))) assert.ok(written[name].equals(bytes), `${name} differs`);
  await page.context().close();
});

test("a folder that holds save folders is refused with their names", async (t) => {
  const files = demoFiles();
  await t.test("through the folder input", async () => {
    const parent = join(tempDir("parent"), "Saves");
    writeFolder(join(parent, "SAVE1"), files);
    writeFolder(join(parent, "SAVE2"), files);
    writeFolder(join(parent, "maps"), { "notes.txt": Buffer.from("not a save\n") });
    const page = await openPage(live.browser, live.server.url);
    await page.setInputFiles("#folder-input", parent);
    await page.waitForSelector("#ended:not([hidden])");
    assert.match(await page.textContent("#ended-text"), /The folder “Saves” holds the folders “SAVE1” and “SAVE2” with a save's files in them: open one of those instead\./);
    await page.context().close();
  });
  await t.test("through the folder picker", async () => {
    const page = await openPage(live.browser, live.server.url);
    await writePrivateFolder(page, "Saves/GAME_3", files);
    await openPrivateFolder(page, "Saves");
    await page.waitForSelector("#ended:not([hidden])");
    assert.match(await page.textContent("#ended-text"), /The folder “Saves” holds the folder “GAME_3” with a save's files in it: open that one instead\./);
    await page.context().close();
  });
});
