// The user's save folder as the page has it. The save's own files are copied into a folder of
// the program's in-memory file system, each only as far as the program reads it, however large
// it is; what lies past that stays in the user's file, and a .zip of the save carries it as the
// file has it. A folder opened for writing is written through its handle, in place.
"use strict";

// The save's files and the journal by lower-case name: { name, limit }, limit being the most
// bytes the program reads of the file (the program's list: a name and a size a line).
function qmSaveFileList(text) {
  const list = new Map();
  for (const line of text.split("\n")) {
    const [name, limit] = line.split(" ");
    list.set(name.toLowerCase(), { name, limit: Number(limit) });
  }
  return list;
}

// Copies the save's own files among `entries` ([{ name, kind, blob: async () => Blob }]) into
// the folder `path`, in whatever case the folder has their names: the program finds them there
// as it does in a folder on disk. Returns, by name, what each file holds past what was copied,
// the time and size of each file copied, and the bytes copied.
async function qmCopyIn(FS, path, entries, saveFiles, complain) {
  const tails = new Map();
  const stamps = new Map();
  const copies = new Map();
  for (const entry of entries) {
    const known = saveFiles.get(entry.name.toLowerCase());
    if (!known) continue;
    const where = `${path}/${entry.name}`;
    if (entry.kind === "directory") {
      FS.mkdir(where);
      continue;
    }
    try {
      const blob = await entry.blob();
      const bytes = new Uint8Array(await blob.slice(0, known.limit).arrayBuffer());
      FS.writeFile(where, bytes);
      copies.set(entry.name, bytes);
      if (blob.size > known.limit) tails.set(entry.name, blob.slice(known.limit));
      stamps.set(entry.name, { lastModified: blob.lastModified, size: blob.size });
    } catch (error) {
      complain(`${entry.name}: ${error.message}`);
    }
  }
  return { tails, stamps, copies };
}

// What the load made of a journal in a folder the page cannot write: null when there was none or
// it is still there; else "undone" when the program put the save back as it was before the SAVE
// that was cut off (in the copy alone), or "left" when the journal was not of these files and
// the program set it aside, leaving the files as they are.
function qmJournalOutcome(FS, save, journalName) {
  const journal = [...save.copies.keys()].find((name) => name.toLowerCase() === journalName.toLowerCase());
  if (!journal || FS.analyzePath(`${save.path}/${journal}`).exists) return null;
  const same = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
  for (const [name, bytes] of save.copies) {
    if (name !== journal && FS.analyzePath(`${save.path}/${name}`).exists && !same(FS.readFile(`${save.path}/${name}`), bytes)) {
      return { journal, outcome: "undone" };
    }
  }
  return { journal, outcome: "left" };
}

// Brings the copy up to date with the user's folder `save.dir`: each of the save's files that
// changed there since it was copied (by its time and size) is copied again, no more of it than
// the program reads, and one gone from the folder goes from the copy. So what another program
// wrote into the folder since the load is what the program finds, and keeps as a backup, before
// its SAVE writes over it. A file that cannot be looked at now keeps its copy.
async function qmTakeChangesFromFolder(FS, save, saveFiles) {
  for (const [name, seen] of save.stamps) {
    const where = `${save.path}/${name}`;
    try {
      const file = await (await save.dir.getFileHandle(name)).getFile();
      if (file.lastModified === seen.lastModified && file.size === seen.size) continue;
      const limit = saveFiles.get(name.toLowerCase()).limit;
      FS.writeFile(where, new Uint8Array(await file.slice(0, limit).arrayBuffer()));
      if (file.size > limit) save.tails.set(name, file.slice(limit));
      else save.tails.delete(name);
      save.stamps.set(name, { lastModified: file.lastModified, size: file.size });
    } catch (error) {
      if (error.name !== "NotFoundError") continue;
      if (FS.analyzePath(where).exists) FS.unlink(where);
      save.stamps.delete(name);
    }
  }
}

// The subfolders among `entries` that hold one of the save's files: { name, holdsSave: async }.
async function qmSaveFoldersBelow(entries) {
  const found = [];
  for (const entry of entries) {
    if (entry.kind === "directory" && (await entry.holdsSave())) found.push(entry.name);
  }
  return found.sort();
}

// The save's files in `path` (not the journal), with what each held past its copy, as a .zip
// made at `when`; with the print of the files it holds (qmFilePrint), each of that time.
async function qmZipOfSave(FS, path, journalName, tails, when) {
  const files = [];
  for (const name of FS.readdir(path).sort()) {
    const where = `${path}/${name}`;
    if (name === "." || name === ".." || name === journalName || !FS.isFile(FS.stat(where).mode)) continue;
    files.push({ name, parts: [FS.readFile(where), ...(tails.has(name) ? [tails.get(name)] : [])] });
  }
  const print = files.map(({ name, parts }) => ({
    name, size: parts.reduce((sum, part) => sum + (part.size ?? part.length), 0), lastModified: when.getTime(),
  }));
  return { blob: await makeZip(files, when), count: files.length, print };
}

// A download's name: the save's and the local time to the minute, "SAVE3-2026-12-25-1203.zip";
// to the second when that name was already given in this tab, and numbered past that.
function qmZipName(base, when, given) {
  const two = (n) => String(n).padStart(2, "0");
  const day = `${when.getFullYear()}-${two(when.getMonth() + 1)}-${two(when.getDate())}`;
  const minute = `${base}-${day}-${two(when.getHours())}${two(when.getMinutes())}`;
  let name = `${minute}.zip`;
  if (given.has(name)) name = `${minute}${two(when.getSeconds())}.zip`;
  for (let n = 2; given.has(name); n++) name = `${minute}${two(when.getSeconds())}-${n}.zip`;
  given.add(name);
  return name;
}

// The file operations on a folder opened for writing. Each resolves to "" when it was done,
// else why not, in the words the desktop program uses for the same failures.
function qmFolderWriter(dir) {
  async function inFolder(operation) {
    try {
      await operation();
      return "";
    } catch (error) {
      const why = {
        NotFoundError: "No such file or directory",
        NotAllowedError: "Permission denied",
        NoModificationAllowedError: "Permission denied",
        QuotaExceededError: "No space left on device",
        TypeMismatchError: "not a regular file",
        FileExists: "File exists",
      }[error.name];
      return why || error.message || String(error);
    }
  }

  // A writer that fails is aborted, so that the browser's scratch copy of the file goes with it
  // and the file stays as it was.
  async function withWriter(name, work) {
    const writable = await (await dir.getFileHandle(name)).createWritable({ keepExistingData: true });
    try {
      await work(writable);
    } catch (error) {
      await writable.abort().catch(() => {});
      throw error;
    }
    await writable.close();
  }

  return {
    // Over the file's first bytes, keeping the rest: never a new file, never a shorter one.
    write: (name, bytes) => inFolder(() => withWriter(name, (writable) => writable.write({ type: "write", position: 0, data: bytes }))),
    truncate: (name, length) => inFolder(() => withWriter(name, (writable) => writable.truncate(length))),
    // A new, empty file; one already there is not touched, and the call fails.
    create: (name) => inFolder(async () => {
      const there = await dir.getFileHandle(name).then(() => true, (error) => {
        if (error.name === "NotFoundError") return false;
        throw error;
      });
      if (there) throw Object.assign(new Error("File exists"), { name: "FileExists" });
      await dir.getFileHandle(name, { create: true });
    }),
    // A writer that was just closed or aborted may still hold its file for a moment after, and the
    // browser then refuses to remove it: the remove is tried again for a while before it fails.
    remove: (name) => inFolder(async () => {
      for (let wait = 10; ; wait *= 2) {
        try {
          await dir.removeEntry(name);
          return;
        } catch (error) {
          if (error.name === "NotFoundError") return;
          if (error.name !== "NoModificationAllowedError" || wait > 640) throw error;
        }
        await new Promise((done) => setTimeout(done, wait));
      }
    }),
  };
}
