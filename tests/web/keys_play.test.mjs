// The board played from the keyboard alone, as a WAI-ARIA grid: one tab stop
// after "Neues Spiel", a cursor moved by the arrows, Home, End and
// Ctrl+Home/End and stopping at the edges; Space steps the cursor's cell and
// Delete/Backspace clear it as the mouse's buttons do; typed numbers (two
// digits within a second one number) go in, a waiting first digit before a
// new game, or nowhere once the new game has come; a key held down acts
// once, but for the arrows. A whole game is played so to
// the congratulation, every step checked against the native game of the
// same seed. Then the cursor's ring in pixels at ratios 1, 2 and 3.
import assert from "node:assert/strict";
import { test, withPage, openGame, nativeGames, settle, watchCounts, waitNewGame } from "./harness.mjs";
import { readBoard, canvasPixels, geometry, waitCell, hex } from "./board.mjs";
import { watchStatus, said, waitSaid } from "./status_watch.mjs";

// The element with the focus: a cell as [x, y], else its id or tag.
async function focused(page) {
  return page.evaluate(() => {
    const e = document.activeElement;
    if (e?.getAttribute("role") === "option") return [Number(e.dataset.x), Number(e.dataset.y)];
    return e === document.querySelector("#congratulation button") ? "OK" : e?.id || e?.tagName;
  });
}

// Arrows from the focused cell to (x, y).
async function moveTo(page, x, y) {
  const [fx, fy] = await focused(page);
  for (let i = fx; i !== x; i += Math.sign(x - fx)) await page.keyboard.press(x > fx ? "ArrowRight" : "ArrowLeft");
  for (let i = fy; i !== y; i += Math.sign(y - fy)) await page.keyboard.press(y > fy ? "ArrowDown" : "ArrowUp");
  assert.deepEqual(await focused(page), [x, y], `the arrows reach (${x}, ${y})`);
}

// Waits for what follows a key at once; fails naming what did not come.
async function waitFor(page, what, fn, arg) {
  await page.waitForFunction(fn, arg, { what });
}

test("keys: a whole game played with the keys alone, every step as the native game's", { timeout: 240_000 }, async (t) => {
  // Side 6 with 16 empty cells: numbers of one digit that wait for a second
  // (1, 2, 3: 10, 20 and 30 are on the board) and that do not (4, 5).
  const seed = 5;
  const [game] = nativeGames(seed);
  const n = game.side;
  assert.equal(n, 6);
  const at = (grid, x, y) => grid[x - 1][y - 1];
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, `#seed=${seed}`);
    const expected = game.board.map((column) => [...column]);
    const boardIs = async (what) =>
      assert.deepEqual((await readBoard(page)).columns("value"), expected, `${what}: the board as the native game's with these entries`);
    await boardIs("as loaded");

    // The board is the tab stop after Neues Spiel, at the cursor's cell.
    for (let i = 0; i < 6; i += 1) await page.keyboard.press("Tab");
    assert.deepEqual(await focused(page), [1, 1], "the sixth Tab reaches the board's first cell");

    // Moves, stopping at the edges.
    for (const [key, cell] of [
      ["ArrowLeft", [1, 1]],
      ["ArrowUp", [1, 1]],
      ["ArrowDown", [1, 2]],
      ["End", [n, 2]],
      ["ArrowRight", [n, 2]],
      ["Control+End", [n, n]],
      ["ArrowDown", [n, n]],
      ["Home", [1, n]],
      ["ArrowUp", [1, n - 1]],
      ["Control+Home", [1, 1]],
      ["ArrowRight", [2, 1]],
    ]) {
      const from = await focused(page);
      await page.keyboard.press(key);
      assert.deepEqual(await focused(page), cell, `${key} from (${from}) moves to (${cell})`);
    }
    // Out of the board and back: the focus returns to the cell it left.
    await page.keyboard.press("Shift+Tab");
    assert.equal(await focused(page), "Share", "Shift+Tab goes back to Rätsel teilen");
    await page.keyboard.press("Tab");
    assert.deepEqual(await focused(page), [2, 1], "Tab comes back to the cell it left");

    const empties = [];
    for (let x = 1; x <= n; x += 1) for (let y = 1; y <= n; y += 1) if (at(game.board, x, y) === 0) empties.push([x, y]);
    const [fx, fy] = empties[0];

    // Space steps the cell to the lowest free number, as a left press;
    // Delete and Backspace clear it, as a right press. A given stays.
    const lowestFree = Math.min(...game.solution.flat().filter((v) => !game.board.flat().includes(v)));
    await moveTo(page, fx, fy);
    await page.keyboard.press("Space");
    await waitCell(page, fx, fy, lowestFree);
    expected[fx - 1][fy - 1] = lowestFree;
    await boardIs("Space");
    for (const key of ["Delete", "Space", "Backspace"]) {
      await page.keyboard.press(key);
      await waitCell(page, fx, fy, key === "Space" ? lowestFree : 0);
    }
    expected[fx - 1][fy - 1] = 0;
    await boardIs("Delete and Backspace");
    // No key changes a given, and each says why.
    await moveTo(page, 1, 1);
    for (const key of ["Enter", "Delete", "Backspace", "Space"]) {
      await page.evaluate(() => (document.getElementById("status").textContent = ""));
      await page.keyboard.press(key);
      await settle(page);
      await boardIs(`${key} on a given`);
      assert.equal(
        await page.evaluate(() => document.getElementById("status").textContent.trim()),
        "Spalte 1, Zeile 1 ist vorgegeben",
        `${key} on a given says why nothing changed`,
      );
    }

    // A first digit that may have a second goes in at once, into its own
    // cell, when another key comes before the second digit.
    await moveTo(page, fx, fy);
    await page.keyboard.press("1");
    await page.keyboard.press("ArrowRight");
    assert.equal((await readBoard(page)).value(fx, fy), 1, "1 went in as the arrow was pressed");
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("Delete");
    await waitCell(page, fx, fy, 0);

    // Each empty cell gets its solution's number, typed.
    for (const [i, [x, y]] of empties.entries()) {
      const v = at(game.solution, x, y);
      await moveTo(page, x, y);
      await page.keyboard.type(String(v));
      await waitCell(page, x, y, v);
      expected[x - 1][y - 1] = v;
      if (i < empties.length - 1) {
        await boardIs(`${v} typed into (${x}, ${y})`);
        assert.equal(await page.$$eval("dialog[open]", (d) => d.length), 0, "no congratulation before the last cell");
      }
    }
    assert.deepEqual(expected, game.solution);
    await waitFor(page, "the congratulation after the last number", () => document.getElementById("congratulation").open);
    assert.equal(await focused(page), "OK", "the congratulation opens with OK focused");
    await boardIs("solved");
    await page.keyboard.press("Enter");
    await waitFor(page, "Enter closing the congratulation", () => !document.getElementById("congratulation").open);
    const [lx, ly] = empties[empties.length - 1];
    assert.deepEqual(await focused(page), [lx, ly], "closing it gives the focus back to the board's cell");

    // One Tab leaves the board for "Drucken".
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "Print", "one Tab leaves the board");

    // A first digit still waiting when "Neues Spiel" is clicked goes into
    // the game on show, before the new game is made, also where the click
    // leaves the focus on the board (Safari's buttons take none).
    await page.evaluate(() => document.querySelector('#board-grid [tabindex="0"]').focus());
    assert.deepEqual(await focused(page), [lx, ly], "the board's tab stop is the cell it left");
    await page.keyboard.press("Delete");
    await waitCell(page, lx, ly, 0);
    await page.keyboard.press("1");
    const said = await page.evaluate(() => {
      document.getElementById("Button2").click();
      return document.getElementById("status").textContent.trim();
    });
    const last = at(game.solution, lx, ly);
    assert.equal(said, last === 1 ? `Spalte ${lx}, Zeile ${ly}: 1` : "1 ist nicht frei", "the waiting 1 is answered in the game on show, before the new one");
    await waitFor(page, "the new game", () => /^Neues Spiel/.test(document.getElementById("status").textContent));
    const fresh = await readBoard(page);
    assert.deepEqual(fresh.cells.filter((c) => c.value !== 0 && !c.given), [], "nothing typed into the new game");
    assert.ok(await page.evaluate(() => document.getElementById("Undo").disabled), "nothing to undo in the new game");
  });
});

const noRepeat = { webkit: "WebKitWebDriver sends no further keydown for a key already held down" };
test("keys: a key held down acts once, but for the moves; 0 first waits for no second digit", { timeout: 120_000, skip: noRepeat }, async (t) => {
  // Side 6: 2 may have a second digit (20 is on the board), and 2 is free.
  const seed = 5;
  const [game] = nativeGames(seed);
  assert.equal(game.side, 6);
  assert.equal(game.board[1][1], 0);
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, `#seed=${seed}`);
    await page.focus('#board-grid [tabindex="0"]');
    await moveTo(page, 2, 2);
    await watchStatus(page);
    await page.evaluate(() => {
      window.__repeats = [];
      document.addEventListener("keydown", (e) => window.__repeats.push(e.repeat), true);
    });
    // Held with two repeats: the key goes down three times, the last two
    // marked as repeats.
    const hold = async (key) => {
      for (let i = 0; i < 3; i += 1) await page.keyboard.down(key);
      await page.keyboard.up(key);
      assert.deepEqual(await page.evaluate(() => window.__repeats.splice(0)), [false, true, true], `${key} held: a press and two repeats`);
    };

    await hold("2");
    await waitSaid(page, "2 held");
    assert.deepEqual(await said(page), ["Spalte 2, Zeile 2: 2"], "2 held is 2, not 22 or 222");
    for (const key of ["Space", "Enter", "Delete", "Backspace"]) {
      await hold(key);
      const texts = await said(page);
      assert.equal(texts.length, 1, `${key} held acts once: ${JSON.stringify(texts)}`);
      assert.match(texts[0], /^Spalte 2, Zeile 2: /, `${key} held`);
    }
    await hold("ArrowRight");
    assert.deepEqual(await focused(page), [5, 2], "an arrow held moves on as it repeats");
    await moveTo(page, 2, 2);

    // 0 is answered at once: a digit after it is a number of its own.
    await page.keyboard.type("04");
    await waitSaid(page, "0 and 4", 2);
    assert.deepEqual(await said(page), ["Nur Zahlen von 1 bis 36", "Spalte 2, Zeile 2: 4"], "0, then 4 on its own");
  });
});

// The page's timers of a second or more set while a game is being made
// never run: so the new game comes while a first digit typed meanwhile
// still waits for its second, as on a machine that makes it within the
// second. The page's own, set from its scripts: a driver sets timers too.
function holdLongTimersWhileBusy() {
  const setTimeoutOfPage = window.setTimeout;
  window.__held = 0;
  window.setTimeout = function (handler, delay, ...args) {
    const fromPage = (new Error().stack ?? "").split("\n").some((line) => line.includes(location.origin) && !line.includes("/__tests__/"));
    if (delay >= 1000 && fromPage && document.body?.dataset.busy === "1") {
      window.__held += 1;
      return 0;
    }
    return setTimeoutOfPage.call(window, handler, delay, ...args);
  };
}

// The seed 81's games are of side 6 and 8; the second takes 5.8 million
// search steps.
test("keys: a first digit still waiting when the new game comes is dropped; the focus stays on the board built anew", { timeout: 300_000 }, async (t) => {
  const games = nativeGames(81, 2);
  assert.deepEqual(games.map((g) => g.side), [6, 8]);
  await withPage(t, { testModule: true, initScript: holdLongTimersWhileBusy }, async (session) => {
    const { page } = session;
    await openGame(session, "#seed=81");
    await page.focus('#board-grid [tabindex="0"]');
    await moveTo(page, 3, 3);
    await watchStatus(page);
    const rises = (await watchCounts(page)).busyRises;
    // Clicked by script, which leaves the focus on the board.
    await page.evaluate(() => document.getElementById("Button2").click());
    await page.waitForFunction(() => document.body.dataset.busy === "1", undefined, { what: "a new game to be begun" });
    await page.keyboard.press("1");
    await page.waitForFunction(() => window.__held === 1, undefined, { what: "the 1 to wait for a second digit" });
    assert.equal(await page.evaluate(() => document.body.dataset.busy), "1", "the game was made before the key: the test needs a longer search");

    await waitNewGame(page, rises);
    assert.deepEqual((await readBoard(page)).columns("value"), games[1].board, "the new game as made, without the 1");
    assert.ok(await page.evaluate(() => document.getElementById("Undo").disabled), "nothing to undo in the new game");
    assert.deepEqual(await said(page), ["Neues Spiel: 8 × 8"], "nothing said of the 1");
    assert.deepEqual(await focused(page), [3, 3], "the focus on the cursor's cell of the board built anew");
  });
});

const White = 0xffffff;
const LightGrey = 0xf0f0f0;
const Yellow = 0xffff00;
const Black = 0x000000;
const Ring = 0xc05000;

// WCAG's contrast ratio of two colours.
function contrast(a, b) {
  const luminance = (c) => {
    const [r, g, bl] = [c >> 16, (c >> 8) & 255, c & 255].map((v) => {
      const s = v / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (hi + 0.05) / (lo + 0.05);
}

for (const ratio of [1, 2, 3]) {
  const noFocusEvents = {
    firefox: "its headless window never has the focus (document.hasFocus() is false), so the page gets no focus events and draws no ring",
  };
  test(`keys: the cursor's ring at device pixel ratio ${ratio}, where the cursor is, only while the board has the focus`, { timeout: 180_000, skip: noFocusEvents }, async (t) => {
    const seed = 5;
    const [game] = nativeGames(seed);
    await withPage(t, { testModule: true, context: { deviceScaleFactor: ratio } }, async (session) => {
      const { page } = session;
      await openGame(session, `#seed=${seed}`);
      const n = game.side;
      for (let i = 0; i < 6; i += 1) await page.keyboard.press("Tab");
      // A correct entry with a yellow box, the cursor off the diagonal so
      // that a cursor with column and row swapped would show elsewhere.
      const [x, y] = [2, 4];
      assert.equal(game.board[x - 1][y - 1], 0);
      await moveTo(page, x, y);
      await page.keyboard.type(String(game.solution[x - 1][y - 1]));
      await waitCell(page, x, y, game.solution[x - 1][y - 1]);
      await page.click("#CB1");
      // Past Hilfe geben, Neues Spiel, Tagesrätsel, Rätsel teilen and
      // Rückgängig (nothing to redo).
      for (let i = 0; i < 6; i += 1) await page.keyboard.press("Tab");
      assert.deepEqual(await focused(page), [x, y], "back on the board");

      const all = (px) => [0, 0, px.w, px.h];
      // Screenshots until the canvas shows the ring and the yellow box: a
      // screenshot may show a frame from before the last input.
      const ringed = async () => {
        const deadline = Date.now() + 5_000;
        for (;;) {
          const px = await canvasPixels(page);
          const shown = px.find(Ring, ...all(px)).count > 0 && px.find(Yellow, ...all(px)).count > 0;
          if (shown || Date.now() > deadline) return px;
        }
      };
      const px = await ringed();
      const g = geometry(n, px.w, px.h);
      // The cell's inside, without its border lines: the ring lies in it.
      const inner = [g.cellX1(x) + 1, g.cellY1(y) + 1, g.cellX1(x) + g.s, g.cellY1(y) + g.s];
      const ring = px.find(Ring, ...all(px));
      assert.ok(ring.count > 0, "the ring is drawn");
      assert.equal(px.find(Ring, ...inner).count, ring.count, `the ring lies in the cursor's cell (${x}, ${y}) only`);
      assert.deepEqual([ring.minX, ring.minY, ring.maxX, ring.maxY], inner, "the ring runs along the cell's borders");
      // Its width across each side, in device pixels, at the middle.
      const mid = Math.round((g.cellY1(y) + g.s / 2) * ratio);
      let width = 0;
      for (let p = Math.round(inner[0] * ratio); px.device(p, mid) === Ring; p += 1) width += 1;
      assert.ok(width >= 2, `the ring is ${width} device pixels wide`);
      for (const c of [White, LightGrey, Yellow]) {
        assert.ok(contrast(Ring, c) >= 3, `the ring's contrast against ${hex(c)}: ${contrast(Ring, c).toFixed(2)}`);
      }
      // Next to it, the cell's fill, then the number on its yellow box, all
      // of it: the same digits as without the ring.
      assert.equal(px.device(Math.round(inner[0] * ratio) + width, mid), White, "the cell's fill inside the ring");
      const digits = px.find(Black, ...inner).count;
      const box = px.find(Yellow, ...inner).count;
      assert.ok(digits > 0 && box > 0, `the number on its yellow box (${digits} black and ${box} yellow device pixels)`);

      // Off the board: no ring, and the number as it was.
      await page.keyboard.press("Shift+Tab");
      let plain = await canvasPixels(page);
      for (const deadline = Date.now() + 5_000; plain.find(Ring, ...all(plain)).count > 0 && Date.now() < deadline; ) {
        plain = await canvasPixels(page);
      }
      assert.equal(plain.find(Ring, ...all(plain)).count, 0, "no ring while the board has no focus");
      assert.equal(plain.find(Black, ...inner).count, digits, "the ring hides none of the digits");
      assert.equal(plain.find(Yellow, ...inner).count, box, "the ring hides none of the yellow box");
    });
  });
}
