// The picture on every screen: each of the program's pixels a whole block of device pixels on the
// canvas's backing store at every device pixel ratio, 4:3 by whole rows, the full width of a phone
// held upright, and a picture that keeps its size when a note or a message appears, in the page
// and in fullscreen.
import assert from "node:assert/strict";
import { test } from "node:test";

import { launchBrowser, openPage, playScript, siteAndBrowser } from "./lib.mjs";

const live = siteAndBrowser();

async function openDemo(page) {
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
  await page.waitForTimeout(300);
}

// Every device pixel of the backing store against the screen pixel whose block holds it: screen
// column j covers the device columns from ⌊j·W/320⌋ to just before ⌊(j+1)·W/320⌋, and rows
// likewise. Returns the sizes and the number of device pixels that differ from their block's.
function measureBlocks() {
  const canvas = document.getElementById("screen");
  const { width, height } = canvas;
  const pixels = new Uint32Array(canvas.getContext("2d").getImageData(0, 0, width, height).data.buffer);
  const column = (x) => Math.floor(((x + 1) * 320 - 1) / width);
  const row = (y) => Math.floor(((y + 1) * 200 - 1) / height);
  const start = (i, count, size) => Math.floor((i * size) / count);
  let wrong = 0;
  for (let y = 0; y < height; y++) {
    const anchorRow = start(row(y), 200, height);
    for (let x = 0; x < width; x++) {
      if (pixels[y * width + x] !== pixels[anchorRow * width + start(column(x), 320, width)]) wrong++;
    }
  }
  const box = canvas.getBoundingClientRect();
  return { width, height, cssWidth: box.width, cssHeight: box.height, ratio: devicePixelRatio, wrong, deviceBox: window.qmDeviceBox };
}

// The device pixels the browser reports for the canvas's box, kept where the test can read them.
function watchDeviceBox() {
  new MutationObserver(() => {
    const canvas = document.getElementById("screen");
    if (!canvas || canvas.watched) return;
    canvas.watched = true;
    new ResizeObserver(([entry]) => {
      const box = entry.devicePixelContentBoxSize[0];
      window.qmDeviceBox = [box.inlineSize, box.blockSize];
    }).observe(canvas, { box: "device-pixel-content-box" });
  }).observe(document, { childList: true, subtree: true });
}

test("every device pixel ratio shows each screen pixel as a whole block of device pixels", async (t) => {
  for (const ratio of [1, 1.25, 1.5, 2, 3, 4]) {
    // A display of that ratio, as the browser's command line makes one.
    const scaled = await launchBrowser([`--force-device-scale-factor=${ratio}`, "--window-size=1280,900"]);
    try {
      for (const aspect of [false, true]) {
        await t.test(`ratio ${ratio}${aspect ? ", 4:3" : ""}`, async () => {
          const context = await scaled.newContext({ viewport: null });
          await context.addInitScript(watchDeviceBox);
          const page = await context.newPage();
          await page.goto(live.server.url);
          await page.waitForFunction(() => !document.getElementById("demo").disabled);
          if (aspect) await page.check("#aspect");
          await openDemo(page);
          const shown = await page.evaluate(measureBlocks);
          assert.equal(shown.ratio, ratio);
          assert.equal(shown.wrong, 0, "no device pixel differs from its block");
          // The backing store is what the canvas covers on the display, so nothing scales it again.
          assert.deepEqual(shown.deviceBox, [shown.width, shown.height]);
          // The same whole factor across and down: 200 rows, or 240 for 4:3.
          assert.equal(shown.width % 320, 0);
          const times = shown.width / 320;
          assert.equal(shown.height, (aspect ? 240 : 200) * times);
          assert.ok(times >= Math.floor(2.5 * ratio), `the picture is ${times} times the screen`);
          await context.close();
        });
      }
    } finally {
      await scaled.close();
    }
  }
});

test("a phone held upright shows the picture across its whole width, and one on its side fits it", async (t) => {
  const phone = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };
  await t.test("upright", async () => {
    const page = await openPage(live.browser, live.server.url, { ...phone, viewport: { width: 390, height: 844 } });
    await openDemo(page);
    const shown = await page.evaluate(measureBlocks);
    assert.equal(shown.wrong, 0);
    assert.equal(shown.cssWidth, 390);
    assert.equal(shown.width, 1170);
    assert.equal(shown.height, Math.round((1170 * 200) / 320));
    // Below the picture the messages take the width, and no switch or button stands out of view.
    const below = await page.evaluate(() => {
      const under = document.querySelector(".under");
      const style = getComputedStyle(under);
      return {
        messages: document.getElementById("console").getBoundingClientRect().width,
        width: under.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
        outside: [...document.querySelectorAll(".switches > *")].filter((element) => element.getBoundingClientRect().right > innerWidth).length,
      };
    });
    assert.deepEqual([below.messages, below.outside], [below.width, 0]);
    await page.context().close();
  });
  await t.test("on its side", async () => {
    const page = await openPage(live.browser, live.server.url, { ...phone, viewport: { width: 844, height: 390 } });
    await openDemo(page);
    const stage = await page.locator("#stage").boundingBox();
    assert.ok(stage.height <= 390, `the stage is ${stage.height} px tall`);
    const shown = await page.evaluate(measureBlocks);
    assert.equal(shown.wrong, 0);
    assert.ok(shown.cssHeight <= stage.height);
    await page.context().close();
  });
});

// SAVE on the demo save offers a download, and the note says so.
const saveDemo = "move 60 150\nwait 2\nclick 292 142\nwait 3\n";

test("the picture keeps its size when the note appears, and fullscreen keeps the note, the messages and the switches", async (t) => {
  await t.test("in the page", async () => {
    const page = await openPage(live.browser, live.server.url);
    await openDemo(page);
    const before = await page.locator("#screen").boundingBox();
    await playScript(page, saveDemo);
    await page.waitForSelector("#note:not([hidden])");
    assert.deepEqual(await page.locator("#screen").boundingBox(), before);
    await page.context().close();
  });
  await t.test("in fullscreen", async () => {
    const page = await openPage(live.browser, live.server.url);
    await openDemo(page);
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await page.waitForTimeout(300);
    const before = await page.locator("#screen").boundingBox();
    await playScript(page, saveDemo);
    await page.waitForSelector("#note:not([hidden])");
    assert.deepEqual(await page.locator("#screen").boundingBox(), before);
    const inView = await page.evaluate(() => ["#note", "#console", "#aspect", "#fullscreen", "#screen"].map((selector) => {
      const element = document.querySelector(selector);
      const box = element.getBoundingClientRect();
      return [selector, document.fullscreenElement.contains(element) && box.width > 0 && box.top >= 0 && box.bottom <= innerHeight];
    }));
    assert.deepEqual(inView.filter(([, shown]) => !shown), []);
    assert.equal((await page.evaluate(measureBlocks)).wrong, 0);
    await page.context().close();
  });
});

test("on a phone held upright the focus ring covers none of the picture, after a tap or the button that opened it", async (t) => {
  for (const ratio of [2, 3]) {
    await t.test(`ratio ${ratio}`, async () => {
      const page = await openPage(live.browser, live.server.url,
        { deviceScaleFactor: ratio, isMobile: true, hasTouch: true, viewport: { width: 390, height: 844 } });
      await page.tap("#demo");
      await page.waitForSelector("#screen:not([hidden])");
      const ring = () => page.evaluate(() => {
        const screen = document.getElementById("screen");
        return [document.activeElement === screen, getComputedStyle(screen).outlineStyle];
      });
      assert.deepEqual(await ring(), [true, "none"], "the editor opened has the keys, and no ring");
      await page.tap("#screen");
      assert.deepEqual(await ring(), [true, "none"], "a tap on the picture draws no ring");
      await page.context().close();
    });
  }
});

test("a phone on its side shows the picture as tall as a whole factor allows, and what SAVE did beside it without scrolling", async (t) => {
  for (const [width, height] of [[844, 390], [740, 360]]) {
    for (const ratio of [1, 2, 3, 4]) {
      await t.test(`${width} × ${height} at ratio ${ratio}`, async () => {
        const page = await openPage(live.browser, live.server.url,
          { deviceScaleFactor: ratio, isMobile: true, hasTouch: true, viewport: { width, height } });
        await openDemo(page);
        await playScript(page, saveDemo);
        await page.waitForSelector("#note:not([hidden])");
        const seen = await page.evaluate(() => {
          const box = (selector) => document.querySelector(selector).getBoundingClientRect();
          const inView = (selector) => {
            const { top, bottom, left, right } = box(selector);
            return top >= 0 && left >= 0 && bottom <= innerHeight && right <= innerWidth;
          };
          return { scrolled: scrollY, note: inView("#note"), bar: inView("#open-folder"), picture: inView("#screen"),
            beside: box("#note").left >= box("#screen").right, stageWidth: box("#stage").width };
        });
        assert.deepEqual([seen.scrolled, seen.note, seen.bar, seen.picture, seen.beside], [0, true, true, true, true]);
        const shown = await page.evaluate(measureBlocks);
        assert.equal(shown.wrong, 0);
        const times = Math.floor(Math.min((seen.stageWidth * ratio) / 320, (height * ratio) / 200));
        assert.deepEqual([shown.width, shown.height], [320 * times, 200 * times], `the picture is ${times} times the screen`);
        await page.context().close();
      });
    }
  }
  await t.test("in fullscreen the note's text is whole beside the picture", async () => {
    const page = await openPage(live.browser, live.server.url, { deviceScaleFactor: 2, viewport: { width: 844, height: 390 } });
    await openDemo(page);
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await playScript(page, saveDemo);
    await page.waitForSelector("#note:not([hidden])");
    const note = await page.evaluate(() => {
      const element = document.getElementById("note");
      const box = element.getBoundingClientRect();
      return { whole: element.scrollHeight <= element.clientHeight + 1 && box.bottom <= innerHeight,
        beside: box.left >= document.getElementById("screen").getBoundingClientRect().right };
    });
    assert.deepEqual(note, { whole: true, beside: true });
    await page.context().close();
  });
});
