// What the page does that the other tests pass by: the digits drawn at the
// flow's font size in pixels, a solved board congratulated again when the
// drawing area changes size (as after the desktop window is maximised), the
// board drawn anew at a new device pixel ratio when the size stays, and
// "Neues Spiel" pressed while the first game is still being made.
import assert from "node:assert/strict";
import { test, withPage, openGame, settle, watchCounts, nativeGames } from "./harness.mjs";
import { readBoard, canvasBox, canvasPixels, geometry, clickCell, hex, decodePng } from "./board.mjs";

const Grey = 0x808080;
const Navy = 0x000080;

// The flow's font size for a cell size, in whole CSS pixels: CellSize / 2.5
// rounded half to even gives points, at 96 dots per inch, rounded.
function fontPixels(cellSize) {
  const exact = cellSize / 2.5;
  let points = Math.round(exact);
  if (Math.abs(exact - Math.trunc(exact)) === 0.5 && points % 2 !== 0) points -= 1;
  return Math.trunc((points * 96 + 36) / 72);
}

// Waits for pred in the page, failing with what it waited for.
async function waitFor(page, what, pred, arg, timeout = 5000) {
  await page.waitForFunction(pred, arg, { timeout, what });
}

// The rows of device pixels a cell's text covers: every pixel of its inside
// that is not its fill.
function inkRows(px, g, c, fill) {
  const ratio = px.ratio;
  let top = Infinity;
  let bottom = -Infinity;
  const x1 = Math.round((g.cellX1(c.x) + 1) * ratio);
  const x2 = Math.round((g.cellX1(c.x) + g.s) * ratio);
  const y1 = Math.round((g.cellY1(c.y) + 1) * ratio);
  const y2 = Math.round((g.cellY1(c.y) + g.s) * ratio);
  for (let y = y1; y < y2; y += 1) {
    for (let x = x1; x < x2; x += 1) {
      if (px.device(x, y) !== fill) {
        top = Math.min(top, y);
        bottom = Math.max(bottom, y);
        break;
      }
    }
  }
  return bottom - top + 1;
}

// side 8 at ratio 1 and side 5 at ratio 2: digits of about 31 and 99
// device pixels.
for (const { ratio, seed } of [
  { ratio: 1, seed: 6 },
  { ratio: 2, seed: 2 },
]) {
  test(`the digits are as high as the flow's font size in pixels at ratio ${ratio}`, { timeout: 120_000 }, async (t) => {
    await withPage(t, { testModule: true, context: { deviceScaleFactor: ratio } }, async (session) => {
      const { page } = session;
      await openGame(session, `#seed=${seed}`);
      const board = await readBoard(page);
      const px = await canvasPixels(page);
      assert.equal(px.ratio, ratio);
      const g = geometry(board.n, px.w, px.h);
      const device = Math.round(fontPixels(g.s) * ratio);
      // How high each text's ink stands per pixel of font size, in the
      // family the page draws with, measured large.
      const texts = [...new Set(board.cells.filter((c) => c.value !== 0).map((c) => String(c.value)))];
      const perPixel = await page.evaluate((texts) => {
        const family = document.getElementById("PBox1").getContext("2d").font.replace(/^.*?px\s+/, "");
        const g = new OffscreenCanvas(8, 8).getContext("2d");
        g.font = `1000px ${family}`;
        return Object.fromEntries(
          texts.map((s) => {
            const m = g.measureText(s);
            return [s, (m.actualBoundingBoxAscent + m.actualBoundingBoxDescent) / 1000];
          }),
        );
      }, texts);
      const off = [];
      for (const c of board.cells.filter((c) => c.value !== 0)) {
        const expected = perPixel[String(c.value)] * device;
        const drawn = inkRows(px, g, c, c.given ? 0xf0f0f0 : 0xffffff);
        if (Math.abs(drawn - expected) > 2) off.push(`${c.value} at (${c.x}, ${c.y}): ${drawn} pixels high, not ${expected.toFixed(1)}`);
      }
      assert.deepEqual(off, [], `digits for a font of ${device} device pixels (cell size ${g.s})`);
    });
  });
}

async function openDialogs(page) {
  return page.$$eval("dialog[open]", (ds) => ds.map((d) => d.id));
}

// Hints up to the last empty cell; returns the side and that cell.
async function hintsToTheLastCell(page) {
  const { n } = await readBoard(page);
  for (let empties = (n - 2) ** 2; empties > 1; empties -= 1) {
    await page.click("#D1");
    await waitFor(page, `a hint to leave ${empties - 1} empty cells`, (e) => document.querySelectorAll('#board-grid [data-value="0"]').length === e, empties - 1);
  }
  const [last] = (await readBoard(page)).empties();
  return { n, last };
}

// Hints up to the last empty cell, which takes the one free number: the
// box opens.
async function solveToTheBox(page) {
  const { n, last } = await hintsToTheLastCell(page);
  await clickCell(page, n, last.x, last.y);
  await waitFor(page, "the congratulation for the completing click", () => document.querySelector("dialog#congratulation[open]") !== null);
}

test("a solved board is congratulated again when the drawing area changes size", { timeout: 120_000 }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, "#seed=2");
    await solveToTheBox(page);
    await page.click("dialog#congratulation button");
    await waitFor(page, "OK to close the congratulation", () => !document.querySelector("dialog[open]"));
    await settle(page);
    assert.deepEqual(await openDialogs(page), [], "closing the box calls up no other");

    let calls = (await watchCounts(page)).modalCalls;
    for (const [size, close] of [
      [{ width: 1200, height: 800 }, "Escape"],
      [{ width: 900, height: 620 }, "Enter"],
    ]) {
      const before = await canvasBox(page);
      await page.setViewportSize(size);
      await waitFor(page, `the canvas to take the window of ${size.width} x ${size.height}`, (w) => document.getElementById("PBox1").clientWidth !== w, before.w);
      await waitFor(page, `a congratulation after the window became ${size.width} x ${size.height}`, () => document.querySelector("dialog#congratulation[open]") !== null);
      await settle(page);
      const counts = await watchCounts(page);
      assert.equal(counts.modalCalls, calls + 1, "one congratulation for the change of size");
      assert.equal(counts.modalWhileOpen, 0, "never a second box over the first");
      calls = counts.modalCalls;
      await page.keyboard.press(close);
      await waitFor(page, `${close} to close the congratulation`, () => !document.querySelector("dialog[open]"));
    }
  });
});

// The canvas's device pixels through the debugging protocol, whose ratio
// Playwright's own screenshot does not know of: colours(x, y) of a CSS pixel.
async function emulatedPixels(cdp, page, ratio) {
  const box = await canvasBox(page);
  const { data } = await cdp.send("Page.captureScreenshot", {
    format: "png",
    clip: { x: box.left, y: box.top, width: box.w, height: box.h, scale: 1 },
  });
  const img = decodePng(Buffer.from(data, "base64"));
  assert.deepEqual([img.width, img.height], [Math.round(box.w * ratio), Math.round(box.h * ratio)], "a screenshot in device pixels");
  const at = (px, py) => {
    const i = (py * img.width + px) * 4;
    return (img.data[i] << 16) | (img.data[i + 1] << 8) | img.data[i + 2];
  };
  return {
    w: box.w,
    h: box.h,
    colours(x, y) {
      const out = new Set();
      for (let py = Math.round(y * ratio); py < Math.round((y + 1) * ratio); py += 1) {
        for (let px = Math.round(x * ratio); px < Math.round((x + 1) * ratio); px += 1) out.add(at(px, py));
      }
      return out;
    },
  };
}

// Every device pixel of the CSS pixel (x, y) is c: the board drawn at the
// ratio rather than scaled to it.
function sharp(px, x, y, c, what) {
  const got = [...px.colours(x, y)].map(hex);
  return got.length === 1 && got[0] === hex(c) ? [] : [`${what} at (${x}, ${y}): ${got.join(" ")}`];
}

// Chromium's device emulation tells the page of a new ratio only when the
// emulated size goes too: each step names the size it has, then asks for
// none (the window's own, the same) at the new ratio. No resize event
// comes of it, so the page hears only through its resolution query.
const noRatioChange = {
  firefox: "the ratio is changed at the same size through Chromium's debugging protocol, which Firefox lacks",
  webkit: "the ratio is changed at the same size through Chromium's debugging protocol, which WebKit lacks",
};
test("a new device pixel ratio at the same size draws the board at that ratio", { timeout: 120_000, skip: noRatioChange }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    const cdp = await session.chromium.context.newCDPSession(session.chromium.page);
    await openGame(session, "#seed=2");
    const board = await readBoard(page);
    await page.evaluate(() => {
      window.__resizes = 0;
      window.addEventListener("resize", () => (window.__resizes += 1));
    });
    const box = await canvasBox(page);
    const viewport = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    let ratio = 1;
    for (const next of [2, 3, 1]) {
      await cdp.send("Emulation.setDeviceMetricsOverride", { ...viewport, deviceScaleFactor: ratio, mobile: false });
      await cdp.send("Emulation.setDeviceMetricsOverride", { width: 0, height: 0, deviceScaleFactor: next, mobile: false });
      ratio = next;
      await waitFor(page, `the page to take ratio ${ratio}`, (r) => window.devicePixelRatio === r, ratio);
      const { w, h } = await canvasBox(page);
      assert.deepEqual({ w, h }, { w: box.w, h: box.h }, "the canvas keeps its size");
      assert.equal(await page.evaluate(() => window.__resizes), 0, "no resize event: only the ratio changed");
      await waitFor(
        page,
        `the canvas's backing store at ratio ${ratio}`,
        ([w, h]) => {
          const c = document.getElementById("PBox1");
          return c.width === w && c.height === h;
        },
        [Math.round(box.w * ratio), Math.round(box.h * ratio)],
      );
      const px = await emulatedPixels(cdp, page, ratio);
      const g = geometry(board.n, px.w, px.h);
      const middle = Math.trunc(g.s / 2);
      const right = g.left + board.n * g.s;
      const bottom = g.top + board.n * g.s;
      const blurred = [
        ...sharp(px, g.cellX1(2), g.cellY1(2) + middle, Grey, "a border between cells"),
        ...sharp(px, g.cellX1(3) + middle, g.cellY1(3), Grey, "a border between cells"),
        ...sharp(px, g.left - 1, g.top + middle, Navy, "the left frame"),
        ...sharp(px, right + 1, g.top + middle, Navy, "the right frame"),
        ...sharp(px, g.left + middle, bottom + 1, Navy, "the bottom frame"),
      ];
      assert.deepEqual(blurred, [], `the board drawn sharp at ratio ${ratio}`);
    }
  });
});

// A zoom while the box is open is the open box's, though the page hears of
// it only at its next frame: a key that closes the box at once must not see
// the late news call up a second box (as Enter and Esc once did, in half of
// the tries), and the board is drawn at the new ratio all the same.
test("a new ratio while the box is open calls up no second box when a key closes it at once", { timeout: 120_000, skip: noRatioChange }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    const cdp = await session.chromium.context.newCDPSession(session.chromium.page);
    await openGame(session, "#seed=2");
    await solveToTheBox(page);
    const box = await canvasBox(page);
    const viewport = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    let ratio = 1;
    const setRatio = async (next) => {
      await cdp.send("Emulation.setDeviceMetricsOverride", { ...viewport, deviceScaleFactor: ratio, mobile: false });
      await cdp.send("Emulation.setDeviceMetricsOverride", { width: 0, height: 0, deviceScaleFactor: next, mobile: false });
      ratio = next;
      await waitFor(page, `the page to take ratio ${ratio}`, (r) => window.devicePixelRatio === r, ratio);
    };
    for (const [next, key, after] of [[1.5, "Enter", 2], [3, "Escape", 1], [1.25, "Enter", 2], [2, "Escape", 1]]) {
      const calls = (await watchCounts(page)).modalCalls;
      await setRatio(next);
      await page.keyboard.press(key);
      await waitFor(page, `${key} to close the box`, () => !document.querySelector("dialog[open]"));
      await settle(page);
      assert.deepEqual(await openDialogs(page), [], `no box again after ${key} at ratio ${ratio}`);
      assert.equal((await watchCounts(page)).modalCalls, calls, "no second congratulation");
      assert.deepEqual(
        await page.evaluate(() => [document.getElementById("PBox1").width, document.getElementById("PBox1").height]),
        [Math.round(box.w * ratio), Math.round(box.h * ratio)],
        `the board drawn at ratio ${ratio}`,
      );
      // A new ratio once the box is closed congratulates again, which opens
      // the box for the next round.
      await setRatio(after);
      await waitFor(page, `the congratulation after ratio ${after}`, () => document.querySelector("dialog#congratulation[open]") !== null);
    }
  });
});

// The seed 943's first game, of side 8, takes 6 million search steps: time
// enough to press "Neues Spiel" twice while it is made.
test("Neues Spiel while the first game is made: the page still becomes ready and keeps the site for offline", { timeout: 180_000 }, async (t) => {
  const seed = 943;
  const [first] = nativeGames(seed);
  await withPage(t, { testModule: true }, async (session) => {
    const { page, origin } = session;
    await page.goto(`${origin}/index.html#seed=${seed}`);
    // Straight mouse clicks where the button stands: the first game leaves
    // the page few frames for a click that waits for the button to settle.
    const button = await page.$eval("#Button2", (b) => {
      const r = b.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await page.waitForFunction(() => document.body.dataset.busy === "1", undefined, { timeout: 30_000, what: "the first game to be begun" });
    await page.mouse.click(button.x, button.y);
    const state = await page.evaluate(() => document.body.dataset.state ?? "");
    assert.notEqual(state, "ready", "the first game was made before the click: the test needs a longer search");
    await page.mouse.click(button.x, button.y);

    await page.waitForFunction(() => document.body.dataset.state === "ready", undefined, {
      timeout: 60_000,
      what: "the page to become ready after Neues Spiel during the first game",
    });
    assert.equal(await page.evaluate(() => document.body.dataset.busy), "0", "no game is being made once the first is on show");
    assert.deepEqual((await readBoard(page)).columns("value"), first.board, "the first game on show, the clicks ignored");
    // The worker's cache holds what sw.js lists, which the site's assembly
    // test checks against the site.
    const kept = await page.waitForFunction(
      async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        if (!registration?.active) return false;
        const listed = await (await fetch("sw.js")).text();
        const files = JSON.parse(/const Files = (\[[^\]]*\]);/.exec(listed)[1]);
        const names = await caches.keys();
        if (names.length !== 1) return false;
        const cache = await caches.open(names[0]);
        const root = new URL(".", location.href).href;
        const held = (await cache.keys()).map((r) => r.url.replace(root, ""));
        return files.every((f) => held.includes(f)) && held.length === files.length ? held.length : false;
      },
      undefined,
      { timeout: 30_000, what: "an active service worker whose one cache holds every file it lists" },
    );
    assert.ok(kept > 10, `the worker keeps the site (${kept} files)`);
  });
});

// The box's close event comes a task after it closed, and the browser has
// given the focus back to the board by then: a key as quick as that (Tab,
// say) moves it on, and it stays where the key put it.
test("a key that moves the focus on as the box closes keeps it there", { timeout: 120_000 }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    await openGame(session, "#seed=5");
    // The right button leaves the last empty cell empty and puts the cursor
    // there; Space on the board then puts in the one free number.
    const { n, last } = await hintsToTheLastCell(page);
    await clickCell(page, n, last.x, last.y, "right");
    await page.focus('#board-grid [tabindex="0"]');
    await page.keyboard.press("Space");
    await waitFor(page, "the congratulation for the last number", () => document.querySelector("dialog#congratulation[open]") !== null);
    const focus = await page.evaluate(
      () =>
        new Promise((resolve) => {
          const box = document.querySelector("dialog#congratulation");
          const name = (e) => (e === null ? "nothing" : e.id || (e.dataset.x ? `the cell (${e.dataset.x}, ${e.dataset.y})` : e.tagName));
          box.addEventListener("close", () => setTimeout(() => resolve(name(document.activeElement)), 0), { once: true });
          box.querySelector("button").click();
          document.getElementById("Print").focus();
        }),
    );
    assert.equal(focus, "Print", "where the focus is once the box's close event has been");
  });
});
