// The page: turns the player's doings into the flow's calls and, after each,
// draws the flow's picture, says what changed and congratulates when the
// board is solved, as the desktop window does. As the page opens, the game
// kept on the device comes back, or the first game is made.
import { Flow } from "./flow.js";
import { drawBoard } from "./board_canvas.js";
import { BoardGrid } from "./board_grid.js";
import { BoardKeys } from "./board_keys.js";
import { listenForPresses } from "./board_input.js";
import { Congratulation } from "./congratulation.js";
import { DrawingArea } from "./drawing_area.js";
import { swallowEnter } from "./keyboard.js";
import { PrintSheet } from "./print_sheet.js";
import { keepForOffline } from "./offline.js";
import { keepRulesReachable } from "./rules_box.js";
import { SavedGameStore, keepWhenHidden, restoreKept } from "./saved_game_store.js";
import { Theme } from "./theme.js";
import { Status, entryText, hintText, historyText, keyPressText, newGameText, pressText } from "./status.js";
import { UndoRedo } from "./undo_redo.js";
/** @import { Picture } from "./serpina.js" */

/**
 * The page's element of that id and kind.
 * @template {HTMLElement} T
 * @param {string} id
 * @param {{ new (): T }} kind
 * @returns {T}
 */
function element(id, kind) {
  const found = document.getElementById(id);
  if (!(found instanceof kind)) {
    throw new Error(`index.html has no ${kind.name} #${id}`);
  }
  return found;
}

const canvas = element("PBox1", HTMLCanvasElement);
const correct = element("CB1", HTMLInputElement);
const hint = element("D1", HTMLButtonElement);
const newGame = element("Button2", HTMLButtonElement);
const gridElement = element("board-grid", HTMLElement);
const grid = new BoardGrid(gridElement);
const status = new Status(element("status", HTMLElement));
const congratulationBox = element("congratulation", HTMLDialogElement);
const congratulation = new Congratulation(congratulationBox);
swallowEnter(congratulation);
keepRulesReachable(element("Memo1", HTMLTextAreaElement));
const store = new SavedGameStore();

const flow = await Flow.load();

// Until the first game is loaded there is no board to show or to press.
let onShow = false;
// The drawing area the board was last drawn for (its key and its area), and
// what was drawn.
let drawnFor = "";
let drawnArea = "";
/** @type {Picture | null} */
let picture = null;

const undoRedo = new UndoRedo(
  element("Undo", HTMLButtonElement),
  element("Redo", HTMLButtonElement),
  congratulation,
  (redo) => {
    if (onShow) {
      act(
        () => (redo ? flow.redo() : flow.undo()),
        (before, after, done) => historyText(before, after, redo, done),
      );
    }
  },
  () => grid.focusCursor(),
);

// The board is drawn anew in the system's new theme; the game is untouched.
const theme = new Theme(element("system-colours", HTMLElement), () => {
  if (onShow) {
    paint();
  }
});

const printSheet = new PrintSheet(element("print-sheet", HTMLElement), element("Print", HTMLButtonElement));

/** @returns {Picture} what was drawn */
function paint() {
  const at = area.measure();
  flow.showCorrect(correct.checked);
  const drawn = flow.picture(at.width, at.height);
  picture = drawn;
  const cursor = flow.cursor();
  drawBoard(canvas, drawn, at.deviceWidth, at.deviceHeight, at.ratio, theme.palette, grid.hasFocus() ? cursor : null);
  grid.update(drawn, cursor);
  printSheet.update(drawn);
  drawnFor = at.key;
  drawnArea = at.area;
  return drawn;
}

// A zoom while the box is open is the open box's, but the page hears of it
// only at its next frame, which may come after the box has closed (a key
// pressed just after the zoom): the board is brought up to date as the box
// closes, so that the late news finds nothing new and calls up no second
// box.
congratulation.closing = () => {
  if (onShow && area.measure().key !== drawnFor) {
    paint();
  }
};

// A congratulation called up from the board's keys gives the focus back to
// the board when it closes.
let backToBoard = false;
congratulationBox.addEventListener("close", () => {
  if (backToBoard) {
    backToBoard = false;
    grid.focusCursor();
  }
});

function testSolved() {
  if (flow.solved() && !congratulation.open) {
    backToBoard = grid.hasFocus();
    congratulation.show();
  }
}

function keep() {
  if (onShow) {
    store.write(flow.save());
  }
}

/**
 * What the player does ends as on the desktop: the board drawn anew, then
 * the solved test. In between the status says what came of it, made by
 * describe(before, after, result) from the pictures around the action and
 * what it returned, and the game is kept.
 * @template R
 * @param {() => R} action
 * @param {(before: Picture | null, after: Picture, result: R) => string} describe
 */
function act(action, describe = () => "") {
  keys.flush();
  const before = picture;
  const result = action();
  const after = paint();
  undoRedo.update(flow.canUndo(), flow.canRedo());
  keep();
  status.say(describe(before, after, result));
  testSolved();
}

/**
 * A new game asked for while one is being made is ignored by the flow; the
 * game on show stays in play meanwhile.
 * @param {boolean} first
 */
async function makeGame(first) {
  // A first digit still waiting belongs to the game on show, also where a
  // click on the button leaves the focus on the board (Safari).
  keys.flush();
  document.body.dataset.busy = "1";
  const loaded = first ? await flow.firstGame() : await flow.newGame();
  document.body.dataset.busy = flow.busy() ? "1" : "0";
  if (loaded) {
    // A first digit typed meanwhile and still waiting was meant for the game
    // that is gone: it is dropped, never typed into the new one.
    keys.forget();
    onShow = true;
    act(() => {}, (before, after) => (first ? "" : newGameText(after)));
  }
  return loaded;
}

// The drawing area changed: the board is scaled to it, and a solved board
// is congratulated once the drawing is done, as after the desktop window is
// maximised. The box itself changes no size, so its closing raises none;
// a change while it is open is the open box's, as on the desktop, where no
// second box comes up behind the first. The browser's exact count of device
// pixels for an area already drawn only sharpens the drawing.
const area = new DrawingArea(canvas, () => {
  const at = area.measure();
  if (!onShow || at.key === drawnFor) {
    return;
  }
  const resized = at.area !== drawnArea;
  paint();
  if (resized && !congratulation.open) {
    setTimeout(testSolved, 0);
  }
});

// The grid lies over the canvas, so presses reach the board's area through
// either; they map by the canvas's place all the same.
listenForPresses(
  canvas,
  (button, x, y) => {
    if (onShow) {
      const at = area.measure();
      act(
        () => flow.press(button, x, y, at.width, at.height),
        (before, after, onBoard) => pressText(before, after, onBoard ? flow.cursor() : null),
      );
    }
  },
  element("board", HTMLElement),
);

const keys = new BoardKeys(gridElement, {
  move: (move) => {
    flow.moveCursor(move);
    paint();
  },
  press: (button) => {
    const at = flow.cursor();
    act(
      () => flow.pressCell(button, at.x, at.y),
      (before, after) => keyPressText(before, after, at),
    );
  },
  enter: (number, at) =>
    act(
      () => flow.enterNumber(at.x, at.y, number),
      (before, after, result) => entryText(after, at, number, result),
    ),
  cursor: () => flow.cursor(),
  highest: () => (picture ? picture.side * picture.side : 0),
});
// The ring shows where the keys act while the board has the focus: drawn
// anew as the focus comes in or goes out, not as it moves within; once the
// focus has settled, since while it moves engines differ in where it is.
let focusPaint = 0;
for (const type of /** @type {const} */ (["focusin", "focusout"])) {
  gridElement.addEventListener(type, (event) => {
    if (onShow && !(event.relatedTarget instanceof Node && gridElement.contains(event.relatedTarget))) {
      cancelAnimationFrame(focusPaint);
      focusPaint = requestAnimationFrame(paint);
    }
  });
}

hint.addEventListener("click", () => {
  if (onShow) {
    act(() => flow.hint(), hintText);
  }
});

correct.addEventListener("change", () => {
  if (onShow) {
    act(() => {});
  }
});

newGame.addEventListener("click", () => makeGame(false));

keepWhenHidden(keep);

// A kept game that is still to be solved comes back as it was left.
async function firstGame() {
  if (!(await restoreKept(flow, store))) {
    return makeGame(true);
  }
  correct.checked = flow.showsCorrect();
  onShow = true;
  act(() => {});
  return true;
}

if (await firstGame()) {
  document.body.dataset.state = "ready";
}
keepForOffline();
