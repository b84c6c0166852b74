// The printed puzzle: the board of the game on show, large and black on
// white, as vector graphics the printer draws sharply at any resolution
// (the screen's canvas would print as its bitmap), its side below it. The
// style sheet shows it, and nothing else, in print. It follows every
// drawing of the board, so whatever starts the printing finds it current.
/** @import { Picture } from "./serpina.js" */

const SvgNs = "http://www.w3.org/2000/svg";
// A cell's side in the drawing's own units.
const Unit = 100;
const Margin = 4;

/**
 * @param {string} name
 * @param {Record<string, string | number>} attributes
 */
function svg(name, attributes) {
  const e = document.createElementNS(SvgNs, name);
  for (const [key, value] of Object.entries(attributes)) {
    e.setAttribute(key, String(value));
  }
  return e;
}

/**
 * The board as an SVG: the givens shaded and in bold, the entries plain.
 * @param {Picture} picture
 */
function boardDrawing(picture) {
  const size = picture.side * Unit + 2 * Margin;
  const drawing = svg("svg", { viewBox: `0 0 ${size} ${size}`, class: "print-board" });
  for (const cell of picture.cells) {
    const x = Margin + (cell.column - 1) * Unit;
    const y = Margin + (cell.row - 1) * Unit;
    drawing.append(svg("rect", { x, y, width: Unit, height: Unit, class: cell.given ? "print-given" : "print-cell" }));
    if (cell.number !== 0) {
      const text = svg("text", { x: x + Unit / 2, y: y + Unit / 2, class: cell.given ? "print-given-number" : "print-number" });
      text.textContent = String(cell.number);
      drawing.append(text);
    }
  }
  drawing.append(svg("rect", { x: Margin, y: Margin, width: size - 2 * Margin, height: size - 2 * Margin, class: "print-frame" }));
  return drawing;
}

export class PrintSheet {
  /**
   * @param {HTMLElement} sheet where the printed board goes
   * @param {HTMLButtonElement} button "Drucken"
   */
  constructor(sheet, button) {
    this.sheet = sheet;
    this.shown = "";
    button.addEventListener("click", () => window.print());
  }

  /**
   * @param {Picture} picture the board as last drawn
   * @param {string} puzzleCode the code that names its puzzle, to play it again elsewhere
   */
  update(picture, puzzleCode) {
    const key = `${puzzleCode} ` + picture.cells.map((c) => `${c.number}${c.given ? "g" : ""}`).join(",");
    if (key === this.shown) {
      return;
    }
    this.shown = key;
    const side = document.createElement("p");
    side.className = "print-side";
    side.textContent = `${picture.side} × ${picture.side}`;
    const code = document.createElement("p");
    code.className = "print-code";
    code.textContent = puzzleCode ? `Rätselcode: ${puzzleCode}` : "";
    this.sheet.replaceChildren(boardDrawing(picture), side, code);
  }
}
