// The page keeps the game in play on the device: however the page is left
// and opened again, the same numbers, check box and undo history come back,
// and the game goes on with the hints and new games the uninterrupted one
// would have made (the native build's for the seed). A solved game, a
// damaged kept one and storage that is refused each give a new game.
import assert from "node:assert/strict";
import { test, withPage, openGame, waitReady, nativeGames, settle, watchCounts, waitNewGame } from "./harness.mjs";
import { readBoard, clickCell, lowestFree } from "./board.mjs";
import { stepTo, hint, shown, waitEnabled } from "./moves.mjs";

const seed = 2; // two games of side 5
const hash = `#seed=${seed}`;
const refusedWarning = /^Serpina: gespeichertes Spiel verworfen: \S/;

// The page's own warnings: those the console has reported once the first
// has arrived, and a moment later.
async function warningsSoon(session) {
  const got = [];
  for (let waited = 0; got.length === 0 && waited < 2_000; waited += 50) {
    await new Promise((r) => setTimeout(r, 50));
    got.push(...(await session.takeWarnings()));
  }
  await settle(session.page);
  return [...got, ...(await session.takeWarnings())];
}

const cellsOf = (side) => Array.from({ length: side * side }, (_, i) => ({ x: Math.floor(i / side) + 1, y: (i % side) + 1 }));
const presses = (button, c, times) => Array(times).fill(`${button}${c.x}.${c.y}`);

// A number that stands twice after a hint, once the player's copy is
// cleared, is free again by its flag while the hint's copy still shows it:
// the flags are the game's own state, not the board's. Played on the first
// game: the player's copy of what the first hint will bring, the hint, the
// copy stepped on to empty, the check box ticked, a hint undone and another; the last
// move, a hint, is kept as any other change.
async function playBeforeLeaving(page, first) {
  const n = first.side;
  const [native] = nativeGames(seed, 1, ["h"]);
  const b = cellsOf(n).find(({ x, y }) => native.played[x - 1][y - 1] !== native.board[x - 1][y - 1]);
  const v = native.played[b.x - 1][b.y - 1];
  const a = cellsOf(n).find(({ x, y }) => first.board[x - 1][y - 1] === 0 && (x !== b.x || y !== b.y));

  const clicks = await stepTo(page, n, a.x, a.y, v);
  assert.deepEqual(await hint(page), { ...b, value: v }, "the first hint is the native one");
  const clearing = await stepTo(page, n, a.x, a.y, 0);
  await page.click("#CB1");
  await page.waitForFunction(() => document.getElementById("CB1").checked, undefined, { what: "the check box ticked" });
  await hint(page);
  await page.click("#Undo");
  await waitEnabled(page, "Redo");
  await hint(page);
  return { v, steps: [...presses("l", a, clicks), "h", ...presses("l", a, clearing), "h", "undo", "h"] };
}

// Then the game goes on: the last hint undone and redone, the free number
// stepped to again, a hint, a new game; each as the native build has it.
async function playOn(page, played) {
  const { n } = await readBoard(page);
  await page.click("#Undo");
  await waitEnabled(page, "Redo");
  await page.click("#Redo");
  await waitEnabled(page, "Redo", false);
  const c = (await readBoard(page)).empties()[0];
  const clicks = await stepTo(page, n, c.x, c.y, played.v);
  await hint(page);
  const native = nativeGames(seed, 2, [...played.steps, "undo", "redo", ...presses("l", c, clicks), "h"]);
  assert.deepEqual((await readBoard(page)).columns("value"), native[0].played, "the board after the next hint");
  const rises = (await watchCounts(page)).busyRises;
  await page.click("#Button2");
  await waitNewGame(page, rises);
  assert.deepEqual((await readBoard(page)).columns("value"), native[1].board, "the next new game");
}

// How the page is left and opened again. Some only Chromium's driver can do.
const chromiumOnly = (what) => ({ firefox: `${what}: Chromium's driver alone`, webkit: `${what}: Chromium's driver alone` });
const leavings = [
  {
    name: "reloaded",
    leave: async ({ page }) => {
      await page.reload();
      await waitReady(page);
    },
  },
  {
    name: "closed with the browser and opened after a restart on the same profile",
    skip: chromiumOnly("a restart on the same profile"),
    leave: async (session) => {
      await session.restart();
      await openGame(session, hash);
    },
  },
  {
    // As a phone discards a page in the background: frozen, no event.
    name: "frozen and reloaded",
    skip: chromiumOnly("freezing a page"),
    leave: async ({ page, chromium }) => {
      const cdp = await chromium.context.newCDPSession(chromium.page);
      await cdp.send("Page.setWebLifecycleState", { state: "frozen" });
      await page.reload();
      await waitReady(page);
    },
  },
  {
    name: "reloaded offline",
    skip: chromiumOnly("offline emulation"),
    prepare: async ({ page }) => {
      await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), undefined, {
        timeout: 60_000,
        what: "a service worker to be active after the first visit (it loads the whole site)",
      });
    },
    leave: async ({ page, server, setOffline }) => {
      await server.stop();
      await setOffline(true);
      await page.reload();
      await waitReady(page);
    },
  },
];

for (const leaving of leavings) {
  test(`kept: moves, flags, check box, history and random state after the page is ${leaving.name}`, { timeout: 240_000, skip: leaving.skip }, async (t) => {
    await withPage(t, { testModule: true }, async (session) => {
      const [first] = nativeGames(seed, 1);
      await openGame(session, hash);
      assert.deepEqual((await readBoard(session.page)).columns("value"), first.board, "the seed's first game");
      await leaving.prepare?.(session);
      const played = await playBeforeLeaving(session.page, first);
      const before = await shown(session.page);
      assert.deepEqual([before.ticked, before.undo, before.redo], [true, true, false]);

      await leaving.leave(session);
      assert.deepEqual(await shown(session.page), before, "the game as it was left");
      await playOn(session.page, played);
      assert.equal((await watchCounts(session.page)).modalCalls, 0, "no congratulation");
    });
  });
}

// The seed 81's second game, of side 8, takes 5.8 million search steps.
test("kept: a page reloaded while a new game is made comes back with the game on show, and makes that new game", { timeout: 300_000 }, async (t) => {
  const native = nativeGames(81, 2);
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, "#seed=81");
    const empty = (await readBoard(page)).empties()[0];
    await clickCell(page, native[0].side, empty.x, empty.y);
    await waitEnabled(page, "Undo");
    const before = await shown(page);
    await page.click("#Button2");
    await page.waitForFunction(() => document.body.dataset.busy === "1", undefined, { what: "a new game to be begun" });
    await page.reload();
    await waitReady(page);
    assert.deepEqual(await shown(page), before, "the game on show as it was");
    const rises = (await watchCounts(page)).busyRises;
    await page.click("#Button2");
    await waitNewGame(page, rises);
    assert.deepEqual((await readBoard(page)).columns("value"), native[1].board, "the new game the page was making");
  });
});

test("kept: a solved game is not brought back; a new one is, and kept", { timeout: 240_000 }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    const [first] = nativeGames(seed, 1);
    const n = first.side;
    await openGame(session, hash);
    const steps = [];
    for (let i = 1; i < (n - 2) ** 2; i += 1) {
      await hint(page);
      steps.push("h");
    }
    const [last] = (await readBoard(page)).empties();
    const clicks = await stepTo(page, n, last.x, last.y, first.solution[last.x - 1][last.y - 1]);
    steps.push(...presses("l", last, clicks));
    await page.waitForSelector("#congratulation[open]", { what: "the congratulation" });
    await page.click("#congratulation button");

    await page.reload();
    await waitReady(page);
    const native = nativeGames(seed, 2, steps);
    const board = await readBoard(page);
    assert.deepEqual(board.columns("value"), native[1].board, "the new game the solved one would have been followed by");
    await settle(page);
    assert.equal((await watchCounts(page)).modalCalls, 0, "no congratulation");

    await page.reload();
    await waitReady(page);
    assert.deepEqual((await readBoard(page)).columns("value"), board.columns("value"), "the new game was kept");
  });
});

// Each is refused by the reader as a whole.
const damaged = [
  ["empty", () => ""],
  ["not a saved game", () => "Serpina"],
  ["another version", (good) => good.replace(/^serpina 1\n/, "serpina 2\n")],
  ["cut short", (good) => good.slice(0, Math.floor(good.length / 2))],
  ["a number too large", (good) => good.replace(/\nboard \d+/, "\nboard 99")],
  ["a random state of zeros", (good) => good.replace(/\nrandom [^\n]*/, `\nrandom ${Array(4).fill("0".repeat(16)).join(",")}`)],
  ["a line more", (good) => `${good}\nchange 1.1.0.7/`],
  ["JSON", () => JSON.stringify({ side: 5 })],
  // Texts that once cost the module all its memory as the page opened.
  ["260 000 empty lines", () => `serpina 1${"\n".repeat(260_000)}`],
  ["a solution of 400 000 commas", () => `serpina 1\nside 5\nsolution ${",".repeat(400_000)}`],
  ["5 million characters", () => "x".repeat(5_000_000)],
  ["a million empty lines after the history", (good) => `${good.replace(/\nhistory [^\n]*[^]*$/, "\nhistory 5 0")}${"\n".repeat(1_000_000)}`],
  ["more bytes than any saved game, in fewer characters", () => "ü".repeat(600_000)],
  // The test module aborts on this one, as a module out of memory does.
  ["one the module aborts on", () => "serpina test: abort"],
];

// Before the page's scripts: a text the test left in the tab's
// sessionStorage becomes the kept game, in place of the one the page kept
// as it was left.
function plantKept() {
  const plant = sessionStorage.getItem("serpina-test-plant");
  if (plant !== null) {
    sessionStorage.removeItem("serpina-test-plant");
    const [key, text] = JSON.parse(plant);
    localStorage.setItem(key, text);
  }
}

test("kept: a damaged kept game gives the first game, one warning and no error, and is replaced", { timeout: 240_000 }, async (t) => {
  await withPage(t, { testModule: true, initScript: plantKept }, async (session) => {
    const { page } = session;
    const [first] = nativeGames(seed, 1);
    await openGame(session, hash);
    const board = await readBoard(page);
    const empty = board.empties()[0];
    await stepTo(page, first.side, empty.x, empty.y, lowestFree(board));
    const keys = await page.evaluate(() => Object.keys(localStorage));
    assert.equal(keys.length, 1, `one key in localStorage: ${keys}`);
    const [key] = keys;
    const good = await page.evaluate((k) => localStorage.getItem(k), key);

    for (const [name, damage] of damaged) {
      const bad = damage(good);
      assert.notEqual(bad, good, `${name}: the text is damaged`);
      await page.evaluate((plant) => sessionStorage.setItem("serpina-test-plant", plant), JSON.stringify([key, bad]));
      await page.reload();
      await waitReady(page);
      assert.deepEqual((await readBoard(page)).columns("value"), first.board, `${name}: the seed's first game`);
      const warnings = await warningsSoon(session);
      assert.equal(warnings.length, 1, `${name}: one warning: ${warnings}`);
      assert.match(warnings[0], refusedWarning, name);
      assert.notEqual(await page.evaluate((k) => localStorage.getItem(k), key), bad, `${name}: replaced`);
    }
    await page.reload();
    await waitReady(page);
    assert.deepEqual((await readBoard(page)).columns("value"), first.board, "the replacing game comes back");
    await settle(page);
    assert.deepEqual(await session.takeWarnings(), [], "and is not refused");
  });
});

// Run before the page's scripts; the page must play on without keeping.
const refusals = [
  [
    "storage refused as a whole",
    () =>
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("The operation is insecure.", "SecurityError");
        },
      }),
  ],
  [
    "storage full",
    () => {
      Storage.prototype.setItem = () => {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    },
  ],
];

for (const [name, refuse] of refusals) {
  test(`kept: with ${name} the page plays, and a reload gives a new game`, { timeout: 240_000 }, async (t) => {
    await withPage(t, { testModule: true, initScript: refuse }, async (session) => {
      const { page } = session;
      const [first] = nativeGames(seed, 1);
      const n = first.side;
      await openGame(session, hash);
      const board = await readBoard(page);
      const empty = board.empties()[0];
      await stepTo(page, n, empty.x, empty.y, lowestFree(board));
      await hint(page);
      await page.click("#CB1");
      await page.click("#Undo");
      await waitEnabled(page, "Redo");

      await page.reload();
      await waitReady(page);
      assert.deepEqual((await readBoard(page)).columns("value"), first.board, "the seed's first game");
    });
  });
}

const oneTab = { firefox: "further tabs: Chromium's driver alone", webkit: "further tabs: Chromium's driver alone" };
test("kept: two tabs each play their own game; the one kept last comes back", { timeout: 240_000, skip: oneTab }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const open = async () => {
      const page = await session.newPage();
      await page.goto(`${session.origin}/index.html${hash}`);
      await waitReady(page);
      return page;
    };
    const one = session.page;
    await openGame(session, hash);
    const n = (await readBoard(one)).n;
    await hint(one);
    const oneBefore = await shown(one);

    // What a tab hears of another's change comes as a storage event, after
    // the change and from another process: a tab is looked at once it has
    // heard it (the page's own listeners, older, have had it then).
    const listen = (page) =>
      page.evaluate(() => {
        window.__storageEvents = 0;
        addEventListener("storage", () => (window.__storageEvents += 1));
      });
    const heard = async (page, what) => {
      await page.waitForFunction(() => window.__storageEvents > 0, undefined, { what });
      await settle(page);
    };

    const two = await open();
    assert.deepEqual(await shown(two), oneBefore, "the second tab opens with the first tab's game");
    const board = await readBoard(two);
    const empty = board.empties()[0];
    await listen(one);
    await stepTo(two, n, empty.x, empty.y, lowestFree(board));
    const twoShows = await shown(two);
    await heard(one, "the second tab's change to reach the first");
    assert.deepEqual(await shown(one), oneBefore, "the first tab still shows its own game");

    // The first tab's last move is a hint, kept as any other change.
    await listen(two);
    await hint(one);
    const oneShows = await shown(one);
    await heard(two, "the first tab's hint to reach the second");
    assert.deepEqual(await shown(two), twoShows, "the second tab still shows its own game");

    const three = await open();
    assert.deepEqual(await shown(three), oneShows, "a third tab opens with the game kept last");
    await hint(two);
  });
});
