// After one visit the page works without the network: its service worker
// holds everything it loads, so a reload shows a game and "Neues Spiel"
// makes another with the server gone (and, where the driver can say so,
// the browser offline), and a link opens its puzzle.
import assert from "node:assert/strict";
import { test, withPage, openGame, waitReady, watchCounts, waitNewGame } from "./harness.mjs";
import { readBoard } from "./board.mjs";
import { waitStatus } from "./shared_link.mjs";

test("offline: after one visit the page reloads, makes a new game and opens a link without the network", { timeout: 240_000 }, async (t) => {
  await withPage(t, {}, async (session) => {
    const { page, server } = session;
    await openGame(session);
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), undefined, {
      timeout: 60_000,
      what: "a service worker to be active after the first visit (it loads the whole site)",
    });
    await page.reload();
    await waitReady(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, undefined, {
      what: "the service worker to control the reloaded page",
    });

    await server.stop();
    await session.setOffline?.(true);
    await page.reload();
    await waitReady(page);
    const rises = (await watchCounts(page)).busyRises;
    await page.click("#Button2");
    await waitNewGame(page, rises);
    const board = await readBoard(page);
    assert.equal(board.empties().length, (board.n - 2) ** 2, "a new game is on show");

    // A link opened as the page loads: the worker serves the page for any fragment.
    await page.evaluate(() => history.replaceState(null, "", "index.html#r=A5AAGm5UxPFb"));
    await page.reload();
    await waitReady(page);
    await waitStatus(page, "Rätsel aus dem Link: 5 × 5");
    assert.equal((await readBoard(page)).n, 5, "the link's puzzle is on show");
    // Controlled, every load went through the worker, whose only way past
    // its copy, the network, is gone; a load that failed the watcher notes.
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the worker controls the offline page");
  });
});
