// After one visit the page works without the network: its service worker
// holds everything it loads, so a reload shows a game and "Neues Spiel"
// makes another with the server gone and the browser offline.
import { test } from "node:test";
import assert from "node:assert/strict";
import { withPage, openGame, waitReady, watchCounts } from "./harness.mjs";
import { readBoard } from "./board.mjs";

test("offline: after one visit the page reloads and makes a new game without the network", { timeout: 240_000 }, async (t) => {
  await withPage(t, {}, async (session) => {
    const { page, context, server } = session;
    await openGame(session);
    const active = await page.evaluate(() =>
      Promise.race([
        navigator.serviceWorker.ready.then(() => true),
        new Promise((resolve) => setTimeout(() => resolve(false), 60_000)),
      ]),
    );
    assert.ok(active, "a service worker is active after the first visit");
    await page.reload();
    await waitReady(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30_000 });

    await server.stop();
    await context.setOffline(true);
    const failed = [];
    const fromNetwork = [];
    page.on("requestfailed", (r) => failed.push(`${r.url()}: ${r.failure()?.errorText}`));
    page.on("response", (r) => {
      if (!r.fromServiceWorker()) fromNetwork.push(r.url());
    });
    await page.reload();
    await waitReady(page);
    const rises = (await watchCounts(page)).busyRises;
    await page.click("#Button2");
    await page.waitForFunction((r) => window.__serpinaWatch.busyRises > r && document.body.dataset.busy === "0", rises, {
      timeout: 180_000,
    });
    const board = await readBoard(page);
    assert.equal(board.empties().length, (board.n - 2) ** 2, "a new game is on show");
    assert.deepEqual(failed, [], "requests that failed offline");
    assert.deepEqual(fromNetwork, [], "responses that did not come from the service worker");
  });
});
