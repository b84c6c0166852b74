// What a player sees of the board is the same in every engine: the same
// seeded game with a given, an entry and a yellow box, drawn at ratios 1
// and 2 in each engine, agrees pixel for pixel (fills, borders, frame,
// yellow boxes) everywhere but on the digits' ink, whose anti-aliasing is
// each engine's own; there the inked area of each cell may move by a device
// pixel at most. Each engine's canvas goes to
// build/web/test-output/engines/<ratio>.<engine>.png, and where the engines
// differ, a picture of the differing pixels beside it. One test per ratio
// opens a page in each engine in turn (withPage's engine), not one test
// per engine as the harness's test() makes.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { engines, outputDir, withPage, openGame } from "./harness.mjs";
import { readBoard, canvasPixels, clickCell, waitCell, geometry, lowestFree } from "./board.mjs";
import { encodePng } from "./png.mjs";

const Yellow = 0xffff00;
const White = 0xffffff;
const LightGrey = 0xf0f0f0;
// Side 8: two-digit numbers, 64 cells.
const Seed = 6;
const viewport = { width: 1000, height: 700 };
// How far an engine's inked area of a number may lie from another's, in
// device pixels: the glyphs' own rasterisation, not the layout.
const InkSlack = 1;

// The game after a hint (a correct entry, so a yellow box once ticked) and
// a click on an empty cell (an entry of the lowest free number), ticked.
async function drawnBoard(t, engine, ratio) {
  let shot;
  await withPage(t, { engine, testModule: true, context: { viewport, deviceScaleFactor: ratio } }, async (session) => {
    const { page } = session;
    await openGame(session, `#seed=${Seed}`);
    const empties = (await readBoard(page)).empties().length;
    await page.click("#D1");
    await page.waitForFunction((e) => document.querySelectorAll('#board-grid [data-value="0"]').length === e, empties - 1, {
      what: "a hint to fill a cell",
    });
    let board = await readBoard(page);
    const cell = board.empties()[0];
    await clickCell(page, board.n, cell.x, cell.y);
    await waitCell(page, cell.x, cell.y, lowestFree(board));
    await page.click("#CB1");
    board = await readBoard(page);
    const deadline = Date.now() + 20_000;
    for (;;) {
      const px = await canvasPixels(page);
      if (px.find(Yellow, 0, 0, px.w, px.h).count > 0) {
        shot = { board, px };
        break;
      }
      if (Date.now() > deadline) assert.fail(`${engine}: the canvas never showed the yellow box`);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
    }
  });
  return shot;
}

// Each numbered cell's inked area in device pixels: what inside the cell is
// neither its fill nor yellow.
function inkBoxes({ board, px }) {
  const g = geometry(board.n, px.w, px.h);
  const r = px.ratio;
  const boxes = new Map();
  for (const c of board.cells) {
    if (c.value === 0) continue;
    const fill = c.given ? LightGrey : White;
    const box = { minX: Infinity, maxX: -Infinity, minY: Infinity, maxY: -Infinity };
    for (let y = Math.round((g.cellY1(c.y) + 1) * r); y < Math.round((g.cellY1(c.y) + g.s) * r); y += 1) {
      for (let x = Math.round((g.cellX1(c.x) + 1) * r); x < Math.round((g.cellX1(c.x) + g.s) * r); x += 1) {
        const colour = px.device(x, y);
        if (colour === fill || colour === Yellow) continue;
        box.minX = Math.min(box.minX, x);
        box.maxX = Math.max(box.maxX, x);
        box.minY = Math.min(box.minY, y);
        box.maxY = Math.max(box.maxY, y);
      }
    }
    boxes.set(`${c.x},${c.y}`, box);
  }
  return boxes;
}

// Where a device pixel lies, for the report: a cell, the frame's band, or
// the white around the board.
function place(board, px, x, y) {
  const g = geometry(board.n, px.w, px.h);
  const cx = Math.floor((x / px.ratio - g.left) / g.s) + 1;
  const cy = Math.floor((y / px.ratio - g.top) / g.s) + 1;
  if (cx >= 1 && cx <= board.n && cy >= 1 && cy <= board.n) return `cell (${cx}, ${cy})`;
  return "outside the cells";
}

function save(file, img) {
  const dir = path.join(outputDir, "engines");
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, file), encodePng(img));
}

for (const ratio of [1, 2]) {
  test(
    `every engine draws the same board at device pixel ratio ${ratio}: fills, borders, frame and yellow boxes exactly, the digits' ink within ${InkSlack} device pixel`,
    { timeout: 600_000, skip: engines.length < 2 && `one engine (${engines.join("")}) has none to agree with` },
    async (t) => {
      const shots = {};
      for (const engine of engines) {
        shots[engine] = await drawnBoard(t, engine, ratio);
        save(`${ratio}.${engine}.png`, shots[engine].px);
      }
      const [first, ...others] = engines;
      const ref = shots[first];
      const refInk = inkBoxes(ref);
      const faults = [];
      for (const engine of others) {
        const { board, px } = shots[engine];
        assert.deepEqual(board.cells, ref.board.cells, `${engine} shows ${first}'s game`);
        assert.deepEqual([px.width, px.height], [ref.px.width, ref.px.height], `${engine}'s canvas is as large as ${first}'s`);

        // The digits' ink: each cell's inked area within the slack of the
        // first engine's; what lies in either area is not compared pixel
        // for pixel.
        const ink = inkBoxes(shots[engine]);
        const skip = new Uint8Array(px.width * px.height);
        let most = 0;
        for (const [key, a] of refInk) {
          const b = ink.get(key);
          const off = Math.max(...["minX", "maxX", "minY", "maxY"].map((k) => Math.abs(a[k] - b[k])));
          most = Math.max(most, off);
          if (!(off <= InkSlack)) {
            faults.push(`${engine}: what is neither fill nor yellow in cell (${key}) spans x ${b.minX}..${b.maxX}, y ${b.minY}..${b.maxY}; ${first}'s x ${a.minX}..${a.maxX}, y ${a.minY}..${a.maxY}`);
          }
          for (const box of [a, b]) {
            for (let y = box.minY; y <= box.maxY; y += 1) {
              for (let x = box.minX; x <= box.maxX; x += 1) skip[y * px.width + x] = 1;
            }
          }
        }

        t.diagnostic(`${engine}: the digits' ink lies at most ${most} device pixels from ${first}'s`);

        // Everything else, pixel for pixel.
        const diff = { width: px.width, height: px.height, data: Buffer.from(px.data) };
        const where = new Map();
        let count = 0;
        for (let y = 0; y < px.height; y += 1) {
          for (let x = 0; x < px.width; x += 1) {
            if (skip[y * px.width + x] || px.device(x, y) === ref.px.device(x, y)) continue;
            count += 1;
            diff.data.set([255, 0, 255, 255], (y * px.width + x) * 4);
            const p = place(board, px, x, y);
            if (!where.has(p)) where.set(p, `${p} at device (${x}, ${y}): #${px.device(x, y).toString(16).padStart(6, "0")}, ${first} #${ref.px.device(x, y).toString(16).padStart(6, "0")}`);
          }
        }
        if (count > 0) {
          save(`${ratio}.${engine}.diff.png`, diff);
          faults.push(`${engine}: ${count} pixels differ from ${first}'s (magenta in engines/${ratio}.${engine}.diff.png), first in each place:\n  ${[...where.values()].slice(0, 12).join("\n  ")}`);
        }
      }
      assert.deepEqual(faults, [], `the engines disagree at ratio ${ratio}`);
    },
  );
}
