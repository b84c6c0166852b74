// "Tagesrätsel": the day's puzzle by the player's calendar, the same
// everywhere. With the date fixed to 2026-12-18 its code is the one the
// native tests pin, in every engine; solved and loaded again that day it
// comes fresh and says it was solved already.
import assert from "node:assert/strict";
import { test, withPage, openGame, watchCounts, waitNewGame } from "./harness.mjs";
import { readBoard, lowestFree } from "./board.mjs";
import { stepTo } from "./moves.mjs";
import { refuseClipboard, sharedByHand, waitStatus } from "./shared_link.mjs";

test("daily: the day's puzzle of 2026-12-18 has its pinned code; solved, it says so that day", { timeout: 300_000 }, async (t) => {
  // The page's "now" is noon of 2026-12-18 in the browser's own time zone.
  const pinDate = () => {
    const RealDate = Date;
    const pinned = new RealDate(2026, 11, 18, 12, 0, 0).getTime();
    globalThis.Date = class extends RealDate {
      constructor(...args) {
        super(...(args.length === 0 ? [pinned] : args));
      }
    };
  };
  const initScript = `() => { (${pinDate})(); (${refuseClipboard})(); }`;
  await withPage(t, { initScript }, async (session) => {
    const { page } = session;
    await openGame(session);
    const makeDaily = async () => {
      const rises = (await watchCounts(page)).busyRises;
      await page.click("#Daily");
      await waitNewGame(page, rises);
    };
    await makeDaily();
    await waitStatus(page, "Tagesrätsel vom 18.12.2026: 5 × 5");
    assert.equal(await sharedByHand(page), `${session.origin}/index.html#r=A5AAGm5UxPFb`, "the day's code");

    // Solved: hints for all cells but the last, which a hint never fills.
    let board = await readBoard(page);
    for (let empties = board.empties().length; empties > 1; empties -= 1) {
      await page.click("#D1");
      await page.waitForFunction((e) => document.querySelectorAll('#board-grid [data-value="0"]').length < e, empties, {
        what: "a hint to fill a cell",
      });
    }
    board = await readBoard(page);
    const [last] = board.empties();
    await stepTo(page, 5, last.x, last.y, lowestFree(board));
    await page.waitForSelector("#congratulation[open]", { what: "the congratulation" });
    await page.keyboard.press("Enter");
    await page.waitForSelector("#congratulation", { state: "hidden", what: "Enter to close the congratulation" });

    await makeDaily();
    await waitStatus(page, "Tagesrätsel vom 18.12.2026: 5 × 5 – heute schon gelöst");
    assert.equal((await readBoard(page)).empties().length, 9, "it comes fresh, to be played again");
  });
});
