// A first visit as each engine makes it: the WebAssembly, and every other
// file, fetched once for the page and once for the service worker's copy,
// and not a word from the
// engine's own console (a CSP directive it does not know, a preload left
// unused). Chromium's and Firefox's drivers pass the engine's messages on
// to the harness; WebKit's does not, so there a MiniBrowser of its own
// visits the page and its console is read.
import assert from "node:assert/strict";
import { test, withPage, openGame } from "./harness.mjs";

// Engines warn of a preload left unused a few seconds after the page's load.
const PreloadGrace = 4_000;

test("a first visit fetches each file once plus the worker's copy; the engine's console stays silent", { timeout: 120_000 }, async (t) => {
  await withPage(t, {}, async (session) => {
    const { page, server } = session;
    await openGame(session);
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), undefined, {
      timeout: 60_000,
      what: "the service worker to be active (it copies the whole site)",
    });
    await new Promise((r) => setTimeout(r, PreloadGrace));
    const wasm = server.requests.filter((r) => r.endsWith(".wasm"));
    assert.deepEqual(wasm, ["/serpina.wasm", "/serpina.wasm"], "the module's fetches: the page's and the worker's");
    // The WebAssembly comes by the preload the HTML asks for with its
    // style and scripts, not a round trip later from the module's glue.
    const wasmEntries = await page.evaluate(() =>
      performance.getEntriesByType("resource").filter((e) => new URL(e.name).pathname === "/serpina.wasm").map((e) => e.initiatorType),
    );
    assert.deepEqual(wasmEntries, ["link"], "the page's fetches of the WebAssembly, by what asked for them");
    // Every other file too: at most once for the page and once for the
    // worker's copy, so a preload the page does not use shows as a third.
    const counts = new Map();
    for (const r of server.requests) counts.set(r, (counts.get(r) ?? 0) + 1);
    const twiceOver = [...counts].filter(([, n]) => n > 2).map(([r, n]) => `${r} ${n} times`);
    assert.deepEqual(twiceOver, [], `files fetched more than once besides the worker's copy (all: ${[...counts].map(([r, n]) => `${r}:${n}`).join(" ")})`);

    if (session.consoleOfPlainVisit) {
      // From the page's request for its WebAssembly on, long enough for a
      // preload left unused to be warned of.
      const asked = server.requests.length;
      const loaded = () => server.requests.slice(asked).includes("/serpina.wasm");
      const lines = await session.consoleOfPlainVisit(`${session.origin}/index.html`, 8_000, loaded);
      assert.deepEqual(lines, [], "WebKit's console on a visit");
    }
  });
});
