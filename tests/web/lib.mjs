// What the web tests share: the site served on 127.0.0.1, Debian's Chromium driven headless, the
// native tools of a normal build (the replay runner and the demo save maker), a replay script
// played into the page as real pointer and key events, and PNG and .zip readers.
import { execFileSync, spawnSync } from "node:child_process";
import { createReadStream, existsSync, mkdtempSync, readFileSync, statSync, mkdirSync, readdirSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve } from "node:path";
import { after, before } from "node:test";
import { inflateSync } from "node:zlib";

import { chromium } from "playwright-core";

const top = resolve(import.meta.dirname, "../..");
export const site = resolve(process.env.QM_WEB_SITE || join(top, "build-web/site"));
// The whole edition in one file, beside the site.
export const singleFile = join(site, "..", "quartermaster.html");
export const nativeBuild = resolve(process.env.QM_NATIVE_BUILD || join(top, "build"));
export const saveFiles = [
  ["BASE.DAT", 2336], ["FACIL.DAT", 272], ["DIPLOM.DAT", 576], ["SOLDIER.DAT", 17000],
  ["CRAFT.DAT", 5200], ["SAVEINFO.DAT", 40], ["IGLOB.DAT", 60], ["LIGLOB.DAT", 148],
];
export const tickMs = (65536 / 1193182) * 1000;

export function tempDir(label) {
  return mkdtempSync(join(tmpdir(), `qm-web-${label}-`));
}

// --- the site on 127.0.0.1 --------------------------------------------------------------------

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".png": "image/png", ".webmanifest": "application/manifest+json",
};

// The site on a port of its own; `headers` go with every answer (a security policy, say),
// `missing` names files it answers as not there, and `delay` gives the milliseconds a file's
// answer waits.
export async function serveSite({ headers = {}, missing = () => false, delay = () => 0 } = {}) {
  if (!existsSync(join(site, "index.html"))) throw new Error(`no web build in ${site}: run scripts/web --no-serve`);
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    const file = join(site, path.endsWith("/") ? `${path}index.html` : path);
    if (!file.startsWith(site) || !existsSync(file) || !statSync(file).isFile() || missing(file)) {
      response.writeHead(404).end();
      return;
    }
    setTimeout(() => {
      response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-store", ...headers });
      createReadStream(file).pipe(response);
    }, delay(file));
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => server.close(done)) };
}

// --- Chromium ---------------------------------------------------------------------------------

export async function launchBrowser(extraArgs = []) {
  const args = ["--headless=new", "--disable-gpu", "--no-first-run", "--mute-audio", ...extraArgs];
  // Chromium's sandbox cannot start for root, and only then is it left out.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: process.env.QM_CHROMIUM || "/usr/bin/chromium", args, headless: true });
}

// A fresh page on the site with the editor loaded and waiting for a save.
export async function openPage(browser, url, options = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => !document.body.classList.contains("loading") && !document.getElementById("demo").disabled);
  return page;
}

// The site served and a browser started before a test file's tests, both closed after them:
// `.server` and `.browser` of what it returns.
export function siteAndBrowser() {
  const live = { server: null, browser: null };
  before(async () => {
    live.server = await serveSite();
    live.browser = await launchBrowser();
  });
  after(async () => {
    await live.browser?.close();
    await live.server?.close();
  });
  return live;
}

export async function consoleText(page) {
  return page.textContent("#console");
}

// --- the native tools -------------------------------------------------------------------------

export function nativeTool(name) {
  const path = join(nativeBuild, name);
  if (!existsSync(path)) throw new Error(`no ${name} in ${nativeBuild}: build the native tree first`);
  return path;
}

export function makeDemoSave(dir) {
  execFileSync(nativeTool("quartermaster-demo-save"), [dir], { stdio: "ignore" });
}

// The demo save's files, name → bytes.
export function demoFiles() {
  const dir = tempDir("demo");
  makeDemoSave(dir);
  return readFolder(dir);
}

// The runner's home and state folder are the tests' own: its recent list and backups never go
// into those of the user who runs the tests.
const runnerHome = tempDir("home");
const runnerEnv = { ...process.env, HOME: runnerHome, XDG_STATE_HOME: join(runnerHome, ".local/state") };

// Runs the replay runner on the save in `dir` (changing its files as the program does): its exit
// status and what it printed.
export function replay(dir, script, shots, options = []) {
  const scriptPath = join(tempDir("script"), "script.replay");
  writeFileSync(scriptPath, script);
  const run = spawnSync(nativeTool("quartermaster-replay"), [...(shots ? ["--shots", shots] : []), ...options, scriptPath],
    { cwd: dir, encoding: "utf8", env: runnerEnv });
  if (run.error) throw run.error;
  return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

// The save `before` as a SAVE made by `script` leaves it when the process is killed part-way
// through writing the files: the journal there, and files both old and new.
export function cutSave(before, script) {
  for (let operation = 1; operation < 150; operation++) {
    const attempt = tempDir("attempt");
    writeFolder(attempt, before);
    replay(attempt, script, null, ["--crash-at-op", String(operation)]);
    const files = readFolder(attempt);
    if ("quartermaster-journal" in files && saveFiles.some(([name]) => !files[name].equals(before[name]))) return files;
  }
  throw new Error("no operation cuts the SAVE off between its journal and its last file");
}

// Every file of a folder by name.
export function readFolder(dir) {
  const files = {};
  for (const name of readdirSync(dir)) if (statSync(join(dir, name)).isFile()) files[name] = readFileSync(join(dir, name));
  return files;
}

export function writeFolder(dir, files) {
  mkdirSync(dir, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), bytes);
}

// --- the origin's private file system: folders the page can be handed without a dialog --------

// Makes the folder `name` in the page's private file system holding `files` (name → bytes);
// `name` may be a path of folders, "a/b".
export async function writePrivateFolder(page, name, files) {
  const plain = Object.fromEntries(Object.entries(files).map(([file, bytes]) => [file, [...bytes]]));
  await page.evaluate(async ({ name, plain }) => {
    let dir = await navigator.storage.getDirectory();
    for (const part of name.split("/")) dir = await dir.getDirectoryHandle(part, { create: true });
    for (const [file, bytes] of Object.entries(plain)) {
      const writable = await (await dir.getFileHandle(file, { create: true })).createWritable();
      await writable.write(new Uint8Array(bytes));
      await writable.close();
    }
  }, { name, plain });
}

export async function readPrivateFolder(page, name) {
  const plain = await page.evaluate(async (name) => {
    let dir = await navigator.storage.getDirectory();
    for (const part of name.split("/")) dir = await dir.getDirectoryHandle(part);
    const files = {};
    for await (const [file, handle] of dir.entries()) {
      if (handle.kind === "file") files[file] = [...new Uint8Array(await (await handle.getFile()).arrayBuffer())];
    }
    return files;
  }, name);
  return Object.fromEntries(Object.entries(plain).map(([file, bytes]) => [file, Buffer.from(bytes)]));
}

export async function openPrivateFolder(page, name) {
  await page.evaluate(async (name) => {
    const dir = await (await navigator.storage.getDirectory()).getDirectoryHandle(name);
    await window.quartermaster.openDirectory(dir);
  }, name);
}

// The folder of the page's in-memory file system where the open save's copy lies: the one of
// /saves/<the save's name>/<the folder's name>.
export function copyOfSave(page) {
  return page.evaluate(() => {
    const FS = window.Module.FS;
    const own = (path) => FS.readdir(path).filter((name) => name !== "." && name !== "..");
    return own("/saves").flatMap((saveName) => own(`/saves/${saveName}`).map((folder) => `/saves/${saveName}/${folder}`))[0];
  });
}

// A figure changed on an editor screen and OK back to the main screen; then SAVE.
export const change = "move 60 150\nwait 2\nclick 250 76\nwait 2\nclick 238 59\nwait 2\nclick 150 180\nwait 2\n";
export const save = "click 292 142\nwait 3\n";

// --- a replay script played into the page -----------------------------------------------------

// Plays the lines of a replay script (move, press, release, click, rclick, wait, type, shot) as
// real input at real ticks. At each shot, `onShot(name)` is awaited.
export async function playScript(page, script, onShot = async () => {}) {
  const box = await page.locator("#screen").boundingBox();
  const to = (x, y) => [box.x + ((Number(x) + 0.5) * box.width) / 320, box.y + ((Number(y) + 0.5) * box.height) / 200];
  const wait = (ticks) => page.waitForTimeout(Number(ticks) * tickMs);
  const button = (name) => (name === "right" ? "right" : "left");
  for (const raw of script.split("\n")) {
    const line = raw.trim();
    if (line === "" || line.startsWith("#")) continue;
    const [op, ...rest] = line.split(/\s+/);
    if (op === "move") await page.mouse.move(...to(rest[0], rest[1]));
    else if (op === "press") await page.mouse.down({ button: button(rest[0]) });
    else if (op === "release") await page.mouse.up({ button: button(rest[0]) });
    else if (op === "wait") await wait(rest[0]);
    else if (op === "type") await page.keyboard.type(line.slice(line.indexOf(" ") + 1));
    else if (op === "shot") await onShot(rest[0]);
    else if (op === "click" || op === "rclick") {
      const which = op === "click" ? "left" : "right";
      await page.mouse.move(...to(rest[0], rest[1]));
      await page.mouse.down({ button: which });
      await wait(1);
      await page.mouse.up({ button: which });
      await wait(1);
    } else throw new Error(`the page cannot play "${line}"`);
  }
}

// The screen's pixels as RGB, read from the middle of each one's block on the canvas, once the
// program has had a few frames to draw what it was told.
export async function canvasRgb(page) {
  await page.waitForTimeout(4 * tickMs);
  const rgb = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const { width, height } = canvas;
    const pixels = canvas.getContext("2d").getImageData(0, 0, width, height).data;
    const out = [];
    for (let y = 0; y < 200; y++) {
      const row = Math.floor(((y + 0.5) * height) / 200);
      for (let x = 0; x < 320; x++) {
        const at = 4 * (row * width + Math.floor(((x + 0.5) * width) / 320));
        out.push(pixels[at], pixels[at + 1], pixels[at + 2]);
      }
    }
    return out;
  });
  return Buffer.from(rgb);
}

// --- PNG and .zip ---------------------------------------------------------------------------

// The pixels of an 8-bit RGB PNG as the runner writes them (no interlace, any row filter).
export function readPngRgb(path) {
  const data = readFileSync(path);
  let at = 8;
  let width = 0, height = 0;
  const packed = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString("latin1", at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) throw new Error(`${path}: not 8-bit RGB`);
    } else if (type === "IDAT") packed.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(packed));
  const stride = width * 3;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= 3 ? out[y * stride + x - 3] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= 3 && y > 0 ? out[(y - 1) * stride + x - 3] : 0;
      const p = a + b - c;
      const predictor = [0, a, b, Math.floor((a + b) / 2),
        Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c][filter];
      out[y * stride + x] = (row[x] + predictor) & 0xff;
    }
  }
  return out;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// The entries of a stored .zip, read through its central directory, every field checked
// against its local header and every CRC against the data.
export function readZip(bytes) {
  const end = bytes.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  if (end < 0) throw new Error("no end of central directory");
  const count = bytes.readUInt16LE(end + 10);
  let at = bytes.readUInt32LE(end + 16);
  const entries = [];
  for (let i = 0; i < count; i++) {
    if (bytes.readUInt32LE(at) !== 0x02014b50) throw new Error("bad central directory header");
    const method = bytes.readUInt16LE(at + 10);
    const crc = bytes.readUInt32LE(at + 16);
    const size = bytes.readUInt32LE(at + 24);
    const nameLength = bytes.readUInt16LE(at + 28);
    const extra = bytes.readUInt16LE(at + 30) + bytes.readUInt16LE(at + 32);
    const local = bytes.readUInt32LE(at + 42);
    const name = bytes.toString("utf8", at + 46, at + 46 + nameLength);
    if (bytes.readUInt32LE(local) !== 0x04034b50) throw new Error(`${name}: bad local header`);
    if (bytes.readUInt32LE(local + 14) !== crc || bytes.readUInt32LE(local + 22) !== size) throw new Error(`${name}: headers differ`);
    const start = local + 30 + bytes.readUInt16LE(local + 26) + bytes.readUInt16LE(local + 28);
    const data = bytes.subarray(start, start + size);
    if (method !== 0) throw new Error(`${name}: not stored`);
    if (crc32(data) !== crc) throw new Error(`${name}: CRC does not match`);
    // The DOS time and date, in local time, to two seconds.
    const time = bytes.readUInt16LE(at + 12);
    const date = bytes.readUInt16LE(at + 14);
    const made = new Date(1980 + (date >> 9), ((date >> 5) & 15) - 1, date & 31, time >> 11, (time >> 5) & 63, (time & 31) * 2);
    entries.push({ name, data, made });
    at += 46 + nameLength + extra;
  }
  return entries;
}
