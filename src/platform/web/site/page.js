// The page around the editor: it gives the program a save, a canvas, the pointer and the keys,
// and does for it what only a page can do (pick a folder, write a file back, offer a download).
// The program itself is quartermaster.js and .wasm; it calls the functions of `page` below.
"use strict";

(() => {
  const scriptTag = document.currentScript;
  const $ = (id) => document.getElementById(id);
  const stage = $("stage");
  const canvas = $("screen");
  const consoleBox = $("console");
  const note = $("note");
  const cards = { welcome: $("welcome"), ended: $("ended"), failure: $("failure") };
  const startButtons = [...document.querySelectorAll("#open-folder, #demo, [data-do]")];

  // A name from the user's disk as the page may show it: control characters and the marks that
  // turn the writing direction round or hide themselves (U+202E shows "gpj.exe" as "exe.jpg")
  // become U+FFFD, by the rule the program's title and console keep.
  const hiddenMarks = /[\u0000-\u001F\u007F-\u009F\u00AD\u061C\u200B-\u200F\u2028-\u202E\u2060-\u2069\uFEFF]/g;
  const shown = (name) => name.replace(hiddenMarks, "\uFFFD");

  function showCard(which) {
    for (const [name, card] of Object.entries(cards)) card.hidden = name !== which;
  }

  // One plain sentence and nothing else, when the editor cannot run here at all.
  function cannotStart(sentence) {
    $("failure-text").textContent = sentence;
    showCard("failure");
    canvas.hidden = true;
    for (const button of startButtons) button.disabled = true;
  }

  // The site's page fetches the program beside it, which a page opened from a file may not do;
  // the single file holds it.
  if (location.protocol === "file:" && !document.getElementById("program-js")) {
    cannotStart("This page has to come from a web server, not from a file: open quartermaster.html, the editor in one " +
      "file, instead, or run scripts/web in the source folder (or put the site folder on any web server) and open the address it gives.");
    return;
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    cannotStart("This browser cannot run WebAssembly: open the page in a current Chrome, Edge, Firefox or Safari.");
    return;
  }

  // --- the console lines ------------------------------------------------------------------------

  function consoleLine(text, isError) {
    const line = document.createElement("span");
    line.textContent = text + "\n";
    if (isError) line.className = "error";
    consoleBox.append(line);
    while (consoleBox.childNodes.length > 200) consoleBox.firstChild.remove();
    consoleBox.scrollTop = consoleBox.scrollHeight;
  }

  // --- the screen ------------------------------------------------------------------------------

  const screen = qmScreen(canvas, stage, $("aspect"));

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else $("editor").requestFullscreen().catch((error) => consoleLine(`Fullscreen: ${error.message}`, true));
  }
  $("fullscreen").addEventListener("click", toggleFullscreen);

  // Undo and Redo are their keys, typed: the screen on show answers them as it answers the keys,
  // and the hidden screen takes them as it takes any key. The keys go on reaching the editor.
  const editButtons = [["undo", qmUndoKey], ["redo", qmRedoKey]];
  for (const [id, code] of editButtons) {
    $(id).addEventListener("click", () => {
      if (!running) return;
      Module._qm_key(code);
      wake();
      canvas.focus({ preventScroll: true });
    });
  }
  // Each is enabled only while its action has something to do, as the program tells the page.
  function setEditButtons(undo, redo) {
    $("undo").disabled = !undo;
    $("redo").disabled = !redo;
  }
  document.addEventListener("fullscreenchange", () => {
    $("fullscreen").textContent = document.fullscreenElement ? "Leave fullscreen" : "Fullscreen";
  });

  // --- the run: a save chosen, the program on it, its end ----------------------------------------

  let Module;
  let ready = false;       // the program waits for a save
  // A folder handed over while the editor still loads (by a script, or a folder input that was
  // open meanwhile) is opened once the editor can take it, not dropped.
  let markReady;
  const whenReady = new Promise((done) => (markReady = done));
  let running = false;
  let handOver = null;     // resolves the program's wait for a save
  // { name, dir: a handle to write back through or null, writer: its operations, path, zipBase,
  //   tails: what the files hold past their copies, below: subfolders holding a save's files }
  let save = null;
  let saveFiles = null;      // the program's files, by lower-case name, with how much it reads
  let journalName = null;    // a SAVE's journal, which is never a file of the download
  let errorLines = [];       // what the program said on stderr in this run
  const zipNames = new Set();  // the names of the downloads given so far
  // A restore hands the folder from run to run within this tab's hold on it: a run ended for a
  // restore goes on to the restore, and a restore that worked to the restored save in the editor.
  let restoreAsked = null;  // the backup to restore once the run in hand has ended
  let next = null;          // what the next run is to be, once the program asks for a save
  const handingOver = () => Boolean(restoreAsked || next || (running && save.restore));

  const tagline = $("status").textContent;
  function setStartButtons(enabled) {
    for (const button of startButtons) {
      button.disabled = !enabled;
      button.title = enabled ? "" : "EXIT the editor first";
    }
  }
  setStartButtons(false);

  // entries: [{ name, kind: "file" | "directory", blob: async () => Blob (a file),
  //   holdsSave: async () => bool (a folder: one of the save's files is in it) }]
  async function begin(chosen, entries) {
    if (!ready || running) return;
    running = true;
    pointer.reset();
    setStartButtons(false);
    setEditButtons(false, false);
    const FS = Module.FS;
    // The last save's copy in memory goes; only a download link may still hold its files.
    const lastPath = save?.path;
    if (save) removeCopy(FS, save.path);
    // The files come in at a place of their own; the copy then lies in a folder named for the
    // user's folder and the save's name in the game, which its backups go by, so that they are
    // found again when the same save is opened on another day, and no other save's are.
    const staged = "/incoming";
    FS.mkdirTree(staged);
    let copied = { tails: new Map(), stamps: new Map(), copies: new Map() };
    if (chosen.demo) Module.ccall("qm_lay_out_demo", "number", ["string"], [staged]);
    else copied = await qmCopyIn(FS, staged, entries, saveFiles, (line) => consoleLine(line, true));
    // A backup is restored into the copy whose backups were listed, whatever the save is called now.
    const path = chosen.restore ? lastPath : savePath(staged, ["", ".", ".."].includes(chosen.name) ? "save" : chosen.name);
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    FS.rename(staged, path);
    const dir = chosen.dir || null;
    const hold = chosen.hold || unheld();
    save = {
      name: shown(chosen.name), dir, writer: dir && qmFolderWriter(dir), hold, path,
      zipBase: shown(chosen.zipBase || chosen.name), ...copied,
      below: (await qmSaveFoldersBelow(entries)).map(shown), demo: Boolean(chosen.demo),
      restore: chosen.restore || null,
    };
    errorLines = [];
    // The newest backup before a restore: the one the restore keeps comes after it.
    if (save.restore) save.newestBefore = backups.of(path)[0]?.name;
    listBackups();
    $("status").textContent = save.restore
      ? `Restoring the backup of ${save.restore.made.toLocaleString()} into “${save.name}”…`
      : `Editing “${save.name}” · ${save.dir ? "SAVE writes into the folder" : "SAVE downloads a .zip"}`;
    consoleBox.textContent = "";
    note.hidden = true;
    if (chosen.restored) tellRestored(chosen.restored);
    const resolve = handOver;
    handOver = null;
    resolve({ path, name: chosen.name, restore: chosen.restore?.name });
  }

  function removeCopy(FS, path) {
    for (const name of FS.readdir(path)) {
      if (name === "." || name === "..") continue;
      const where = `${path}/${name}`;
      if (FS.isDir(FS.stat(where).mode)) FS.rmdir(where);
      else FS.unlink(where);
    }
    FS.rmdir(path);
  }

  // Where the program has the page lay out the save copied into `staged`, from the folder `name`.
  // Called straight, not through ccall, which while the program waits returns a promise.
  function savePath(staged, name) {
    const texts = [staged, name].map((text) => Module.allocateUTF8(text));
    const path = Module.UTF8ToString(Module._qm_save_path(...texts));
    for (const text of texts) Module._free(text);
    return path;
  }

  // A folder held for this run: { takenOver, release, offered: the prints of the .zips SAVE gave
  // (the folder holds those files once the user puts them there) }.
  const unheld = () => ({ takenOver: false, release: () => {}, offered: [] });

  // The print of the save's files among `entries`, by their size and time.
  async function printOf(entries) {
    const files = [];
    for (const entry of entries) {
      if (entry.kind !== "file" || !isSaveFile(entry.name)) continue;
      const blob = await entry.blob();
      files.push({ name: entry.name, size: blob.size, lastModified: blob.lastModified });
    }
    return qmFilePrint(files, isSaveFile);
  }

  // Takes this tab's lock on `folder` (see qmSaveLocks) into `hold`, before a byte of the folder
  // is read; false when another tab has it, which the card then says, with `retry(lock)` to take
  // it over.
  async function holdFolder(folder, hold, takeOver, retry) {
    if (!locks.available) return true;
    const lost = () => {
      hold.takenOver = true;
      if (save?.hold === hold && running) {
        note.replaceChildren(`Another tab took the save “${shown(folder.name)}” over: ` +
          (save.dir ? "SAVE here no longer writes into its folder." : "SAVE here no longer gives you its files as the save's."));
        note.hidden = false;
        $("status").textContent = `Editing “${save.name}” · taken over by another tab`;
      }
    };
    const got = takeOver ? await locks.takeOver(takeOver, folder, lost) : await locks.take(folder, lost);
    if (got.refused) {
      openElsewhere(folder.name, got.refused, retry);
      return false;
    }
    hold.release = got.release;
    return true;
  }

  // The entries of a folder opened through its handle.
  async function entriesOf(dir) {
    const entries = [];
    for await (const [name, handle] of dir.entries()) {
      entries.push({
        name, kind: handle.kind, blob: () => handle.getFile(),
        holdsSave: async () => {
          for await (const inside of handle.keys()) if (isSaveFile(inside)) return true;
          return false;
        },
      });
    }
    return entries;
  }

  // `takeOver`: the lock of the tab to take the folder from; `hold`: this tab's hold on the folder
  // from the run before. `restore`, a backup of the save: written back into the folder rather than
  // edited; `restored`, what the run before restored, to say so.
  async function openDirectory(dir, { takeOver = null, hold: kept = null, restore = null, restored = null } = {}) {
    await whenReady;
    if (running) return;
    const permission = dir.queryPermission ? await dir.queryPermission({ mode: "readwrite" }) : "granted";
    const entries = await entriesOf(dir);
    const hold = kept || unheld();
    const folder = {
      name: dir.name, dir, print: await printOf(entries),
      same: async (print) => qmSamePrint(await printOf(await entriesOf(dir)), print),
    };
    if (!kept && !(await holdFolder(folder, hold, takeOver, (lock) => openDirectory(dir, { takeOver: lock, restore })))) return;
    // Without leave to write, the folder is still read and edited; SAVE then offers a download.
    await begin({ name: dir.name, dir: permission === "granted" ? dir : null, hold, restore, restored }, entries);
  }

  // The folder is open in another tab: refused as a second editor is, unless the user takes it.
  function openElsewhere(name, lock, retry) {
    $("ended-title").textContent = "The save is open in another tab.";
    $("ended-lines").hidden = true;
    $("ended-text").replaceChildren(Object.assign(document.createElement("p"), {
      textContent: `The folder “${shown(name)}” is open in another tab of this browser: edit it there, or take it over here. ` +
        "The other tab then can no longer SAVE it.",
    }));
    const button = $("take-over");
    button.hidden = false;
    button.onclick = () => {
      button.hidden = true;
      retry(lock);
    };
    showCard("ended");
  }

  async function openFolder() {
    if (!window.showDirectoryPicker) {
      $("folder-input").click();
      return;
    }
    let dir;
    try {
      dir = await window.showDirectoryPicker({ id: "quartermaster-save", mode: "readwrite" });
    } catch (error) {
      if (error.name !== "AbortError") consoleLine(`The folder could not be opened: ${error.message}`, true);
      return;
    }
    await openDirectory(dir);
  }

  async function openFileList(files, takeOver = null) {
    await whenReady;
    if (files.length === 0 || running) return;
    const folder = files[0].webkitRelativePath.split("/")[0] || "save";
    // The files of the folder itself; those of folders inside it are not the save's, but say
    // where a save may be.
    const entries = [];
    const below = new Set();
    for (const file of files) {
      const parts = file.webkitRelativePath.split("/");
      if (parts.length === 2) entries.push({ name: file.name, kind: "file", blob: async () => file });
      else if (parts.length === 3 && isSaveFile(parts[2])) below.add(parts[1]);
    }
    for (const name of below) entries.push({ name, kind: "directory", holdsSave: async () => true });
    // No handle tells this folder from another: its files as the input gave them do, or those of
    // a .zip a SAVE gave, to two seconds, as a .zip keeps the time.
    const hold = unheld();
    const print = await printOf(entries);
    const same = async (other) => qmSamePrint(print, other) || hold.offered.some((offered) => qmSamePrint(offered, other, 2000));
    if (!(await holdFolder({ name: folder, dir: null, print, same }, hold, takeOver, (lock) => openFileList(files, lock)))) return;
    return begin({ name: folder, dir: null, hold }, entries);
  }

  async function openDemo() {
    await whenReady;
    return begin({ name: "Demo save", demo: true, zipBase: "quartermaster-demo-save" }, []);
  }

  $("open-folder").addEventListener("click", openFolder);
  $("folder-input").addEventListener("change", (event) => {
    const files = [...event.target.files];
    event.target.value = "";
    openFileList(files);
  });
  $("demo").addEventListener("click", openDemo);
  for (const button of document.querySelectorAll("[data-do]")) {
    button.addEventListener("click", () => (button.dataset.do === "demo" ? openDemo() : openFolder()));
  }

  // Closing or reloading the tab with changes unsaved asks first.
  window.addEventListener("beforeunload", (event) => {
    if (!running || !Module._qm_unsaved()) return;
    event.preventDefault();
    event.returnValue = "";
  });

  // One of the save's eight files (not the journal), by its name in any case.
  function isSaveFile(name) {
    const known = saveFiles.get(name.toLowerCase());
    return known !== undefined && known.name !== journalName;
  }

  // In a folder the page cannot write, a journal the load found is never played back silently:
  // the note says what became of it, and the undone save is a download only when asked for.
  function tellJournal() {
    const found = qmJournalOutcome(Module.FS, save, journalName);
    if (!found) return;
    const where = `the folder “${save.name}”`;
    if (found.outcome === "left") {
      note.replaceChildren(`${where[0].toUpperCase()}${where.slice(1)} holds a journal (${found.journal}) that is not of a SAVE of ` +
        "these files, so it was not played back: the editor shows the files as they are. It is left over; you can delete it from the folder.");
    } else {
      const button = Object.assign(document.createElement("button"), { type: "button", textContent: "Download the save as it was" });
      button.addEventListener("click", () => offerZip({
        lead: "The save as it was before that SAVE is ",
        tail: (count) => `: its ${count} files replace the ones in ${where}; then delete ${found.journal} from it. `,
      }));
      note.replaceChildren(`${where[0].toUpperCase()}${where.slice(1)} holds the journal of a SAVE that was cut off (${found.journal}). ` +
        "The editor undid that SAVE in its own copy; the folder itself is not written from here, so its files are still as the SAVE left them. ", button);
    }
    note.hidden = false;
  }

  // The copy's files as a .zip, and the note naming it: "SAVE gave you NAME: ..." unless told.
  async function offerZip({ lead = "SAVE gave you ", tail = null } = {}) {
    const when = new Date();
    const { blob, count, print } = await qmZipOfSave(Module.FS, save.path, journalName, save.tails, when);
    // Once the user puts these files into the folder, it is still the save this tab has.
    save.hold.offered.push(qmFilePrint(print, isSaveFile));
    const zipName = qmZipName(save.zipBase, when, zipNames);
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = zipName;
    note.replaceChildren(
      lead, Object.assign(document.createElement("strong"), { textContent: zipName }),
      tail ? tail(count) : save.dir === null && save.name !== "Demo save"
        ? `: its ${count} files replace the ones in the save folder “${save.name}”. `
        : `: its ${count} files are the saved game. `,
      Object.assign(link.cloneNode(), { textContent: "Download it again" }), ".");
    note.hidden = false;
    link.click();
    // The link in the note keeps the address; the one before it is let go.
    if (offerZip.lastUrl) URL.revokeObjectURL(offerZip.lastUrl);
    offerZip.lastUrl = url;
  }

  // --- the backups ------------------------------------------------------------------------------

  let programTitle = "Quartermaster";
  // The program's title, and the page's word when the browser kept no backup of a SAVE.
  function showTitle() {
    const words = "no backup was kept";
    if (!running || !backups.lost || programTitle.includes(words)) {
      document.title = programTitle;
      return;
    }
    // The page's words join the program's note ("saved 14:02"), before the unsaved mark.
    const mark = programTitle.endsWith(" *") ? " *" : "";
    const title = programTitle.slice(0, programTitle.length - mark.length);
    document.title = (title.endsWith(")") ? `${title.slice(0, -1)}; ${words})` : `${title} (${words})`) + mark;
  }

  const backupList = $("backups");
  const backups = qmBackups(() => Module, {
    list: listBackups,
    say(why) {
      note.replaceChildren(`No backup was kept: the browser does not let the page keep one (${why}). SAVE still wrote the save.`);
      note.hidden = false;
      showTitle();
    },
  });

  // The note beside the restored save in the editor: which backup came back, and where the save as
  // it was went.
  function tellRestored({ backup, kept }) {
    const which = `the backup of ${backup.made.toLocaleString()} (“${backup.saveName}”)`;
    note.replaceChildren(kept
      ? `Restored ${which} into the folder “${save.name}”: the editor shows it. The save as it was is kept as a backup, the newest below.`
      : `The folder “${save.name}” held ${which} already, so nothing was written: the editor shows it.`);
    note.hidden = false;
  }

  // Asked first; a run in hand is ended as EXIT without SAVE ends it (a SAVE under way finishes
  // first), and the restore runs after it.
  function askToRestore(backup) {
    if (handingOver()) return;
    const lost = !running ? ""
      : writing > 0 ? "The SAVE under way is finished first; then the editor ends. "
        : Module._qm_unsaved() ? "The changes not saved yet are lost: the editor ends without saving them. "
          : "The editor ends first; nothing is left unsaved. ";
    if (!confirm(`Write the backup of ${backup.made.toLocaleString()} (“${backup.saveName}”) back into the folder “${save.name}”? ` +
      `${lost}The save as it is in the folder now is kept as a backup first, and the editor then opens the backup.`)) return;
    if (!running) {
      openDirectory(save.dir, { restore: backup });
      return;
    }
    restoreAsked = backup;
    $("status").textContent = `Ending the editor to restore the backup of ${backup.made.toLocaleString()}…`;
    Module._qm_end_run();
    wake();
  }

  // What putting a backup back would change in the save as it is now, in a few words.
  function whatBackupChanges(backup) {
    if (!backup.summary) return "";
    return backup.summary === "same as now" ? ", the save as it is now" : `, differs from now in ${backup.summary}`;
  }

  // The backups of the save open (or last open), newest first.
  function listBackups() {
    const found = save && !save.demo ? backups.of(save.path) : [];
    backupList.hidden = found.length === 0;
    $("backups-count").textContent = String(found.length);
    $("backups-list").replaceChildren(...found.map((backup) => {
      const item = document.createElement("li");
      const button = Object.assign(document.createElement("button"), { type: "button", textContent: "Download .zip" });
      button.addEventListener("click", async () => {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(await backups.zipOf(backup, isSaveFile));
        link.download = qmZipName(`${save.zipBase}-backup`, backup.made, zipNames);
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      });
      item.append(Object.assign(document.createElement("time"), {
        dateTime: backup.made.toISOString(), textContent: backup.made.toLocaleString(),
      }), `${backup.damage ? ` damaged: ${backup.damage}` : ` “${backup.saveName}”`}${backup.first ? " (the first, kept for good)" : ""}${whatBackupChanges(backup)} `,
      ...(backup.damage ? [] : [button]));
      // Written back into a folder opened for writing, while the editor runs or after.
      if (save.dir && !handingOver() && !backup.damage) {
        const restore = Object.assign(document.createElement("button"), { type: "button", textContent: "Restore" });
        restore.addEventListener("click", () => askToRestore(backup));
        item.append(restore);
      }
      return item;
    }));
  }

  // A SAVE in place is over a moment after its last write through the page; its backup is then
  // stored. The program waits on each write, so while it is in a SAVE, a write is under way.
  let storeTimer = null;
  let writing = 0;
  async function afterWrite(done) {
    writing++;
    const why = await done.finally(() => writing--);
    clearTimeout(storeTimer);
    storeTimer = setTimeout(() => backups.store(true), 300);
    return why;
  }

  // --- the frame, the clock and the waits -------------------------------------------------------

  let wakeUp = null;     // ends the program's wait
  let buttonCame = false;  // a button went down or up since the program last woke
  function wake() {
    if (wakeUp) wakeUp();
  }

  const page = {
    present(pointer, top, bottom, left, right) {
      screen.present(Module.HEAPU8.subarray(pointer, pointer + 320 * 200 * 4), top, bottom, left, right);
      canvas.dispatchEvent(new Event("qm-frame"));
    },
    wait(ms) {
      return new Promise((resolve) => {
        const finish = async () => {
          clearTimeout(timer);
          wakeUp = null;
          // A SAVE begins with a button: before the program takes one, it is given the files as
          // the user's folder has them now.
          if (buttonCame && save.dir && !save.hold.takenOver) {
            buttonCame = false;
            await qmTakeChangesFromFolder(Module.FS, save, saveFiles);
          }
          resolve();
        };
        // No time at all (Infinity) is a wait for an event alone, with no timer to fire.
        const timer = Number.isFinite(ms) ? setTimeout(finish, ms) : null;
        wakeUp = finish;
      });
    },
    writesInPlace() {
      return save.dir !== null;
    },
    takenOver() {
      return save.hold.takenOver;
    },
    writeInPlace: (name, bytes) => afterWrite(save.writer.write(name, bytes)),
    truncateInPlace: (name, length) => afterWrite(save.writer.truncate(name, length)),
    createInPlace: (name) => afterWrite(save.writer.create(name)),
    removeInPlace: (name) => afterWrite(save.writer.remove(name)),
    offerDownload() {
      offerZip();
      backups.store(true);
    },
    showGraphics(shown) {
      // Through a restore the picture stays as it is until the restored save replaces it.
      if (shown || !(restoreAsked || save.restore)) canvas.hidden = !shown;
      $("changes").hidden = canvas.hidden;
      if (shown) {
        if (!save.dir) tellJournal();
        showCard(null);
        screen.fit();
        canvas.focus({ preventScroll: true });
        // On a screen too short for the bar and the picture both, the picture is what shows.
        if (stage.getBoundingClientRect().bottom > innerHeight) stage.scrollIntoView({ block: "end" });
      }
    },
    setTitle(title) {
      programTitle = title;
      showTitle();
    },
    // The changes not yet saved, one a line, newest first; the panel shows them while the editor
    // does.
    setChanges(lines) {
      const list = lines.split("\n").filter((line) => line !== "");
      $("changes-list").replaceChildren(...list.map((line) => {
        const item = document.createElement("li");
        item.textContent = line;
        return item;
      }));
      $("changes-count").textContent = String(list.length);
      $("changes-none").hidden = list.length > 0;
    },
    setEdits(undo, redo) {
      setEditButtons(running && undo, running && redo);
    },
    showChanges() {
      $("changes").scrollIntoView({ block: "nearest" });
    },
    ended(status) {
      running = false;
      setEditButtons(false, false);
      programTitle = "Quartermaster";
      $("take-over").hidden = true;
      showTitle();
      if (restoreAsked) next = { restore: restoreAsked };
      else if (save.restore && status === 0) {
        next = { restored: { backup: save.restore, kept: backups.of(save.path)[0]?.name !== save.newestBefore } };
      }
      restoreAsked = null;
      listBackups();
      backups.store();
      if (next) return;
      save.hold.release();
      canvas.hidden = true;
      $("status").textContent = tagline;
      const paragraphs = (sentences) => sentences.map((sentence) => Object.assign(document.createElement("p"), { textContent: sentence }));
      // A refusal in the card: the program's lines, and what they mean in the page's words.
      $("ended-lines").hidden = status === 0;
      $("ended-lines").textContent = errorLines.join("\n");
      if (save.restore) {
        $("ended-title").textContent = "Nothing was restored.";
        $("ended-text").replaceChildren(...paragraphs([`The backup of ${save.restore.made.toLocaleString()} (“${save.restore.saveName}”) ` +
          `was not written back into the folder “${save.name}”: the lines above say why.`]));
      } else {
        $("ended-title").textContent = status === 0 ? "The editor has ended." : "This folder is not a save Quartermaster can open.";
        $("ended-text").replaceChildren(...paragraphs(status === 0
          ? ["Open another save, or try the demo save again."]
          : qmRefusal(errorLines, save.name, save.below)));
      }
      showCard("ended");
      setStartButtons(true);
    },
    nextSave() {
      return new Promise((resolve) => {
        handOver = resolve;
        if (ready && next) {
          const { dir, hold } = save;
          const then = next;
          next = null;
          openDirectory(dir, { hold, ...then }).catch((error) => {
            hold.release();
            canvas.hidden = true;
            $("status").textContent = tagline;
            $("ended-title").textContent = "The folder could not be opened again.";
            $("ended-lines").hidden = true;
            $("ended-text").replaceChildren(Object.assign(document.createElement("p"), { textContent: error.message }));
            showCard("ended");
            setStartButtons(true);
          });
          return;
        }
        if (ready) {
          setStartButtons(!running);
          return;
        }
        Module.started = true;
        const list = Module.UTF8ToString(Module._qm_save_files());
        journalName = list.slice(list.lastIndexOf("\n") + 1).split(" ")[0];
        saveFiles = qmSaveFileList(list);
        backups.open().then(() => {
          ready = true;
          markReady();
          document.body.classList.remove("loading");
          setStartButtons(true);
          if (location.hash === "#demo") openDemo();
        });
      });
    },
  };

  // --- the pointer and the keys -------------------------------------------------------------------

  const locks = qmSaveLocks();

  const pointer = qmPointer(canvas, {
    screenAt: screen.screenAt,
    press(button, down, x, y) {
      Module._qm_button(button, down ? 1 : 0, x, y);
      buttonCame = true;
      wake();
    },
    move(x, y) {
      Module._qm_pointer(x, y);
      wake();
    },
    finger(touch) {
      Module._qm_finger(touch ? 1 : 0);
      wake();
    },
    active: () => running,
  });

  window.addEventListener("keydown", (event) => {
    if (!running || (event.target !== canvas && event.target !== document.body)) return;
    if (event.altKey && event.key === "Enter") {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    // The system key's combinations stay the browser's and the system's.
    if (event.metaKey) return;
    const { code, keep } = qmKeystroke(event);
    if (keep) event.preventDefault();
    if (code < 0) return;
    Module._qm_key(code);
    wake();
  });

  // --- the program ------------------------------------------------------------------------------

  Module = window.Module = {
    page,
    print: (text) => consoleLine(text, false),
    printErr: (text) => {
      errorLines.push(text);
      consoleLine(text, true);
    },
    onAbort: (what) => cannotStart(`Quartermaster stopped: ${what}. Reload the page to start it again.`),
  };
  document.body.classList.add("loading");
  qmLoadProgram(Module, scriptTag, cannotStart);

  // For scripts that drive the page: open a folder from a handle that needs no dialog.
  window.quartermaster = { openDirectory, openFileList, openDemo };
})();
