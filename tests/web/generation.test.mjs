// New games as the page makes them: the search yields to the browser so
// that no task holds the page for more than 50 ms, and a new game asked for
// while one is being made is ignored, while the board on show still takes
// presses.
import assert from "node:assert/strict";
import { test, withPage, openGame, nativeGames, settle, watchCounts, waitNewGame } from "./harness.mjs";
import { readBoard, clickCell, waitCell, lowestFree } from "./board.mjs";
import { startTaskTrace, withProcessorTime } from "./task_trace.mjs";

// The seed 51's new games reach 20 of side 8 at the 46th, 14 million search
// steps in all (tests/web/seed_games). A long task counts against the page when
// its thread spent over 50 ms of processor time in it: on this machine's
// shared cores a slice of 20 ms can last 60 (task_trace.mjs).
const noTrace = "its driver gives no trace of the page's tasks with their processor time";
test("no long task while 20 games of side 8 are made", { timeout: 600_000, skip: { firefox: noTrace, webkit: noTrace } }, async (t) => {
  const seed = 51;
  const native = nativeGames(seed, 47);
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, `#seed=${seed}`);
    const trace = await startTaskTrace(session.chromium.context, session.chromium.page);
    await page.evaluate(() => {
      window.__longTasks = [];
      window.__from = performance.now();
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) {
          if (e.startTime >= window.__from) window.__longTasks.push({ start: e.startTime, ms: e.duration });
        }
      }).observe({ type: "longtask", buffered: true });
    });
    let side8 = 0;
    for (let g = 1; side8 < 20; g += 1) {
      assert.ok(g < native.length, "20 games of side 8 within the seed's first 46 new games");
      const rises = (await watchCounts(page)).busyRises;
      await page.click("#Button2");
      await waitNewGame(page, rises);
      const board = await readBoard(page);
      assert.deepEqual(board.columns("value"), native[g].board, `new game ${g} is the seed's`);
      if (board.n === 8) side8 += 1;
    }
    // A frame more, for the observer to hear of the last task.
    await settle(page);
    const longTasks = withProcessorTime(await page.evaluate(() => window.__longTasks), await trace.stop());
    const pages = longTasks.filter((lt) => !(lt.cpu <= 50));
    if (longTasks.length > pages.length) {
      t.diagnostic(`long tasks of the machine's load (ms wall/cpu): ${longTasks.map((lt) => `${lt.ms.toFixed(0)}/${lt.cpu?.toFixed(0)}`).join(", ")}`);
    }
    assert.deepEqual(pages, [], "tasks over 50 ms (with over 50 ms of processor time) while the games were made");
  });
});

// The seed 81 makes a side-6 game first and then searches 5.8 million steps
// for its second, a side-8 game: time enough to press twice.
test("a new game asked for while one is made is ignored; the board on show still takes presses", { timeout: 300_000 }, async (t) => {
  const seed = 81;
  const native = nativeGames(seed, 3);
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, `#seed=${seed}`);
    const old = await readBoard(page);
    const rises = (await watchCounts(page)).busyRises;

    await page.click("#Button2");
    await page.waitForFunction(() => document.body.dataset.busy === "1", undefined, { what: "a new game to be in the making" });
    await page.click("#Button2");
    // The old game takes a press meanwhile.
    const cell = old.empties()[0];
    await clickCell(page, old.n, cell.x, cell.y);
    await waitCell(page, cell.x, cell.y, lowestFree(old), 20_000);
    const stillBusy = await page.evaluate(() => document.body.dataset.busy);
    assert.equal(stillBusy, "1", "the game was made before the second press: the test needs a longer search");

    await waitNewGame(page, rises);
    await settle(page);
    const counts = await watchCounts(page);
    assert.equal(counts.busyRises, rises + 1, "one new game was made");
    assert.equal(await page.evaluate(() => document.body.dataset.busy), "0", "no further game is being made");
    assert.deepEqual((await readBoard(page)).columns("value"), native[1].board, "the board is the seed's second game");
  });
});
