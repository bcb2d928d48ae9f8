// The backups in the browser: kept by every SAVE as on the desktop, still there when the page is
// opened again, listed for the open save, given back as a .zip and, asked first, written back
// into the folder; a version another program wrote into the folder meanwhile kept before SAVE
// writes over it; and a browser that refuses the storage told in the page and the title.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import {
  change, consoleText, demoFiles, openPrivateFolder, playScript, readFolder, readPrivateFolder, readZip, replay,
  save, siteAndBrowser, tempDir, writeFolder, writePrivateFolder,
} from "./lib.mjs";

const live = siteAndBrowser();


async function openTab(context) {
  const page = await context.newPage();
  await page.goto(live.server.url);
  await page.waitForFunction(() => !document.getElementById("demo").disabled);
  return page;
}

const backupTimes = (page) => page.$$eval("#backups-list time", (times) => times.map((time) => time.dateTime));

async function downloadBackup(page, index) {
  const offered = page.waitForEvent("download");
  await page.$eval("#backups", (details) => (details.open = true));
  await page.click(`#backups-list li:nth-child(${index + 1}) button`);
  const download = await offered;
  return { name: download.suggestedFilename(), files: Object.fromEntries(readZip(readFileSync(await download.path())).map((entry) => [entry.name, Buffer.from(entry.data)])) };
}

test("every SAVE keeps a backup in the browser, listed newest first and given back as a .zip after the page is opened again", async () => {
  const files = demoFiles();
  const once = tempDir("once");
  writeFolder(once, files);
  replay(once, change + save + "wait 4\n");

  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  let page = await openTab(context);
  await writePrivateFolder(page, "SAVE3", files);
  await openPrivateFolder(page, "SAVE3");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, change + save + change + save);
  await page.waitForSelector("#backups:not([hidden])");
  await page.close();

  page = await openTab(context);
  await openPrivateFolder(page, "SAVE3");
  await page.waitForSelector("#screen:not([hidden])");
  const times = await backupTimes(page);
  assert.equal(times.length, 2);
  assert.ok(times[0] > times[1], "newest first");
  assert.match(await page.textContent("#backups-list li"), /“Demo campaign”/);
  // The newest holds what the first SAVE wrote, the older what the folder held at first.
  const newest = await downloadBackup(page, 0);
  assert.match(newest.name, /^SAVE3-backup-\d{4}-\d\d-\d\d-\d{4}(\d\d)?\.zip$/);
  assert.deepEqual(newest.files, readFolder(once));
  assert.deepEqual((await downloadBackup(page, 1)).files, files);
  await context.close();
});

test("a version another program wrote into the folder since the load is kept as a backup before SAVE writes over it", async () => {
  const files = demoFiles();
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  const page = await openTab(context);
  await writePrivateFolder(page, "save", files);
  await openPrivateFolder(page, "save");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, change);
  // The game saves into the folder meanwhile.
  const changed = { ...files, "IGLOB.DAT": Buffer.from(files["IGLOB.DAT"]).fill(7, 0, 4) };
  await writePrivateFolder(page, "save", { "IGLOB.DAT": changed["IGLOB.DAT"] });
  await playScript(page, save);
  assert.match(await consoleText(page), /the save had changed on disk since it was loaded; that version is kept as a backup/);
  await page.waitForSelector("#backups:not([hidden])");
  assert.deepEqual((await downloadBackup(page, 0)).files, changed);
  await context.close();
});

test("where the browser refuses its storage, SAVE still writes and the page and the title say no backup was kept", async () => {
  const files = demoFiles();
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
  const page = await openTab(context);
  await writePrivateFolder(page, "save", files);
  await openPrivateFolder(page, "save");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, change + save);
  await page.waitForSelector("#note:not([hidden])");
  assert.match(await page.textContent("#note"), /No backup was kept/);
  assert.equal(await page.title(), "Quartermaster — save (no backup was kept)");
  const written = await page.evaluate(async () => {
    const dir = await (await navigator.storage.getDirectory()).getDirectoryHandle("save");
    return [...new Uint8Array(await (await (await dir.getFileHandle("BASE.DAT")).getFile()).arrayBuffer())];
  });
  assert.ok(!Buffer.from(written).equals(files["BASE.DAT"]), "the SAVE wrote the folder");
  await context.close();
});

test("after EXIT a backup is written back into a folder opened for writing, only when the user agrees", async () => {
  const files = demoFiles();
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await openTab(context);
  await writePrivateFolder(page, "save", files);
  await openPrivateFolder(page, "save");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, change + save + "click 219 142\nwait 4\n");
  await page.waitForSelector("#ended:not([hidden])");
  const saved = await readPrivateFolder(page, "save");
  assert.notDeepEqual(saved, files);
  await page.$eval("#backups", (details) => (details.open = true));
  const answers = [false, true];
  page.on("dialog", (dialog) => (answers.shift() ? dialog.accept() : dialog.dismiss()));
  await page.click("#backups-list li:last-child button:has-text('Restore')");
  await page.waitForTimeout(500);
  assert.deepEqual(await readPrivateFolder(page, "save"), saved, "nothing is written when the user says no");
  await page.click("#backups-list li:last-child button:has-text('Restore')");
  await page.waitForSelector("#ended-title:has-text('The backup is restored.')");
  assert.deepEqual(await readPrivateFolder(page, "save"), files);
  // The save as it was before the restore is a backup of its own, the newest.
  await page.waitForFunction(() => document.querySelectorAll("#backups-list li").length === 2);
  await context.close();
});
