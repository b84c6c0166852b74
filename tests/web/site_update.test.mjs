// A new build of the site as a visitor meets it, on a copy of the site the
// test builds anew (test_site.mjs): the service worker keeps exactly the
// site's files; a changed file gives a new version, which takes over at the
// next visit, removes the old cache and serves the changed file.
import "./test_site.mjs";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { testSiteDir, siteFiles, moduleScript, assembleTestSite } from "./test_site.mjs";
import { test, withPage, waitReady } from "./harness.mjs";

// The worker's caches of this site: { name: [file, ...] }, files as paths
// from the site's root; null while a worker is on its way in. Read only
// then, since caches.open() makes anew a cache that a worker activating
// meanwhile had removed.
async function workerCaches(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    if (!registration || registration.installing || registration.waiting || registration.active?.state !== "activated") {
      return null;
    }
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
  // The worker itself is the browser's to keep; the harness adds its
  // watcher (under __tests__/) to the worker's list.
  const files = siteFiles().filter((f) => f !== "sw.js");
  const theSite = (kept) => kept.filter((f) => !f.startsWith("__tests__/"));
  const deadline = Date.now() + 10_000;
  let seen;
  for (;;) {
    seen = (await workerCaches(page)) ?? seen ?? {};
    const names = Object.keys(seen);
    if (names.length === 1 && names[0].endsWith(` ${version}`) && theSite(seen[names[0]]).join() === files.join()) return;
    if (Date.now() > deadline) break;
    await new Promise((r) => setTimeout(r, 200));
  }
  const described = Object.entries(seen).map(([name, kept]) => {
    const missing = files.filter((f) => !kept.includes(f));
    const extra = theSite(kept).filter((f) => !files.includes(f));
    return `${name}: ${kept.length} files, missing [${missing}], not the site's [${extra}]`;
  });
  assert.fail(`${what}: expected the one cache of version ${version} with the site's ${files.length} files, found ${described.length}:\n${described.join("\n")}`);
}

async function waitForWorker(page) {
  await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), undefined, {
    timeout: 60_000,
    what: "a service worker to be active after the first visit (it loads the whole site)",
  });
}

function workerVersion() {
  const found = /const Version = "([^"]+)";/.exec(fs.readFileSync(path.join(testSiteDir, "sw.js"), "utf8"));
  assert.ok(found && found[1] !== "dev", "the assembled worker names its version");
  return found[1];
}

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
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, undefined, { what: "the service worker to control the third visit" });
      // WebKit may run the module of the visits before again on a reload,
      // though its worker serves the new file (its memory cache; a fresh
      // page would not): said, and that one check left to the other engines.
      if (t.engine === "webkit" && (await build()) === 1) {
        t.diagnostic("WebKit's reload ran the first build's module again, though the worker serves the new one");
      } else {
        assert.equal(await build(), 2, "the third visit runs the changed file");
      }
      const served = await page.evaluate(async () => (await fetch("serpina.js")).text());
      // The glue is served minified.
      assert.match(served, /__siteBuild\s*=\s*2/, "the worker serves the changed file");
      await waitForOneCache(page, version, "after the third visit");
    });
  } finally {
    fs.writeFileSync(moduleScript, original);
    assembleTestSite();
  }
});
