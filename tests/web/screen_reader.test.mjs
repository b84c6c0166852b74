// What a screen reader finds: one board named "Spielfeld" in the
// accessibility tree, a grid that is not read-only, whose cells say
// "korrekt" exactly where the yellow boxes are drawn; a status line that
// says once what each press, typed number, hint and new game came to (the
// same words twice written apart, so that both are heard); and
// the grid's cells lying over the drawn ones, so that touch exploration
// finds each cell where it is drawn.
import assert from "node:assert/strict";
import { test, withPage, openGame, nativeGames, settle } from "./harness.mjs";
import { readBoard, canvasPixels, geometry, clickCell, cellPoint, waitCell, lowestFree } from "./board.mjs";
import { watchStatus, said, saidRaw, plain } from "./status_watch.mjs";
import { stepTo } from "./moves.mjs";

const Yellow = 0xffff00;

// The accessibility tree through Chromium's debugging protocol; other
// engines have none to ask, and the test says so and goes on without.
async function accessibilityTree(t, session) {
  if (!session.chromium) {
    t.diagnostic(`the accessibility tree left out: it is read through Chromium's debugging protocol, which ${session.engine} lacks`);
    return null;
  }
  const cdp = await session.chromium.context.newCDPSession(session.chromium.page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  await cdp.detach();
  return nodes
    .filter((node) => !node.ignored)
    .map((node) => ({
      role: node.role?.value,
      name: node.name?.value ?? "",
      properties: Object.fromEntries((node.properties ?? []).map((p) => [p.name, p.value?.value])),
    }));
}

test("screen reader: one board in the tree, cells named with korrekt where yellow is drawn, the status said once per change", { timeout: 300_000 }, async (t) => {
  const seed = 2;
  const [game] = nativeGames(seed);
  const n = game.side;
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, `#seed=${seed}`);
    await watchStatus(page);

    // A correct entry from a hint, a wrong one from a click.
    await page.click("#D1");
    await page.waitForFunction((e) => document.querySelectorAll('#board-grid [data-value="0"]').length === e, (n - 2) ** 2 - 1, { what: "a hint to fill a cell" });
    let board = await readBoard(page);
    const hinted = board.cells.find((c) => !c.given && c.value !== 0);
    assert.deepEqual(await said(page), [`Hinweis: Spalte ${hinted.x}, Zeile ${hinted.y}: ${hinted.value}`], "a hint says its cell and number");
    const wrong = board.empties().find((c) => game.solution[c.x - 1][c.y - 1] !== 7);
    await clickCell(page, n, wrong.x, wrong.y);
    await waitCell(page, wrong.x, wrong.y, 7);
    assert.deepEqual(await said(page), [`Spalte ${wrong.x}, Zeile ${wrong.y}: 7`], "a press says its cell and new number");
    board = await readBoard(page);

    // Ticked: "korrekt" in the names of the cells with a yellow box.
    await page.click("#CB1");
    await page.waitForFunction(() => document.querySelector('#board-grid [aria-label$="korrekt"]') !== null, undefined, { what: "a cell named korrekt once ticked" });
    const nodes = await accessibilityTree(t, session);
    if (nodes) {
      const boards = nodes.filter((node) => node.name === "Spielfeld");
      assert.equal(boards.length, 1, `one node named Spielfeld: ${JSON.stringify(boards)}`);
      assert.equal(boards[0].role, "listbox");
      assert.notEqual(boards[0].properties.readonly, true, "the board is not read-only");
      const cells = nodes.filter((node) => node.role === "option");
      assert.equal(cells.length, n * n, "every cell in the tree");
      const px = await canvasPixels(page);
      const g = geometry(n, px.w, px.h);
      const yellow = new Set();
      for (let x = 1; x <= n; x += 1) {
        for (let y = 1; y <= n; y += 1) {
          const inner = [g.cellX1(x) + 1, g.cellY1(y) + 1, g.cellX1(x) + g.s, g.cellY1(y) + g.s];
          if (px.find(Yellow, ...inner).count > 0) yellow.add(`${x},${y}`);
        }
      }
      const korrekt = new Set();
      for (const cell of cells) {
        const [, x, y, rest] = /^Spalte (\d), Zeile (\d): (.*)$/.exec(cell.name) ?? assert.fail(`a cell named ${cell.name}`);
        const value = board.value(Number(x), Number(y));
        const given = board.given(Number(x), Number(y));
        const parts = rest.split(", ");
        assert.equal(parts[0], value === 0 ? "leer" : String(value), `${cell.name}: its number`);
        assert.equal(parts.includes("vorgegeben"), given, `${cell.name}: vorgegeben for a given only`);
        if (parts.includes("korrekt")) korrekt.add(`${x},${y}`);
      }
      assert.deepEqual([...korrekt].sort(), [...yellow].sort(), "korrekt exactly where a yellow box is drawn");
      assert.ok(korrekt.has(`${hinted.x},${hinted.y}`), "the hint's cell is korrekt");
    }
    await page.click("#CB1");
    await page.waitForFunction(() => !document.querySelector('#board-grid [aria-label$="korrekt"]'), undefined, { what: "no cell named korrekt once cleared" });
    assert.deepEqual(await said(page), [], "the check box says nothing in the status");

    // Keys: a given, numbers refused, a number typed.
    // On the board (its place in the tab order is the keyboard test's).
    await page.focus('#board-grid [tabindex="0"]');
    await page.keyboard.press("Control+Home");
    const given = board.cells.find((c) => c.given && c.x === 1 && c.y === 1);
    assert.ok(given, "(1, 1) is a given");
    const taken = board.value(2, 1);
    for (const [keys, text] of [
      [["Space"], `Spalte 1, Zeile 1 ist vorgegeben`],
      [["ArrowDown", "ArrowRight", ...String(hinted.value === 8 ? 9 : 8)], null],
      [["0"], `Nur Zahlen von 1 bis ${n * n}`],
      [[..."26"], `Nur Zahlen von 1 bis ${n * n}`],
      [[...String(taken)], `${taken} ist nicht frei`],
      [["Delete"], `Spalte 2, Zeile 2: leer`],
    ]) {
      // The digits typed at once: a second digit counts only within a
      // second of the first.
      for (const key of keys.filter((k) => !/^\d$/.test(k))) await page.keyboard.press(key);
      const digits = keys.filter((k) => /^\d$/.test(k)).join("");
      if (digits) await page.keyboard.type(digits);
      if (keys.length === 1 && /^\d$/.test(keys[0])) await page.waitForFunction(() => window.__statusTexts.length > 0, undefined, { what: "the status after a lone digit" });
      const got = await said(page);
      const expected = text ?? `Spalte 2, Zeile 2: ${(await readBoard(page)).value(2, 2)}`;
      assert.deepEqual(got, [expected], `${keys.join(" ")}: said once`);
    }

    // Hints until one empty cell is left, then two that fill nothing: each
    // is said, the same words twice too.
    board = await readBoard(page);
    for (let empties = board.empties().length; empties > 1; empties -= 1) {
      await page.click("#D1");
      const texts = await said(page);
      assert.equal(texts.length, 1, `one text per hint: ${texts}`);
      assert.match(texts[0], /^Hinweis: Spalte \d, Zeile \d: \d+$/);
    }
    // The same words twice are written differently, or a screen reader,
    // which reads out changes, would hear the second time nothing.
    const twice = [];
    for (let i = 0; i < 2; i += 1) {
      await page.click("#D1");
      const texts = await saidRaw(page);
      assert.deepEqual(texts.map(plain), ["Kein Hinweis: nur noch ein Feld ist leer"], "a hint that fills nothing says why");
      twice.push(texts[0]);
    }
    assert.notEqual(twice[1], twice[0], "the same words again are news to a screen reader");

    // On a full board a hint says so, in its own words (and a solved one is
    // congratulated again, behind which the status still speaks).
    const closeBox = async () => {
      if (await page.evaluate(() => document.getElementById("congratulation").open)) await page.keyboard.press("Escape");
      await page.waitForSelector("#congratulation", { state: "hidden", what: "the congratulation closed" });
    };
    board = await readBoard(page);
    const [last] = board.empties();
    await stepTo(page, n, last.x, last.y, lowestFree(board));
    await said(page);
    await closeBox();
    await page.click("#D1");
    assert.deepEqual(await said(page), ["Kein Hinweis: kein Feld ist leer"], "a hint on a full board says why");
    await closeBox();

    // A new game says its side.
    await page.click("#Button2");
    await page.waitForFunction(() => window.__statusTexts.length > 0, undefined, { timeout: 120_000, what: "the status after a new game" });
    // (The hints drew from the random source: not the seed's second game.)
    const fresh = await readBoard(page);
    assert.equal(fresh.empties().length, (fresh.n - 2) ** 2, "a new game");
    assert.deepEqual(await said(page), [`Neues Spiel: ${fresh.n} × ${fresh.n}`], "a new game says its side");
  });
});

// The cells as found at the centre of each drawn cell.
async function hitTest(page, n) {
  const misses = [];
  for (let x = 1; x <= n; x += 1) {
    for (let y = 1; y <= n; y += 1) {
      const p = await cellPoint(page, n, x, y);
      const hit = await page.evaluate(([px, py]) => {
        const e = document.elementFromPoint(px, py);
        return e?.getAttribute("role") === "option" ? `${e.dataset.x},${e.dataset.y}` : e?.id || e?.tagName;
      }, [p.x, p.y]);
      if (hit !== `${x},${y}`) misses.push(`(${x}, ${y}) found ${hit}`);
    }
  }
  return misses;
}

for (const { ratio, context } of [
  { ratio: 1, context: {} },
  // A phone's portrait, as narrow as WebKit's window can be.
  { ratio: 3, context: { viewport: { width: 450, height: 844 } } },
]) {
  test(`screen reader: at ratio ${ratio} the cell at every drawn cell's centre is that cell, and presses there still step it`, { timeout: 180_000 }, async (t) => {
    await withPage(t, { testModule: true, context: { ...context, deviceScaleFactor: ratio } }, async (session) => {
      const { page } = session;
      await openGame(session, "#seed=6");
      const { n } = await readBoard(page);
      assert.deepEqual(await hitTest(page, n), [], "every cell found where it is drawn");
      // Another size and shape of the drawing area.
      const size = page.viewportSize();
      await page.setViewportSize({ width: size.height, height: size.width });
      await page.waitForFunction((w) => document.getElementById("PBox1").clientWidth !== w, size.width, { what: "the canvas resized" });
      await settle(page);
      assert.deepEqual(await hitTest(page, n), [], "every cell found where it is drawn, turned sideways");
      const board = await readBoard(page);
      const cell = board.empties()[0];
      const p = await cellPoint(page, n, cell.x, cell.y);
      await page.mouse.click(p.x, p.y);
      await page.waitForFunction(
        ([x, y]) => document.querySelector(`#board-grid [data-x="${x}"][data-y="${y}"]`).dataset.value !== "0",
        [cell.x, cell.y],
        { what: "the press to step the cell" },
      );
    });
  });
}
