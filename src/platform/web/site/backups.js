// The backups in the browser. The program keeps its state folder (the backups among it) in the
// in-memory file system, as on the desktop; the page keeps that folder in the browser's storage
// (IndexedDB), loads it before the first save opens and stores it again after every SAVE. Where the browser refuses the storage, or it is full, SAVE still goes ahead,
// and the page and the title say that no backup was kept. The page lists the backups of the open
// save, newest first, each to download as a .zip.
//
// Several tabs may each have a save open, each with its own copy of the state folder in memory.
// A copy stored as it is would take out of the browser's storage what another tab put there since
// this one loaded it (its new backups among it), so the folder is stored, by the page and by every
// sync the program asks for, one tab at a time, taking in first what other tabs stored: what this
// tab removed (the backups it pruned) goes from the storage, and nothing else does.
"use strict";

function qmBackups(program, { list, say }) {
  let working = true;
  let why = "";
  let storing = Promise.resolve();
  let askedToKeep = false;

  const sync = (populate) => new Promise((done) => program().FS.syncfs(populate, (error) => done(error || null)));
  const reason = (error) => (error?.message || String(error || "the browser refused it")).replace(/\.$/, "");
  const called = (work, ...args) => new Promise((resolve, reject) => work(...args, (error, value) => (error ? reject(error) : resolve(value))));
  const oneTabAtATime = (work) => (navigator.locks ? navigator.locks.request("quartermaster state folder", work) : work());

  let known = new Set();  // the paths the browser's storage held when this tab last looked

  async function look(IDBFS, mount) {
    known = new Set(Object.keys((await called(IDBFS.getLocalSet, mount)).entries));
  }

  // What another tab stored since this tab last looked comes in; what this tab knew of and no
  // longer has, it removed.
  async function takeInOthers(IDBFS, mount) {
    const [local, remote] = [await called(IDBFS.getLocalSet, mount), await called(IDBFS.getRemoteSet, mount)];
    const theirs = Object.keys(remote.entries).filter((path) => !(path in local.entries) && !known.has(path))
      .sort();  // a folder before what is in it
    if (theirs.length === 0) return;
    const store = remote.db.transaction([IDBFS.DB_STORE_NAME], "readonly").objectStore(IDBFS.DB_STORE_NAME);
    const entries = await Promise.all(theirs.map((path) => called(IDBFS.loadRemoteEntry, store, path)));
    for (const [i, path] of theirs.entries()) await called(IDBFS.storeLocalEntry, path, entries[i]);
  }

  // The state folder's file system, but for how it is stored.
  function merging(IDBFS) {
    return Object.assign(Object.create(IDBFS), {
      syncfs(mount, populate, callback) {
        oneTabAtATime(async () => {
          if (!populate) await takeInOthers(IDBFS, mount);
          await called(IDBFS.syncfs, mount, populate);
          await look(IDBFS, mount);
        }).then(() => callback(null), callback);
      },
    });
  }

  return {
    // Mounts the state folder from the browser's storage; the first save waits for it.
    async open() {
      const { FS, UTF8ToString, _qm_state_folder: stateFolder } = program();
      const folder = UTF8ToString(stateFolder());
      try {
        // The run time ends the program where there is no IndexedDB at all, so it is not asked.
        if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("this browser gives the page no storage");
        FS.mkdirTree(folder);
        FS.mount(FS.filesystems.IDBFS, {}, folder).mount.type = merging(FS.filesystems.IDBFS);
        const error = await sync(true);
        if (error) throw error;
        // Kept by an earlier version by the folder's name alone: each goes to its own save's.
        program()._qm_move_older_backups();
        const stored = await sync(false);
        if (stored) throw stored;
      } catch (error) {
        working = false;
        why = reason(error);
      }
    },
    // Stores the state folder once the SAVE in hand is over (`afterSave`) or the run is; says so
    // when it could not. After the first SAVE the browser is asked to keep the storage for good,
    // so that it never clears the backups to make room, only when the user clears the site's
    // data. Nothing waits on the answer: a browser may ask the user first and leave the question
    // open for as long as the user does.
    store(afterSave = false) {
      if (afterSave && !askedToKeep) {
        askedToKeep = true;
        navigator.storage?.persist?.().catch(() => {});
      }
      storing = storing.then(async () => {
        const error = working ? await sync(false) : why;
        if (error) {
          working = false;
          why = reason(error);
          say(why);
        }
        list();
      });
      return storing;
    },
    // The backups of the save in `path`, newest first: [{ folder, name, made: Date, saveName,
    // damage: what is wrong with it or "", first: the one kept for good, summary: what putting it
    // back would change in the save as it is now, in a few words, or "" }].
    of(path) {
      if (!working) return [];
      // Called straight, not through ccall, which while the program waits returns a promise.
      const module = program();
      const text = module.allocateUTF8(path);
      const found = module.UTF8ToString(module._qm_backups(text));
      module._free(text);
      return found.split("\n").filter(Boolean).map((line) => {
        const [folder, made, saveName, damage, first, summary] = line.split("\t");
        const name = folder.slice(folder.lastIndexOf("/") + 1);
        return { folder, name, made: new Date(Number(made) / 1000), saveName, damage, first: first === "first", summary };
      });
    },
    // A backup's save files (those `isSaveFile` names, not what the backup says of itself), as a .zip.
    zipOf(backup, isSaveFile) {
      const FS = program().FS;
      const files = FS.readdir(backup.folder).sort()
        .filter((name) => isSaveFile(name) && FS.isFile(FS.stat(`${backup.folder}/${name}`).mode))
        .map((name) => ({ name, parts: [FS.readFile(`${backup.folder}/${name}`)] }));
      return makeZip(files, backup.made);
    },
    get lost() {
      return working ? "" : why;
    },
  };
}
