// The board played from the keyboard, as a WAI-ARIA grid: the arrows move
// the cursor one cell, Home and End to the row's ends, Ctrl+Home and
// Ctrl+End to the corners; Space and Enter step the cursor's cell as a left
// press does, Delete and Backspace clear it as a right press does; a number
// typed (two digits within a second make one) goes into the cell. A key held
// down acts once, but for the moves, which go on as it repeats. Each key
// becomes one call of the handlers; the game decides what follows.
import { Button } from "./buttons.js";
import { CursorMove } from "./flow.js";
/** @import { BoardCell } from "./serpina.js" */

const SecondDigitWait = 1000; // ms

const Moves = new Map([
  ["ArrowLeft", CursorMove.Left],
  ["ArrowRight", CursorMove.Right],
  ["ArrowUp", CursorMove.Up],
  ["ArrowDown", CursorMove.Down],
  ["Home", CursorMove.RowStart],
  ["End", CursorMove.RowEnd],
]);
const CornerMoves = new Map([
  ["Home", CursorMove.FirstCell],
  ["End", CursorMove.LastCell],
]);
const Presses = new Map([
  [" ", Button.Left],
  ["Enter", Button.Left],
  ["Delete", Button.Right],
  ["Backspace", Button.Right],
]);

/**
 * What the keys call: enter(number, cell) with the cell the number was typed
 * in; highest() -> n², the board's largest number.
 * @typedef {object} KeyHandlers
 * @property {(move: CursorMove) => void} move
 * @property {(button: Button) => void} press
 * @property {(number: number, cell: BoardCell) => void} enter
 * @property {() => BoardCell} cursor
 * @property {() => number} highest
 */

export class BoardKeys {
  /**
   * @param {HTMLElement} grid
   * @param {KeyHandlers} handlers
   */
  constructor(grid, handlers) {
    this.handlers = handlers;
    /**
     * The first digit of a number that may have a second.
     * @type {{ first: number, cell: BoardCell, timer: ReturnType<typeof setTimeout> } | null}
     */
    this.pending = null;
    grid.addEventListener("keydown", (event) => this.key(event));
    grid.addEventListener("focusout", (event) => {
      if (!(event.relatedTarget instanceof Node && grid.contains(event.relatedTarget))) {
        this.flush();
      }
    });
  }

  /** @param {KeyboardEvent} event */
  key(event) {
    if (event.isComposing || event.altKey) {
      return;
    }
    const command = event.ctrlKey || event.metaKey;
    const move = command ? CornerMoves.get(event.key) : Moves.get(event.key);
    const press = command ? undefined : Presses.get(event.key);
    const digit = !command && /^[0-9]$/.test(event.key) ? Number(event.key) : null;
    if (move === undefined && press === undefined && digit === null) {
      return;
    }
    event.preventDefault();
    if (event.repeat && move === undefined) {
      return;
    }
    if (digit !== null) {
      this.digit(digit);
      return;
    }
    this.flush();
    if (move !== undefined) {
      this.handlers.move(move);
    } else if (press !== undefined) {
      this.handlers.press(press);
    }
  }

  /**
   * A digit waits for a second one only while a number of two digits that
   * begins with it is on this board; otherwise it is the number at once.
   * @param {number} d
   */
  digit(d) {
    if (this.pending) {
      const { first, cell } = this.pending;
      this.forget();
      this.handlers.enter(first * 10 + d, cell);
      return;
    }
    const cell = this.handlers.cursor();
    if (d === 0 || d * 10 > this.handlers.highest()) {
      this.handlers.enter(d, cell);
      return;
    }
    this.pending = { first: d, cell, timer: setTimeout(() => this.flush(), SecondDigitWait) };
  }

  // A first digit still waiting goes in now, into the cell it was typed in.
  flush() {
    if (this.pending) {
      const { first, cell } = this.pending;
      this.forget();
      this.handlers.enter(first, cell);
    }
  }

  // A first digit still waiting goes nowhere.
  forget() {
    clearTimeout(this.pending?.timer);
    this.pending = null;
  }
}
