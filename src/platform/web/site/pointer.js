// The pointer on the canvas, as the program's mouse: a mouse or a pen as it is, and a touch
// screen as a mouse with two buttons. A finger on the screen is the left button held where it
// lies, for as long as it lies there, so that an arrow held runs its figure as with the mouse;
// two fingers put down together are the right button. A finger's press waits kTwoFingerMs to
// learn which of the two it is; a tap shorter than that is still a whole click.
"use strict";

function qmPointer(canvas, { screenAt, press, move, active }) {
  const kTwoFingerMs = 100;
  const held = [false, false];

  function setButton(button, down, event) {
    if (held[button] === down) return;
    held[button] = down;
    press(button, down, ...screenAt(event.clientX, event.clientY));
  }

  // --- a mouse or a pen: the buttons as they are now, whatever changed them ---------------------

  function followButtons(event) {
    setButton(0, (event.buttons & 1) !== 0, event);
    setButton(1, (event.buttons & 2) !== 0, event);
  }

  // --- fingers ----------------------------------------------------------------------------------

  const fingers = new Map();  // pointerId → the finger's first event
  let first = null;           // the finger that is the pointer
  let waiting = null;         // the timer of a press not yet sent
  let touchButton = -1;       // the button the fingers hold

  function sendPress(button, event) {
    clearTimeout(waiting);
    waiting = null;
    touchButton = button;
    move(...screenAt(event.clientX, event.clientY));
    setButton(button, true, event);
  }

  function fingerDown(event) {
    fingers.set(event.pointerId, event);
    if (fingers.size === 1) {
      first = event;
      waiting = setTimeout(() => sendPress(0, first), kTwoFingerMs);
    } else if (waiting !== null) {
      sendPress(1, first);
    }
  }

  function fingerMoved(event) {
    if (event.pointerId !== first?.pointerId) return;
    first = event;
    if (waiting !== null) sendPress(0, first);
    move(...screenAt(event.clientX, event.clientY));
  }

  function fingerUp(event) {
    if (!fingers.delete(event.pointerId)) return;
    if (waiting !== null) sendPress(0, first);
    if (event.pointerId === first?.pointerId) first = event;
    if (fingers.size > 0) return;
    // The button goes up where the finger that is the pointer last was.
    if (touchButton >= 0) setButton(touchButton, false, first);
    touchButton = -1;
    first = null;
  }

  // --- the events ---------------------------------------------------------------------------------

  canvas.addEventListener("pointerdown", (event) => {
    canvas.focus();
    if (!active()) return;
    event.preventDefault();
    // Moves and releases are followed past the canvas's edge while a button is held, and taken
    // to the nearest edge of the screen.
    canvas.setPointerCapture(event.pointerId);
    if (event.pointerType === "touch") fingerDown(event);
    else followButtons(event);
  });
  canvas.addEventListener("pointermove", (event) => {
    if (!active()) return;
    if (event.pointerType === "touch") {
      fingerMoved(event);
      return;
    }
    move(...screenAt(event.clientX, event.clientY));
    followButtons(event);
  });
  for (const kind of ["pointerup", "pointercancel"]) {
    canvas.addEventListener(kind, (event) => {
      if (!active()) return;
      if (event.pointerType === "touch") fingerUp(event);
      else followButtons(kind === "pointercancel" ? { ...event, buttons: 0, clientX: event.clientX, clientY: event.clientY } : event);
    });
  }
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // A new run starts with no button held.
  return {
    reset() {
      held[0] = held[1] = false;
      fingers.clear();
      clearTimeout(waiting);
      waiting = null;
      first = null;
      touchButton = -1;
    },
  };
}
