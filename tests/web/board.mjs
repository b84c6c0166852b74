// The board as the tests see it: the numbers from the ARIA grid's data-*
// attributes, the cells' places from the game's own formulas (never from the
// page's code), presses as real mouse events, pixels from screenshots.
import zlib from "node:zlib";

// { n, cells: [{x, y, value, given, label}], value(x, y), given(x, y) }
export async function readBoard(page) {
  const cells = await page.$$eval('#board-grid [role="gridcell"]', (els) =>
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
    // Columns outer, rows inner, as tests/seed_games.cpp prints boards.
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

export async function waitCell(page, x, y, value) {
  const cell = `#board-grid [data-x="${x}"][data-y="${y}"]`;
  await page
    .waitForFunction(([cell, value]) => document.querySelector(cell)?.dataset.value === String(value), [cell, value], {
      timeout: 30_000,
    })
    .catch(async () => {
      const shown = await page.$eval(cell, (e) => e.dataset.value).catch(() => "no cell");
      throw new Error(`cell (${x}, ${y}) never showed ${value}: it shows ${shown}`);
    });
}

export async function emptyCount(page) {
  return page.$$eval('#board-grid [role="gridcell"][data-value="0"]', (els) => els.length);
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
  const box = await canvasBox(page);
  const ratio = await page.evaluate(() => window.devicePixelRatio);
  const png = await page.screenshot({
    clip: { x: box.left, y: box.top, width: box.w, height: box.h },
    scale: "device",
    animations: "disabled",
    caret: "hide",
  });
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

// PNG as Chromium writes screenshots: 8 bits per channel, RGB or RGBA, not
// interlaced. Returns RGBA bytes.
export function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error("not a PNG");
  let off = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const idat = [];
  while (off < buf.length) {
    const len = buf.readUInt32BE(off);
    const type = buf.toString("latin1", off + 4, off + 8);
    const data = buf.subarray(off + 8, off + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const [depth, colourType, , , interlace] = data.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colourType];
      if (depth !== 8 || !channels || interlace !== 0) throw new Error(`PNG kind ${depth}/${colourType}/${interlace}`);
    } else if (type === "IDAT") {
      idat.push(data);
    } else if (type === "IEND") {
      break;
    }
    off += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i += 1) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 0xff;
    }
    for (let x = 0; x < width; x += 1) {
      out[(y * width + x) * 4] = line[x * channels];
      out[(y * width + x) * 4 + 1] = line[x * channels + 1];
      out[(y * width + x) * 4 + 2] = line[x * channels + 2];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, data: out };
}
