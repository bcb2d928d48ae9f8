// A journal in a folder the page cannot write is never played back silently, and no download
// starts unasked: a SAVE that was cut off is undone in the page's copy and offered as a .zip when
// the user asks; a journal that is not of these files is left, and the files edited as they are.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import {
  change, consoleText, copyOfSave, cutSave, demoFiles, openPage, readZip, replay, save, siteAndBrowser, tempDir, writeFolder,
} from "./lib.mjs";

const live = siteAndBrowser();

const saveScript = change + save;

// The folder opened through the folder input, with leave to read alone; every download counted.
async function openReadOnly(files) {
  const dir = join(tempDir("input"), "SAVE3");
  writeFolder(dir, files);
  const page = await openPage(live.browser, live.server.url);
  page.downloads = [];
  page.on("download", (download) => page.downloads.push(download));
  await page.setInputFiles("#folder-input", dir);
  await page.waitForSelector("#screen:not([hidden])");
  await page.waitForTimeout(1500);
  return page;
}

test("a SAVE cut off in a folder the page cannot write is undone in its copy, and offered as a .zip only when asked", async () => {
  const original = demoFiles();
  const cut = cutSave(original, saveScript);
  const page = await openReadOnly(cut);
  assert.equal(page.downloads.length, 0, "no download starts unasked");
  assert.match(await page.textContent("#note"), /holds the journal of a SAVE that was cut off \(quartermaster-journal\)/);
  const offered = page.waitForEvent("download");
  await page.click("#note button");
  const zip = readZip(readFileSync(await (await offered).path()));
  assert.deepEqual(Object.fromEntries(zip.map((entry) => [entry.name, Buffer.from(entry.data)])), original);
  assert.match(await page.textContent("#note"), /replace the ones in the folder “SAVE3”; then delete quartermaster-journal from it/);
  await page.context().close();
});

test("a journal that is not of the folder's files is left there, and the files are edited as they are", async () => {
  const original = demoFiles();
  const cut = cutSave(original, saveScript);
  // Files that are neither what that SAVE found nor what it wrote, in two places.
  const other = { ...original, "quartermaster-journal": cut["quartermaster-journal"] };
  for (const name of ["BASE.DAT", "SOLDIER.DAT"]) other[name] = Buffer.from(original[name]).fill(9, 0, 8);
  const desktopDir = tempDir("desktop");
  writeFolder(desktopDir, other);
  assert.match(replay(desktopDir, "wait 10\n").stdout, /does not match the files of this save/);

  const page = await openReadOnly(other);
  assert.equal(page.downloads.length, 0, "no download starts unasked");
  assert.match(await page.textContent("#note"), /holds a journal \(quartermaster-journal\) that is not of a SAVE of these files.*you can delete it from the folder/);
  assert.match(await consoleText(page), /does not match the files of this save/);
  // The copy holds the files as they are.
  const copy = await page.evaluate((folder) => [...window.Module.FS.readFile(`${folder}/BASE.DAT`)], await copyOfSave(page));
  assert.ok(Buffer.from(copy).equals(other["BASE.DAT"]));
  await page.context().close();
});
