// Why a folder was refused, in the page's words beside the program's own lines: what each line
// means for the folder the user picked, and where to look instead.
"use strict";

// The program's lines name a file and the trouble; each known kind gets a sentence.
const qmRefusalWords = [
  [/^quartermaster: (\S+\.DAT): No such file or directory$/i, (file) => `${file} is not in this folder.`],
  [/^quartermaster: (\S+\.DAT): (\d+) bytes long, must be (\d+)$/i,
    (file, got, size) => `${file} holds ${got} bytes, where a saved game's ${file} holds ${size}: the file is not whole.`],
  [/^quartermaster: (\S+\.DAT): Permission denied$/i, (file) => `${file} may not be read or written here.`],
  [/^quartermaster: (\S+\.DAT): (is a symbolic link|not a regular file|Is a directory)$/i,
    (file) => `${file} is not a plain file, so it is not opened.`],
];

// The page's sentences for the card, from the program's lines on stderr.
function qmRefusal(errorLines, folderName, saveFoldersBelow) {
  const words = [];
  for (const line of errorLines) {
    for (const [pattern, say] of qmRefusalWords) {
      const found = line.match(pattern);
      if (found) {
        words.push(say(...found.slice(1)));
        break;
      }
    }
  }
  if (saveFoldersBelow.length > 0) {
    const names = saveFoldersBelow.map((name) => `“${name}”`);
    const list = names.length === 1 ? names[0] : `${names.slice(0, -1).join(", ")} and ${names[names.length - 1]}`;
    words.push(`The folder “${folderName}” holds the ${saveFoldersBelow.length === 1 ? "folder" : "folders"} ${list} with a save's files in ${saveFoldersBelow.length === 1 ? "it" : "them"}: open ${saveFoldersBelow.length === 1 ? "that one" : "one of those"} instead.`);
  } else {
    words.push("Choose the folder that holds the eight .DAT files of one saved game, each one whole; nothing was written.");
  }
  return words;
}
