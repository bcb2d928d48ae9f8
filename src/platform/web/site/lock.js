// One tab per save folder. A tab that opens a folder holds a Web Lock on it until its run ends
// (or the tab closes); a second tab on the same folder is refused, as a second editor is on the
// desktop, and may take the folder over when the user asks, which ends the first tab's SAVE
// there. Locks go by name, and two folders may share a name: the tabs holding a lock tell, over
// a broadcast channel, whether their folder is the one asked about, and a folder of the same
// name but another place takes the next name free.
//
// A folder opened through its handle is told from another by the handle. One opened through the
// plain folder input has none, so it is told by what the input gave: the save files' names,
// sizes and times. Two copies with the same files count as one save; that refuses more than it
// must, never less, and the user may take the save over.
"use strict";

// A folder's files as the tabs compare them: [{ name (lower case), size, lastModified }] by
// name, of the save's files among `files` ([{ name, size, lastModified }]).
function qmFilePrint(files, isSaveFile) {
  return files.filter((file) => isSaveFile(file.name))
    .map((file) => ({ name: file.name.toLowerCase(), size: file.size, lastModified: file.lastModified }))
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
}

// Whether two prints are of the same files; times may differ by `slack` ms (a .zip keeps them to
// two seconds).
function qmSamePrint(a, b, slack = 0) {
  return a.length > 0 && a.length === b.length && a.every((file, i) => file.name === b[i].name &&
    file.size === b[i].size && Math.abs(file.lastModified - b[i].lastModified) <= slack);
}

function qmSaveLocks() {
  const kAnswerMs = 2000;
  const channel = "BroadcastChannel" in window ? new BroadcastChannel("quartermaster-save-locks") : null;
  // lock name → { dir: the folder's handle or null, same: async (print) → whether that print is
  // of the folder this tab has }
  const held = new Map();
  channel?.addEventListener("message", async ({ data }) => {
    const mine = held.get(data.lock);
    if (!data.ask || !mine) return;
    const same = mine.dir && data.dir ? await mine.dir.isSameEntry(data.dir) : await mine.same(data.print);
    channel.postMessage({ answer: data.ask, same });
  });

  // Whether the tab that holds `lock` has the folder `folder` open. It answers within a moment;
  // a tab too busy to answer in time, or one the browser has frozen, is taken to have it, since
  // opening a folder another tab writes loses edits, and a refusal only asks the user.
  function heldFor(lock, folder) {
    return new Promise((resolve) => {
      const ask = `${Date.now()}-${Math.random()}`;
      const done = (same) => {
        channel.removeEventListener("message", listen);
        clearTimeout(timer);
        resolve(same);
      };
      const listen = ({ data }) => {
        if (data.answer === ask) done(data.same);
      };
      const timer = setTimeout(() => done(true), kAnswerMs);
      channel.addEventListener("message", listen);
      channel.postMessage({ ask, lock, dir: folder.dir, print: folder.print });
    });
  }

  // Holds the lock `lock` until the returned release is called; null when another tab holds it.
  // `lost` is called when another tab takes it over.
  function hold(lock, folder, options, lost) {
    return new Promise((granted) => {
      let release;
      const released = new Promise((resolve) => (release = resolve));
      navigator.locks.request(lock, options, (taken) => {
        if (!taken) {
          granted(null);
          return undefined;
        }
        held.set(lock, folder);
        granted(() => {
          held.delete(lock);
          release();
        });
        return released;
      }).catch(() => {
        // Stolen: the lock's callback is over and the folder no longer this tab's.
        held.delete(lock);
        lost();
      });
    });
  }

  return {
    available: Boolean(navigator.locks && channel),
    // folder: { name, dir: its handle or null, print: its files' print, same: async (print) →
    // whether a print is of this folder }.
    // { release } while this tab has the folder; { refused: lock } when another tab has it open.
    async take(folder, lost) {
      for (let n = 1; ; n++) {
        const lock = `quartermaster save folder ${n}: ${folder.name}`;
        const release = await hold(lock, folder, { ifAvailable: true }, lost);
        if (release) return { release };
        if (await heldFor(lock, folder)) return { refused: lock };
      }
    },
    // Takes the folder from the tab that has it.
    async takeOver(lock, folder, lost) {
      return { release: await hold(lock, folder, { steal: true }, lost) };
    },
  };
}
