// Touch and keys as a person gives them: a finger held on an arrow for two seconds, a tap, two
// fingers put down together, a finger dragged over the canvas, and the keys that would move the
// page, each against what the runner does with the mouse.
import assert from "node:assert/strict";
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

// The runner's frame after `gesture`, with the pointer left on the arrow.
function runnerFrame(gesture) {
  const dir = tempDir("touch");
  makeDemoSave(dir);
  const shots = tempDir("shots");
  replay(dir, `${toArrow}${gesture}wait 4\nshot after\n`, shots);
  return readPngRgb(join(shots, "after.png"));
}

async function touchPage() {
  const page = await openPage(live.browser, live.server.url, { hasTouch: true, isMobile: false });
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  await playScript(page, toArrow);
  const box = await page.locator("#screen").boundingBox();
  const to = ([x, y]) => ({ x: box.x + ((x + 0.5) * box.width) / 320, y: box.y + ((y + 0.5) * box.height) / 200 });
  const session = await page.context().newCDPSession(page);
  const touch = (type, points) => session.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(to) });
  return { page, touch };
}

test("a finger on the canvas is the mouse: held, it runs the figure; two fingers are the right button", async (t) => {
  await t.test("held for two seconds, the arrow steps as the mouse held as long does", async () => {
    // The runner holds the button for each length near two seconds; the finger's hold must end
    // at one of them, far past a single step.
    const held = new Set();
    for (let ticks = 28; ticks <= 38; ticks++) held.add(runnerFrame(`press left\nwait ${ticks}\nrelease left\n`).toString("base64"));
    const { page, touch } = await touchPage();
    await touch("touchStart", [arrow]);
    await page.waitForTimeout(2000);
    await touch("touchEnd", []);
    assert.ok(held.has((await canvasRgb(page)).toString("base64")), "the figure ran as a two-second hold runs it");
    await page.context().close();
  });
  await t.test("a tap is one click", async () => {
    const { page, touch } = await touchPage();
    await touch("touchStart", [arrow]);
    await page.waitForTimeout(tickMs);
    await touch("touchEnd", []);
    assert.ok((await canvasRgb(page)).equals(runnerFrame("click 122 44\n")));
    await page.context().close();
  });
  await t.test("two fingers put down together are a right click", async () => {
    const { page, touch } = await touchPage();
    await touch("touchStart", [arrow, [arrow[0] + 40, arrow[1] + 40]]);
    await page.waitForTimeout(2 * tickMs);
    await touch("touchEnd", []);
    assert.ok((await canvasRgb(page)).equals(runnerFrame("rclick 122 44\n")));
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
