// The pointer on the canvas, as the program's mouse: a mouse or a pen as it is, and a touch
// screen as a mouse with two buttons, told apart by how the finger is held. The program acts on a
// press at once (a left press steps an arrow by 1, a right press by 1000), so no press can be
// taken back: a finger that lands moves the pointer there and presses nothing until it is plain
// which button it means.
// - Lifted before kLongPressMs: a left click where it landed.
// - Moved past kSlopPx (more than a finger trembles) first: the left button, down where it landed,
//   following the finger.
// - Still for kLongPressMs: a long press, shown at once by a ring around the finger (and a buzz
//   where the device has one). Lifted within the next kLongPressMs, it is a right click there;
//   held still longer, or moved, the ring goes and it is the left button held where it lies, so
//   that an arrow held runs its figure with the program's own repeat until the finger lifts.
// - A second finger put down while nothing is pressed: the right button, until all are up.
// While the pointer is a finger, the program's cursor is not drawn: the finger shows where it
// points. A mouse or a pen brings the cursor back.
"use strict";

function qmPointer(canvas, { screenAt, press, move, finger, active }) {
  const kLongPressMs = 500;
  const kSlopPx = 8;
  const held = [false, false];
  let lastAt = null;     // where a mouse or a pen last was on the page: an event
  let isFinger = false;  // the pointer is a finger: the program's cursor is not drawn under it

  // Told before the event's own move or press, so that the frame they make already has it right.
  function pointedWith(event) {
    const touch = event.pointerType === "touch";
    if (touch === isFinger) return;
    isFinger = touch;
    finger(touch);
  }

  // `at`: anything with clientX and clientY, an event or a finger's place.
  function setButton(button, down, at) {
    if (held[button] === down) return;
    held[button] = down;
    press(button, down, ...screenAt(at.clientX, at.clientY));
  }

  function letGo(at) {
    setButton(0, false, at);
    setButton(1, false, at);
  }

  // --- a mouse or a pen: the buttons as they are now, whatever changed them ---------------------

  function pointedAt(event) {
    lastAt = event;
    setButton(0, (event.buttons & 1) !== 0, event);
    setButton(1, (event.buttons & 2) !== 0, event);
  }

  // --- fingers ----------------------------------------------------------------------------------

  const ring = document.createElement("div");
  ring.className = "press-ring";
  ring.hidden = true;
  canvas.after(ring);

  const fingers = new Set();  // the pointerIds of the fingers down
  let first = null;           // the finger that is the pointer: { id, landed, at } (events)
  let phase = "none";         // "waiting" (nothing pressed yet), "long" (the ring shown), "held"
  let timer = null;

  function endGesture() {
    clearTimeout(timer);
    timer = null;
    ring.hidden = true;
    phase = "none";
    first = null;
  }

  // The finger means `button`, held from where it landed. The pointer follows the finger from its
  // next move on: a move sent with the press would reach the program in the same batch, and the
  // press would count where the finger had gone, not where it landed.
  function hold(button) {
    clearTimeout(timer);
    timer = null;
    ring.hidden = true;
    phase = "held";
    setButton(button, true, first.landed);
  }

  function click(button) {
    setButton(button, true, first.landed);
    setButton(button, false, first.landed);
    endGesture();
  }

  function showRing() {
    const stage = ring.parentElement.getBoundingClientRect();
    ring.style.left = `${first.landed.clientX - stage.left - ring.parentElement.clientLeft}px`;
    ring.style.top = `${first.landed.clientY - stage.top - ring.parentElement.clientTop}px`;
    ring.hidden = false;
    // A browser allows the buzz only once the user has used the page (as they have, to open a
    // save); before that, asking would only put a warning in the console.
    if (navigator.vibrate && navigator.userActivation?.hasBeenActive !== false) navigator.vibrate(20);
  }

  function longPressed() {
    if (!active()) {
      endGesture();
      return;
    }
    phase = "long";
    showRing();
    timer = setTimeout(() => (active() ? hold(0) : endGesture()), kLongPressMs);
  }

  function fingerDown(event) {
    fingers.add(event.pointerId);
    if (fingers.size === 1 && phase === "none") {
      first = { id: event.pointerId, landed: event, at: event };
      phase = "waiting";
      move(...screenAt(event.clientX, event.clientY));
      timer = setTimeout(longPressed, kLongPressMs);
    } else if (phase === "waiting" || phase === "long") {
      hold(1);
    }
  }

  function fingerMoved(event) {
    if (event.pointerId !== first?.id) return;
    if (phase === "held") {
      first.at = event;
      move(...screenAt(event.clientX, event.clientY));
      return;
    }
    // Within the slop the finger only trembles: the pointer stays where it landed.
    const { landed } = first;
    if (Math.hypot(event.clientX - landed.clientX, event.clientY - landed.clientY) <= kSlopPx) return;
    first.at = event;
    hold(0);
  }

  function fingerUp(event) {
    if (!fingers.delete(event.pointerId)) return;
    // Before anything is pressed there is only the one finger.
    if (phase === "waiting") click(0);
    else if (phase === "long") click(1);
    else if (event.pointerId === first?.id) first.at = event;
    if (fingers.size > 0 || first === null) return;
    // The button goes up where the finger that is the pointer last was.
    letGo(first.at);
    endGesture();
  }

  // --- the events ---------------------------------------------------------------------------------

  canvas.addEventListener("pointerdown", (event) => {
    // The keys go to the canvas from now on; were the page to scroll it into view here, the
    // press would land where the picture has gone, not where it was aimed.
    canvas.focus({ preventScroll: true });
    if (!active()) return;
    event.preventDefault();
    pointedWith(event);
    // Moves and releases are followed past the canvas's edge while a button is held, and taken
    // to the nearest edge of the screen.
    canvas.setPointerCapture(event.pointerId);
    if (event.pointerType === "touch") fingerDown(event);
    else pointedAt(event);
  });
  canvas.addEventListener("pointermove", (event) => {
    if (!active()) return;
    pointedWith(event);
    if (event.pointerType === "touch") {
      fingerMoved(event);
      return;
    }
    move(...screenAt(event.clientX, event.clientY));
    pointedAt(event);
  });
  canvas.addEventListener("pointerup", (event) => {
    if (!active()) return;
    if (event.pointerType === "touch") fingerUp(event);
    else pointedAt(event);
  });
  // The pointer was taken away with a button down and no release will come: every button goes up
  // where the pointer last was, as a release there would, so the press ends as one change and an
  // arrow held stops; a gesture not yet decided comes to nothing.
  function lost() {
    if (!active()) return;
    const at = first?.at ?? lastAt;
    if (at) letGo(at);
    fingers.clear();
    endGesture();
  }
  // The browser took the pointer (a system gesture, a call, a touch it took for a scroll).
  canvas.addEventListener("pointercancel", lost);
  // The capture went without a release first: the release fell where the page never hears it.
  // After a release, nothing is held any more and no finger of it is left down.
  canvas.addEventListener("lostpointercapture", (event) => {
    if (event.pointerType === "touch" ? fingers.has(event.pointerId) : held[0] || held[1]) lost();
  });
  // The tab hidden or the window left while a button is down: its release goes to another window.
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) lost();
  });
  window.addEventListener("blur", (event) => {
    if (event.target === window) lost();
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // A new run starts with no button held and no gesture under way.
  return {
    reset() {
      held[0] = held[1] = false;
      lastAt = null;
      fingers.clear();
      endGesture();
    },
  };
}
