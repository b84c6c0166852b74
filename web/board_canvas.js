// Turns the board's picture into pixels on a canvas with one backing pixel
// per device pixel, so lines and digits stay sharp at every zoom. Lines are
// placed by the logical column or row they cover and keep one width across
// the board, so a border line two cells share is drawn once in one place;
// the digits are drawn at their device size. At ratio 1 every pixel sits
// where the layout's formulas put it.
import { themed } from "./board_palettes.js";
/** @import { BoardCell, CellPicture, Picture, Rect } from "./serpina.js" */
/** @import { Palette } from "./board_palettes.js" */

const FontFamily = 'Verdana, "DejaVu Sans", sans-serif';

// The text's box is the font's, measured at this size and scaled down: at
// the size drawn each engine rounds its metrics its own way (WebKit every
// digit's advance, Firefox the ascent and descent upwards), which made the
// yellow box a pixel narrower or taller in one engine than in the others.
// Firefox measures no font above 2000 pixels.
const ReferencePixels = 1000;

/**
 * The numbers' text boxes at the device's font size: the ascent and height
 * they share, and each number's width.
 * @param {CanvasRenderingContext2D} g
 * @param {number} devicePixels
 * @param {number[]} numbers
 */
function textBoxes(g, devicePixels, numbers) {
  g.font = `${ReferencePixels}px ${FontFamily}`;
  const font = g.measureText("0");
  const scale = devicePixels / ReferencePixels;
  const ascent = Math.round((font.fontBoundingBoxAscent ?? ReferencePixels * 0.8) * scale);
  const height = ascent + Math.round((font.fontBoundingBoxDescent ?? ReferencePixels * 0.2) * scale);
  const widths = new Map(numbers.map((n) => [n, Math.round(g.measureText(String(n)).width * scale)]));
  return { ascent, height, widths };
}

// Logical pixel positions on the device's pixel grid.
class DeviceGrid {
  /** @param {number} ratio */
  constructor(ratio) {
    this.ratio = ratio;
    // The width of a one-pixel line of the layout.
    this.line = Math.max(1, Math.floor(ratio));
  }

  /** @param {number} logical */
  at(logical) {
    return Math.floor(logical * this.ratio + 0.5);
  }
}

/**
 * A rectangle in the drawing surface's sense: a one-pixel outline over the
 * columns x1..x2-1 and rows y1..y2-1, filled inside. A heavier line grows
 * into the cell, so the line two cells share grows on both its sides.
 * @param {CanvasRenderingContext2D} g
 * @param {DeviceGrid} d
 * @param {CellPicture} cell
 * @param {Palette} palette
 */
function rectangle(g, d, cell, palette) {
  if (cell.x2 - cell.x1 <= 0 || cell.y2 - cell.y1 <= 0) {
    return;
  }
  const left = d.at(cell.x1);
  const top = d.at(cell.y1);
  const right = d.at(cell.x2 - 1) + d.line; // exclusive
  const bottom = d.at(cell.y2 - 1) + d.line;
  g.fillStyle = palette.line;
  g.fillRect(left, top, right - left, bottom - top);
  const grown = (palette.lineWeight - 1) * d.line;
  const innerLeft = left + d.line + grown;
  const innerTop = top + d.line + grown;
  const innerRight = d.at(cell.x2 - 1) - grown;
  const innerBottom = d.at(cell.y2 - 1) - grown;
  if (innerRight > innerLeft && innerBottom > innerTop) {
    g.fillStyle = themed(palette, cell.fill);
    g.fillRect(innerLeft, innerTop, innerRight - innerLeft, innerBottom - innerTop);
  }
}

/**
 * The frame's pen is three pixels wide and centred on the outline from
 * (x1, y1) to (x2-1, y2-1): bands over the columns x1-1..x1+1 and
 * x2-2..x2, the same for rows, with edges placed like lines so that the
 * bands are equally wide on all sides.
 * @param {CanvasRenderingContext2D} g
 * @param {DeviceGrid} d
 * @param {Rect} f
 * @param {string} pen
 */
function frame(g, d, f, pen) {
  const left = d.at(f.x1 - 1);
  const leftEnd = d.at(f.x1 + 1) + d.line;
  const right = d.at(f.x2 - 2);
  const rightEnd = d.at(f.x2) + d.line;
  const top = d.at(f.y1 - 1);
  const topEnd = d.at(f.y1 + 1) + d.line;
  const bottom = d.at(f.y2 - 2);
  const bottomEnd = d.at(f.y2) + d.line;
  g.fillStyle = pen;
  g.fillRect(left, top, rightEnd - left, topEnd - top);
  g.fillRect(left, bottom, rightEnd - left, bottomEnd - bottom);
  g.fillRect(left, top, leftEnd - left, bottomEnd - top);
  g.fillRect(right, top, rightEnd - right, bottomEnd - top);
}

// The keyboard's cell: a ring on the cell's inside along its border lines,
// the palette's weight in layout pixels wide (at least as many device
// pixels). Drawn before the number's box and digits, so it never hides the
// number.
/**
 * @param {CanvasRenderingContext2D} g
 * @param {DeviceGrid} d
 * @param {Rect} cell
 * @param {Palette} palette
 */
function ring(g, d, cell, palette) {
  const grown = (palette.lineWeight - 1) * d.line;
  const left = d.at(cell.x1) + d.line + grown;
  const top = d.at(cell.y1) + d.line + grown;
  const right = d.at(cell.x2 - 1) - grown; // exclusive: the next border line
  const bottom = d.at(cell.y2 - 1) - grown;
  const width = palette.ringWeight * d.line;
  if (right - left < 2 * width || bottom - top < 2 * width) {
    return;
  }
  g.fillStyle = palette.ring;
  g.fillRect(left, top, right - left, width);
  g.fillRect(left, bottom - width, right - left, width);
  g.fillRect(left, top, width, bottom - top);
  g.fillRect(right - width, top, width, bottom - top);
}

/**
 * The picture was made for an area of the canvas's CSS size; the canvas's
 * backing store is deviceWidth x deviceHeight pixels at the given ratio.
 * @param {HTMLCanvasElement} canvas
 * @param {Picture} picture
 * @param {number} deviceWidth
 * @param {number} deviceHeight
 * @param {number} ratio
 * @param {Palette} palette the theme's colours for the engine's
 * @param {BoardCell | null} cursor the keyboard's cell to ring
 */
export function drawBoard(canvas, picture, deviceWidth, deviceHeight, ratio, palette, cursor = null) {
  if (canvas.width !== deviceWidth || canvas.height !== deviceHeight) {
    canvas.width = deviceWidth;
    canvas.height = deviceHeight;
  }
  const g = canvas.getContext("2d", { alpha: false });
  if (!g) {
    throw new Error("the board's canvas has no 2D context");
  }
  const d = new DeviceGrid(ratio);
  g.setTransform(1, 0, 0, 1, 0, 0);
  g.fillStyle = themed(palette, picture.white);
  g.fillRect(0, 0, deviceWidth, deviceHeight);

  const devicePixels = Math.round(picture.fontPixels * ratio);
  const textFits = picture.fontPixels > 0 && devicePixels > 0;
  g.textAlign = "left";
  g.textBaseline = "alphabetic";
  const numbers = textFits ? picture.cells.map((cell) => cell.number).filter((n) => n !== 0) : [];
  const { ascent, height, widths } = textBoxes(g, devicePixels, numbers);
  g.font = `${devicePixels}px ${FontFamily}`;
  const half = Math.trunc(picture.cellSize / 2);

  for (const cell of picture.cells) {
    rectangle(g, d, cell, palette);
    if (cursor && cell.column === cursor.x && cell.row === cursor.y) {
      ring(g, d, cell, palette);
    }
    if (cell.number === 0 || !textFits) {
      continue;
    }
    // The text's box is centred on the cell's middle: (L + s div 2 - tw div
    // 2, T + s div 2 - th div 2).
    const text = String(cell.number);
    // Measured above, as every number on the board.
    const width = /** @type {number} */ (widths.get(cell.number));
    const x = d.at(cell.x1 + half) - Math.trunc(width / 2);
    const y = d.at(cell.y1 + half) - Math.trunc(height / 2);
    if (cell.solidBox) {
      g.fillStyle = themed(palette, cell.boxColour);
      g.fillRect(x, y, width, height);
    }
    // A correct entry's digits are drawn for its box.
    const onBox = cell.solidBox && cell.boxColour !== cell.fill;
    g.fillStyle = onBox ? palette.boxText : themed(palette, cell.textColour);
    g.fillText(text, x, y + ascent);
  }
  frame(g, d, picture.frame, themed(palette, picture.navy));
}
