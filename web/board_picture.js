// The board's picture as the module leaves it in its memory (laid out in
// web/flow_exports.cpp): a header of ten integers, then nine per cell, the
// cells column by column. Colours are 0xRRGGBB.
const HeaderSize = 10;
const CellStride = 9;
const LightGrey = 0xf0f0f0;

export function readPicture(heap, pointer) {
  const at = pointer >> 2;
  const count = heap[at];
  const side = Math.round(Math.sqrt(count));
  const cells = [];
  for (let i = 0; i < count; i++) {
    const c = at + HeaderSize + i * CellStride;
    cells.push({
      column: Math.floor(i / side) + 1,
      row: (i % side) + 1,
      x1: heap[c],
      y1: heap[c + 1],
      x2: heap[c + 2],
      y2: heap[c + 3],
      fill: heap[c + 4],
      number: heap[c + 5],
      textColour: heap[c + 6],
      solidBox: heap[c + 7] === 1,
      boxColour: heap[c + 8],
      // A given cell is shaded light grey, also once a right press emptied it.
      given: heap[c + 4] === LightGrey,
    });
  }
  return {
    side,
    cellSize: heap[at + 1],
    fontPixels: heap[at + 2],
    frame: { x1: heap[at + 3], y1: heap[at + 4], x2: heap[at + 5], y2: heap[at + 6] },
    navy: heap[at + 7],
    grey: heap[at + 8],
    white: heap[at + 9],
    cells,
  };
}
