// The service worker as a visitor meets it, on a copy of the site the tests
// may build anew (test_site.mjs): it keeps exactly the site's files, also
// when "Neues Spiel" is pressed while the first game is still being made;
// a new build gets a new version, which takes over at the next visit,
// removes the old cache and serves the changed file.
import "./test_site.mjs";
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { testSiteDir, siteFiles, moduleScript, assembleTestSite } from "./test_site.mjs";
import { withPage, waitReady, nativeGames } from "./harness.mjs";
import { readBoard } from "./board.mjs";

// The worker's caches of this site: { name: [file, ...] }, files as paths
// from the site's root.
async function workerCaches(page) {
  return page.evaluate(async () => {
    const root = new URL(".", location.href).href;
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = (await cache.keys()).map((r) => r.url.replace(root, "")).sort();
    }
    return out;
  });
}

// Waits until the site's caches are exactly one, named for the version,
// with every file of the site in it; fails with the caches it saw.
async function waitForOneCache(page, version, what) {
  // The worker itself is the browser's to keep.
  const files = siteFiles().filter((f) => f !== "sw.js");
  const deadline = Date.now() + 10_000;
  let seen;
  for (;;) {
    seen = await workerCaches(page);
    const names = Object.keys(seen);
    if (names.length === 1 && names[0].endsWith(` ${version}`) && seen[names[0]].join() === files.join()) return;
    if (Date.now() > deadline) break;
    await new Promise((r) => setTimeout(r, 200));
  }
  const described = Object.entries(seen).map(([name, kept]) => {
    const missing = files.filter((f) => !kept.includes(f));
    const extra = kept.filter((f) => !files.includes(f));
    return `${name}: ${kept.length} files, missing [${missing}], not the site's [${extra}]`;
  });
  assert.fail(`${what}: expected the one cache of version ${version} with the site's ${files.length} files, found ${described.length}:\n${described.join("\n")}`);
}

async function waitForWorker(page) {
  const active = await page.evaluate(() =>
    Promise.race([navigator.serviceWorker.ready.then(() => true), new Promise((r) => setTimeout(() => r(false), 30_000))]),
  );
  assert.ok(active, "no service worker became active within 30 s");
}

function workerVersion() {
  const found = /const Version = "([^"]+)";/.exec(fs.readFileSync(path.join(testSiteDir, "sw.js"), "utf8"));
  assert.ok(found && found[1] !== "dev", "the assembled worker names its version");
  return found[1];
}

// The seed 943's first game, of side 8, takes 6 million search steps: time
// enough to press "Neues Spiel" twice while it is made.
test("Neues Spiel while the first game is made: the page still becomes ready and keeps the site for offline", { timeout: 180_000 }, async (t) => {
  const seed = 943;
  const [first] = nativeGames(seed);
  await withPage(t, {}, async (session) => {
    const { page, origin } = session;
    await page.goto(`${origin}/index.html#seed=${seed}`);
    // Straight mouse clicks where the button stands: the first game leaves
    // the page few frames for a click that waits for the button to settle.
    const button = await page.$eval("#Button2", (b) => {
      const r = b.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page
      .waitForFunction(() => document.body.dataset.busy === "1", null, { timeout: 30_000, polling: 10 })
      .catch(() => assert.fail("the first game was never begun"));
    await page.mouse.click(button.x, button.y);
    const state = await page.evaluate(() => document.body.dataset.state ?? "");
    assert.notEqual(state, "ready", "the first game was made before the click: the test needs a longer search");
    await page.mouse.click(button.x, button.y);

    await page
      .waitForFunction(() => document.body.dataset.state === "ready", null, { timeout: 60_000 })
      .catch(() => assert.fail("the page never became ready after Neues Spiel during the first game"));
    assert.equal(await page.evaluate(() => document.body.dataset.busy), "0", "no game is being made once the first is on show");
    assert.deepEqual((await readBoard(page)).columns("value"), first.board, "the first game on show, the clicks ignored");
    await waitForWorker(page);
    await waitForOneCache(page, workerVersion(), "after the first visit");
  });
});

test("a new build of the site takes over at the next visit: one cache, the new one, serving the changed file", { timeout: 180_000 }, async (t) => {
  const original = fs.readFileSync(moduleScript);
  try {
    await withPage(t, {}, async (session) => {
      const { page, origin } = session;
      await page.goto(`${origin}/index.html`);
      await waitReady(page);
      await waitForWorker(page);
      const old = workerVersion();
      await waitForOneCache(page, old, "after the first visit");
      const build = () => page.evaluate(() => window.__siteBuild ?? 1);
      assert.equal(await build(), 1, "the first build");

      // A new build with one file changed.
      fs.appendFileSync(moduleScript, "\nglobalThis.__siteBuild = 2;\n");
      assembleTestSite();
      const version = workerVersion();
      assert.notEqual(version, old, "a changed file gives the site a new version");

      // The next visit fetches the new version, which takes over and
      // removes the old cache; the visit after runs the new file.
      await page.reload();
      await waitReady(page);
      await waitForOneCache(page, version, "after the visit that found the new version");
      await page.reload();
      await waitReady(page);
      await page
        .waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 5000 })
        .catch(() => assert.fail("no service worker controls the third visit"));
      assert.equal(await build(), 2, "the third visit runs the changed file");
      const served = await page.evaluate(async () => (await fetch("serpina.js")).text());
      assert.ok(served.includes("__siteBuild = 2"), "the worker serves the changed file");
      await waitForOneCache(page, version, "after the third visit");
    });
  } finally {
    fs.writeFileSync(moduleScript, original);
    assembleTestSite();
  }
});
