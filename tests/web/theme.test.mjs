// The board in each of the page's themes, read from screenshots at ratios 1
// and 2: the contrasts between what touches (digits and their cell or box,
// lines, the givens' shade, the box and the ring and the fills they lie on),
// in forced colours the system's own colours; axe in light and dark; the
// theme follows a change of the system's setting live, the game untouched.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test, withPage, openGame, axeViolations, outputDir } from "./harness.mjs";
import { readBoard, canvasPixels, geometry } from "./board.mjs";
import { hint } from "./moves.mjs";
import { encodePng } from "./png.mjs";

// WCAG's relative luminance and contrast ratio of two 0xRRGGBB colours.
function luminance(c) {
  const [r, g, b] = [c >> 16, (c >> 8) & 255, c & 255].map((v) => {
    const s = v / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
export function contrast(a, b) {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

// The pixel of the cell's inside [x1+1, x1+s) farthest in contrast from its
// fill: a digit's full ink, whatever its anti-aliasing around it.
function ink(px, g, c, fill) {
  let best = fill;
  for (let y = g.cellY1(c.y) + 4; y < g.cellY1(c.y) + g.s - 4; y += 1) {
    for (let x = g.cellX1(c.x) + 4; x < g.cellX1(c.x) + g.s - 4; x += 1) {
      const p = px.rgb(x, y);
      if (contrast(p, fill) > contrast(best, fill)) best = p;
    }
  }
  return best;
}

// What the pixels show of one board: a given with its digits, the hinted
// entry (with its box when ticked), an empty cell, a line between two inner
// cells, the frame, and the cursor's ring in the corner cell (1, 1)'s neighbour.
function sample(px, board, hinted, cursor) {
  const g = geometry(board.n, px.w, px.h);
  const given = board.cells.find((c) => c.given && c.value !== 0 && !(c.x === cursor.x && c.y === cursor.y));
  const empty = board.cells.find((c) => !c.given && c.value === 0 && !(c.x === cursor.x && c.y === cursor.y));
  const corner = (c) => px.rgb(g.cellX1(c.x) + 4, g.cellY1(c.y) + 4);
  const mid = (c) => [g.cellX1(c.x) + Math.trunc(g.s / 2), g.cellY1(c.y) + Math.trunc(g.s / 2)];
  const cell = corner(empty);
  const shade = corner(given);
  // Around the hinted cell's middle its digits' box, when it has one,
  // covers more than their ink does.
  const [hx, hy] = mid(hinted);
  const seen = new Map();
  const r = Math.trunc(g.s / 10);
  for (let y = hy - r; y <= hy + r; y += 1) for (let x = hx - r; x <= hx + r; x += 1) seen.set(px.rgb(x, y), (seen.get(px.rgb(x, y)) ?? 0) + 1);
  const boxed = [...seen].sort((a, b) => b[1] - a[1])[0][0];
  return {
    cell,
    shade,
    givenInk: ink(px, g, given, shade),
    entryFill: boxed,
    entryInk: ink(px, g, hinted, boxed),
    // The left border of an inner cell next to another inner one.
    line: px.rgb(g.cellX1(3), g.cellY1(3) + 4),
    frame: px.rgb(g.left - 1, g.top + Math.trunc(g.s / 2)),
    // The ring's middle along the cursor cell's top, inside its border.
    ring: px.rgb(g.cellX1(cursor.x) + Math.trunc(g.s / 2), g.cellY1(cursor.y) + 2),
    outside: px.rgb(0, 0),
  };
}

const hex = (c) => (c === null ? "none" : `#${c.toString(16).padStart(6, "0")}`);
const noWebkitMedia = "WebKitWebDriver cannot emulate prefers-contrast or forced-colors";

// The themes: how the engine is set for each, and what must hold of its board.
const themes = [
  {
    name: "dark",
    media: { colorScheme: "dark" },
    query: "(prefers-color-scheme: dark)",
    dark: true,
  },
  {
    name: "more contrast",
    media: { contrast: "more" },
    query: "(prefers-contrast: more)",
    blackOnWhite: true,
    skip: { firefox: "its preferences give more contrast only with forced colours", webkit: noWebkitMedia },
  },
  {
    name: "forced colours",
    media: { forcedColors: "active" },
    query: "(forced-colors: active)",
    forced: true,
    skip: { webkit: noWebkitMedia },
  },
];

// The system colours as the page's CSS resolves them.
async function systemColours(page) {
  return page.evaluate(() => {
    const probe = document.createElement("span");
    document.body.append(probe);
    const read = (name) => {
      probe.style.color = name;
      const [r, g, b] = getComputedStyle(probe).color.match(/[\d.]+/g).map(Number);
      return (r << 16) | (g << 8) | b;
    };
    const out = Object.fromEntries(["Canvas", "CanvasText", "Highlight", "HighlightText", "GrayText"].map((n) => [n, read(n)]));
    probe.remove();
    return out;
  });
}

async function showBoard(page, ticked) {
  if ((await page.$eval("#CB1", (c) => c.checked)) !== ticked) await page.click("#CB1");
  // The ring is drawn while the board has the focus.
  await page.evaluate(() => document.querySelector('#board-grid [role="option"][tabindex="0"]').focus());
  await page.waitForFunction(() => document.activeElement?.getAttribute("role") === "option", undefined, { what: "the board's focus" });
  return canvasPixels(page);
}

// Opens seed 3, takes a hint, moves the cursor off the corner: the board's
// cells in view.
async function prepare(session) {
  const { page } = session;
  await openGame(session, "#seed=3");
  const hinted = await hint(page);
  const board = await readBoard(page);
  const cursor = await page.evaluate(() => {
    const c = document.querySelector('#board-grid [role="option"][tabindex="0"]');
    return { x: Number(c.dataset.x), y: Number(c.dataset.y) };
  });
  return { board, hinted, cursor };
}

function save(png, name) {
  fs.mkdirSync(path.join(outputDir, "themes"), { recursive: true });
  fs.writeFileSync(path.join(outputDir, "themes", `${name}.png`), png);
}

for (const theme of themes) {
  for (const ratio of [1, 2]) {
    test(`theme ${theme.name} at ratio ${ratio}: contrasts from the pixels`, { timeout: 120_000, skip: theme.skip ?? {} }, async (t) => {
      await withPage(t, { testModule: true, context: { deviceScaleFactor: ratio, ...theme.media } }, async (session) => {
        const { page } = session;
        const { board, hinted, cursor } = await prepare(session);
        assert.ok(await page.evaluate((q) => matchMedia(q).matches, theme.query), `${theme.query} holds`);
        const plain = sample(await showBoard(page, false), board, hinted, cursor);
        const px = await showBoard(page, true);
        save(encodePng(px), `${theme.name.replace(/ /g, "-")}.${ratio}.${t.engine}`);
        const boxed = sample(px, board, hinted, cursor);
        const figures = {
          "entry digit / cell": contrast(plain.entryInk, plain.entryFill),
          "given digit / shade": contrast(plain.givenInk, plain.shade),
          "digit / korrekt box": contrast(boxed.entryInk, boxed.entryFill),
          "line / cell": contrast(plain.line, plain.cell),
          "line / given shade": contrast(plain.line, plain.shade),
          "frame / given shade": contrast(plain.frame, plain.shade),
          "frame / outside": contrast(plain.frame, plain.outside),
          "given shade / cell": contrast(plain.shade, plain.cell),
          "korrekt box / cell": contrast(boxed.entryFill, plain.cell),
          "ring / cell": contrast(plain.ring, plain.cell),
          "ring / given shade": contrast(plain.ring, plain.shade),
          "ring / korrekt box": contrast(plain.ring, boxed.entryFill),
        };
        // Firefox's headless window never has the focus, so the page draws no ring there.
        const ringed = t.engine !== "firefox";
        if (!ringed) for (const k of Object.keys(figures)) if (k.startsWith("ring")) delete figures[k];
        t.diagnostic(Object.entries(figures).map(([k, v]) => `${k} ${v.toFixed(2)}`).join(", "));
        assert.equal(plain.entryFill, plain.cell, "without the tick the entry has no box");
        if (theme.forced) {
          // The board in the system's colours, whatever they are.
          const sys = await systemColours(page);
          assert.deepEqual(
            [plain.cell, plain.line, plain.frame, plain.entryInk, plain.givenInk, boxed.entryFill, boxed.entryInk, ringed ? plain.ring : null].map(hex),
            [sys.Canvas, sys.CanvasText, sys.CanvasText, sys.CanvasText, sys.GrayText, sys.Highlight, sys.HighlightText, ringed ? sys.Highlight : null].map(hex),
            "cell, line, frame, entry, given's digit, box, digit on it, ring",
          );
          assert.notEqual(plain.shade, plain.cell, "the givens shaded");
          return;
        }
        for (const k of ["entry digit / cell", "given digit / shade", "digit / korrekt box"]) {
          assert.ok(figures[k] >= 4.5, `${k}: ${figures[k].toFixed(2)} of 4.5`);
        }
        for (const [k, v] of Object.entries(figures)) assert.ok(v >= 3, `${k}: ${v.toFixed(2)} of 3`);
        if (theme.dark) assert.ok(luminance(plain.cell) < 0.05, `a dark cell: ${hex(plain.cell)}`);
        if (theme.blackOnWhite) assert.deepEqual([plain.cell, plain.entryInk, plain.line].map(hex), ["#ffffff", "#000000", "#000000"]);
      });
    });
  }
}

// Light is today's look, pinned by pixels.test.mjs; here the page's own
// parts: axe in light and dark, "Bedienung" closed and open.
for (const scheme of ["light", "dark"]) {
  test(`theme ${scheme}: axe finds nothing, with "Bedienung" closed and open`, { timeout: 120_000 }, async (t) => {
    await withPage(t, { testModule: true, context: { colorScheme: scheme } }, async (session) => {
      const { page } = session;
      await openGame(session, "#seed=3");
      assert.equal(await page.evaluate(() => matchMedia("(prefers-color-scheme: dark)").matches), scheme === "dark");
      assert.deepEqual(await axeViolations(page), [], "closed");
      await page.click("#help > summary");
      await page.waitForFunction(() => document.getElementById("help").open, undefined, { what: "Bedienung to open" });
      assert.deepEqual(await axeViolations(page), [], "open");
    });
  });
}

test("theme: a change of the system's setting redraws the board live, the game untouched", { timeout: 120_000, skip: { firefox: "puppeteer cannot change media features over BiDi", webkit: "WebKitWebDriver cannot change media features" } }, async (t) => {
  await withPage(t, { testModule: true }, async (session) => {
    const { page } = session;
    const { board, hinted, cursor } = await prepare(session);
    const light = await showBoard(page, true);
    const shown = await readBoard(page);
    const kept = await page.evaluate(() => Object.entries(localStorage));
    // Each step's board differs from the step's before in its shade.
    for (const [media, changed] of [
      [{ colorScheme: "dark" }, (s) => luminance(s.cell) < 0.05 && s.shade === 0x646464],
      [{ colorScheme: "light", contrast: "more" }, (s) => s.line === 0 && s.shade === 0x949494],
      [{ contrast: "no-preference", forcedColors: "active" }, (s, sys) => s.line === sys.CanvasText && s.cell === sys.Canvas && s.shade !== 0x949494],
      [{ forcedColors: "none" }, (s) => s.cell === 0xffffff && s.line === 0x808080 && s.shade === 0xf0f0f0],
    ]) {
      await session.emulateMedia(media);
      const s = sample(await showBoard(page, true), board, hinted, cursor);
      const sys = await systemColours(page);
      assert.ok(changed(s, sys), `after ${JSON.stringify(media)}: ${JSON.stringify(Object.fromEntries(Object.entries(s).map(([k, v]) => [k, hex(v)])))}`);
    }
    const back = await showBoard(page, true);
    assert.ok(Buffer.compare(back.data, light.data) === 0, "back in light, the board as it was");
    assert.deepEqual((await readBoard(page)).cells, shown.cells, "the game untouched");
    assert.deepEqual(await page.evaluate(() => Object.entries(localStorage)), kept, "nothing kept anew");
  });
});
