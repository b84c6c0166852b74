// The page makes the same puzzles as the native build for the same seed: the
// tests' module, opened with #seed=N, against tests/web/seed_games.cpp. The
// first game and the one after "Neues Spiel", for seeds whose games cover
// the sides 5 to 8. The grid's spoken labels are checked on the way.
import assert from "node:assert/strict";
import { test, withPage, openGame, nativeGames, watchCounts, waitNewGame } from "./harness.mjs";
import { readBoard } from "./board.mjs";

// seed: the sides of its first two games, from the native build.
const seeds = [
  { seed: 2, sides: [5, 5] },
  { seed: 4, sides: [6, 8] },
  { seed: 1, sides: [7, 6] },
  { seed: 6, sides: [8, 7] },
];

function label(c) {
  return `Spalte ${c.x}, Zeile ${c.y}: ${c.value === 0 ? "leer" : c.value}${c.given ? ", vorgegeben" : ""}`;
}

function assertGame(board, native, what) {
  assert.equal(board.n, native.side, `${what}: side`);
  assert.deepEqual(board.columns("value"), native.board, `${what}: numbers`);
  assert.deepEqual(
    board.columns("given"),
    native.givens.map((col) => col.map((v) => v !== 0)),
    `${what}: givens`,
  );
  for (const c of board.cells) {
    assert.equal(c.label, label(c), `${what}: label of (${c.x}, ${c.y})`);
    assert.ok(c.text.includes(c.value === 0 ? "leer" : String(c.value)), `${what}: text of (${c.x}, ${c.y})`);
  }
}

for (const { seed, sides } of seeds) {
  test(`seed ${seed}: the page's first two games are the native ones (sides ${sides})`, { timeout: 240_000 }, async (t) => {
    const native = nativeGames(seed, 2);
    assert.deepEqual(native.map((g) => g.side), sides, "the native games' sides");
    await withPage(t, { testModule: true }, async ({ page, ...session }) => {
      await openGame({ page, ...session }, `#seed=${seed}`);
      assertGame(await readBoard(page), native[0], "first game");

      const rises = (await watchCounts(page)).busyRises;
      await page.click("#Button2");
      await waitNewGame(page, rises);
      assertGame(await readBoard(page), native[1], "second game");
    });
  });
}
