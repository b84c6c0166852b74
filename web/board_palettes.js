// The board's colours in each of the page's themes. The engine names its
// colours by the desktop's values (board/board_picture.h); the page keeps
// those for its light theme and maps them to a theme's own at draw time.
// Every theme sets the givens apart by a shade and a colour of their own
// and shows "korrekt" as a box behind the number, never by colour alone.
/** @import { Colour } from "./serpina.js" */

/**
 * @typedef {object} Palette
 * @property {string} name
 * @property {string} cell an entry's cell and the canvas around the board
 * @property {string} given a given's shade
 * @property {string} line the cells' border lines
 * @property {string} frame the frame around the board
 * @property {string} text an entry's digits
 * @property {string} givenText a given's digits
 * @property {string} box the box behind a correct entry
 * @property {string} boxText the digits on that box
 * @property {string} ring the keyboard's cursor
 * @property {number} lineWeight border lines' width in layout pixels
 * @property {number} ringWeight the ring's width in layout pixels
 */

// The engine's colours, as the picture carries them.
const EngineWhite = 0xffffff;
const EngineLightGrey = 0xf0f0f0;
const EngineGrey = 0x808080;
const EngineNavy = 0x000080;
const EngineBlue = 0x0000ff;
const EngineBlack = 0x000000;
const EngineYellow = 0xffff00;

/** @type {Palette} */
export const Light = {
  name: "light",
  cell: "#ffffff",
  given: "#f0f0f0",
  line: "#808080",
  frame: "#000080",
  text: "#000000",
  givenText: "#0000ff",
  box: "#ffff00",
  boxText: "#000000",
  // Dark enough for 3:1 against white, light grey and yellow.
  ring: "#c05000",
  lineWeight: 1,
  ringWeight: 2,
};

// Chosen for 4.5:1 between digits and their cell or box and 3:1 between the
// given's shade and a cell, and between lines, frame, box and ring and the
// fills they lie on.
/** @type {Palette} */
export const Dark = {
  name: "dark",
  cell: "#121212",
  given: "#646464",
  line: "#c0c0c0",
  frame: "#a0c0ff",
  text: "#ffffff",
  givenText: "#d8e8ff",
  box: "#806000",
  boxText: "#ffffff",
  ring: "#ffb060",
  lineWeight: 1,
  ringWeight: 2,
};

// Black on white with heavier lines and ring; the shade and the box dark
// enough for 3:1 against white.
/** @type {Palette} */
export const MoreContrast = {
  name: "more",
  cell: "#ffffff",
  given: "#949494",
  line: "#000000",
  frame: "#000000",
  text: "#000000",
  givenText: "#000080",
  box: "#b08c00",
  boxText: "#000000",
  ring: "#702800",
  lineWeight: 2,
  ringWeight: 3,
};

/**
 * The player's forced colours, as the browser resolves the CSS system
 * colours: the board follows the page's theme like the rest of it. The
 * givens' shade is a quarter of GrayText over Canvas, the nearest a shade
 * can come to the system's own colours.
 * @param {(systemColour: string) => number[]} resolve a system colour's red, green and blue
 * @returns {Palette}
 */
export function forcedPalette(resolve) {
  /** @param {number[]} rgb */
  const css = (rgb) => `rgb(${rgb.map(Math.round).join(", ")})`;
  const canvas = resolve("Canvas");
  const grayText = resolve("GrayText");
  const highlight = css(resolve("Highlight"));
  return {
    name: "forced",
    cell: css(canvas),
    given: css(canvas.map((c, i) => 0.75 * c + 0.25 * grayText[i])),
    line: css(resolve("CanvasText")),
    frame: css(resolve("CanvasText")),
    text: css(resolve("CanvasText")),
    givenText: css(grayText),
    box: highlight,
    boxText: css(resolve("HighlightText")),
    ring: highlight,
    lineWeight: 1,
    ringWeight: 2,
  };
}

/**
 * The theme's colour for one of the engine's.
 * @param {Palette} palette
 * @param {Colour} colour
 */
export function themed(palette, colour) {
  switch (colour) {
    case EngineWhite:
      return palette.cell;
    case EngineLightGrey:
      return palette.given;
    case EngineGrey:
      return palette.line;
    case EngineNavy:
      return palette.frame;
    case EngineBlue:
      return palette.givenText;
    case EngineBlack:
      return palette.text;
    case EngineYellow:
      return palette.box;
    default:
      return "#" + colour.toString(16).padStart(6, "0");
  }
}
