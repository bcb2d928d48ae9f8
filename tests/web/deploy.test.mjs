// The edition as it is put out: a site whose file names carry their content's hash, that opens
// without the network after one visit and says why when a security policy or a missing file
// stops it; and the single file, opened from the disk with nothing beside it.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { copyFileSync, readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";

import {
  canvasRgb, launchBrowser, makeDemoSave, openPage, playScript, readFolder, readPngRgb, readZip, replay, serveSite,
  singleFile, site, tempDir, writeFolder,
} from "./lib.mjs";

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

async function demoShown(page) {
  await page.click("#demo");
  await page.waitForSelector("#screen:not([hidden])");
}

test("every file of the site but the page, its manifest, its service worker and the licences is named for its content", () => {
  const html = readFileSync(join(site, "index.html"), "utf8");
  for (const name of readdirSync(site)) {
    if (["index.html", "manifest.webmanifest", "sw.js", "LICENSE.txt", "copyright.txt"].includes(name)) continue;
    const hash = name.match(/^[a-z]+\.([0-9a-f]{12})\.[a-z]+$/)?.[1];
    assert.ok(hash, `${name} carries no hash`);
    assert.equal(hash, createHash("sha256").update(readFileSync(join(site, name))).digest("hex").slice(0, 12), name);
    if (!name.endsWith(".wasm")) assert.ok(html.includes(`"${name}"`), `index.html does not name ${name}`);
  }
});

test("after one visit the page opens and edits without the network", async () => {
  const server = await serveSite();
  const page = await openPage(browser, server.url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.context().setOffline(true);
  await page.reload();
  await page.waitForFunction(() => !document.getElementById("demo").disabled);
  await demoShown(page);
  assert.equal(await page.title(), "Quartermaster — Demo save");
  assert.deepEqual(page.errors, []);
  await page.context().close();
  await server.close();
});

test("a security policy or a missing file that stops the editor is said in a sentence", async (t) => {
  const cases = [
    ["no WebAssembly allowed", { headers: { "Content-Security-Policy": "script-src 'self'" } }, /'wasm-unsafe-eval'/],
    ["no Trusted Types policy allowed", {
      headers: { "Content-Security-Policy": "script-src 'self' 'wasm-unsafe-eval'; require-trusted-types-for 'script'; trusted-types 'none'" },
    }, /security policy of this page blocks the editor's script/],
    ["the .wasm missing", { missing: (file) => file.endsWith(".wasm") }, /program \(quartermaster\.[0-9a-f]+\.wasm\) could not be loaded/],
    // The icon and the styles are refused too, but only the .wasm's fetch stops the editor.
    ["the .wasm's fetch refused", { headers: { "Content-Security-Policy": "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'" } },
      /blocks the editor's program \(quartermaster\.[0-9a-f]+\.wasm\), by its connect-src directive.*connect-src 'self'/],
  ];
  for (const [label, options, sentence] of cases) {
    await t.test(label, async () => {
      const server = await serveSite(options);
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(server.url);
      await page.waitForSelector("#failure:not([hidden])");
      assert.match(await page.textContent("#failure-text"), sentence);
      await context.close();
      await server.close();
    });
  }
  // The README's policy, which allows nothing but what the site needs, and a policy that only
  // reports, which blocks nothing: the editor runs under each, and the first refuses nothing.
  const readmePolicy = readFileSync(join(import.meta.dirname, "../../README.md"), "utf8").match(/`(default-src 'none';[^`]+)`/)[1].replace(/\s+/g, " ");
  for (const [label, headers, refusals] of [
    ["the policy the README names lets it run, and refuses nothing", { "Content-Security-Policy": readmePolicy }, 0],
    ["a policy that only reports lets it run", { "Content-Security-Policy-Report-Only": "default-src 'none'" }, null],
  ]) {
    await t.test(label, async () => {
      const server = await serveSite({ headers });
      const context = await browser.newContext();
      await context.addInitScript(() => {
        window.qmRefused = [];
        document.addEventListener("securitypolicyviolation", (event) => window.qmRefused.push(`${event.effectiveDirective} ${event.blockedURI}`));
      });
      const page = await context.newPage();
      page.errors = [];
      page.on("pageerror", (error) => page.errors.push(error.message));
      await page.goto(server.url);
      await page.waitForFunction(() => !document.getElementById("demo").disabled);
      await demoShown(page);
      assert.equal(await page.title(), "Quartermaster — Demo save");
      if (refusals !== null) assert.deepEqual(await page.evaluate(() => window.qmRefused), []);
      assert.deepEqual(page.errors, []);
      await context.close();
      await server.close();
    });
  }
});

test("the single file, alone in a folder and opened from the disk, edits a save and offers it as a .zip", async () => {
  const alone = tempDir("single");
  copyFileSync(singleFile, join(alone, "quartermaster.html"));
  const demoDir = tempDir("demo");
  makeDemoSave(demoDir);
  const files = readFolder(demoDir);
  const session = "move 60 150\nwait 2\nclick 250 76\nwait 2\nclick 238 59\nwait 2\nclick 150 180\nwait 2\nclick 292 142\nwait 3\nshot saved\n";
  const desktopDir = tempDir("desktop");
  writeFolder(desktopDir, files);
  const shots = tempDir("shots");
  replay(desktopDir, session, shots);
  const saveDir = join(tempDir("input"), "SAVE3");
  writeFolder(saveDir, files);

  const page = await openPage(browser, `file://${join(alone, "quartermaster.html")}`);
  // Chromium offers its folder picker to a file opened from the disk, so SAVE can write in place.
  assert.equal(await page.evaluate(() => typeof window.showDirectoryPicker), "function");
  await page.setInputFiles("#folder-input", saveDir);
  await page.waitForSelector("#screen:not([hidden])");
  const offered = page.waitForEvent("download");
  let frame;
  await playScript(page, session, async () => (frame = await canvasRgb(page)));
  assert.ok(frame.equals(readPngRgb(join(shots, "saved.png"))), "the page shows the runner's frame");
  const zip = readZip(readFileSync(await (await offered).path()));
  assert.equal(zip.length, 8);
  for (const entry of zip) assert.ok(Buffer.from(entry.data).equals(readFolder(desktopDir)[entry.name]), `${entry.name} differs`);
  // The licences go with it: its links give their texts.
  const licence = await page.getAttribute("footer a[download='LICENSE.txt']", "href");
  assert.match(Buffer.from(licence.split(",")[1], "base64").toString("utf8"), /GNU GENERAL PUBLIC LICENSE/);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
