// The keyboard, as on the desktop: the tab order runs CB1, D1, Button2,
// then the page's own Daily and Share, the board (one stop), Drucken and
// Bedienung, and round again (by way of the browser's own stop); Enter
// (keypad Enter too) presses no control: no new game, no hint, no day's
// puzzle, no link handed on, no tick; the space bar presses the focused one; Esc does nothing
// while no dialog is open.
import assert from "node:assert/strict";
import { test, withPage, openGame, nativeGames, settle, watchCounts, waitNewGame } from "./harness.mjs";
import { readBoard, emptyCount } from "./board.mjs";

const focused = (page) =>
  page.evaluate(() => (document.activeElement?.getAttribute("role") === "option" ? "board" : document.activeElement?.id || document.activeElement?.tagName));

// What a key could have changed: the numbers, the tick, new games, dialogs.
async function state(page) {
  const board = await readBoard(page);
  const counts = await watchCounts(page);
  return {
    numbers: board.columns("value"),
    ticked: await page.$eval("#CB1", (c) => c.checked),
    newGames: counts.busyRises,
    dialogs: counts.modalCalls,
    url: await page.url(),
  };
}

test("keys: tab order CB1, D1, Button2, Daily, Share, the board, Drucken, Bedienung and round; Enter presses nothing, space presses; Esc does nothing", { timeout: 240_000 }, async (t) => {
  const seed = 2;
  const games = nativeGames(seed, 2);
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, `#seed=${seed}`);

    // The order comes from the document's order: the first Tab on the page
    // reaches CB1; past the board the focus leaves the page (the browser's own
    // stop, the body here) and the next Tab comes back to CB1. No other
    // element takes the focus, and the page is left only there.
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "CB1", "the first Tab reaches CB1");
    for (const [key, order, leaveAfter] of [
      ["Tab", ["D1", "Button2", "Daily", "Share", "board", "Print", "SUMMARY", "CB1", "D1"], "SUMMARY"],
      ["Shift+Tab", ["CB1", "SUMMARY", "Print", "board", "Share", "Daily", "Button2", "D1", "CB1"], "CB1"],
    ]) {
      const seen = [];
      let from = await focused(page);
      for (let step = 0; step < order.length; step++) {
        await page.keyboard.press(key);
        if ((await focused(page)) === "BODY") {
          assert.equal(from, leaveAfter, `${key} leaves the page only after ${leaveAfter}, not after ${from}`);
          await page.keyboard.press(key);
        }
        from = await focused(page);
        seen.push(from);
      }
      assert.deepEqual(seen, order, `${key} moves the focus round the controls and the board`);
    }

    // Enter and keypad Enter on each control, and Esc anywhere: nothing.
    const before = await state(page);
    for (const id of ["CB1", "D1", "Button2", "Daily", "Share", null]) {
      for (const key of ["Enter", "NumpadEnter", "Escape"]) {
        if (id) await page.focus(`#${id}`);
        else await page.evaluate(() => document.activeElement?.blur());
        await page.keyboard.press(key);
        await settle(page);
        assert.deepEqual(await state(page), before, `${key} with the focus on ${id ?? "the page"} changes nothing`);
        if (id) assert.equal(await focused(page), id, `${key} leaves the focus on ${id}`);
      }
    }

    // The space bar presses the focused control.
    if (session.cannot.spacePress) {
      t.diagnostic(`the space bar left out: ${session.cannot.spacePress}`);
      return;
    }
    await page.focus("#CB1");
    await page.keyboard.press("Space");
    await page.waitForFunction(() => document.getElementById("CB1").checked, undefined, { what: "space to tick CB1" });
    await page.keyboard.press("Space");
    await page.waitForFunction(() => !document.getElementById("CB1").checked, undefined, { what: "space to clear CB1" });

    // A new game first: a hint draws from the random source, after which
    // the seed's next game would differ.
    await page.focus("#Button2");
    await page.keyboard.press("Space");
    await waitNewGame(page, before.newGames);
    assert.deepEqual((await readBoard(page)).columns("value"), games[1].board, "space on Neues Spiel made the next game");

    const empties = await emptyCount(page);
    await page.focus("#D1");
    await page.keyboard.press("Space");
    await page.waitForFunction((e) => document.querySelectorAll('#board-grid [data-value="0"]').length === e - 1, empties, {
      what: "space on Hilfe geben to fill a cell",
    });

    assert.equal((await watchCounts(page)).modalCalls, 0);
  });
});
