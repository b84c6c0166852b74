// A puzzle passed on as a link: "Rätsel teilen" writes the page's address
// with the puzzle's code in the fragment to the clipboard, or shows it
// selected in a field where the clipboard is refused; such a link opens
// that puzzle, asks before it replaces a game in play (Esc keeps the game,
// "Ersetzen" replaces it, with no undo back across), is kept over a reload
// without asking again, and a link whose code is refused changes nothing
// and says why.
import assert from "node:assert/strict";
import { test, withPage, openGame, waitReady, watchCounts, waitNewGame, axeViolations } from "./harness.mjs";
import { readBoard, clickCell } from "./board.mjs";
import { refuseClipboard, sharedByHand, waitStatus } from "./shared_link.mjs";

// Codes of a side-6 and a side-5 puzzle (the days' puzzles of 2026-12-17
// and 2026-12-18), and one whose check letter is wrong.
const Code6 = "A6OFBqs7wFP6qVU0";
const Code5 = "A5AAGm5UxPFb";
const BadCheck = "A6OFBqs7wFP6qVU1";

const statusText = (page) => page.$eval("#status", (s) => s.textContent.replace(/\u00a0/g, ""));

const givens = (board) => board.cells.filter((c) => c.given).map((c) => `${c.x},${c.y}:${c.value}`);

test("share: the link goes to the clipboard and opens the same puzzle", { timeout: 180_000 }, async (t) => {
  // What the page writes to the clipboard, noted on its way there.
  const initScript = () => {
    const write = navigator.clipboard.writeText.bind(navigator.clipboard);
    navigator.clipboard.writeText = (text) => write(text).then(() => {
      window.__copied = text;
    });
  };
  await withPage(t, { initScript }, async (session) => {
    const { page } = session;
    await session.chromium?.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: session.origin });
    await openGame(session);
    const shared = await readBoard(page);
    await page.click("#Share");
    await waitStatus(page, "Link kopiert");
    const link = await page.evaluate(() => window.__copied);
    assert.match(link, new RegExp(`^${session.origin}/index\\.html#r=[A-Za-z0-9_-]{12,25}$`), "the page's address with the code");
    if (session.chromium) {
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link, "the clipboard holds the link");
    }

    const rises = (await watchCounts(page)).busyRises;
    await page.click("#Button2");
    await waitNewGame(page, rises);
    // Opened while the page is open: only the fragment changes.
    await page.evaluate((l) => (location.href = l), link);
    await waitStatus(page, `Rätsel aus dem Link: ${shared.n} × ${shared.n}`);
    const opened = await readBoard(page);
    assert.deepEqual(givens(opened), givens(shared), "the link's puzzle is the one shared");
    assert.equal(opened.empties().length, (shared.n - 2) ** 2, "with none of the entries");
  });
});

test("share: links open their puzzle, ask before a game in play is replaced, and a bad one changes nothing", { timeout: 180_000 }, async (t) => {
  await withPage(t, { initScript: refuseClipboard }, async (session) => {
    const { page } = session;
    await openGame(session, `#r=${Code6}`);
    await waitStatus(page, "Rätsel aus dem Link: 6 × 6");
    assert.equal(await page.evaluate(() => location.hash), "", "the fragment is gone from the address");
    assert.equal(await sharedByHand(page), `${session.origin}/index.html#r=${Code6}`, "the puzzle on show is the link's");
    assert.equal(await statusText(page), "Link zum Kopieren markiert");

    // An entry: the game is in play.
    await clickCell(page, 6, 3, 3);
    await page.waitForFunction(() => document.querySelector('#board-grid [data-x="3"][data-y="3"]').dataset.value !== "0", undefined, {
      what: "the click to enter a number",
    });
    const played = (await readBoard(page)).columns("value");
    const openLink = (code) => page.evaluate((c) => (location.hash = `r=${c}`), code);

    // Esc keeps the game.
    await openLink(Code5);
    await page.waitForSelector("#replace-game[open]", { what: "the question before the game is replaced" });
    assert.equal(await page.evaluate(() => document.activeElement?.className), "cancel", "the question starts on Abbrechen");
    assert.deepEqual(await axeViolations(page), [], "axe with the question open");
    await page.keyboard.press("Escape");
    await waitStatus(page, "Das Rätsel aus dem Link wurde nicht geladen");
    assert.equal(await page.evaluate(() => document.querySelector("dialog[open]")), null, "Esc closed the question");
    assert.deepEqual((await readBoard(page)).columns("value"), played, "the game in play stays");

    // A link whose code is refused: no question, the game stays, the status says why.
    const dialogs = (await watchCounts(page)).modalCalls;
    await openLink(BadCheck);
    await waitStatus(page, "Dieser Link enthält kein gültiges Rätsel: falsches Prüfzeichen");
    assert.equal((await watchCounts(page)).modalCalls, dialogs, "no question for a bad link");
    assert.deepEqual((await readBoard(page)).columns("value"), played, "the game in play stays");

    // Ersetzen replaces it, and Rückgängig does not lead back.
    await openLink(Code5);
    await page.waitForSelector("#replace-game[open]", { what: "the question again" });
    await page.click("#replace-game button.confirm");
    await waitStatus(page, "Rätsel aus dem Link: 5 × 5");
    assert.equal((await readBoard(page)).n, 5);
    assert.ok(await page.$eval("#Undo", (b) => b.disabled), "nothing to undo across games");

    // Kept over a reload, which asks nothing.
    await page.reload();
    await waitReady(page);
    assert.equal(await sharedByHand(page), `${session.origin}/index.html#r=${Code5}`, "the link's puzzle is kept");
    assert.equal((await watchCounts(page)).modalCalls, 1, "only the box with the link opened since the reload");
  });
});
