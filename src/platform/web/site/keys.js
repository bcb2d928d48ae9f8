// A key the page was given, as the old machine's keyboard would have entered it: every key but a
// modifier alone enters one keystroke, its character code or 0 for a key without one; Ctrl with
// a letter gives the letter's control code (Ctrl+Shift+Z Ctrl+Y's, since both redo), Alt with any
// key 0 (AltGr is neither). The page
// decides here, at once, whether the browser still gets the key: it must know before its handler
// returns, or Space and the arrows would scroll the page under the editor.
"use strict";

const qmModifierKeys = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "OS", "Super", "Hyper", "Fn", "FnLock",
  "CapsLock", "NumLock", "ScrollLock", "Symbol", "SymbolLock"]);
const qmControlKeys = { Enter: 13, Backspace: 8, Tab: 9, Escape: 27 };
// Ctrl+Z and Ctrl+Y, the keystrokes of undo and redo, as the program's keyboard enters them.
const qmUndoKey = 26, qmRedoKey = 25;
// Keys that type nothing but would move the page.
const qmMovingKeys = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp", "PageDown", "Home", "End"]);

// { code, keep }: code is -1 for no keystroke; keep is true when the browser must not act on the
// key too. Tab enters its code but still moves the focus on, so that the keyboard is never caught
// in the canvas.
function qmKeystroke(event) {
  const key = event.key;
  if (qmModifierKeys.has(key)) return { code: -1, keep: false };
  const altGraph = event.getModifierState("AltGraph");
  const alone = [...key].length === 1;
  let code = 0;
  if (event.altKey && !altGraph) {
    code = 0;
  } else if (event.ctrlKey && !altGraph) {
    const letter = alone ? key.toLowerCase() : "";
    code = letter >= "a" && letter <= "z" && letter.length === 1 ? letter.charCodeAt(0) - 96 : 0;
    // Ctrl+Shift+Z is a redo, as Ctrl+Y is.
    if (event.shiftKey && letter === "z") code = qmRedoKey;
  } else if (key in qmControlKeys) {
    code = qmControlKeys[key];
  } else if (alone && key >= " " && key <= "~") {
    code = key.charCodeAt(0);  // the program knows only ASCII; any other character has no code
  }
  return { code, keep: (code > 0 && key !== "Tab") || qmMovingKeys.has(key) };
}
