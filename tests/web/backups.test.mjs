// The backups in the browser: kept by every SAVE as on the desktop, still there when the page is
// opened again, listed for the open save, given back as a .zip and, asked first, written back
// into the folder, while the editor runs or after it, and then opened in the editor; a version
// another program wrote into the folder meanwhile kept before SAVE writes over it; and a browser
// that refuses the storage told in the page and the title. Each save has its own: two folders of
// one name are two saves when the game names them apart, and backups kept by the folder's name
// alone go to the save each one is of. Two tabs on two saves each keep theirs.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import {
  canvasRgb, change, consoleText, demoFiles, openPrivateFolder, playScript, readFolder, readPngRgb, readPrivateFolder,
  readZip, replay, save, siteAndBrowser, tempDir, writeFolder, writePrivateFolder,
} from "./lib.mjs";

const live = siteAndBrowser();


async function openTab(context) {
  const page = await context.newPage();
  await page.goto(live.server.url);
  await page.waitForFunction(() => !document.getElementById("demo").disabled);
  return page;
}

// A new tab of `context` editing `files` as the folder `name` of the private file system.
async function editInTab(context, name, files) {
  const page = await openTab(context);
  await writePrivateFolder(page, name, files);
  await openPrivateFolder(page, name);
  await page.waitForSelector("#screen:not([hidden])");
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

test("a version another program wrote into the folder since the load is not written over by the first SAVE, and is kept as a backup before the second writes over it", async () => {
  const files = demoFiles();
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  const page = await editInTab(context, "save", files);
  await playScript(page, change);
  // The game saves into the folder meanwhile.
  const changed = { ...files, "IGLOB.DAT": Buffer.from(files["IGLOB.DAT"]).fill(7, 0, 4) };
  await writePrivateFolder(page, "save", { "IGLOB.DAT": changed["IGLOB.DAT"] });
  await playScript(page, save);
  assert.match(await consoleText(page), /In save, IGLOB\.DAT \(written [^)]*\) changed on disk since the save was loaded or last saved, so this SAVE wrote nothing; that version is kept as a backup\. SAVE again to write over it/);
  assert.match(await page.title(), /the save changed on disk; nothing was written, SAVE again to write over it/);
  assert.deepEqual(await readPrivateFolder(page, "save"), changed, "the first SAVE wrote nothing");
  await playScript(page, save);
  // The second SAVE writes over the version the first told of, and says nothing of it again.
  assert.doesNotMatch(await consoleText(page), /the save had changed on disk since it was loaded/);
  assert.notDeepEqual(await readPrivateFolder(page, "save"), changed, "the second SAVE wrote");
  await page.waitForSelector("#backups:not([hidden])");
  assert.deepEqual((await downloadBackup(page, 0)).files, changed);
  await context.close();
});

test("where the browser refuses its storage, SAVE still writes and the page and the title say no backup was kept", async () => {
  const files = demoFiles();
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
  const page = await editInTab(context, "save", files);
  await playScript(page, change + save);
  await page.waitForSelector("#note:not([hidden])");
  assert.match(await page.textContent("#note"), /No backup was kept/);
  assert.match(await page.title(), /^Quartermaster — save \(saved \d\d:\d\d; no backup was kept\)$/);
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
  const page = await editInTab(context, "save", files);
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
  await page.waitForSelector("#screen:not([hidden])");
  assert.match(await page.textContent("#note"), /^Restored the backup of .* \(“Demo campaign”\) into the folder “save”/);
  assert.deepEqual(await readPrivateFolder(page, "save"), files);
  // The save as it was before the restore is a backup of its own, the newest.
  await page.waitForFunction(() => document.querySelectorAll("#backups-list li").length === 2);
  await context.close();
});

// The main screen and the inventory editor that `change` changes a figure on, as the runner
// shows them for the save `files`.
const inventory = "move 60 150\nwait 2\nclick 250 76\nwait 4\nshot inventory\n";
function runnerInventory(files) {
  const dir = tempDir("inventory");
  writeFolder(dir, files);
  const shots = tempDir("shots");
  replay(dir, inventory, shots);
  return readPngRgb(join(shots, "inventory.png"));
}

async function restoreWhileRunning(page, which) {
  const asked = new Promise((resolve) => page.once("dialog", (dialog) => {
    resolve(dialog.message());
    dialog.accept();
  }));
  await page.$eval("#backups", (details) => (details.open = true));
  await page.click(`#backups-list li:${which} button:has-text("Restore")`);
  const question = await asked;
  await page.waitForSelector("#note:has-text('Restored the backup of')");
  await page.waitForSelector("#screen:not([hidden])");
  return question;
}

test("while the editor runs, a backup is written back after the question names the changes lost, and the editor then shows it", async () => {
  const files = demoFiles();
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  // Every lock the page asks for a save folder, by name: the folder's is asked for once, and held
  // throughout.
  await context.addInitScript(() => {
    window.locksAsked = [];
    const request = navigator.locks.request.bind(navigator.locks);
    navigator.locks.request = (name, ...rest) => {
      if (name.startsWith("quartermaster save folder")) window.locksAsked.push(name);
      return request(name, ...rest);
    };
  });
  const page = await editInTab(context, "SAVE3", files);
  await playScript(page, change + save);
  await page.waitForSelector("#backups-list li button:has-text('Restore')", { state: "attached" });
  const saved = await readPrivateFolder(page, "SAVE3");
  assert.notDeepEqual(saved, files);
  await playScript(page, change);

  const question = await restoreWhileRunning(page, "first-child");
  assert.match(question, /^Write the backup of .* \(“Demo campaign”\) back into the folder “SAVE3”\? The changes not saved yet are lost/);
  assert.deepEqual(await readPrivateFolder(page, "SAVE3"), files, "the folder holds the backup's bytes");
  assert.match(await page.textContent("#note"), /into the folder “SAVE3”: the editor shows it\. The save as it was is kept as a backup/);
  assert.match(await page.textContent("#status"), /^Editing “SAVE3”/);
  assert.deepEqual(await page.evaluate(async () => [window.locksAsked, (await navigator.locks.query()).held.map((lock) => lock.name)]),
    [["quartermaster save folder 1: SAVE3"], ["quartermaster save folder 1: SAVE3"]], "no other tab could take the folder meanwhile");
  await playScript(page, inventory, async () => assert.ok((await canvasRgb(page)).equals(runnerInventory(files)), "the editor shows the restored save"));
  // The save as it was before the restore, as its SAVE left it, is the newest backup; the
  // changes never saved are in none.
  assert.equal((await backupTimes(page)).length, 2);
  assert.deepEqual((await downloadBackup(page, 0)).files, saved);
  await context.close();
});

test("a restore asked for while a SAVE writes the folder waits until the SAVE is done, so the folder is never a mix", async () => {
  const files = demoFiles();
  const twice = tempDir("twice");
  writeFolder(twice, files);
  replay(twice, change + save + change + save + "wait 4\n");
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  const page = await editInTab(context, "save", files);
  await playScript(page, change + save);
  await page.waitForSelector("#backups-list li button:has-text('Restore')", { state: "attached" });
  await playScript(page, change);
  // Each write into the folder now takes a while, and the page counts those that began.
  await page.evaluate(() => {
    const write = FileSystemWritableFileStream.prototype.write;
    window.writesBegun = 0;
    FileSystemWritableFileStream.prototype.write = async function slowly(...what) {
      window.writesBegun++;
      await new Promise((done) => setTimeout(done, 150));
      return write.apply(this, what);
    };
  });
  await playScript(page, "click 292 142\n");
  await page.waitForFunction(() => window.writesBegun > 0);
  const question = await restoreWhileRunning(page, "last-child");
  assert.match(question, /The SAVE under way is finished first; then the editor ends\./);
  const folder = await readPrivateFolder(page, "save");
  assert.deepEqual(folder, files, "the folder holds the first backup's bytes, and no journal");
  // The newest backup, the save as it was before the restore, is all that the SAVE wrote.
  assert.deepEqual((await downloadBackup(page, 0)).files, readFolder(twice), "the SAVE was done before the restore");
  await context.close();
});

test("a restore that fails while the editor runs ends in the card that says why, the folder as it was and let go", async () => {
  const files = demoFiles();
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await editInTab(context, "save", files);
  await playScript(page, change + save);
  await page.waitForSelector("#backups-list li button:has-text('Restore')", { state: "attached" });
  const saved = await readPrivateFolder(page, "save");
  await page.evaluate(() => {
    FileSystemFileHandle.prototype.createWritable = () => Promise.reject(new DOMException("refused", "NoModificationAllowedError"));
  });
  page.once("dialog", (dialog) => dialog.accept());
  await page.$eval("#backups", (details) => (details.open = true));
  await page.click("#backups-list li:last-child button:has-text('Restore')");
  await page.waitForSelector("#ended-title:has-text('Nothing was restored.')");
  assert.match(await page.textContent("#ended-lines"), /Permission denied/);
  assert.match(await page.textContent("#ended-text"), /was not written back into the folder “save”: the lines above say why/);
  assert.ok(await page.isHidden("#screen"));
  const now = await readPrivateFolder(page, "save");
  for (const name of Object.keys(files)) assert.deepEqual(now[name], saved[name], name);
  assert.deepEqual(await page.evaluate(async () => (await navigator.locks.query()).held), [], "the folder is let go");
  await context.close();
});

// The demo save under another name in the game.
function named(name) {
  const files = demoFiles();
  const saveInfo = Buffer.from(files["SAVEINFO.DAT"]);
  saveInfo.fill(0, 2, 30).write(name, 2, "latin1");
  return { ...files, "SAVEINFO.DAT": saveInfo };
}

// Two games' "SAVE1": a/SAVE1 holding "Alpha", b/SAVE1 holding "Bravo", in the private file system.
async function twoSaves(page) {
  const saves = { a: named("Alpha"), b: named("Bravo") };
  for (const [where, files] of Object.entries(saves)) await writePrivateFolder(page, `${where}/SAVE1`, files);
  return saves;
}

async function openSave1(page, where) {
  await page.evaluate(async (where) => {
    const parent = await (await navigator.storage.getDirectory()).getDirectoryHandle(where);
    await window.quartermaster.openDirectory(await parent.getDirectoryHandle("SAVE1"));
  }, where);
  await page.waitForSelector("#screen:not([hidden])");
}

const listed = (page) => page.$$eval("#backups-list li", (items) => items.map((item) => item.textContent));
const exit = "click 219 142\nwait 4\n";

// The folders of the browser's state folder that hold backups, each with the backups in it.
function storedBackups(page) {
  return page.evaluate(() => {
    const { FS } = window.Module;
    const root = `${window.Module.UTF8ToString(window.Module._qm_state_folder())}/backups`;
    const own = (path) => FS.readdir(path).filter((name) => name !== "." && name !== "..");
    return Object.fromEntries(own(root).map((key) => [key, own(`${root}/${key}`)]));
  });
}

test("two saves in folders of one name keep apart lists, and a SAVE of one prunes nothing of the other's", async () => {
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  let page = await openTab(context);
  await twoSaves(page);
  await openSave1(page, "a");
  await playScript(page, change + save + change + save);
  await page.waitForFunction(() => document.querySelectorAll("#backups-list li").length === 2);
  await page.close();

  page = await openTab(context);
  await openSave1(page, "b");
  assert.ok(await page.locator("#backups").isHidden(), "the other save's backups are not listed");
  await playScript(page, change + save);
  await page.waitForFunction(() => document.querySelectorAll("#backups-list li").length === 1);
  assert.match((await listed(page))[0], /“Bravo”/);
  // A browser that has kept 32 backups of this save: the next SAVE keeps the newest 30 and the first.
  await page.evaluate(() => {
    const { FS } = window.Module;
    const root = `${window.Module.UTF8ToString(window.Module._qm_state_folder())}/backups`;
    const dir = `${root}/${FS.readdir(root).find((key) => key.includes("Bravo"))}`;
    const first = FS.readdir(dir).find((name) => /Z-1$/.test(name));
    for (let n = 2; n <= 32; n++) {
      const to = `${dir}/${first.replace(/-1$/, `-${n}`)}`;
      FS.mkdir(to);
      for (const file of FS.readdir(`${dir}/${first}`)) {
        if (file !== "." && file !== "..") FS.writeFile(`${to}/${file}`, FS.readFile(`${dir}/${first}/${file}`));
      }
    }
  });
  await playScript(page, change + save);
  await page.waitForFunction(() => document.querySelectorAll("#backups-list li").length === 31);
  await page.close();

  page = await openTab(context);
  await openSave1(page, "a");
  const alpha = await listed(page);
  assert.equal(alpha.length, 2);
  for (const item of alpha) assert.match(item, /“Alpha”/);
  await context.close();
});

test("two tabs open at once on two saves each keep their backups, whichever stores last", async () => {
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const alpha = await openTab(context);
  await twoSaves(alpha);
  await openSave1(alpha, "a");
  const bravo = await openTab(context);
  await openSave1(bravo, "b");
  await playScript(alpha, change + save);
  await alpha.waitForFunction(() => document.querySelectorAll("#backups-list li").length === 1);
  // Bravo's tab loaded the browser's storage before Alpha's backup was in it.
  await playScript(bravo, change + save);
  await bravo.waitForFunction(() => document.querySelectorAll("#backups-list li").length === 1);
  await playScript(alpha, change + save);
  await alpha.waitForFunction(() => document.querySelectorAll("#backups-list li").length === 2);
  await Promise.all([alpha.close(), bravo.close()]);

  const later = await openTab(context);
  const stored = await storedBackups(later);
  const count = (name) => Object.entries(stored).filter(([key]) => key.includes(name)).reduce((sum, [, made]) => sum + made.length, 0);
  assert.equal(count("Alpha"), 2, JSON.stringify(stored));
  assert.equal(count("Bravo"), 1, JSON.stringify(stored));
  await context.close();
});

test("backups kept by the folder's name alone are listed, and restored, with the save each one is of", async () => {
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  let page = await openTab(context);
  const saves = await twoSaves(page);
  for (const where of ["a", "b"]) {
    await openSave1(page, where);
    await playScript(page, change + save + exit);
    await page.waitForSelector("#ended:not([hidden])");
  }
  // As an earlier version kept them: both in one folder named for "/saves/SAVE1".
  await page.waitForFunction(() => document.querySelectorAll("#backups-list li").length === 1);
  await page.evaluate(async () => {
    const { FS } = window.Module;
    const root = `${window.Module.UTF8ToString(window.Module._qm_state_folder())}/backups`;
    FS.mkdir(`${root}/saves-SAVE1`);
    for (const key of FS.readdir(root).filter((name) => name.endsWith("-SAVE1") && name !== "saves-SAVE1")) {
      for (const backup of FS.readdir(`${root}/${key}`).filter((name) => name.includes("Z-"))) {
        FS.rename(`${root}/${key}/${backup}`, `${root}/saves-SAVE1/${backup}`);
      }
      FS.rmdir(`${root}/${key}`);
    }
    await new Promise((done, fail) => FS.syncfs(false, (error) => (error ? fail(error) : done())));
  });
  assert.deepEqual(Object.keys(await storedBackups(page)), ["saves-SAVE1"]);
  assert.equal((await storedBackups(page))["saves-SAVE1"].length, 2);
  await page.close();

  page = await openTab(context);
  assert.ok(!("saves-SAVE1" in (await storedBackups(page))), "each went to its own save's");
  await openSave1(page, "b");
  assert.deepEqual((await listed(page)).map((item) => /“(\w+)”/.exec(item)[1]), ["Bravo"]);
  await playScript(page, exit);
  await page.waitForSelector("#ended:not([hidden])");
  await openSave1(page, "a");
  assert.deepEqual((await listed(page)).map((item) => /“(\w+)”/.exec(item)[1]), ["Alpha"]);
  await playScript(page, exit);
  await page.waitForSelector("#ended:not([hidden])");
  page.on("dialog", (dialog) => dialog.accept());
  await page.$eval("#backups", (details) => (details.open = true));
  await page.click("#backups-list li:last-child button:has-text('Restore')");
  await page.waitForSelector("#screen:not([hidden])");
  assert.match(await page.textContent("#note"), /^Restored the backup of .* \(“Alpha”\) into the folder “SAVE1”/);
  assert.deepEqual(await readPrivateFolder(page, "a/SAVE1"), saves.a);
  await context.close();
});
