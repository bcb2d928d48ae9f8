// The web edition in headless Chromium against the headless runner: the same script on the same
// save must leave the same bytes in the files and show the same frames.
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { test } from "node:test";

import {
  canvasRgb, change, consoleText, cutSave, makeDemoSave, openPage, openPrivateFolder, playScript, readFolder, readPngRgb,
  readPrivateFolder, readZip, replay, save, saveFiles, site, siteAndBrowser, tempDir, writeFolder, writePrivateFolder,
} from "./lib.mjs";

const live = siteAndBrowser();

// Through the inventory (one figure up, one down) and the funding (one country's funding up),
// then SAVE and EXIT.
const sessionUntilSave = `
move 60 150
wait 2
click 250 76
wait 2
click 238 59
wait 2
click 250 43
wait 2
click 150 180
wait 2
click 250 128
wait 2
click 122 44
wait 2
click 150 176
wait 2
click 292 142
wait 3
`;
const exit = `
click 219 142
wait 4
`;

// The demo save with what a real folder may also hold: a name in another case, a file longer
// than the program reads (its tail must stay), and a file that is none of the save's.
function oddDemoFolder() {
  const dir = tempDir("demo");
  makeDemoSave(dir);
  const files = readFolder(dir);
  files["soldier.dat"] = files["SOLDIER.DAT"];
  delete files["SOLDIER.DAT"];
  files["LIGLOB.DAT"] = Buffer.concat([files["LIGLOB.DAT"], Buffer.from("tail past the size")]);
  files["notes.txt"] = Buffer.from("not the save's\n");
  return files;
}

// What the desktop program makes of `files` with `script`: the folder afterwards and its output.
function onTheDesktop(files, script) {
  const dir = tempDir("desktop");
  writeFolder(dir, files);
  const run = replay(dir, script);
  return { ...run, dir, files: readFolder(dir) };
}

function assertSameFiles(actual, expected) {
  assert.deepEqual(Object.keys(actual).sort(), Object.keys(expected).sort());
  for (const name of Object.keys(expected)) assert.ok(actual[name].equals(expected[name]), `${name} differs`);
}

test("a folder opened with write access is edited through two editors, saved in place and left", async () => {
  const files = oddDemoFolder();
  const desktop = onTheDesktop(files, sessionUntilSave + exit);
  assert.equal(desktop.status, 0);
  assert.ok(!desktop.files["BASE.DAT"].equals(files["BASE.DAT"]), "the session changes the stores");
  assert.ok(!desktop.files["IGLOB.DAT"].equals(files["IGLOB.DAT"]) || !desktop.files["DIPLOM.DAT"].equals(files["DIPLOM.DAT"]),
    "the session changes the funding");

  const page = await openPage(live.browser, live.server.url);
  await writePrivateFolder(page, "save", files);
  await openPrivateFolder(page, "save");
  await page.waitForSelector("#screen:not([hidden])");
  assert.equal(await page.title(), "Quartermaster — save");
  await playScript(page, sessionUntilSave);
  assert.match(await page.title(), /^Quartermaster — save \(saved \d\d:\d\d\)$/);
  await playScript(page, exit);
  await page.waitForSelector("#ended:not([hidden])");
  assert.match(await page.textContent("#ended"), /The editor has ended\./);
  assertSameFiles(await readPrivateFolder(page, "save"), desktop.files);
  assert.ok(await page.locator("#note").isHidden(), "nothing is offered for download");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a folder from the folder input is edited, and SAVE offers its files as one .zip", async () => {
  const files = oddDemoFolder();
  const desktop = onTheDesktop(files, sessionUntilSave + exit);
  const dir = join(tempDir("input"), "My Save");
  writeFolder(dir, files);

  const page = await openPage(live.browser, live.server.url);
  await page.setInputFiles("#folder-input", dir);
  await page.waitForSelector("#screen:not([hidden])");
  const offered = page.waitForEvent("download");
  await playScript(page, sessionUntilSave);
  const download = await offered;
  // Named for the save and the minute, in local time.
  assert.match(download.suggestedFilename(), /^My Save-\d{4}-\d\d-\d\d-\d{4}\.zip$/);
  const zip = readZip(readFileSync(await download.path()));
  // The eight files under the names they were read by, and nothing else of the folder.
  const wanted = Object.fromEntries(saveFiles.map(([name]) => {
    const onDisk = name === "SOLDIER.DAT" ? "soldier.dat" : name;
    return [onDisk, desktop.files[onDisk]];
  }));
  assertSameFiles(Object.fromEntries(zip.map((entry) => [entry.name, Buffer.from(entry.data)])), wanted);
  assert.match(await page.textContent("#note"), new RegExp(`${download.suggestedFilename().replace(".", "\\.")}: its 8 files replace the ones in the save folder “My Save”`));
  // A download is no failure: the program says nothing of one.
  assert.doesNotMatch(await consoleText(page), /quartermaster:/);
  await playScript(page, exit);
  await page.waitForSelector("#ended:not([hidden])");
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("a folder that is not a whole save is refused with the desktop's texts and the page's words in the card, and nothing is written", async (t) => {
  const demoDir = tempDir("demo");
  makeDemoSave(demoDir);
  const demo = readFolder(demoDir);
  const cases = [
    ["a file missing", (files) => delete files["CRAFT.DAT"], /CRAFT\.DAT is not in this folder\./],
    ["none of the save's files", (files) => {
      for (const [name] of saveFiles) delete files[name];
      files["notes.txt"] = Buffer.from("not a save\n");
    }, /Choose the folder that holds the eight \.DAT files of one saved game/],
    ["a file too short", (files) => (files["FACIL.DAT"] = files["FACIL.DAT"].subarray(0, 100)),
      /FACIL\.DAT holds 100 bytes, where a saved game's FACIL\.DAT holds 272: the file is not whole\./],
    ["a name twice in other cases", (files) => {
      files["base.dat"] = files["Base.dat"] = files["BASE.DAT"];
      delete files["BASE.DAT"];
    }, /Choose the folder/],
  ];
  for (const [label, spoil, words] of cases) {
    await t.test(label, async () => {
      const files = { ...demo };
      spoil(files);
      const desktop = onTheDesktop(files, "wait 10\n");
      assert.equal(desktop.status, 1);
      const page = await openPage(live.browser, live.server.url);
      await writePrivateFolder(page, "save", files);
      await openPrivateFolder(page, "save");
      await page.waitForSelector("#ended:not([hidden])");
      // The runner, started in the folder, points to the command line's chooser; the page has
      // no command line, and the folder was named by picking it.
      // The runner names the folder by its path, the page by the name it was picked by.
      const said = (desktop.stdout + desktop.stderr).replace(/^.*--choose.*\n/m, "").replaceAll(desktop.dir, "save");
      assert.equal(await consoleText(page), said);
      assert.match(await page.textContent("#ended"), /not a save Quartermaster can open/);
      // The card itself says why: the program's lines on stderr, and what they mean.
      assert.equal(await page.textContent("#ended-lines"),
        desktop.stderr.replaceAll(desktop.dir, "save").trim().split("\n").filter((line) => !/--choose/.test(line)).join("\n"));
      assert.match(await page.textContent("#ended-text"), words);
      assertSameFiles(await readPrivateFolder(page, "save"), files);
      assert.ok(await page.locator("#note").isHidden());
      await page.context().close();
    });
  }
});

test("the page shows the runner's frame on every screen, in a second run after an EXIT", async () => {
  const dir = tempDir("frames");
  makeDemoSave(dir);
  const shots = tempDir("shots");
  // A click of the runner's script moves and presses in the same tick, which a browser never
  // delivers as one event: here the pointer gets to each click a tick before the press.
  const script = readFileSync(resolve(import.meta.dirname, "../../scripts/screenshots.replay"), "utf8")
    .replace(/^(r?click) (\d+) (\d+)$/gm, "move $2 $3\nwait 1\n$1 $2 $3");
  replay(dir, script, shots);

  const page = await openPage(live.browser, live.server.url);
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, exit);
  await page.waitForSelector("#ended:not([hidden])");
  await page.click("#ended [data-do=demo]");
  await page.waitForSelector("#screen:not([hidden])");
  const differing = [];
  await playScript(page, script, async (name) => {
    const shown = await canvasRgb(page);
    const wanted = readPngRgb(join(shots, `${name}.png`));
    let pixels = 0;
    for (let i = 0; i < shown.length; i += 3) if (shown[i] !== wanted[i] || shown[i + 1] !== wanted[i + 1] || shown[i + 2] !== wanted[i + 2]) pixels++;
    if (pixels > 0) {
      differing.push(`${name}: ${pixels} pixels`);
      if (process.env.QM_WEB_KEEP) writeFileSync(join(process.env.QM_WEB_KEEP, `${name}.rgb`), shown);
    }
  });
  assert.deepEqual(differing, []);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test("leaving the page asks first while a change is unsaved, and not otherwise", async (t) => {
  const cases = [
    ["no change", "", false],
    ["a change", "click 250 76\nwait 2\nclick 238 59\nwait 2\nclick 150 180\nwait 2\n", true],
    ["a change saved", "click 250 76\nwait 2\nclick 238 59\nwait 2\nclick 150 180\nwait 2\nclick 292 142\nwait 3\n", false],
    // The first country's funding arrow held down while the tab is closed: its steps are already
    // in the save, though the press has not ended.
    ["an arrow held", "click 250 128\nwait 3\nmove 122 44\nwait 2\npress left\nwait 20\n", true],
  ];
  for (const [label, script, asks] of cases) {
    await t.test(label, async () => {
      const page = await openPage(live.browser, live.server.url);
      await page.click("#demo");
      await page.waitForSelector("#screen:not([hidden])");
      await playScript(page, `move 60 150\nwait 2\n${script}`);
      assert.match(await page.title(), new RegExp(`^Quartermaster — Demo save${label === "a change saved" ? " \\(saved \\d\\d:\\d\\d\\)" : ""}${asks ? " \\*" : ""}$`));
      let asked = false;
      page.on("dialog", (dialog) => {
        asked = dialog.type() === "beforeunload";
        dialog.dismiss();
      });
      await page.close({ runBeforeUnload: true });
      await new Promise((done) => setTimeout(done, 500));
      assert.equal(asked, asks);
      assert.equal(page.isClosed(), !asks);
      await page.context().close();
    });
  }
});

test("a write that fails in place is SAVE FAILED! with the file named, and the changes stay unsaved", async () => {
  const dir = tempDir("failing");
  makeDemoSave(dir);
  const files = readFolder(dir);
  const saveAndShoot = `${save}shot failed\n`;
  const shots = tempDir("shots");
  const desktopDir = tempDir("desktop");
  writeFolder(desktopDir, files);
  replay(desktopDir, change + saveAndShoot, shots, ["--fail-write", "CRAFT.DAT"]);

  const page = await openPage(live.browser, live.server.url);
  await writePrivateFolder(page, "save", files);
  await openPrivateFolder(page, "save");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, change);
  // The file goes from the folder while the editor has it open.
  await page.evaluate(async () => {
    const dir = await (await navigator.storage.getDirectory()).getDirectoryHandle("save");
    await dir.removeEntry("CRAFT.DAT");
  });
  // The first SAVE over the removed file writes nothing and says it changed on disk; the second fails.
  await playScript(page, save);
  assert.match(await consoleText(page), /^quartermaster: In save, CRAFT\.DAT \(removed\) changed on disk since the save was loaded or last saved, so this SAVE wrote nothing; no backup of that version could be kept \(CRAFT\.DAT: No such file or directory\), so a SAVE again writes over it for good$/m);
  assert.equal(await page.title(), "Quartermaster — save (the save changed on disk; nothing was written, SAVE again to write over it) *");
  let failedFrame;
  await playScript(page, saveAndShoot, async () => (failedFrame = await canvasRgb(page)));
  assert.ok(failedFrame.equals(readPngRgb(join(shots, "failed.png"))), "the screen shows SAVE FAILED! as the desktop does");
  assert.match(await consoleText(page), /^quartermaster: SAVE failed in save: CRAFT\.DAT: No such file or directory\. Nothing was written; your changes are still here\.$/m);
  assert.equal(await page.title(), "Quartermaster — save (the last SAVE failed: CRAFT.DAT: No such file or directory) *");
  assert.ok(await page.locator("#note").isHidden(), "a failed SAVE offers no download");
  await page.context().close();
});

test("where the editor cannot run, the page says what to do in one sentence", async (t) => {
  await t.test("opened from a file", async () => {
    const page = await live.browser.newPage();
    await page.goto(`file://${site}/index.html`);
    assert.match(await page.textContent("#failure-text"), /has to come from a web server/);
    assert.ok(await page.locator("#screen").isHidden());
    await page.close();
  });
  await t.test("no WebAssembly", async () => {
    const context = await live.browser.newContext();
    await context.addInitScript(() => delete window.WebAssembly);
    const page = await context.newPage();
    await page.goto(live.server.url);
    assert.match(await page.textContent("#failure-text"), /cannot run WebAssembly/);
    assert.ok(await page.locator("#demo").isDisabled());
    await context.close();
  });
});

test("every key but a modifier alone reaches the program, as on the desktop", async () => {
  const dir = tempDir("keys");
  makeDemoSave(dir);
  const shots = tempDir("shots");
  replay(dir, "wait 5\nclick 294 177\nwait 5\nshot opened\ntype XYZZY\nwait 5\nshot word\n", shots);

  const page = await openPage(live.browser, live.server.url);
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, "wait 5\nmove 294 177\nwait 1\nclick 294 177\nwait 5\n");
  const frameIs = async (name) => (await canvasRgb(page)).equals(readPngRgb(join(shots, `${name}.png`)));
  assert.ok(await frameIs("opened"), "the hidden screen opens as on the runner");
  // An arrow types no character but is a key: the word typed around it is not the word.
  for (const key of ["X", "Y", "ArrowLeft", "Z", "Z", "Y"]) await page.keyboard.press(key);
  assert.ok(await frameIs("opened"), "the word was taken with an arrow inside it");
  // Shift pressed and let go alone is no key at all.
  for (const key of ["X", "Y", "Shift", "Z", "Z", "Y"]) await page.keyboard.press(key);
  assert.ok(await frameIs("word"), "the word typed whole was not taken");
  await page.context().close();
});

test("a SAVE cut off half-way is undone when the folder is next opened, as on the desktop", async () => {
  const dir = tempDir("cut");
  makeDemoSave(dir);
  const before = readFolder(dir);
  // Killed part-way through writing the files in place: the journal is there, and files of both.
  const cut = cutSave(before, change + save);
  const desktop = onTheDesktop(cut, "wait 10\n");
  assert.ok(!("quartermaster-journal" in desktop.files));

  const page = await openPage(live.browser, live.server.url);
  await writePrivateFolder(page, "save", cut);
  await openPrivateFolder(page, "save");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, "wait 10\n");
  assertSameFiles(await readPrivateFolder(page, "save"), desktop.files);
  assertSameFiles(desktop.files, before);
  // The title says that the load undid a SAVE.
  assert.notEqual(await page.title(), "Quartermaster — save");
  assert.match(await page.title(), /^Quartermaster — save/);
  await page.context().close();
});

test("a folder opened without leave to write is edited, and SAVE offers a download, writing nothing there", async () => {
  const files = oddDemoFolder();
  const desktop = onTheDesktop(files, sessionUntilSave + exit);
  const page = await openPage(live.browser, live.server.url);
  await writePrivateFolder(page, "save", files);
  // The folder as a picker hands it over when the user lets the page read it but not write.
  await page.evaluate(async () => {
    const dir = await (await navigator.storage.getDirectory()).getDirectoryHandle("save");
    await window.quartermaster.openDirectory({ name: dir.name, entries: () => dir.entries(), queryPermission: async () => "prompt" });
  });
  await page.waitForSelector("#screen:not([hidden])");
  const offered = page.waitForEvent("download");
  await playScript(page, sessionUntilSave);
  const zip = readZip(readFileSync(await (await offered).path()));
  for (const entry of zip) assert.ok(Buffer.from(entry.data).equals(desktop.files[entry.name]), `${entry.name} differs`);
  assert.equal(zip.length, 8);
  await playScript(page, exit);
  await page.waitForSelector("#ended:not([hidden])");
  assertSameFiles(await readPrivateFolder(page, "save"), files);
  await page.context().close();
});

test("at rest the program asks the page for no work until an event comes, and an event still wakes it at once", async () => {
  const page = await openPage(live.browser, live.server.url);
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, "move 60 150\nwait 4\n");
  // Each time the program gives the thread back, and for how long it asked.
  await page.evaluate(() => {
    const wait = window.Module.page.wait;
    window.qmWaits = [];
    window.Module.page.wait = (ms) => {
      window.qmWaits.push(ms);
      return wait(ms);
    };
  });
  await page.waitForTimeout(2500);
  assert.deepEqual(await page.evaluate(() => window.qmWaits), [], "nothing woke the program");
  await playScript(page, "click 250 128\nwait 4\n");
  assert.match(await page.evaluate(() => document.title), /Demo save/);
  assert.ok((await page.evaluate(() => window.qmWaits.length)) > 0, "the click woke it");
  await page.context().close();
});
