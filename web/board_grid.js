// The board once more for assistive technology: an ARIA grid of rows and
// cells, each cell saying its number (or "leer") and whether it is a given.
// It follows every picture of the board; only what changed is rewritten, so
// a screen reader hears no more than the change.
export class BoardGrid {
  constructor(element) {
    this.element = element;
    this.side = 0;
    this.cells = [];
  }

  update(picture) {
    if (picture.side !== this.side) {
      this.build(picture.side);
    }
    for (const cell of picture.cells) {
      const element = this.cells[(cell.row - 1) * this.side + cell.column - 1];
      const value = String(cell.number);
      const given = cell.given ? "1" : "0";
      if (element.dataset.value === value && element.dataset.given === given) {
        continue;
      }
      element.dataset.value = value;
      element.dataset.given = given;
      const shown = cell.number === 0 ? "leer" : value;
      element.textContent = shown;
      element.setAttribute(
        "aria-label",
        `Spalte ${cell.column}, Zeile ${cell.row}: ${shown}${cell.given ? ", vorgegeben" : ""}`,
      );
    }
  }

  build(side) {
    this.side = side;
    this.cells = [];
    const rows = [];
    for (let y = 1; y <= side; y++) {
      const row = document.createElement("div");
      row.setAttribute("role", "row");
      for (let x = 1; x <= side; x++) {
        const cell = document.createElement("div");
        cell.setAttribute("role", "gridcell");
        cell.dataset.x = String(x);
        cell.dataset.y = String(y);
        row.append(cell);
        this.cells.push(cell);
      }
      rows.push(row);
    }
    this.element.replaceChildren(...rows);
  }
}
