// The board's picture as the module leaves it in its memory (PictureHeader
// and CellRecord in serpina.d.ts, written by web/flow_exports.cpp): a header
// of ten integers, then nine per cell, the cells column by column. Colours
// are 0xRRGGBB.
/** @import { CellPicture, CellRecord, Picture, PictureHeader } from "./serpina.js" */

/** @type {PictureHeader["length"]} */
const HeaderSize = 10;
/** @type {CellRecord["length"]} */
const CellStride = 9;
const LightGrey = 0xf0f0f0;

/**
 * @param {Int32Array} heap
 * @param {number} pointer the picture's address in bytes
 * @returns {Picture}
 */
export function readPicture(heap, pointer) {
  const at = pointer >> 2;
  const [count, cellSize, fontPixels, frameX1, frameY1, frameX2, frameY2, navy, grey, white] = /** @type {PictureHeader} */ ([
    ...heap.subarray(at, at + HeaderSize),
  ]);
  const side = Math.round(Math.sqrt(count));
  /** @type {CellPicture[]} */
  const cells = [];
  for (let i = 0; i < count; i++) {
    const c = at + HeaderSize + i * CellStride;
    const [x1, y1, x2, y2, fill, number, textColour, solidBox, boxColour] = /** @type {CellRecord} */ ([
      ...heap.subarray(c, c + CellStride),
    ]);
    cells.push({
      column: Math.floor(i / side) + 1,
      row: (i % side) + 1,
      x1,
      y1,
      x2,
      y2,
      fill,
      number,
      textColour,
      solidBox: solidBox === 1,
      boxColour,
      // A given cell is shaded light grey, also once a right press emptied it.
      given: fill === LightGrey,
    });
  }
  return {
    side,
    cellSize,
    fontPixels,
    frame: { x1: frameX1, y1: frameY1, x2: frameX2, y2: frameY2 },
    navy,
    grey,
    white,
    cells,
  };
}
