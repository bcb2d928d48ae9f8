// The three engines the page is promised to, each driven by its own kind of remote control, behind
// one small page object: Chromium through Playwright, Firefox through puppeteer-core over WebDriver
// BiDi, and WebKitGTK through its WebDriver (WebKitWebDriver and its MiniBrowser, in a window on the
// tests' X server). The page object offers what the tests' helpers use of a Playwright page:
// evaluate, waitForFunction, waitForSelector, waitForTimeout, textContent, the mouse, the keyboard,
// locator(...).boundingBox(), screenshot and close, and the errors the page threw (where the remote
// control reports them: not through WebKit's WebDriver).
import { spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import { createServer } from "node:net";
import { join } from "node:path";

import puppeteer from "puppeteer-core";

import { launchBrowser, tempDir } from "./lib.mjs";

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// `fn` is run in the page with `arg`, as Playwright's evaluate runs it; it may return a promise.
async function pollUntil(evaluate, fn, arg, { timeout = 30000 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await evaluate(fn, arg);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${String(fn).slice(0, 120)}`);
    await sleep(50);
  }
}

// Shown: in the document, matching, and taking room on the page.
const shownElement = (selector) => {
  const element = document.querySelector(selector);
  return Boolean(element && element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden");
};

// What every engine's page object adds on top of evaluate and the input it sends.
function pageOf({ evaluate, mouse, keyboard, screenshot, close }) {
  const page = {
    errors: [],
    evaluate,
    mouse,
    keyboard,
    screenshot,
    close,
    waitForTimeout: sleep,
    waitForFunction: (fn, arg, options) => pollUntil(evaluate, fn, arg, options),
    waitForSelector: (selector, options) => pollUntil(evaluate, shownElement, selector, options),
    textContent: (selector) => evaluate((selector) => document.querySelector(selector)?.textContent ?? null, selector),
    locator: (selector) => ({
      boundingBox: () => evaluate((selector) => {
        const box = document.querySelector(selector).getBoundingClientRect();
        return { x: box.x, y: box.y, width: box.width, height: box.height };
      }, selector),
    }),
    // A person's click on the element: the pointer onto its middle, the button down, then up.
    async click(selector) {
      const box = await page.locator(selector).boundingBox();
      await mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await mouse.down();
      await sleep(50);
      await mouse.up();
    },
  };
  return page;
}

// --- Chromium ---------------------------------------------------------------------------------

async function chromium() {
  const browser = await launchBrowser();
  return {
    name: "Chromium",
    async open(url, { width = 1280, height = 900 } = {}) {
      const context = await browser.newContext({ viewport: { width, height } });
      const page = await context.newPage();
      page.errors = [];
      page.on("pageerror", (error) => page.errors.push(error.message));
      await page.goto(url);
      return Object.assign(page, { close: () => context.close() });
    },
    close: () => browser.close(),
  };
}

// --- Firefox ------------------------------------------------------------------------------------

async function firefox() {
  const downloads = tempDir("firefox-downloads");
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.QM_FIREFOX || "/usr/bin/firefox-esr",
    headless: true,
    // Downloads go into a folder of the tests' own, without a question. Every other setting,
    // the question about persistent storage among them, is the browser's own.
    extraPrefsFirefox: {
      "browser.download.folderList": 2,
      "browser.download.dir": downloads,
      "browser.download.useDownloadDir": true,
      "browser.download.always_ask_before_handling_new_types": false,
    },
  });
  return {
    name: "Firefox",
    async open(url, { width = 1280, height = 900 } = {}) {
      const context = await browser.createBrowserContext();
      const raw = await context.newPage();
      await raw.setViewport({ width, height });
      const page = pageOf({
        evaluate: (fn, arg) => raw.evaluate(fn, arg),
        mouse: {
          move: (x, y) => raw.mouse.move(x, y),
          down: (options = {}) => raw.mouse.down({ button: options.button || "left" }),
          up: (options = {}) => raw.mouse.up({ button: options.button || "left" }),
        },
        keyboard: { type: (text) => raw.keyboard.type(text), press: (key) => raw.keyboard.press(key) },
        screenshot: (options) => raw.screenshot(options),
        close: () => context.close(),
      });
      raw.on("pageerror", (error) => page.errors.push(error.message));
      await raw.goto(url);
      return page;
    },
    close: () => browser.close(),
  };
}

// --- WebKitGTK ----------------------------------------------------------------------------------

const freePort = () => new Promise((done, fail) => {
  const server = createServer().listen(0, "127.0.0.1", () => {
    const { port } = server.address();
    server.close(() => done(port));
  }).on("error", fail);
});

// The W3C WebDriver's commands, as JSON over HTTP.
function webDriver(base) {
  return async (method, path, body) => {
    const response = await fetch(`${base}${path}`, {
      method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value?.error) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  };
}

async function webkit() {
  if (!process.env.DISPLAY) throw new Error("WebKitGTK needs an X server: run the tests under scripts/test, or set DISPLAY");
  const port = await freePort();
  // The browser's data, its caches and its downloads go into a home of the tests' own.
  const home = tempDir("webkit-home");
  for (const dir of ["Downloads", ".local/share", ".cache", ".config"]) mkdirSync(join(home, dir), { recursive: true });
  const driver = spawn(process.env.QM_WEBKIT_DRIVER || "WebKitWebDriver", [`--port=${port}`], {
    stdio: "ignore",
    env: { ...process.env, HOME: home, XDG_DATA_HOME: join(home, ".local/share"), XDG_CACHE_HOME: join(home, ".cache"),
      XDG_CONFIG_HOME: join(home, ".config"), XDG_DOWNLOAD_DIR: join(home, "Downloads") },
  });
  const send = webDriver(`http://127.0.0.1:${port}`);
  for (let tries = 0; ; tries++) {
    try {
      await send("GET", "/status");
      break;
    } catch (error) {
      if (tries > 100) throw error;
      await sleep(50);
    }
  }
  const sessions = new Set();
  return {
    name: "WebKit",
    async open(url, { width = 1280, height = 900 } = {}) {
      const { sessionId } = await send("POST", "/session", { capabilities: { alwaysMatch: {} } });
      sessions.add(sessionId);
      const session = (method, path, body) => send(method, `/session/${sessionId}${path}`, body);
      // The window is as large as the view asked for plus what the browser's own frame takes.
      await session("POST", "/window/rect", { x: 0, y: 0, width, height });
      const [innerWidth, innerHeight] = await session("POST", "/execute/sync", { script: "return [innerWidth, innerHeight]", args: [] });
      await session("POST", "/window/rect", { width: 2 * width - innerWidth, height: 2 * height - innerHeight });
      const evaluate = async (fn, arg) => {
        const { ok, error } = await session("POST", "/execute/async", {
          script: `const done = arguments[1];
            Promise.resolve().then(() => (${fn})(arguments[0])).then((ok) => done({ ok: ok === undefined ? null : ok }),
              (error) => done({ error: String(error && error.stack || error) }));`,
          args: [arg === undefined ? null : arg],
        });
        if (error) throw new Error(error);
        return ok;
      };
      const pointer = (actions) => session("POST", "/actions", {
        actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions }],
      });
      const buttonOf = (options = {}) => (options.button === "right" ? 2 : 0);
      const page = pageOf({
        evaluate,
        mouse: {
          move: (x, y) => pointer([{ type: "pointerMove", origin: "viewport", x: Math.round(x), y: Math.round(y), duration: 0 }]),
          down: (options) => pointer([{ type: "pointerDown", button: buttonOf(options) }]),
          up: (options) => pointer([{ type: "pointerUp", button: buttonOf(options) }]),
        },
        keyboard: {
          type: (text) => session("POST", "/actions", {
            actions: [{ type: "key", id: "keys", actions: [...text].flatMap((key) => [{ type: "keyDown", value: key }, { type: "keyUp", value: key }]) }],
          }),
        },
        screenshot: async () => Buffer.from(await session("GET", "/screenshot"), "base64"),
        close: async () => {
          sessions.delete(sessionId);
          await send("DELETE", `/session/${sessionId}`);
        },
      });
      await session("POST", "/url", { url });
      return page;
    },
    async close() {
      for (const sessionId of sessions) await send("DELETE", `/session/${sessionId}`).catch(() => {});
      driver.kill();
    },
  };
}

// Each engine by its name, started: { name, open(url, { width, height }) → page, close() }.
export const engines = { Chromium: chromium, Firefox: firefox, WebKit: webkit };
