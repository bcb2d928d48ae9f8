// Touch and keys as a person gives them: a finger tapped, held, held long, slid and cancelled, two
// fingers put down together, a finger dragged over the canvas, the keys that would move the
// page, each against what the runner does with the mouse, and Ctrl+Q.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";

import {
  canvasRgb, makeDemoSave, openPage, playScript, readPngRgb, replay, siteAndBrowser, tempDir, tickMs,
} from "./lib.mjs";

const live = siteAndBrowser();

// Onto the funding screen, the pointer on the up arrow of the first country's funding, a word
// figure (the right button steps it by 1000).
const toArrow = "move 60 150\nwait 2\nclick 250 128\nwait 3\nmove 122 44\nwait 2\n";
const arrow = [122, 44];

// A frame with the cursor's box at the screen pixel `at` blanked: a finger is the pointer there,
// and the page draws no cursor under it, where the runner draws its mouse's.
function cursorless(frame, [x, y]) {
  const blanked = Buffer.from(frame);
  for (let row = Math.max(0, y - 2); row < Math.min(200, y + 18); row++) {
    for (let column = Math.max(0, x - 2); column < Math.min(320, x + 18); column++) blanked.fill(0, (row * 320 + column) * 3, (row * 320 + column) * 3 + 3);
  }
  return blanked;
}

// The runner's frame after `gesture`, with the pointer left at `at`, the cursor's box blanked.
function runnerFrame(gesture, at = arrow) {
  const dir = tempDir("touch");
  makeDemoSave(dir);
  const shots = tempDir("shots");
  replay(dir, `${toArrow}${gesture}wait 4\nshot after\n`, shots);
  return cursorless(readPngRgb(join(shots, "after.png")), at);
}

// The page's frame, the finger at `at`, with the same box blanked.
const fingerFrame = async (page, at = arrow) => cursorless(await canvasRgb(page), at);

// Where the screenshots around the finger are kept, to be looked at.
const shots = tempDir("ring");

// A page on the funding screen, the program's pointer on the arrow. `touch` puts fingers on
// screen pixels (fractions of one are places inside it); `ring(name)` counts the accent-coloured pixels
// of the page around the arrow in a screenshot, kept under that name.
async function touchPage() {
  const page = await openPage(live.browser, live.server.url, { hasTouch: true, isMobile: false });
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, toArrow);
  const box = await page.locator("#screen").boundingBox();
  const to = ([x, y]) => ({ x: box.x + ((x + 0.5) * box.width) / 320, y: box.y + ((y + 0.5) * box.height) / 200 });
  const session = await page.context().newCDPSession(page);
  const touch = (type, points = []) => session.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(to) });
  // A finger held still on the arrow for `ms` by the clock, trembling by `tremble` screen pixels
  // every 100 ms.
  const stay = async (ms, tremble) => {
    const end = Date.now() + ms;
    for (let side = 1; Date.now() < end; side = -side) {
      await page.waitForTimeout(Math.min(100, end - Date.now()));
      if (tremble) await touch("touchMove", [[arrow[0] + side * tremble, arrow[1] + tremble]]);
    }
  };
  const ring = async (name) => {
    const centre = to(arrow);
    const shot = await page.screenshot({ clip: { x: centre.x - 60, y: centre.y - 60, width: 120, height: 120 } });
    writeFileSync(join(shots, `${name}.png`), shot);
    const rgb = readPngRgb(join(shots, `${name}.png`));
    let accent = 0;
    for (let at = 0; at < rgb.length; at += 3) {
      if (Math.abs(rgb[at] - 0xf0) + Math.abs(rgb[at + 1] - 0xb4) + Math.abs(rgb[at + 2] - 0x3c) < 40) accent++;
    }
    return accent;
  };
  return { page, touch, stay, ring };
}

test("a finger on the canvas is the mouse with two buttons, told apart by how it is held", async (t) => {
  await t.test("a tap of 80 ms is a left click", async () => {
    const { page, touch } = await touchPage();
    await touch("touchStart", [arrow]);
    await page.waitForTimeout(80);
    await touch("touchEnd");
    assert.ok((await fingerFrame(page)).equals(runnerFrame("click 122 44\n")));
    await page.context().close();
  });
  await t.test("held for 2.5 s, trembling, the arrow runs its figure as the mouse held for all but the first second", async () => {
    const { page, touch, stay, ring } = await touchPage();
    const start = Date.now();
    await touch("touchStart", [arrow]);
    await stay(1300, 0.2);
    assert.ok(await ring("held") < 20, "the ring is gone once the finger is the left button");
    await stay(2500 - (Date.now() - start), 0.2);
    await touch("touchEnd");
    // Pressed after a second (a long press is let go by then), the finger's hold must end at one
    // of the runner's holds near as long, far past a single step.
    const ticks = Math.round((Date.now() - start - 1000) / tickMs);
    const held = new Set();
    for (let n = ticks - 4; n <= ticks + 2; n++) held.add(runnerFrame(`press left\nwait ${n}\nrelease left\n`).toString("base64"));
    assert.ok(held.has((await fingerFrame(page)).toString("base64")), `the figure ran as a hold of about ${ticks} ticks runs it`);
    await page.context().close();
  });
  await t.test("a long press, trembling, lifted after 700 ms is a right click, shown by a ring while it lasts", async () => {
    const { page, touch, stay, ring } = await touchPage();
    const before = await ring("before");
    const start = Date.now();
    await touch("touchStart", [arrow]);
    await stay(650, 0.7);
    assert.ok(await ring("long") > before + 300, "a ring is drawn around the finger");
    await stay(700 - (Date.now() - start), 0.7);
    await touch("touchEnd");
    assert.ok((await fingerFrame(page)).equals(runnerFrame("rclick 122 44\n")));
    assert.ok(await ring("after") < before + 20, "the ring is gone");
    await page.context().close();
  });
  await t.test("two fingers put down together are a right click", async () => {
    const { page, touch } = await touchPage();
    await touch("touchStart", [arrow, [arrow[0] + 40, arrow[1] + 40]]);
    await page.waitForTimeout(2 * tickMs);
    await touch("touchEnd");
    assert.ok((await fingerFrame(page)).equals(runnerFrame("rclick 122 44\n")));
    await page.context().close();
  });
  await t.test("a finger that slides off before 500 ms is a left press where it landed", async () => {
    const { page, touch } = await touchPage();
    await touch("touchStart", [arrow]);
    await page.waitForTimeout(150);
    for (let y = arrow[1] + 4; y <= arrow[1] + 20; y += 4) {
      await page.waitForTimeout(30);
      await touch("touchMove", [[arrow[0], y]]);
    }
    await page.waitForTimeout(100);
    await touch("touchEnd");
    assert.ok((await fingerFrame(page, [arrow[0], arrow[1] + 20])).equals(runnerFrame(`press left\nwait 2\nmove ${arrow[0]} ${arrow[1] + 20}\nwait 3\nrelease left\n`, [arrow[0], arrow[1] + 20])));
    await page.context().close();
  });
  await t.test("a touch the browser cancels presses nothing more and holds nothing", async () => {
    const { page, touch, stay, ring } = await touchPage();
    const before = await ring("cancel-before");
    await touch("touchStart", [arrow]);
    await stay(650, 0);
    await touch("touchCancel");
    assert.ok(await ring("cancelled") < before + 20, "the ring is gone");
    assert.ok((await fingerFrame(page)).equals(runnerFrame("")), "a long press cancelled is no click");
    await touch("touchStart", [arrow]);
    await stay(1500, 0);
    await touch("touchCancel");
    const ran = await fingerFrame(page);
    await page.waitForTimeout(600);
    assert.ok((await fingerFrame(page)).equals(ran), "the held arrow stops with the cancel");
    await page.context().close();
  });
});

test("neither a finger dragged over the canvas nor a key the editor takes moves the page", async (t) => {
  await t.test("a finger dragged", async () => {
    const { page, touch } = await touchPage();
    await touch("touchStart", [[300, 190]]);
    for (let y = 180; y >= 20; y -= 20) {
      await page.waitForTimeout(30);
      await touch("touchMove", [[300, y]]);
    }
    await touch("touchEnd", []);
    await page.waitForTimeout(300);
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1]);
    await page.context().close();
  });
  await t.test("keys", async () => {
    const page = await openPage(live.browser, live.server.url);
    await page.click("#demo");
    await page.waitForSelector("#screen:not([hidden])");
    for (const key of ["Space", "ArrowDown", "PageDown", "End", "ArrowRight"]) {
      await page.keyboard.press(key);
      await page.waitForTimeout(50);
    }
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY]), [0, 0]);
    await page.context().close();
  });
});

// Ctrl+Q does in the page what the window's close button does on the desktop: with nothing
// unsaved the editor ends, as EXIT ends it; with a change unsaved the question comes first.
test("Ctrl+Q on the main screen ends the editor, after the question when a change is unsaved", async () => {
  const page = await openPage(live.browser, live.server.url);
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, "move 100 100\nwait 3\nclick 250 128\nwait 3\nclick 122 44\nwait 2\nclick 150 176\nwait 3\n");
  await page.keyboard.press("Control+q");
  await page.waitForTimeout(500);
  assert.ok(await page.isHidden("#ended"), "the editor ended with a change unsaved, without asking");
  await playScript(page, "click 228 80\nwait 3\n");
  await page.waitForSelector("#ended:not([hidden])");
  assert.match(await page.textContent("#ended"), /The editor has ended\./);
  await page.click("#ended [data-do=demo]");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, "move 100 100\nwait 3\n");
  await page.keyboard.press("Control+q");
  await page.waitForSelector("#ended:not([hidden])");
  await page.context().close();
});

test("the canvas says what it is and shows where the keys go", async () => {
  const page = await openPage(live.browser, live.server.url);
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  await page.evaluate(() => document.activeElement.blur());
  for (let i = 0; i < 10 && !(await page.evaluate(() => document.activeElement?.id === "screen")); i++) await page.keyboard.press("Tab");
  const canvas = await page.evaluate(() => {
    const screen = document.getElementById("screen");
    const style = getComputedStyle(screen);
    return { focused: document.activeElement === screen, role: screen.getAttribute("role"), label: screen.getAttribute("aria-label"),
      outline: [style.outlineStyle, parseFloat(style.outlineWidth)] };
  });
  assert.ok(canvas.focused, "the keyboard reaches the canvas");
  assert.equal(canvas.role, "application");
  assert.match(canvas.label, /editor's screen/);
  assert.equal(canvas.outline[0], "solid");
  assert.ok(canvas.outline[1] >= 2);
  await page.context().close();
});

test("a click on a picture partly scrolled out of view lands where it is aimed, and the page stays where it is", async () => {
  const dir = tempDir("scrolled");
  makeDemoSave(dir);
  const shots = tempDir("shots");
  const click = "move 250 128\nwait 2\nclick 250 128\nwait 4\nshot opened\n";
  replay(dir, click, shots);

  const page = await openPage(live.browser, live.server.url, { viewport: { width: 1280, height: 720 } });
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  // The keys are elsewhere, and the page scrolled until the picture's top lies 202 px above the view.
  await page.evaluate(() => {
    document.activeElement.blur();
    scrollBy(0, document.getElementById("screen").getBoundingClientRect().top + 202);
  });
  const scrolled = await page.evaluate(() => [scrollY, document.getElementById("screen").getBoundingClientRect().top]);
  assert.equal(Math.round(scrolled[1]), -202);
  let opened;
  await playScript(page, click, async () => (opened = await canvasRgb(page)));
  assert.ok(opened.equals(readPngRgb(join(shots, "opened.png"))), "the funding screen is open, as on the runner");
  assert.equal(await page.evaluate(() => scrollY), scrolled[0], "the page did not move");
  assert.equal(await page.evaluate(() => document.activeElement.id), "screen", "the keys go to the canvas");
  await page.context().close();
});

test("while the pointer is a finger the program's cursor is not drawn, and a mouse brings it back", async () => {
  const page = await openPage(live.browser, live.server.url, { hasTouch: true, isMobile: false });
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  const box = await page.locator("#screen").boundingBox();
  const to = ([x, y]) => ({ x: box.x + ((x + 0.5) * box.width) / 320, y: box.y + ((y + 0.5) * box.height) / 200 });
  // Two places on the main screen where the pointer names nothing, and the cursor's box at each.
  const [here, there] = [[60, 150], [110, 175]];
  const outside = ([x, y]) => (at) => {
    const [column, row] = [(at / 3) % 320, Math.floor(at / 3 / 320)];
    return column < x - 2 || column > x + 18 || row < y - 2 || row > y + 18;
  };
  const mouseAt = async (place) => {
    await page.mouse.move(to(place).x, to(place).y);
    return canvasRgb(page);
  };
  const sameBut = (a, b, keep) => a.every((value, at) => !keep(at) || value === b[at]);
  const mouseHere = await mouseAt(here);
  const mouseThere = await mouseAt(there);
  const session = await page.context().newCDPSession(page);
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [to(here)] });
  await page.waitForTimeout(80);
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  const tapped = await canvasRgb(page);
  assert.ok(!tapped.equals(mouseHere), "no cursor where the finger is");
  // The frame the mouse left there, and the one it left here, with no cursor in either place.
  assert.ok(sameBut(tapped, mouseHere, outside(here)) && sameBut(tapped, mouseThere, outside(there)), "nothing else differs");
  assert.ok((await mouseAt(here)).equals(mouseHere), "the mouse brings the cursor back");
  await page.context().close();
});

test("the messages are a named log, and the note and the cards are announced as they appear", async () => {
  const page = await openPage(live.browser, live.server.url);
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, "move 60 150\nwait 2\nclick 292 142\nwait 3\n");
  await page.waitForSelector("#note:not([hidden])");
  const session = await page.context().newCDPSession(page);
  // The browser's own accessibility tree: each node's role, name and liveness.
  const shown = async () => (await session.send("Accessibility.getFullAXTree")).nodes.filter((node) => !node.ignored).map((node) => ({
    role: node.role?.value, name: node.name?.value,
    live: node.properties?.find((property) => property.name === "live")?.value.value,
  }));
  const saved = await shown();
  assert.ok(saved.some(({ role, name }) => role === "log" && name === "Messages"), "the messages are a log named Messages");
  assert.ok(saved.some(({ role, live }) => role === "status" && live === "polite"), "the note is a polite live region");
  await playScript(page, "click 219 142\nwait 4\n");
  await page.waitForSelector("#ended:not([hidden])");
  assert.ok((await shown()).some(({ role, live }) => role === "alert" && live === "assertive"), "the card is announced");
  await page.context().close();
});
