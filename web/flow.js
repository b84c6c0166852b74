// The game as the page reaches it: the module's calls over the one flow.
// Nothing of the game is decided here. Making a game may pause the search
// and let the browser run; everything else answers at once, and acts on the
// game on show while a new one is being made.
import { loadModule } from "./module_file.js";
import { readPicture } from "./board_picture.js";
/** @import { BoardCell, Picture, SerpinaModule } from "./serpina.js" */
/** @import { Button } from "./buttons.js" */

// What typing a number into a cell came to, in the module's order.
export const Entry = Object.freeze({ Placed: 0, Unchanged: 1, Given: 2, Taken: 3, OutOfRange: 4 });
/** @typedef {(typeof Entry)[keyof typeof Entry]} Entry */

// The cursor's moves, in the module's order.
export const CursorMove = Object.freeze({
  Left: 0,
  Right: 1,
  Up: 2,
  Down: 3,
  RowStart: 4,
  RowEnd: 5,
  FirstCell: 6,
  LastCell: 7,
});
/** @typedef {(typeof CursorMove)[keyof typeof CursorMove]} CursorMove */

// What the module prints while it takes back a kept game belongs to that
// game's refusal; at any other time it is a warning of its own.
/** @type {string[] | null} */
let printedInRestore = null;

/** @param {string} text */
function printErr(text) {
  if (printedInRestore) {
    printedInRestore.push(text);
  } else {
    console.warn(text);
  }
}

export class Flow {
  static async load() {
    return new Flow(await loadModule(printErr));
  }

  /** @param {SerpinaModule} module */
  constructor(module) {
    this.module = module;
  }

  // A fresh module in place of one that may have aborted: its game is gone,
  // and a first game must be made.
  async renew() {
    this.module = await loadModule(printErr);
  }

  // The longest saved game, in bytes, that restore() takes.
  longestSave() {
    return this.module._serpina_longest_save();
  }

  // True when a game was loaded.
  async firstGame() {
    return (await this.makeGame("serpina_first_game")) === 1;
  }

  // False when ignored because a game is being made already.
  async newGame() {
    return (await this.makeGame("serpina_new_game")) === 1;
  }

  /**
   * The puzzle of a calendar date, the same for everyone on it; false when
   * ignored because a game is being made already.
   * @param {number} year
   * @param {number} month 1 to 12
   * @param {number} day
   */
  async dailyGame(year, month, day) {
    if (this.busy()) {
      return this.module._serpina_daily_game(year, month, day) === 1;
    }
    const args = /** @type {[number, number, number]} */ ([year, month, day]);
    return (await this.module.ccall("serpina_daily_game", "number", ["number", "number", "number"], args, { async: true })) === 1;
  }

  /**
   * @param {"serpina_first_game" | "serpina_new_game"} name
   * @returns {Promise<number>}
   */
  makeGame(name) {
    // While a game is being made the flow ignores the request at once. It
    // is then called straight: an asynchronous call made while another one
    // is paused would take over the paused call's promise, which then never
    // settles.
    if (this.busy()) {
      return Promise.resolve(this.module[/** @type {const} */ (`_${name}`)]());
    }
    return this.module.ccall(name, "number", [], [], { async: true });
  }

  /**
   * (x, y) in whole CSS pixels from the canvas's top-left, (w, h) its size.
   * @param {Button} button
   * @param {number} x
   * @param {number} y
   * @param {number} w
   * @param {number} h
   * @returns {boolean} the press was on the board (and the cursor went there)
   */
  press(button, x, y, w, h) {
    return this.module._serpina_press(button, x, y, w, h) === 1;
  }

  /**
   * The same presses on cell (x, y), 1..n each, from the keys.
   * @param {Button} button
   * @param {number} x
   * @param {number} y
   */
  pressCell(button, x, y) {
    this.module._serpina_press_cell(button, x, y);
  }

  /**
   * @param {number} x
   * @param {number} y
   * @param {number} number
   * @returns {Entry}
   */
  enterNumber(x, y, number) {
    return /** @type {Entry} */ (this.module._serpina_enter_number(x, y, number));
  }

  // True when a cell was filled.
  hint() {
    return this.module._serpina_hint() === 1;
  }

  /**
   * Where the keys act.
   * @returns {BoardCell}
   */
  cursor() {
    const packed = this.module._serpina_cursor();
    return { x: packed >> 4, y: packed & 15 };
  }

  /** @param {CursorMove} move */
  moveCursor(move) {
    this.module._serpina_move_cursor(move);
  }

  // True when something was undone or redone.
  undo() {
    return this.module._serpina_undo() === 1;
  }

  redo() {
    return this.module._serpina_redo() === 1;
  }

  canUndo() {
    return (this.module._serpina_history() & 1) !== 0;
  }

  canRedo() {
    return (this.module._serpina_history() & 2) !== 0;
  }

  showsCorrect() {
    return this.module._serpina_shows_correct() === 1;
  }

  // The game in play as a short text.
  save() {
    const length = this.module._serpina_save();
    return this.text(length);
  }

  /**
   * Takes back a saved game: "" when it did, else why it was refused (the
   * game on show then stays as it was). Throws when the module failed, which
   * may then have aborted.
   * @param {string} saved
   */
  restore(saved) {
    /** @type {string[]} */
    const printed = [];
    printedInRestore = printed;
    try {
      const bytes = new TextEncoder().encode(saved);
      const at = this.module._serpina_text_buffer(bytes.length);
      this.module.HEAPU8.set(bytes, at);
      this.module._serpina_restore();
      return this.text(this.module._serpina_text_length());
    } catch (error) {
      throw new Error([String(error), ...printed].join("; "));
    } finally {
      printedInRestore = null;
    }
  }

  // The code of the puzzle on show, "" before the first game.
  puzzleCode() {
    return this.text(this.module._serpina_puzzle_code());
  }

  /**
   * The puzzle a code names as the game on show: "" when it is, else why
   * the code was refused (the game on show then stays as it was).
   * @param {string} code
   */
  loadPuzzle(code) {
    return this.withCode(code, () => this.module._serpina_load_puzzle());
  }

  /**
   * "" when a code names a puzzle, else why not; nothing is loaded.
   * @param {string} code
   */
  checkPuzzleCode(code) {
    return this.withCode(code, () => this.module._serpina_check_puzzle_code());
  }

  /**
   * Passes a code in through the text buffer; what call() leaves there
   * comes back.
   * @param {string} code
   * @param {() => void} call
   */
  withCode(code, call) {
    const bytes = new TextEncoder().encode(code);
    const at = this.module._serpina_text_buffer(bytes.length);
    this.module.HEAPU8.set(bytes, at);
    call();
    return this.text(this.module._serpina_text_length());
  }

  /** @param {number} length in bytes */
  text(length) {
    const at = this.module._serpina_text();
    return new TextDecoder().decode(this.module.HEAPU8.subarray(at, at + length));
  }

  /** @param {boolean} ticked */
  showCorrect(ticked) {
    this.module._serpina_show_correct(ticked ? 1 : 0);
  }

  /**
   * The board for a drawing area of w x h CSS pixels; the next press maps
   * with its cell size.
   * @param {number} w
   * @param {number} h
   * @returns {Picture}
   */
  picture(w, h) {
    const pointer = this.module._serpina_picture(w, h);
    return readPicture(this.module.HEAP32, pointer);
  }

  solved() {
    return this.module._serpina_solved() === 1;
  }

  busy() {
    return this.module._serpina_busy() === 1;
  }
}
