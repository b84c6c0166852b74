// The polite status line a screen reader reads out: one short German text
// for each thing the player did, said once. The texts are made from the
// pictures before and after, and from what the flow answered; none of them
// decides anything about the game.
import { cellName, cellPlace } from "./cell_name.js";
import { Entry } from "./flow.js";
/** @import { BoardCell, Picture } from "./serpina.js" */

export class Status {
  /** @param {HTMLElement} element */
  constructor(element) {
    this.element = element;
    this.variant = false;
  }

  /** @param {string} text */
  say(text) {
    if (!text) {
      return;
    }
    // The same words again must still be news to a screen reader, which
    // hears only changes: every other time they end in a no-break space.
    this.variant = !this.variant;
    this.element.textContent = this.variant ? text : `${text}\u00a0`;
  }
}

/**
 * The one cell whose number differs between two pictures of the same game.
 * @param {Picture | null} before
 * @param {Picture} after
 */
function changedCell(before, after) {
  if (!before || before.side !== after.side) {
    return null;
  }
  return after.cells.find((cell, i) => cell.number !== before.cells[i].number) ?? null;
}

/**
 * @param {Picture} picture
 * @param {BoardCell} at a cell of the picture's board
 */
function cellAt(picture, { x, y }) {
  const found = picture.cells.find((cell) => cell.column === x && cell.row === y);
  if (!found) {
    throw new Error(`no cell ${x}, ${y} on a board of side ${picture.side}`);
  }
  return found;
}

/**
 * A press by pointer: the cell it changed, why a given did not change, or
 * nothing (a press beside the board).
 * @param {Picture | null} before
 * @param {Picture} after
 * @param {BoardCell | null} pressed the cell pressed, null when none
 */
export function pressText(before, after, pressed) {
  const changed = changedCell(before, after);
  if (changed) {
    return cellName(changed);
  }
  const cell = pressed ? cellAt(after, pressed) : null;
  return cell?.given ? `${cellPlace(cell)} ist vorgegeben` : "";
}

/**
 * A press by key on the cursor's cell: it also says why nothing changed.
 * @param {Picture | null} before
 * @param {Picture} after
 * @param {BoardCell} cursor
 */
export function keyPressText(before, after, cursor) {
  const changed = changedCell(before, after);
  if (changed) {
    return cellName(changed);
  }
  const cell = cellAt(after, cursor);
  return cell.given ? `${cellPlace(cell)} ist vorgegeben` : cellName(cell);
}

/**
 * A number typed into the cursor's cell, with the flow's Entry result.
 * @param {Picture} after
 * @param {BoardCell} cursor
 * @param {number} number
 * @param {Entry} result
 */
export function entryText(after, cursor, number, result) {
  // The cell is looked up only where the flow took it for one of the board's.
  switch (result) {
    case Entry.Placed:
    case Entry.Unchanged:
      return cellName(cellAt(after, cursor));
    case Entry.Given:
      return `${cellPlace(cellAt(after, cursor))} ist vorgegeben`;
    case Entry.Taken:
      return `${number} ist nicht frei`;
    default:
      return `Nur Zahlen von 1 bis ${after.side * after.side}`;
  }
}

/**
 * @param {Picture | null} before
 * @param {Picture} after
 * @param {boolean} filled
 */
export function hintText(before, after, filled) {
  const changed = filled ? changedCell(before, after) : null;
  if (changed) {
    return `Hinweis: ${cellName(changed)}`;
  }
  const empty = after.cells.filter((cell) => cell.number === 0).length;
  if (empty === 1) {
    return "Kein Hinweis: nur noch ein Feld ist leer";
  }
  return empty === 0 ? "Kein Hinweis: kein Feld ist leer" : "Kein Hinweis";
}

/**
 * An undo or redo: the cell that came back as it was, or as it became.
 * @param {Picture | null} before
 * @param {Picture} after
 * @param {boolean} redo
 * @param {boolean} done the flow undid or redid something
 */
export function historyText(before, after, redo, done) {
  if (!done) {
    return "";
  }
  const what = redo ? "Wiederholen" : "Rückgängig";
  const changed = changedCell(before, after);
  return changed ? `${what}: ${cellName(changed)}` : what;
}

/** @param {Picture} picture */
export function newGameText(picture) {
  return `Neues Spiel: ${picture.side} × ${picture.side}`;
}

/**
 * @param {Picture} picture
 * @param {string} date as "17.12.2026"
 * @param {boolean} solvedBefore the day's puzzle was solved on this device already
 */
export function dailyText(picture, date, solvedBefore) {
  const text = `Tagesrätsel vom ${date}: ${picture.side} × ${picture.side}`;
  return solvedBefore ? `${text} – heute schon gelöst` : text;
}

/** @param {Picture} picture */
export function linkText(picture) {
  return `Rätsel aus dem Link: ${picture.side} × ${picture.side}`;
}

/** @param {string} reason the reader's, in German */
export function badLinkText(reason) {
  return `Dieser Link enthält kein gültiges Rätsel: ${reason}`;
}

// What came of "Rätsel teilen".
export const ShareTexts = Object.freeze({
  shared: "Link geteilt",
  copied: "Link kopiert",
  cancelled: "Teilen abgebrochen",
  manual: "Link zum Kopieren markiert",
});
