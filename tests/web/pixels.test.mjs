// The board's pixels at device pixel ratios 1 and 2, read from screenshots
// and checked against the game's own formulas: cell fills, grey borders,
// the navy frame, the digits' colours, the yellow box behind a correct
// entry only while "korrekte Einträge" is ticked; a right click clears a
// cell; a larger window gets a larger board. On a phone (touch, ratio 3) a
// tap steps a cell and a long press clears it.
import assert from "node:assert/strict";
import { test, withPage, openGame, nativeGames, settle, axeViolations } from "./harness.mjs";
import { readBoard, canvasBox, canvasPixels, geometry, clickCell, cellPoint, waitCell, lowestFree, hex } from "./board.mjs";

const White = 0xffffff;
const LightGrey = 0xf0f0f0;
const Grey = 0x808080;
const Navy = 0x000080;
const Yellow = 0xffff00;
const Blue = 0x0000ff;
const Black = 0x000000;

// Every device pixel of the CSS pixel (x, y) has colour c.
function expectPixel(px, x, y, c, what) {
  const got = [...px.colours(x, y)];
  assert.deepEqual(got.map(hex), [hex(c)], `${what} at (${x}, ${y})`);
}

// Screenshots until pred(pixels) holds: the canvas repaints on the page's
// own time after an input.
async function pixelsWhen(page, pred, what) {
  const deadline = Date.now() + 20_000;
  for (;;) {
    const px = await canvasPixels(page);
    if (pred(px)) return px;
    if (Date.now() > deadline) assert.fail(`the canvas never showed ${what}`);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  }
}

// The board's look, cell by cell, against the formulas and the grid.
function checkBoard(px, board) {
  const { n } = board;
  const g = geometry(n, px.w, px.h);
  const right = g.left + n * g.s; // the last cells' right border column
  const bottom = g.top + n * g.s;
  // Outside the frame the canvas is white; the frame is 3 pixels of navy
  // centred on the board's outline.
  for (const [x, y] of [[0, 0], [px.w - 1, px.h - 1], [g.left - 3, g.top + 10], [right + 3, g.top + 10], [g.left + 10, g.top - 3], [g.left + 10, bottom + 3]]) {
    expectPixel(px, x, y, White, "outside the board");
  }
  for (let d = -2; d <= 0; d += 1) {
    for (const along of [g.s / 2, (n * g.s) / 2, n * g.s - g.s / 2].map(Math.trunc)) {
      expectPixel(px, g.left + d, g.top + along, Navy, "left frame");
      expectPixel(px, right + d + 2, g.top + along, Navy, "right frame");
      expectPixel(px, g.left + along, g.top + d, Navy, "top frame");
      expectPixel(px, g.left + along, bottom + d + 2, Navy, "bottom frame");
    }
  }
  for (const c of board.cells) {
    const x1 = g.cellX1(c.x);
    const y1 = g.cellY1(c.y);
    const what = `cell (${c.x}, ${c.y})`;
    const fill = c.given ? LightGrey : White;
    // Inner corners: the fill, clear of any digit.
    for (const [dx, dy] of [[2, 2], [g.s - 2, 2], [2, g.s - 2], [g.s - 2, g.s - 2]]) {
      expectPixel(px, x1 + dx, y1 + dy, fill, `${what} fill`);
    }
    // Borders shared with a neighbour are grey; those on the outline lie
    // under the frame.
    for (const along of [3, Math.trunc(g.s / 2), g.s - 3]) {
      if (c.x > 1) expectPixel(px, x1, y1 + along, Grey, `${what} left border`);
      if (c.y > 1) expectPixel(px, x1 + along, y1, Grey, `${what} top border`);
    }
    // The digits: blue on a given, black on an entry, none in an empty cell.
    const inner = [x1 + 1, y1 + 1, x1 + g.s, y1 + g.s];
    const blue = px.find(Blue, ...inner).count;
    const black = px.find(Black, ...inner).count;
    if (c.value === 0) {
      const other = px.find(fill, ...inner).count;
      assert.equal(other, (g.s - 1) * (g.s - 1) * px.ratio * px.ratio, `${what} is empty: nothing but its fill`);
    } else if (c.given) {
      assert.ok(blue > 0 && black === 0, `${what}: blue digits (blue ${blue}, black ${black})`);
    } else {
      assert.ok(black > 0 && blue === 0, `${what}: black digits (blue ${blue}, black ${black})`);
    }
  }
  return g;
}

// side 8 at ratio 1 and side 5 at ratio 2, from the native build's games.
const cases = [
  { ratio: 1, seed: 6, side: 8 },
  { ratio: 2, seed: 2, side: 5 },
];

for (const { ratio, seed, side } of cases) {
  test(`pixels at device pixel ratio ${ratio}, side ${side}: cells, borders, frame, yellow boxes, right click, resize`, { timeout: 240_000 }, async (t) => {
    const [game] = nativeGames(seed);
    assert.equal(game.side, side);
    const solution = (x, y) => game.solution[x - 1][y - 1];
    await withPage(t, { testModule: true, context: { deviceScaleFactor: ratio } }, async (session) => {
      const { page } = session;
      await openGame(session, `#seed=${seed}`);
      let board = await readBoard(page);
      const n = board.n;

      // A correct entry from a hint, a wrong one from a click.
      await page.click("#D1");
      await page.waitForFunction((e) => document.querySelectorAll('#board-grid [data-value="0"]').length === e, (n - 2) ** 2 - 1, {
        what: "a hint to fill a cell",
      });
      board = await readBoard(page);
      const correct = board.cells.find((c) => !c.given && c.value !== 0);
      assert.equal(correct.value, solution(correct.x, correct.y), "a hint puts the solution's number");
      const v = lowestFree(board);
      const wrong = board.empties().find((c) => solution(c.x, c.y) !== v);
      await clickCell(page, n, wrong.x, wrong.y);
      await waitCell(page, wrong.x, wrong.y, v);
      board = await readBoard(page);

      const box = await canvasBox(page);
      const g = geometry(n, box.w, box.h);
      const whole = [0, 0, box.w, box.h];
      const inCell = (c) => [g.cellX1(c.x) + 1, g.cellY1(c.y) + 1, g.cellX1(c.x) + g.s, g.cellY1(c.y) + g.s];

      // Unticked: no yellow anywhere.
      let px = await pixelsWhen(page, (p) => p.find(Black, ...inCell(wrong)).count > 0, "the wrong entry");
      assert.equal(px.ratio, ratio);
      checkBoard(px, board);
      assert.equal(px.find(Yellow, ...whole).count, 0, "no yellow while the check box is clear");

      // Ticked: a yellow box behind the correct entry's digits, and nowhere
      // else (not behind a given, the wrong entry or an empty cell).
      await page.click("#CB1");
      px = await pixelsWhen(page, (p) => p.find(Yellow, ...whole).count > 0, "yellow");
      checkBoard(px, board);
      const yellow = px.find(Yellow, ...inCell(correct));
      assert.equal(px.find(Yellow, ...whole).count, yellow.count, "yellow only in the correct entry's cell");
      const centreX = g.cellX1(correct.x) + Math.trunc(g.s / 2);
      const centreY = g.cellY1(correct.y) + Math.trunc(g.s / 2);
      assert.ok(Math.abs((yellow.minX + yellow.maxX) / 2 - centreX) <= 2, `the yellow box is centred across (${yellow.minX}..${yellow.maxX} about ${centreX})`);
      assert.ok(Math.abs((yellow.minY + yellow.maxY) / 2 - centreY) <= 2, `the yellow box is centred down (${yellow.minY}..${yellow.maxY} about ${centreY})`);
      assert.ok(yellow.maxX - yellow.minX < g.s - 4 && yellow.maxY - yellow.minY < g.s - 4, "the yellow box is the text's, not the cell's");
      assert.ok(yellow.maxY - yellow.minY >= g.s / 4, "the yellow box is as high as the digits");
      const digits = px.find(Black, ...inCell(correct));
      assert.ok(digits.count > 0, "the correct entry's digits are drawn over its box");
      assert.ok(
        digits.minX >= yellow.minX && digits.maxX <= yellow.maxX && digits.minY >= yellow.minY && digits.maxY <= yellow.maxY,
        "the digits lie on the yellow box",
      );

      // Cleared again: no yellow.
      await page.click("#CB1");
      px = await pixelsWhen(page, (p) => p.find(Yellow, ...whole).count === 0, "no yellow");
      checkBoard(px, board);

      // A right click clears an entry; on a given it changes nothing.
      const given = board.cells.find((c) => c.given);
      for (const c of [given, wrong]) {
        await clickCell(page, n, c.x, c.y, "right");
      }
      await waitCell(page, wrong.x, wrong.y, 0);
      board = await readBoard(page);
      assert.equal(board.value(given.x, given.y), given.value, "a right click leaves a given");
      px = await pixelsWhen(page, (p) => p.find(Black, ...inCell(wrong)).count === 0, "the wrong entry cleared");
      checkBoard(px, board);

      // A larger window: the board is drawn anew for it, and presses (the
      // middle button's too) map to the cells where they now are.
      await page.setViewportSize({ width: 1300, height: 900 });
      const drawn = (p) => {
        try {
          return p.w !== box.w && checkBoard(p, board);
        } catch {
          return false;
        }
      };
      px = await pixelsWhen(page, drawn, "the board at the new size");
      assert.ok(geometry(n, px.w, px.h).s > g.s, "larger cells");
      checkBoard(px, board);
      const middle = session.cannot.middleButton ? "left" : "middle";
      if (middle !== "middle") t.diagnostic(`a left click for the middle one: ${session.cannot.middleButton}`);
      await clickCell(page, n, wrong.x, wrong.y, middle);
      await waitCell(page, wrong.x, wrong.y, lowestFree(board));

      // Each press of a double click steps the cell once.
      board = await readBoard(page);
      const twice = board.empties().find((c) => !c.given);
      const free = [...Array(n * n).keys()].map((k) => k + 1).filter((k) => !board.cells.some((c) => c.value === k));
      const q = await cellPoint(page, n, twice.x, twice.y);
      await page.mouse.dblclick(q.x, q.y);
      await waitCell(page, twice.x, twice.y, free[1]);
    });
  });
}

// The inside of a cell, without its border lines.
function inside(board, px, c) {
  const g = geometry(board.n, px.w, px.h);
  return [g.cellX1(c.x) + 1, g.cellY1(c.y) + 1, g.cellX1(c.x) + g.s, g.cellY1(c.y) + g.s];
}

// A long press: the finger held down until the cell clears (at most 3 s).
async function longPress(page, x, y, cell) {
  await page.touchscreen.down(x, y);
  await page
    .waitForFunction(([cx, cy]) => document.querySelector(`#board-grid [data-x="${cx}"][data-y="${cy}"]`).dataset.value === "0", [cell.x, cell.y], {
      timeout: 3000,
    })
    .catch(() => {});
  await page.touchscreen.up();
}

const noTouch = {
  firefox: "Firefox ignores a mobile emulation's touch media query: the page would take the finger for a mouse",
  webkit: "WebKitWebDriver sends touch as a mouse",
};
test("touch on a phone: the board drawn at ratio 3, a tap steps a cell once, a long press clears it", { timeout: 180_000, skip: noTouch }, async (t) => {
  const context = { hasTouch: true, isMobile: true, viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 };
  await withPage(t, { testModule: true, context }, async (session) => {
    const { page } = session;
    await openGame(session, "#seed=2");
    let board = await readBoard(page);
    const n = board.n;
    const cell = board.empties()[0];
    const p = await cellPoint(page, n, cell.x, cell.y);

    // Two taps: the lowest free number, then the next; one step each.
    const first = lowestFree(board);
    await page.touchscreen.tap(p.x, p.y);
    await waitCell(page, cell.x, cell.y, first);
    board = await readBoard(page);
    const used = new Set(board.cells.map((c) => c.value));
    let second = first + 1;
    while (used.has(second)) second += 1;
    await page.touchscreen.tap(p.x, p.y);
    await waitCell(page, cell.x, cell.y, second);
    board = await readBoard(page);
    const box = await canvasBox(page);
    assert.ok(box.w >= 300 && box.h >= 300, `a board to play on the phone: ${box.w} x ${box.h}`);
    const drawn = await pixelsWhen(page, (px) => px.find(Black, ...inside(board, px, cell)).count > 0, "the tapped number");
    assert.equal(drawn.ratio, 3);
    checkBoard(drawn, board);
    assert.deepEqual(await axeViolations(page), [], "axe on the phone's layout");

    // A long press clears it, and nothing steps it again after the finger lifts.
    await longPress(page, p.x, p.y, cell);
    await waitCell(page, cell.x, cell.y, 0);
    await settle(page);
    assert.equal((await readBoard(page)).value(cell.x, cell.y), 0, "the long-pressed cell stays empty");

    // Neither a long press nor a tap changes a given: the status says why.
    const given = board.cells.find((c) => c.given);
    const q = await cellPoint(page, n, given.x, given.y);
    for (const press of [() => longPress(page, q.x, q.y, given), () => page.touchscreen.tap(q.x, q.y)]) {
      await page.evaluate(() => (document.getElementById("status").textContent = ""));
      await press();
      await settle(page);
      assert.equal((await readBoard(page)).value(given.x, given.y), given.value, "the given stays");
      assert.equal(
        await page.evaluate(() => document.getElementById("status").textContent.trim()),
        `Spalte ${given.x}, Zeile ${given.y} ist vorgegeben`,
        "the status says why nothing changed",
      );
    }
    assert.equal(await page.$$eval("dialog[open]", (d) => d.length), 0);
  });
});
