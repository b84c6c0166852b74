// The board once more for assistive technology and the keys: a list box of
// the cells, row after row, each an option named by its place, its number
// (or "leer") and what it is, that name alone heard, never its text,
// laid over the canvas's cells so that touch exploration finds them where
// they are drawn. Not an ARIA grid: Orca reads a grid's whole row when the
// focus comes into it and adds its own English column or row to each move,
// where a list box's option is heard by its name alone, the name already
// saying the place. It follows every picture of the board; only what changed
// is rewritten, so a screen reader hears no more than the change. The
// cursor's cell is the board's one tab stop, and focus moves with it.
import { cellName } from "./cell_name.js";
/** @import { BoardCell, Picture } from "./serpina.js" */

export class BoardGrid {
  /** @param {HTMLElement} element */
  constructor(element) {
    this.element = element;
    this.side = 0;
    /** @type {HTMLElement[]} */
    this.cells = [];
    /** @type {HTMLElement[]} */
    this.rows = [];
    /** @type {HTMLElement | null} */
    this.cursor = null;
  }

  // The board has the focus (one of its cells).
  hasFocus() {
    return this.element.contains(document.activeElement);
  }

  /**
   * @param {Picture} picture
   * @param {BoardCell} cursor the flow's keyboard cell
   */
  update(picture, cursor) {
    const hadFocus = this.hasFocus();
    if (picture.side !== this.side) {
      this.build(picture.side);
    }
    const s = picture.cellSize;
    for (const cell of picture.cells) {
      const element = this.cell(cell.column, cell.row);
      const name = cellName(cell);
      if (element.getAttribute("aria-label") !== name) {
        element.dataset.value = String(cell.number);
        element.dataset.given = cell.given ? "1" : "0";
        // The number is the cell's text for the page, but not for a screen
        // reader, which would read it instead of the name (Orca does).
        const text = document.createElement("span");
        text.setAttribute("aria-hidden", "true");
        text.textContent = cell.number === 0 ? "leer" : String(cell.number);
        element.replaceChildren(text);
        element.setAttribute("aria-label", name);
      }
      // A cell covers its own s x s pixels; its right and bottom border
      // lines belong to the next cell.
      place(element, (cell.column - 1) * s, 0, s, s);
      if (cell.column === 1) {
        place(this.rows[cell.row - 1], cell.x1, cell.y1, s * picture.side, s);
      }
    }
    this.moveCursor(cursor, hadFocus);
  }

  /**
   * @param {number} x
   * @param {number} y
   */
  cell(x, y) {
    return this.cells[(y - 1) * this.side + x - 1];
  }

  /**
   * Focus follows the cursor while the board has it.
   * @param {BoardCell} cursor
   * @param {boolean} hadFocus
   */
  moveCursor(cursor, hadFocus = this.hasFocus()) {
    const target = this.cell(cursor.x, cursor.y);
    if (this.cursor !== target) {
      this.cursor?.setAttribute("tabindex", "-1");
      target.setAttribute("tabindex", "0");
      this.cursor = target;
    }
    if (hadFocus && document.activeElement !== target) {
      target.focus({ preventScroll: true });
    }
  }

  focusCursor() {
    this.cursor?.focus({ preventScroll: true });
  }

  /** @param {number} side */
  build(side) {
    this.side = side;
    this.cells = [];
    this.rows = [];
    this.cursor = null;
    for (let y = 1; y <= side; y++) {
      // A row only places its cells; the list box owns the options.
      const row = document.createElement("div");
      row.setAttribute("role", "none");
      for (let x = 1; x <= side; x++) {
        const cell = document.createElement("div");
        cell.setAttribute("role", "option");
        cell.setAttribute("tabindex", "-1");
        cell.dataset.x = String(x);
        cell.dataset.y = String(y);
        row.append(cell);
        this.cells.push(cell);
      }
      this.rows.push(row);
    }
    this.element.replaceChildren(...this.rows);
  }
}

/**
 * @param {HTMLElement} element
 * @param {number} left
 * @param {number} top
 * @param {number} width
 * @param {number} height
 */
function place(element, left, top, width, height) {
  const style = element.style;
  /**
   * @param {"left" | "top" | "width" | "height"} key
   * @param {string} value
   */
  const set = (key, value) => {
    if (style[key] !== value) {
      style[key] = value;
    }
  };
  set("left", `${left}px`);
  set("top", `${top}px`);
  set("width", `${width}px`);
  set("height", `${height}px`);
}
