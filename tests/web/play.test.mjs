// A whole game played with real clicks, as a player would: hints for all
// cells but the last (a hint never fills the last one), the last by clicks
// on the canvas, then the congratulation: its texts, each way to close it,
// each way to call it up again on the solved board, never two at once,
// never again by merely closing it; "Neues Spiel" ends it. The box keeps
// the keyboard: Tab and Shift+Tab stay on OK, Esc closes it from the box.
import assert from "node:assert/strict";
import { test, withPage, openGame, settle, watchCounts, axeViolations, waitNewGame } from "./harness.mjs";
import { readBoard, canvasBox, geometry, clickCell, emptyCount, lowestFree } from "./board.mjs";
import { stepTo, hint } from "./moves.mjs";

const message = "Gratulation! Aufgabe wurde erfolgreich gelöst!";

async function openDialogs(page) {
  return page.$$eval("dialog[open]", (ds) => ds.map((d) => d.id));
}

// Cells whose value differs between two readings of the board.
function changed(before, after) {
  return after.cells.filter((c) => c.value !== before.value(c.x, c.y));
}

test("a game played to the congratulation; OK, Enter and Esc close it, every further press calls it up again", { timeout: 300_000 }, async (t) => {
  await withPage(t, {}, async (session) => {
    const { page } = session;
    await openGame(session);
    let board = await readBoard(page);
    const n = board.n;
    const rises = (await watchCounts(page)).busyRises;
    assert.equal(board.empties().length, (n - 2) * (n - 2), "a new game leaves the interior empty");

    // Hints until one empty cell remains; each fills one empty cell.
    for (let empties = (n - 2) * (n - 2); empties > 1; empties -= 1) {
      await page.click("#D1");
      await page.waitForFunction((e) => document.querySelectorAll('#board-grid [data-value="0"]').length < e, empties, {
        what: `a hint to fill one of ${empties} empty cells`,
      });
      const after = await readBoard(page);
      const diff = changed(board, after);
      assert.equal(diff.length, 1, "a hint changes one cell");
      assert.equal(board.value(diff[0].x, diff[0].y), 0, "a hint fills an empty cell");
      board = after;
    }
    // A hint never fills the last empty cell (and does not congratulate).
    await page.click("#D1");
    await settle(page);
    assert.equal(await emptyCount(page), 1, "the last empty cell stays empty after a hint");
    assert.equal((await watchCounts(page)).modalCalls, 0, "no congratulation before the board is full");

    // The last cell by clicks on the canvas, until it shows the missing number.
    const [last] = board.empties();
    const missing = lowestFree(board);
    assert.ok(missing > 0);
    for (let clicks = 0; (await readBoard(page)).value(last.x, last.y) !== missing; clicks += 1) {
      assert.ok(clicks <= n * n, `the last cell never showed ${missing}`);
      const before = (await readBoard(page)).value(last.x, last.y);
      await clickCell(page, n, last.x, last.y);
      await page.waitForFunction(
        ([x, y, v]) => document.querySelector(`#board-grid [data-x="${x}"][data-y="${y}"]`).dataset.value !== String(v),
        [last.x, last.y, before],
        { what: `a click to step the last cell from ${before}` },
      );
    }
    const solved = await readBoard(page);

    const box = await canvasBox(page);
    const g = geometry(n, box.w, box.h);
    const given = solved.cells.find((c) => c.given);
    // The ways to call the congratulation up again on a solved board, each
    // followed by one of the ways to close it.
    const rounds = [
      { reopen: null, close: "OK" },
      { reopen: ["a click on Hilfe geben", () => page.click("#D1")], close: "Enter" },
      { reopen: ["a click on a given cell", () => clickCell(page, n, given.x, given.y)], close: "Escape" },
      {
        reopen: ["a click beside the board", () => page.mouse.click(box.left + g.left + n * g.s + 10, box.top + g.top + 10)],
        close: "Enter",
      },
      { reopen: ["a click on the check box", () => page.click("#CB1")], close: "Escape" },
    ];
    for (const [i, round] of rounds.entries()) {
      const what = round.reopen ? round.reopen[0] : "the completing click";
      if (round.reopen) await round.reopen[1]();
      await page
        .waitForSelector("dialog#congratulation[open]", { what: `the congratulation after ${what}` })
        .catch((e) => assert.fail(`${what} did not congratulate: ${e.message}`));
      const counts = await watchCounts(page);
      assert.equal(counts.modalCalls, i + 1, `${what}: one congratulation each time`);
      assert.equal(counts.modalWhileOpen, 0, `${what}: never a second dialog over the first`);
      assert.deepEqual(await openDialogs(page), ["congratulation"], `${what}: one dialog open`);
      const dialog = await page.$eval("dialog#congratulation", (d) => ({
        modal: d.matches(":modal"),
        heading: [...d.querySelectorAll("h1, h2, h3, h4, h5, h6, [role=heading]")].map((h) => h.textContent.trim()),
        text: d.textContent.replace(/\s+/g, " "),
        buttons: [...d.querySelectorAll("button, input[type=button], input[type=submit]")].map((b) => (b.textContent || b.value).trim()),
        name: d.getAttribute("aria-label") ?? document.getElementById(d.getAttribute("aria-labelledby"))?.textContent.trim(),
      }));
      assert.ok(dialog.modal, `${what}: the dialog is modal`);
      assert.deepEqual(dialog.heading, ["Serpina"], `${what}: the dialog's title`);
      assert.equal(dialog.name, "Serpina", `${what}: the dialog's accessible name`);
      assert.ok(dialog.text.includes(message), `${what}: the dialog's text`);
      assert.deepEqual(dialog.buttons, ["OK"], `${what}: one button OK`);
      if (i === 0) {
        assert.deepEqual(await axeViolations(page), [], "axe with the congratulation open");
        // The board drawn anew while the dialog is open (the window resized
        // and back) raises no second one.
        for (const size of [{ width: 1100, height: 760 }, { width: 1000, height: 700 }]) {
          const width = (await canvasBox(page)).w;
          await page.setViewportSize(size);
          await page.waitForFunction((w) => document.getElementById("PBox1").clientWidth !== w, width, { what: "the canvas to take the new size" });
          await settle(page);
        }
        const after = await watchCounts(page);
        assert.equal(after.modalCalls, 1, "a repaint while the dialog is open calls up no second one");
        assert.equal(after.modalWhileOpen, 0, "no second dialog over the first");
        assert.deepEqual(await openDialogs(page), ["congratulation"]);
      }

      // While it is open the board takes no press; and the click beside
      // the dialog, which takes the focus from its button, leaves Enter
      // and Esc closing it all the same.
      await clickCell(page, n, last.x, last.y, "right");
      if (round.close === "OK") await page.click("dialog#congratulation button");
      else await page.keyboard.press(round.close);
      await page
        .waitForSelector("dialog#congratulation", { state: "hidden", what: `${round.close} to close the congratulation` })
        .catch((e) => assert.fail(`${round.close} after ${what} did not close the dialog: ${e.message}`));
      await settle(page);
      assert.deepEqual(await openDialogs(page), [], `${round.close} closed it and it stays closed`);
      assert.equal((await watchCounts(page)).modalCalls, i + 1, `closing with ${round.close} does not call it up again`);
      assert.equal((await readBoard(page)).value(last.x, last.y), missing, "the board took no press while the dialog was open");
      assert.equal((await watchCounts(page)).busyRises, rises, `${round.close} made no new game`);
    }

    // "Neues Spiel" brings a new board and no congratulation.
    const calls = (await watchCounts(page)).modalCalls;
    await page.click("#Button2");
    await waitNewGame(page, rises);
    assert.equal((await watchCounts(page)).busyRises, rises + 1, "one new game was made");
    const fresh = await readBoard(page);
    assert.equal(fresh.empties().length, (fresh.n - 2) * (fresh.n - 2), "the new game's interior is empty");
    await settle(page);
    assert.equal((await watchCounts(page)).modalCalls, calls, "no congratulation for the new game");
  });
});

test("the congratulation keeps the keyboard: Tab and Shift+Tab stay on OK; Esc closes it when the box itself has the focus", { timeout: 180_000 }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, "#seed=2");
    const { n } = await readBoard(page);
    for (let empties = (n - 2) * (n - 2); empties > 1; empties -= 1) await hint(page);
    const board = await readBoard(page);
    const [last] = board.empties();
    await stepTo(page, n, last.x, last.y, lowestFree(board));
    await page.waitForSelector("dialog#congratulation[open]", { what: "the congratulation" });
    const focused = () =>
      page.evaluate(() => {
        const e = document.activeElement;
        return e === document.querySelector("#congratulation button") ? "OK" : e?.id || e?.tagName;
      });
    assert.equal(await focused(), "OK", "the box opens with OK focused");
    for (const key of ["Tab", "Tab", "Shift+Tab", "Shift+Tab"]) {
      await page.keyboard.press(key);
      assert.equal(await focused(), "OK", `${key} stays on OK`);
    }
    // A click on the box's text gives the focus to the box itself.
    await page.click("#congratulation-text");
    assert.equal(await focused(), "congratulation", "the box itself has the focus");
    await page.keyboard.press("Escape");
    await page.waitForSelector("dialog#congratulation", { state: "hidden", what: "Esc to close the congratulation" });
    assert.equal((await watchCounts(page)).modalCalls, 1, "one congratulation");
  });
});
