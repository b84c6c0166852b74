// serpina.js, the module emscripten builds from flow_exports.cpp, as the page
// uses it: its factory, the C calls over the one game flow, the memory they
// share, and the board's picture read out of that memory. For the type
// checker only: the site ships no such file, and the module comes from the
// build. The page's scripts take these with `@import ... from "./serpina.js"`.

/** A byte address in the module's memory. */
export type Pointer = number;

/** An RGB colour as 0xRRGGBB. */
export type Colour = number;

/**
 * The picture serpina_picture leaves in memory, int32 each, at the address
 * it returns: a header, then one record per cell, column by column.
 */
export type PictureHeader = [
  cellCount: number,
  cellSize: number,
  fontPixels: number,
  frameX1: number,
  frameY1: number,
  frameX2: number,
  frameY2: number,
  navy: Colour,
  grey: Colour,
  white: Colour,
];

/** A cell's rectangle covers the columns x1..x2-1 and rows y1..y2-1. */
export type CellRecord = [
  x1: number,
  y1: number,
  x2: number,
  y2: number,
  fill: Colour,
  /** 0 for an empty cell. */
  number: number,
  textColour: Colour,
  solidBox: 0 | 1,
  boxColour: Colour,
];

/** The emscripten module once its factory has started it. */
export interface SerpinaModule {
  /** Only as the page calls it: a game made with Asyncify's pauses. */
  ccall(
    name: "serpina_first_game" | "serpina_new_game",
    returnType: "number",
    argTypes: [],
    args: [],
    options: { async: true },
  ): Promise<number>;
  ccall(
    name: "serpina_daily_game",
    returnType: "number",
    argTypes: ["number", "number", "number"],
    args: [year: number, month: number, day: number],
    options: { async: true },
  ): Promise<number>;

  // 1 when a game was loaded; serpina_new_game 0 when one is being made already.
  _serpina_first_game(): number;
  _serpina_new_game(): number;
  /** The puzzle of a calendar date (month and day from 1); 0 when ignored or no such day. */
  _serpina_daily_game(year: number, month: number, day: number): number;
  /** button: 0 left, 1 right, 2 middle; (x, y) in the w x h drawing area. 1 when on the board. */
  _serpina_press(button: number, x: number, y: number, w: number, h: number): number;
  /** The same on cell (x, y), 1..n each. */
  _serpina_press_cell(button: number, x: number, y: number): void;
  /** EntryResult's order: 0 placed, 1 unchanged, 2 given, 3 taken, 4 out of range. */
  _serpina_enter_number(x: number, y: number, number: number): number;
  _serpina_hint(): number;
  /** The cursor's cell as x * 16 + y. */
  _serpina_cursor(): number;
  /** CursorMove's order. */
  _serpina_move_cursor(move: number): void;
  _serpina_undo(): number;
  _serpina_redo(): number;
  /** Bit 0: something to undo; bit 1: something to redo. */
  _serpina_history(): number;
  _serpina_shows_correct(): number;
  _serpina_show_correct(ticked: number): void;
  /** Writes the saved game to the text buffer; returns its length in bytes. */
  _serpina_save(): number;
  /** The longest saved game, in bytes, that serpina_restore takes. */
  _serpina_longest_save(): number;
  /** A text buffer of length bytes for a saved game to restore. */
  _serpina_text_buffer(length: number): Pointer;
  /** 1 when the buffer's game was taken; else the buffer holds why not. */
  _serpina_restore(): number;
  /** Writes the code of the puzzle on show to the text buffer; returns its length in bytes. */
  _serpina_puzzle_code(): number;
  /** 1 when the buffer's code was loaded; else the buffer holds why not. */
  _serpina_load_puzzle(): number;
  /** 1 when the buffer's code names a puzzle (nothing is loaded); else the buffer holds why not. */
  _serpina_check_puzzle_code(): number;
  _serpina_text(): Pointer;
  _serpina_text_length(): number;
  /** A PictureHeader and its CellRecords, for a drawing area of w x h CSS pixels. */
  _serpina_picture(w: number, h: number): Pointer;
  _serpina_solved(): number;
  _serpina_busy(): number;

  readonly HEAPU8: Uint8Array;
  readonly HEAP32: Int32Array;
}

/** Loads, compiles and starts the module; printErr takes what it prints as errors (an abort's reason). */
export default function Serpina(settings?: {
  printErr?: (text: string) => void;
  // Compiles the module's WebAssembly with the given imports and hands the
  // result to receive; returns {} since the exports come only then.
  instantiateWasm?: (
    imports: WebAssembly.Imports,
    receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void,
  ) => {};
}): Promise<SerpinaModule>;

/** A cell of the board by column x and row y, 1..n each. */
export interface BoardCell {
  x: number;
  y: number;
}

/** A rectangle as CellRecord's. */
export interface Rect {
  x1: number;
  y1: number;
  x2: number;
  y2: number;
}

/** A cell's record as board_picture.js reads it. */
export interface CellPicture extends Rect {
  column: number;
  row: number;
  fill: Colour;
  number: number;
  textColour: Colour;
  solidBox: boolean;
  boxColour: Colour;
  /** Shaded as a given, even when a right press has emptied it. */
  given: boolean;
}

/** The picture as board_picture.js reads it. */
export interface Picture {
  side: number;
  cellSize: number;
  fontPixels: number;
  frame: Rect;
  navy: Colour;
  grey: Colour;
  white: Colour;
  /** Column by column. */
  cells: CellPicture[];
}
