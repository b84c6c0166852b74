// What a cell is called for assistive technology, in the grid and in the
// status line: its column, row and number, whether it is a given, and
// whether it is marked correct, which it is exactly where the picture puts a
// solid yellow box behind its number.
/** @import { CellPicture } from "./serpina.js" */

const Yellow = 0xffff00;

/** @param {CellPicture} cell */
export function isMarkedCorrect(cell) {
  return cell.number !== 0 && cell.solidBox && cell.boxColour === Yellow;
}

/** @param {Pick<CellPicture, "column" | "row">} cell */
export function cellPlace(cell) {
  return `Spalte ${cell.column}, Zeile ${cell.row}`;
}

/** @param {CellPicture} cell */
export function cellName(cell) {
  const shown = cell.number === 0 ? "leer" : String(cell.number);
  return `${cellPlace(cell)}: ${shown}${cell.given ? ", vorgegeben" : ""}${isMarkedCorrect(cell) ? ", korrekt" : ""}`;
}
