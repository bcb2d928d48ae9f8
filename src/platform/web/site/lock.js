// One tab per save folder. A tab that opens a folder through its handle holds a Web Lock on it
// until its run ends (or the tab closes); a second tab on the same folder is refused, as a second
// editor is on the desktop, and may take the folder over when the user asks, which ends the
// first tab's leave to write there. Locks go by name, and two folders may share a name: the tabs
// holding a lock tell, over a broadcast channel, whether their folder is the one asked about,
// and a folder of the same name but another place takes the next name free.
"use strict";

function qmSaveLocks() {
  const channel = "BroadcastChannel" in window ? new BroadcastChannel("quartermaster-save-locks") : null;
  const held = new Map();  // lock name → the folder's handle, in this tab
  channel?.addEventListener("message", async ({ data }) => {
    const mine = held.get(data.lock);
    if (data.ask && mine) channel.postMessage({ answer: data.ask, same: await mine.isSameEntry(data.dir) });
  });

  // Whether the tab that holds `lock` has the folder `dir` open: it answers within a moment.
  function heldFor(lock, dir) {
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
      const timer = setTimeout(() => done(false), 500);
      channel.addEventListener("message", listen);
      channel.postMessage({ ask, lock, dir });
    });
  }

  // Holds the lock `lock` until the returned release is called; null when another tab holds it.
  // `lost` is called when another tab takes it over.
  function hold(lock, dir, options, lost) {
    return new Promise((granted) => {
      let release;
      const released = new Promise((resolve) => (release = resolve));
      navigator.locks.request(lock, options, (taken) => {
        if (!taken) {
          granted(null);
          return undefined;
        }
        held.set(lock, dir);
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
    // { release } while this tab has the folder; { refused: lock } when another tab has it open.
    async take(dir, lost) {
      for (let n = 1; ; n++) {
        const lock = `quartermaster save folder ${n}: ${dir.name}`;
        const release = await hold(lock, dir, { ifAvailable: true }, lost);
        if (release) return { release };
        if (await heldFor(lock, dir)) return { refused: lock };
      }
    },
    // Takes the folder from the tab that has it.
    async takeOver(lock, dir, lost) {
      return { release: await hold(lock, dir, { steal: true }, lost) };
    },
  };
}
