// Undo and redo on the page: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, and the
// buttons "Rückgängig" and "Wiederholen", which can be pressed only while
// there is something to undo or redo and follow "Neues Spiel" in the tab
// order. The rules text keeps the keys for its own text; a solved board
// undone and solved again is congratulated again; keys pressed while a new
// game is made act on the game on show. Each undo and redo says which cell
// came back, and a button that greys out under the focus hands it on.
import assert from "node:assert/strict";
import { test, withPage, openGame, nativeGames, settle, watchCounts, waitNewGame } from "./harness.mjs";
import { readBoard, clickCell, waitCell, lowestFree } from "./board.mjs";
import { stepTo, hint, shown, waitEnabled } from "./moves.mjs";
import { watchStatus, said, waitSaid } from "./status_watch.mjs";

const seed = 2; // two games of side 5

const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);
const buttons = async (page) => {
  const { undo, redo } = await shown(page);
  return { undo, redo };
};

test("undo and redo by keys and buttons, each only when there is something to undo or redo; the tab order", { timeout: 240_000 }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, `#seed=${seed}`);
    assert.deepEqual(await buttons(page), { undo: false, redo: false }, "a new game: nothing to undo or redo");
    assert.deepEqual(
      await page.$$eval("#Undo, #Redo", (els) => els.map((e) => e.textContent.trim())),
      ["Rückgängig", "Wiederholen"],
    );

    // On screen and clear of the other controls and the board, at the
    // desktop's smallest size, in portrait and sideways.
    const ids = ["Button2", "D1", "Undo", "Redo", "correct-entries", "Memo1", "board"];
    for (const viewport of [{ width: 1000, height: 613 }, { width: 600, height: 844 }, { width: 844, height: 390 }]) {
      await page.setViewportSize(viewport);
      const boxes = await page.evaluate((ids) => ids.map((id) => ({ id, ...document.getElementById(id).getBoundingClientRect().toJSON() })), ids);
      for (const id of ["Undo", "Redo"]) {
        const b = boxes.find((x) => x.id === id);
        const where = `${id} at ${viewport.width} x ${viewport.height}: ${JSON.stringify(b)}`;
        assert.ok(b.left >= 0 && b.top >= 0 && b.right <= viewport.width && b.bottom <= viewport.height, `${where} on screen`);
        for (const o of boxes.filter((x) => x.id !== id)) {
          const apart = b.right <= o.left || o.right <= b.left || b.bottom <= o.top || o.bottom <= b.top;
          assert.ok(apart, `${where} clear of ${o.id} ${JSON.stringify(o)}`);
        }
      }
    }
    await page.setViewportSize({ width: 1000, height: 700 });

    const board = await readBoard(page);
    const n = board.n;
    const [a] = board.empties();
    const k = lowestFree(board);
    await clickCell(page, n, a.x, a.y);
    await waitCell(page, a.x, a.y, k);
    assert.deepEqual(await buttons(page), { undo: true, redo: false }, "after a press");

    // From the page, the check box, the board, a button: each way to undo,
    // then each way to redo.
    const ways = [
      ["Ctrl+Z, Ctrl+Shift+Z", null, () => page.keyboard.press("Control+z"), () => page.keyboard.press("Control+Shift+z")],
      ["Ctrl+Z, Ctrl+Y", "#CB1", () => page.keyboard.press("Control+z"), () => page.keyboard.press("Control+y")],
      ["Ctrl+Z, Ctrl+Y on the board", '#board-grid [tabindex="0"]', () => page.keyboard.press("Control+z"), () => page.keyboard.press("Control+y")],
      ["the buttons", null, () => page.click("#Undo"), () => page.click("#Redo")],
    ];
    for (const [name, focus, undo, redo] of ways) {
      if (focus) await page.focus(focus);
      else await page.evaluate(() => document.activeElement?.blur());
      await undo();
      await waitCell(page, a.x, a.y, 0);
      assert.deepEqual(await buttons(page), { undo: false, redo: true }, `${name}: undone`);
      await redo();
      await waitCell(page, a.x, a.y, k);
      assert.deepEqual(await buttons(page), { undo: true, redo: false }, `${name}: redone`);
    }
    assert.equal(await page.$eval("#CB1", (c) => c.checked), false, "the keys leave the check box alone");

    // Undone, the press gives its number back: the next press brings it
    // again. A new change leaves nothing to redo.
    await page.click("#Undo");
    await waitCell(page, a.x, a.y, 0);
    await clickCell(page, n, a.x, a.y);
    await waitCell(page, a.x, a.y, k);
    assert.deepEqual(await buttons(page), { undo: true, redo: false }, "a change after an undo");

    // The tab order: Neues Spiel, Tagesrätsel, Rätsel teilen, Rückgängig,
    // Wiederholen, while each can be pressed.
    await hint(page);
    await page.click("#Undo");
    await waitEnabled(page, "Redo");
    await page.focus("#Share");
    for (const [key, order] of [
      ["Tab", ["Undo", "Redo"]],
      ["Shift+Tab", ["Undo", "Share"]],
    ]) {
      const seen = [];
      for (let step = 0; step < order.length; step++) {
        await page.keyboard.press(key);
        seen.push(await focused(page));
      }
      assert.deepEqual(seen, order, key);
    }

    // In the rules text the keys are left to the text and the game stays.
    const before = await shown(page);
    await page.click("#Memo1");
    await page.keyboard.press("Control+End");
    await page.keyboard.type("xy");
    await page.evaluate(() => {
      window.__keys = [];
      addEventListener("keydown", (e) => e.ctrlKey && e.key.length === 1 && window.__keys.push(e.defaultPrevented));
    });
    for (const key of ["Control+z", "Control+Shift+z", "Control+y"]) {
      await page.keyboard.press(key);
      await settle(page);
      assert.deepEqual(await shown(page), before, `the game after ${key} in the rules text`);
    }
    assert.deepEqual(await page.evaluate(() => window.__keys), [false, false, false], "the keys' defaults left to the rules text");
  });
});

test("undo and redo say which cell came back; a button greyed out under the focus hands it on, never to the body", { timeout: 240_000 }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, `#seed=${seed}`);
    await watchStatus(page);
    const where = () =>
      page.evaluate(() => {
        const e = document.activeElement;
        return e?.getAttribute("role") === "option" ? `cell ${e.dataset.x},${e.dataset.y}` : e?.id || e?.tagName;
      });

    // Two steps of (2, 2) by keys, then back and forth.
    await page.focus('#board-grid [tabindex="0"]');
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowDown");
    const values = [];
    for (let i = 0; i < 2; i += 1) {
      await page.keyboard.press("Space");
      await waitSaid(page, "Space", i + 1);
      values.push((await readBoard(page)).value(2, 2));
    }
    assert.deepEqual(await said(page), values.map((v) => `Spalte 2, Zeile 2: ${v}`));
    await page.keyboard.press("Control+z");
    await waitCell(page, 2, 2, values[0]);
    assert.deepEqual(await said(page), [`Rückgängig: Spalte 2, Zeile 2: ${values[0]}`], "an undo says what came back");
    await page.keyboard.press("Control+y");
    await waitCell(page, 2, 2, values[1]);
    assert.deepEqual(await said(page), [`Wiederholen: Spalte 2, Zeile 2: ${values[1]}`], "a redo says what came back");

    // A hint undone and redone names its cell.
    const filled = await hint(page);
    await said(page);
    await page.keyboard.press("Control+z");
    await waitCell(page, filled.x, filled.y, 0);
    assert.deepEqual(await said(page), [`Rückgängig: Spalte ${filled.x}, Zeile ${filled.y}: leer`], "a hint undone");
    await page.keyboard.press("Control+Shift+z");
    await waitCell(page, filled.x, filled.y, filled.value);
    assert.deepEqual(await said(page), [`Wiederholen: Spalte ${filled.x}, Zeile ${filled.y}: ${filled.value}`], "a hint redone");

    // Each button pressed until it greys out: the focus goes to the other.
    const press = async (id) => {
      if (session.cannot.spacePress) await page.click(`#${id}`);
      else await page.keyboard.press("Space");
    };
    for (const [id, other] of [
      ["Undo", "Redo"],
      ["Redo", "Undo"],
    ]) {
      await page.focus(`#${id}`);
      for (let i = 0; i < 3; i += 1) {
        assert.equal(await where(), id, `${id} has the focus before its press`);
        await press(id);
        await waitSaid(page, `${id} pressed`);
        await said(page);
      }
      await waitEnabled(page, id, false);
      assert.equal(await where(), other, `the last ${id} hands the focus to ${other}`);
    }

    // A new game leaves neither to press: the focus goes to the board. The
    // button is clicked by script, which leaves the focus where it was.
    await page.evaluate(() => {
      document.getElementById("Undo").focus();
      document.getElementById("Button2").click();
    });
    await page.waitForFunction(() => /^Neues Spiel/.test(document.getElementById("status").textContent), undefined, {
      timeout: 60_000,
      what: "the new game",
    });
    assert.deepEqual(await buttons(page), { undo: false, redo: false });
    assert.equal(await where(), "cell 2,2", "with neither button to press, the focus goes to the board's cursor");
  });
});

test("a solved board undone and solved again is congratulated again", { timeout: 240_000 }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    const [first] = nativeGames(seed, 1);
    const n = first.side;
    await openGame(session, `#seed=${seed}`);
    for (let i = 1; i < (n - 2) ** 2; i += 1) await hint(page);
    const [last] = (await readBoard(page)).empties();
    await stepTo(page, n, last.x, last.y, first.solution[last.x - 1][last.y - 1]);
    await page.waitForSelector("#congratulation[open]", { what: "the congratulation" });
    const solved = await shown(page);

    // While the congratulation is open the keys do nothing.
    await page.keyboard.press("Control+z");
    await settle(page);
    assert.deepEqual(await shown(page), solved, "Ctrl+Z under the congratulation");
    await page.keyboard.press("Escape");

    const rounds = [
      ["Ctrl+Z, Ctrl+Y", () => page.keyboard.press("Control+z"), () => page.keyboard.press("Control+y")],
      ["the buttons", () => page.click("#Undo"), () => page.click("#Redo")],
    ];
    for (const [i, [name, undo, redo]] of rounds.entries()) {
      await page.waitForSelector("#congratulation", { state: "hidden", what: "the congratulation closed" });
      await undo();
      await page.waitForFunction(
        ([x, y, v]) => document.querySelector(`#board-grid [data-x="${x}"][data-y="${y}"]`).dataset.value !== String(v),
        [last.x, last.y, first.solution[last.x - 1][last.y - 1]],
        { what: `${name}: the last cell undone` },
      );
      await settle(page);
      assert.equal((await watchCounts(page)).modalCalls, i + 1, `${name}: no congratulation on the way back`);
      await redo();
      await page.waitForSelector("#congratulation[open]", { what: `${name}: the congratulation again` });
      assert.equal((await watchCounts(page)).modalCalls, i + 2, `${name}: congratulated again`);
      assert.deepEqual(await shown(page), solved, `${name}: the solved board again`);
      await page.click("#congratulation button");
    }
  });
});

// The seed 81's second game, of side 8, takes 5.8 million search steps.
test("keys pressed while a new game is made act on the game on show", { timeout: 300_000 }, async (t) => {
  const native = nativeGames(81, 2);
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, "#seed=81");
    const board = await readBoard(page);
    const [a] = board.empties();
    await clickCell(page, board.n, a.x, a.y);
    await waitCell(page, a.x, a.y, lowestFree(board));
    const rises = (await watchCounts(page)).busyRises;
    await page.click("#Button2");
    await page.waitForFunction(() => document.body.dataset.busy === "1", undefined, { what: "a new game to be begun" });
    await page.keyboard.press("Control+z");
    await waitCell(page, a.x, a.y, 0);
    await page.keyboard.press("Control+Shift+z");
    await waitCell(page, a.x, a.y, lowestFree(board));
    assert.equal(await page.evaluate(() => document.body.dataset.busy), "1", "the game was made before the keys: the test needs a longer search");

    await waitNewGame(page, rises);
    assert.deepEqual((await readBoard(page)).columns("value"), native[1].board, "the new game");
    assert.deepEqual(await buttons(page), { undo: false, redo: false }, "a new game: nothing to undo or redo");
  });
});
