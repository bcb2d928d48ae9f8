// Lays out the site from the program (quartermaster.js and .wasm) and the page's own files:
//   site/                 index.html, manifest.webmanifest, sw.js and the licences (LICENSE.txt,
//                         copyright.txt) under their own names, and every other file under a name
//                         that carries its content's hash, so that no cache can ever mix the
//                         files of two builds;
//   quartermaster.html    the whole edition in one file, the program and the licences inside it,
//                         that runs opened from the disk with nothing beside it.
// node assemble_site.mjs PROGRAM_DIR PAGE_DIR ICON LICENSE COPYRIGHT SITE_DIR SINGLE_FILE
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [programDir, pageDir, iconPath, licencePath, copyrightPath, siteDir, singlePath] = process.argv.slice(2);
if (!singlePath) throw new Error("usage: node assemble_site.mjs PROGRAM_DIR PAGE_DIR ICON LICENSE COPYRIGHT SITE_DIR SINGLE_FILE");
const licences = { "LICENSE.txt": readFileSync(licencePath), "copyright.txt": readFileSync(copyrightPath) };

// The page's scripts, in the order they build on each other; page.js last, as it starts it all.
const scripts = ["zip.js", "folder.js", "refusal.js", "keys.js", "pointer.js", "screen.js", "lock.js", "backups.js", "program.js", "page.js"];
const read = (dir, name) => readFileSync(join(dir, name));
const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 12);
const hashed = (name, bytes) => name.replace(/(\.[a-z]+)$/, `.${hashOf(bytes)}$1`);

const pageScript = Buffer.concat(scripts.map((name) => read(pageDir, name)));
const css = read(pageDir, "page.css");
const icon = readFileSync(iconPath);
const programJs = read(programDir, "quartermaster.js");
const wasm = read(programDir, "quartermaster.wasm");
const template = read(pageDir, "index.html").toString("utf8");
for (const mark of ["<!-- the page's head -->", "<!-- the page's scripts -->"]) {
  if (!template.includes(mark)) throw new Error(`index.html has no ${mark}`);
}

// --- the site -----------------------------------------------------------------------------------

const files = {
  script: [hashed("page.js", pageScript), pageScript],
  css: [hashed("page.css", css), css],
  icon: [hashed("icon.png", icon), icon],
  program: [hashed("quartermaster.js", programJs), programJs],
  wasm: [hashed("quartermaster.wasm", wasm), wasm],
};
const name = (key) => files[key][0];
const fill = (html, head, body) => html.replace("<!-- the page's head -->", () => head).replace("<!-- the page's scripts -->", () => body);

const siteHtml = fill(template,
  `<link rel="icon" type="image/png" href="${name("icon")}">\n<link rel="manifest" href="manifest.webmanifest">\n` +
  `<link rel="stylesheet" href="${name("css")}">`,
  `<script src="${name("script")}" data-program="${name("program")}" data-wasm="${name("wasm")}"></script>`)
  .replace(/src="icon\.png"/g, `src="${name("icon")}"`);
const manifest = JSON.stringify({
  name: "Quartermaster",
  short_name: "Quartermaster",
  description: "The save editor, in your browser",
  start_url: "./",
  scope: "./",
  display: "standalone",
  background_color: "#120f1c",
  theme_color: "#120f1c",
  icons: [{ src: name("icon"), sizes: "64x64", type: "image/png" }],
}, null, 2);
// The service worker keeps every file of this build, under one cache named for the build, and
// answers from it: after one visit the page opens without the network. A new build is a new
// worker, with its own cache, and the old cache goes once it takes over.
const everything = ["./", "index.html", "manifest.webmanifest", ...Object.keys(licences), ...Object.values(files).map(([file]) => file)];
const build = hashOf(Buffer.concat([Buffer.from(siteHtml), Buffer.from(manifest), ...Object.values(files).map(([, bytes]) => bytes)]));
const worker = `// The page's service worker, made by the build: the files of build ${build}, kept for offline use.
"use strict";
const cacheName = "quartermaster-${build}";
const files = ${JSON.stringify(everything)};

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((other) => other.startsWith("quartermaster-") && other !== cacheName).map((other) => caches.delete(other))))
    .then(() => self.clients.claim()));
});
// The page itself from the network when there is one, so that a new build is seen at once; the
// rest, whose names never change their content, from the cache first.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  const cached = () => caches.open(cacheName).then((cache) => cache.match(request, { ignoreSearch: true }));
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(() => cached().then((found) => found || caches.match("index.html"))));
    return;
  }
  event.respondWith(cached().then((found) => found || fetch(request)));
});
`;

rmSync(siteDir, { recursive: true, force: true });
mkdirSync(siteDir, { recursive: true });
writeFileSync(join(siteDir, "index.html"), siteHtml);
writeFileSync(join(siteDir, "manifest.webmanifest"), manifest);
writeFileSync(join(siteDir, "sw.js"), worker);
for (const [file, bytes] of [...Object.values(files), ...Object.entries(licences)]) writeFileSync(join(siteDir, file), bytes);

// --- the single file ------------------------------------------------------------------------------

// Text inside a script element ends at the first "</script"; none of ours may hold one.
const inline = (text, what) => {
  if (/<\/script/i.test(text)) throw new Error(`${what} holds "</script"`);
  return text;
};
const single = fill(template,
  `<link rel="icon" type="image/png" href="data:image/png;base64,${icon.toString("base64")}">\n<style>\n${css}</style>`,
  `<script type="text/x-quartermaster-program" id="program-js">${inline(programJs.toString("utf8"), "the program")}</script>\n` +
  `<script type="text/x-quartermaster-wasm" id="program-wasm">${wasm.toString("base64")}</script>\n` +
  `<script>\n${inline(pageScript.toString("utf8"), "the page's script")}</script>`)
  .replace(/src="icon\.png"/g, `src="data:image/png;base64,${icon.toString("base64")}"`)
  // The licences go with the file, each offered as a download of its text.
  .replace(/href="(LICENSE\.txt|copyright\.txt)"/g, (_, file) =>
    `href="data:text/plain;charset=utf-8;base64,${licences[file].toString("base64")}" download="${file}"`);
writeFileSync(singlePath, single);
