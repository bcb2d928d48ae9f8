// One tab per save folder: two pages of one browser on one folder, the second refused until the
// user takes the folder over, after which the first writes nothing more into it.
import assert from "node:assert/strict";
import { test } from "node:test";

import {
  change, consoleText, demoFiles, openPrivateFolder, playScript, readPrivateFolder, save, siteAndBrowser,
  writePrivateFolder,
} from "./lib.mjs";

const live = siteAndBrowser();


async function tab(context) {
  const page = await context.newPage();
  await page.goto(live.server.url);
  await page.waitForFunction(() => !document.getElementById("demo").disabled);
  return page;
}

test("a second tab on a folder is refused, and takes it over only when asked", async () => {
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const first = await tab(context);
  const files = demoFiles();
  await writePrivateFolder(first, "save", files);
  await openPrivateFolder(first, "save");
  await first.waitForSelector("#screen:not([hidden])");

  const second = await tab(context);
  await openPrivateFolder(second, "save");
  await second.waitForSelector("#ended:not([hidden])");
  assert.match(await second.textContent("#ended"), /The save is open in another tab\./);
  assert.ok(await second.locator("#screen").isHidden());

  // The first tab still saves into the folder while it has it.
  await playScript(first, change + save);
  const savedByFirst = await readPrivateFolder(first, "save");
  assert.notDeepEqual(savedByFirst, files);

  await second.click("#take-over");
  await second.waitForSelector("#screen:not([hidden])");
  await first.waitForSelector("#note:not([hidden])");
  assert.match(await first.textContent("#note"), /Another tab took the save “save” over/);
  // The first tab's next SAVE fails, says why, and leaves the folder as the second tab has it.
  await playScript(first, change + save);
  assert.match(await consoleText(first), /^quartermaster: .+: the save was taken over by another tab$/m);
  assert.match(await first.title(), / \*$/);
  assert.deepEqual(await readPrivateFolder(second, "save"), savedByFirst);
  await context.close();
});

test("two folders of the same name in other places are open in two tabs at once", async () => {
  const context = await live.browser.newContext({ viewport: { width: 1280, height: 900 } });
  const first = await tab(context);
  const files = demoFiles();
  await writePrivateFolder(first, "a/save", files);
  await writePrivateFolder(first, "b/save", files);
  await first.evaluate(async () => {
    const a = await (await navigator.storage.getDirectory()).getDirectoryHandle("a");
    await window.quartermaster.openDirectory(await a.getDirectoryHandle("save"));
  });
  await first.waitForSelector("#screen:not([hidden])");
  const second = await tab(context);
  await second.evaluate(async () => {
    const b = await (await navigator.storage.getDirectory()).getDirectoryHandle("b");
    await window.quartermaster.openDirectory(await b.getDirectoryHandle("save"));
  });
  await second.waitForSelector("#screen:not([hidden])");
  await context.close();
});
