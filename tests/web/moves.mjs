// A player's moves with real input, each waiting until the page shows its
// result, and what the player sees of the game besides the numbers.
import { readBoard, clickCell } from "./board.mjs";

const cellSelector = (x, y) => `#board-grid [data-x="${x}"][data-y="${y}"]`;

async function waitCellChange(page, x, y, from, what) {
  await page
    .waitForFunction(([cell, from]) => document.querySelector(cell)?.dataset.value !== String(from), [cellSelector(x, y), from], {
      what: `${what}: cell (${x}, ${y}) to show another number than ${from}`,
    });
}

// Left clicks on cell (x, y) until it shows value: the clicks it took.
// Within n² + 1 clicks a cell has shown every number it can.
export async function stepTo(page, n, x, y, value) {
  for (let clicks = 0; ; clicks += 1) {
    const now = (await readBoard(page)).value(x, y);
    if (now === value) return clicks;
    if (clicks > n * n) throw new Error(`cell (${x}, ${y}) never showed ${value} in ${clicks} clicks`);
    await clickCell(page, n, x, y);
    await waitCellChange(page, x, y, now, `a click stepping to ${value}`);
  }
}

// "Hilfe geben" (or the given action) and the cell it filled: { x, y, value }.
export async function hint(page, act = () => page.click("#D1")) {
  const before = await readBoard(page);
  await act();
  await page.waitForFunction((e) => document.querySelectorAll('#board-grid [data-value="0"]').length < e, before.empties().length, {
    what: "a hint to fill a cell",
  });
  const after = await readBoard(page);
  const filled = after.cells.filter((c) => c.value !== before.value(c.x, c.y));
  if (filled.length !== 1) throw new Error(`a hint changed ${filled.length} cells`);
  return { x: filled[0].x, y: filled[0].y, value: filled[0].value };
}

// The numbers, the check box and which of undo and redo can be pressed.
export async function shown(page) {
  const board = await readBoard(page);
  const panel = await page.evaluate(() => ({
    ticked: document.getElementById("CB1").checked,
    undo: !document.getElementById("Undo").disabled,
    redo: !document.getElementById("Redo").disabled,
  }));
  return { numbers: board.columns("value"), ...panel };
}

// Waits until the button can be pressed, or cannot.
export async function waitEnabled(page, id, enabled = true) {
  await page.waitForFunction(([id, enabled]) => document.getElementById(id).disabled !== enabled, [id, enabled], {
    what: `${id} to be ${enabled ? "enabled" : "disabled"}`,
  });
}
