// The board as the tests see it: the numbers from the ARIA grid's data-*
// attributes, the cells' places from the game's own formulas (never from the
// page's code), presses as real mouse events, pixels from screenshots.
import { decodePng } from "./png.mjs";

export { decodePng };

// { n, cells: [{x, y, value, given, label}], value(x, y), given(x, y) }
export async function readBoard(page) {
  const cells = await page.$$eval('#board-grid [role="option"]', (els) =>
    els.map((e) => ({
      x: Number(e.dataset.x),
      y: Number(e.dataset.y),
      value: Number(e.dataset.value),
      given: e.dataset.given === "1",
      label: e.getAttribute("aria-label"),
      text: e.textContent.trim(),
    })),
  );
  const n = Math.round(Math.sqrt(cells.length));
  if (n * n !== cells.length || n < 5 || n > 8) throw new Error(`the grid has ${cells.length} cells`);
  const at = (x, y) => cells.find((c) => c.x === x && c.y === y);
  return {
    n,
    cells,
    value: (x, y) => at(x, y).value,
    given: (x, y) => at(x, y).given,
    empties: () => cells.filter((c) => c.value === 0),
    // Columns outer, rows inner, as tests/web/seed_games.cpp prints boards.
    columns: (key) => Array.from({ length: n }, (_, x) => Array.from({ length: n }, (_, y) => at(x + 1, y + 1)[key])),
  };
}

// The canvas's place in the viewport and its CSS size, the W and H of the
// game's formulas.
export async function canvasBox(page) {
  return page.$eval("#PBox1", (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left + c.clientLeft, top: r.top + c.clientTop, w: c.clientWidth, h: c.clientHeight };
  });
}

// CellSize = min((H-60) div n, (W-60) div n), at least 1; the board centred,
// 5 pixels above the middle.
export function geometry(n, w, h) {
  const s = Math.max(1, Math.min(Math.trunc((h - 60) / n), Math.trunc((w - 60) / n)));
  const left = Math.trunc((w - n * s) / 2);
  const top = Math.trunc((h - n * s) / 2) - 5;
  return { n, s, left, top, cellX1: (x) => left + (x - 1) * s, cellY1: (y) => top + (y - 1) * s };
}

// The viewport point in the middle of cell (x, y).
export async function cellPoint(page, n, x, y) {
  const box = await canvasBox(page);
  const g = geometry(n, box.w, box.h);
  return { x: box.left + g.cellX1(x) + Math.trunc(g.s / 2), y: box.top + g.cellY1(y) + Math.trunc(g.s / 2) };
}

export async function clickCell(page, n, x, y, button = "left") {
  const p = await cellPoint(page, n, x, y);
  await page.mouse.click(p.x, p.y, { button });
}

// A press or hint answers at once: a few seconds are plenty, more while a
// new game is being made.
export async function waitCell(page, x, y, value, timeout = 5_000) {
  const cell = `#board-grid [data-x="${x}"][data-y="${y}"]`;
  await page
    .waitForFunction(([cell, value]) => document.querySelector(cell)?.dataset.value === String(value), [cell, value], {
      timeout,
      what: `cell (${x}, ${y}) to show ${value}`,
    })
    .catch(async () => {
      const shown = await page.$eval(cell, (e) => e.dataset.value).catch(() => "no cell");
      throw new Error(`cell (${x}, ${y}) did not show ${value} within ${timeout / 1000} s: it shows ${shown}`);
    });
}

export async function emptyCount(page) {
  return page.$$eval('#board-grid [role="option"][data-value="0"]', (els) => els.length);
}

// The smallest number 1..n² that stands nowhere on the board, or 0.
export function lowestFree(board) {
  const used = new Set(board.cells.map((c) => c.value));
  for (let v = 1; v <= board.n * board.n; v += 1) if (!used.has(v)) return v;
  return 0;
}

// A screenshot of the canvas at the device's pixel ratio, decoded:
// { width, height, ratio, rgb(cssX, cssY, dx, dy) -> 0xRRGGBB }, where
// (dx, dy) picks one device pixel inside the CSS pixel.
export async function canvasPixels(page) {
  // Two frames, so that a repaint the page left for its next frame (WebKit
  // sizes the canvas from a frame after its observer's round) is on screen.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(undefined)))));
  const box = await canvasBox(page);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const png = await page.screenshot({ clip: { x: box.left, y: box.top, width: box.w, height: box.h } });
  const img = decodePng(png);
  if (img.width !== Math.round(box.w * ratio) || img.height !== Math.round(box.h * ratio)) {
    throw new Error(`screenshot ${img.width}x${img.height} for a canvas of ${box.w}x${box.h} at ${ratio}`);
  }
  const rgbAt = (px, py) => {
    const i = (py * img.width + px) * 4;
    return (img.data[i] << 16) | (img.data[i + 1] << 8) | img.data[i + 2];
  };
  return {
    ...img,
    ratio,
    w: box.w,
    h: box.h,
    device: rgbAt,
    rgb: (x, y, dx = 0, dy = 0) => rgbAt(Math.round(x * ratio) + dx, Math.round(y * ratio) + dy),
    // Every device pixel of the CSS pixel (x, y), as a set of colours.
    colours(x, y) {
      const out = new Set();
      for (let dy = 0; dy < ratio; dy += 1) for (let dx = 0; dx < ratio; dx += 1) out.add(this.rgb(x, y, dx, dy));
      return out;
    },
    // Device pixels of colour c in the CSS rectangle [x1, x2) x [y1, y2):
    // { count, minX, maxX, minY, maxY } in CSS pixels (fractions at ratio 2).
    find(c, x1, y1, x2, y2) {
      const r = { count: 0, minX: Infinity, maxX: -Infinity, minY: Infinity, maxY: -Infinity };
      for (let py = Math.round(y1 * ratio); py < Math.round(y2 * ratio); py += 1) {
        for (let px = Math.round(x1 * ratio); px < Math.round(x2 * ratio); px += 1) {
          if (rgbAt(px, py) !== c) continue;
          r.count += 1;
          r.minX = Math.min(r.minX, px / ratio);
          r.maxX = Math.max(r.maxX, (px + 1) / ratio);
          r.minY = Math.min(r.minY, py / ratio);
          r.maxY = Math.max(r.maxY, (py + 1) / ratio);
        }
      }
      return r;
    },
  };
}

export const hex = (c) => `#${c.toString(16).padStart(6, "0").toUpperCase()}`;
