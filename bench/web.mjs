// The web edition against its speed and size goals, in Debian's headless Chromium, printed as one
// table. Run by bench/web, which builds the site first.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { launchBrowser, serveSite, singleFile, site, tickMs } from "../tests/web/lib.mjs";

const frameMs = 1000 / 60;
const rows = [];
function row(figure, measured, goal, ratio) {
  rows.push(`| ${figure} | ${measured} | ${goal} | ${ratio.toFixed(2)} | ${ratio > 1 ? "MISSED" : "met"} |`);
}
const ms = (value) => `${value.toFixed(1)} ms`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const sleep = (time) => new Promise((done) => setTimeout(done, time));

// Every frame the page draws, with its moment and a fingerprint of its pixels; and the moment of
// every pointer event the page is given.
function recordFrames() {
  window.qmFrames = [];
  window.qmInputs = [];
  document.addEventListener("qm-frame", (event) => {
    const canvas = event.target;
    const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let hash = 2166136261;
    for (let i = 0; i < pixels.length; i += 4) hash = Math.imul(hash ^ (pixels[i] | (pixels[i + 1] << 8) | (pixels[i + 2] << 16)), 16777619);
    window.qmFrames.push({ at: performance.now(), hash: hash >>> 0 });
  }, true);
  for (const kind of ["pointermove", "pointerdown", "pointerup"]) {
    window.addEventListener(kind, (event) => window.qmInputs.push({ kind, at: event.timeStamp }), true);
  }
}

// The time from `since` to the first frame that shows what the canvas then keeps showing.
async function settledAfter(page, since) {
  await sleep(400);
  return page.evaluate((since) => {
    const frames = window.qmFrames;
    const last = frames[frames.length - 1].hash;
    const first = frames.find((frame) => frame.at >= since && frame.hash === last);
    return first ? first.at - since : NaN;
  }, since);
}

// The CPU time of the processes of one type (renderer, gpu-process) of the browser this script
// started, in nanoseconds, from the scheduler's count of each of their threads (the clock ticks
// of /proc/PID/stat, 10 ms each, are too coarse for a page at rest): other browsers may run
// beside it.
function cpu(type) {
  const processes = [];
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, "latin1").split(") ")[1].split(" ");
      const typed = readFileSync(`/proc/${pid}/cmdline`, "latin1").includes(`--type=${type}`);
      let time = 0;
      for (const task of readdirSync(`/proc/${pid}/task`)) time += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, "latin1").split(" ")[0]);
      processes.push({ pid: Number(pid), parent: Number(fields[1]), typed, time });
    } catch {
      // a process that ended in between
    }
  }
  const ours = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const entry of processes) {
      if (ours.has(entry.pid) || !ours.has(entry.parent)) continue;
      ours.add(entry.pid);
      grew = true;
    }
  }
  return processes.filter((entry) => entry.typed && ours.has(entry.pid)).reduce((sum, entry) => sum + entry.time, 0);
}

// The renderer processes' and the GPU process's CPU over `seconds`, each as a share of one core.
async function share(seconds) {
  const before = [cpu("renderer"), cpu("gpu-process")];
  await sleep(seconds * 1000);
  // nanoseconds over the time, as a percentage of one core
  return [cpu("renderer") - before[0], cpu("gpu-process") - before[1]].map((ns) => ns / 1e7 / seconds);
}

// The page point at the centre of screen pixel (x, y) of the page's canvas.
async function screenPoints(page) {
  const box = await page.locator("#screen").boundingBox();
  return (x, y) => [box.x + ((x + 0.5) * box.width) / 320, box.y + ((y + 0.5) * box.height) / 200];
}

const server = await serveSite();
const browser = await launchBrowser();
try {
  const viewport = { width: 1280, height: 900 };
  const context = await browser.newContext({ viewport });
  await context.addInitScript(recordFrames);

  // --- page load to the first frame: the demo save opened by the page's address ---------------
  const loads = [];
  let page;
  for (let i = 0; i < 5; i++) {
    await page?.close();
    page = await context.newPage();
    await page.goto(`${server.url}#demo`);
    await page.waitForFunction(() => window.qmFrames.length > 0);
    loads.push(await page.evaluate(() => window.qmFrames[0].at));
  }
  row("page load to the first frame, demo save (median of 5)", ms(median(loads)), "≤ 1 s", median(loads) / 1000);

  const to = await screenPoints(page);
  const lastInput = (kind) => page.evaluate((kind) => window.qmInputs.filter((input) => input.kind === kind).pop().at, kind);

  // --- a screen opened: from the click's release to the frame of the opened screen -------------
  const opened = [];
  for (const [label, y, okX, okY] of [["Base layout", 63, 42, 20], ["Inventory", 76, 150, 180], ["Soldier", 89, 40, 40],
    ["Craft", 102, 150, 180], ["Facility type", 115, 20, 10], ["Funding", 128, 150, 176]]) {
    await page.mouse.move(...to(250, y));
    await sleep(100);
    await page.mouse.down();
    await sleep(tickMs);
    await page.mouse.up();
    const took = await settledAfter(page, await lastInput("pointerup"));
    opened.push([label, took]);
    // Back to the main screen (the base layout's is a click on its first square, then out).
    await page.mouse.click(...to(okX, okY));
    await sleep(300);
    if (label === "Base layout") {
      await page.mouse.click(...to(250, 155));
      await sleep(300);
    }
  }
  const worstOpen = Math.max(...opened.map(([, took]) => took));
  row("a screen opened, release to its frame (worst of 6)", `${ms(worstOpen)} (${opened.map(([label, took]) => `${label} ${took.toFixed(0)}`).join(", ")})`,
    "≤ 16.7 ms (a frame at 60 Hz)", worstOpen / frameMs);

  // --- pointer to canvas: onto a grid square, to the frame with its name -------------------------
  const latencies = [];
  for (const square of [0, 7, 14, 21, 28, 35, 3, 10, 17, 24, 31, 5]) {
    await page.mouse.move(...to(250, 20));
    await sleep(300);
    await page.mouse.move(...to(32 * (square % 6) + 15, 9 + 32 * Math.floor(square / 6) + 15));
    latencies.push(await settledAfter(page, await lastInput("pointermove")));
  }
  const worst = Math.max(...latencies);
  row("pointer onto a square to its name on the canvas (worst of 12)", `${ms(worst)} (median ${ms(median(latencies))})`,
    "≤ 16.7 ms (a frame at 60 Hz)", worst / frameMs);
  await context.close();

  // --- CPU, at rest and with an arrow held, on a page that only shows the editor -----------------
  // A page of its own, without the frame fingerprints taken above, which cost time of their
  // own at every frame: the page as a user has it.
  const plainContext = await browser.newContext({ viewport });
  const alone = await plainContext.newPage();
  await alone.goto(`${server.url}#demo`);
  await alone.waitForFunction(() => !document.getElementById("screen").hidden);
  const at = await screenPoints(alone);
  await alone.mouse.move(...at(250, 20));
  await sleep(2000);
  const [atRest] = await share(15);
  row("CPU at rest on the main screen, renderer processes, 15 s", `${atRest.toFixed(3)}% of a core`, "≤ 1%", atRest / 1);
  // The funding screen's first figure, which steps at every tick while its arrow is held.
  await alone.mouse.click(...at(250, 128));
  await sleep(300);
  await alone.mouse.move(...at(122, 44));
  await sleep(200);
  await alone.mouse.down();
  await sleep(1000);
  const [heldRenderer, heldGpu] = await share(10);
  await alone.mouse.up();
  row("CPU with an arrow held, renderer processes, 10 s", `${heldRenderer.toFixed(2)}% of a core`, "≤ 2%", heldRenderer / 2);
  row("CPU with an arrow held, GPU process, 10 s", `${heldGpu.toFixed(2)}% of a core`, "≤ 2%", heldGpu / 2);
  const canvasSize = await alone.evaluate(() => [document.getElementById("screen").width, document.getElementById("screen").height]);

  // --- for comparison: the browser's own cost of a canvas as large, changed as often --------------
  // A page of nothing but a canvas of the same size, drawn as the page draws, whose top rows
  // change at every tick: what any page showing such a change costs in this browser, whatever
  // it runs.
  await plainContext.close();
  const blank = await (await browser.newContext({ viewport })).newPage();
  await blank.evaluate(([width, height, tickMs]) => {
    const canvas = document.createElement("canvas");
    [canvas.width, canvas.height] = [width, height];
    document.body.replaceChildren(canvas);
    const context2d = canvas.getContext("2d", { alpha: false, desynchronized: true });
    const image = context2d.createImageData(width, 24);
    let step = 0;
    setInterval(() => {
      image.data.fill(++step % 255);
      context2d.putImageData(image, 0, 0, 0, 0, 160, 24);
    }, tickMs);
  }, [...canvasSize, tickMs]);
  await sleep(1000);
  const [plainRenderer, plainGpu] = await share(10);
  rows.push(`| for comparison: a plain canvas as large, drawn the same way, a few rows changed at every tick, renderer / GPU process | ${plainRenderer.toFixed(2)}% / ${plainGpu.toFixed(2)}% of a core | | | |`);
  // What the editor adds to the browser's own cost of showing a change at every tick.
  for (const [process, held, plain] of [["renderer processes", heldRenderer, plainRenderer], ["GPU process", heldGpu, plainGpu]]) {
    const times = held / Math.max(plain, 0.1);
    row(`CPU with an arrow held ÷ the plain canvas's, ${process}`, `${times.toFixed(2)} times`, "≤ 1.5 times", times / 1.5);
  }
} finally {
  await browser.close();
  await server.close();
}

// --- what the page downloads: every file of the site ----------------------------------------
let bytes = 0;
let packed = 0;
for (const name of readdirSync(site)) {
  const file = join(site, name);
  if (!statSync(file).isFile()) continue;
  const data = readFileSync(file);
  bytes += data.length;
  packed += gzipSync(data, { level: 9 }).length;
}
const mb = (value) => `${(value / 1e6).toFixed(2)} MB`;
row("everything the page downloads", mb(bytes), "≤ 2 MB", bytes / 2e6);
row("everything the page downloads, gzip", mb(packed), "≤ 1 MB", packed / 1e6);
const single = statSync(singleFile).size;
row("the single file, quartermaster.html", mb(single), "≤ 2.5 MB", single / 2.5e6);

console.log(`\nMeasured ${new Date().toISOString().slice(0, 16).replace("T", " ")} UTC in headless Chromium (${process.env.QM_CHROMIUM || "/usr/bin/chromium"}).\n`);
console.log("| figure | measured | goal | measured ÷ goal | |");
console.log("|---|---|---|---|---|");
for (const line of rows) console.log(line);
