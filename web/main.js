// The page: turns the player's doings into the flow's calls and, after each,
// draws the flow's picture and congratulates when the board is solved, as
// the desktop window does. As the page opens, the game kept on the device
// comes back, or the first game is made.
import { Flow } from "./flow.js";
import { drawBoard } from "./board_canvas.js";
import { BoardGrid } from "./board_grid.js";
import { listenForPresses } from "./board_input.js";
import { Congratulation } from "./congratulation.js";
import { DrawingArea } from "./drawing_area.js";
import { swallowEnter } from "./keyboard.js";
import { keepForOffline } from "./offline.js";
import { SavedGameStore, keepWhenHidden, restoreKept } from "./saved_game_store.js";
import { UndoRedo } from "./undo_redo.js";

const canvas = document.getElementById("PBox1");
const correct = document.getElementById("CB1");
const hint = document.getElementById("D1");
const newGame = document.getElementById("Button2");
const grid = new BoardGrid(document.getElementById("board-grid"));
const congratulation = new Congratulation(document.getElementById("congratulation"));
swallowEnter(congratulation);
const store = new SavedGameStore();

const flow = await Flow.load();

// Until the first game is loaded there is no board to show or to press.
let onShow = false;
// The drawing area the board was last drawn for.
let drawnFor = "";

const undoRedo = new UndoRedo(document.getElementById("Undo"), document.getElementById("Redo"), congratulation, (redo) => {
  if (onShow && (redo ? flow.redo() : flow.undo())) {
    paintAndTest();
  }
});

function paint() {
  const at = area.measure();
  flow.showCorrect(correct.checked);
  const picture = flow.picture(at.width, at.height);
  drawBoard(canvas, picture, at.deviceWidth, at.deviceHeight, at.ratio);
  grid.update(picture);
  drawnFor = at.key;
}

function testSolved() {
  if (flow.solved()) {
    congratulation.show();
  }
}

function keep() {
  if (onShow) {
    store.write(flow.save());
  }
}

// What the player does ends as on the desktop: the board drawn anew, then
// the solved test; and the game is kept.
function paintAndTest() {
  paint();
  undoRedo.update(flow.canUndo(), flow.canRedo());
  keep();
  testSolved();
}

// A new game asked for while one is being made is ignored by the flow; the
// game on show stays in play meanwhile.
async function makeGame(first) {
  document.body.dataset.busy = "1";
  const loaded = first ? await flow.firstGame() : await flow.newGame();
  document.body.dataset.busy = flow.busy() ? "1" : "0";
  if (loaded) {
    onShow = true;
    paintAndTest();
  }
  return loaded;
}

// The drawing area changed: the board is scaled to it, and a solved board
// is congratulated once the drawing is done, as after the desktop window is
// maximised. The box itself changes no size, so its closing raises none.
const area = new DrawingArea(canvas, () => {
  if (!onShow || area.measure().key === drawnFor) {
    return;
  }
  paint();
  setTimeout(testSolved, 0);
});

listenForPresses(canvas, (button, x, y) => {
  if (!onShow) {
    return;
  }
  const at = area.measure();
  flow.press(button, x, y, at.width, at.height);
  paintAndTest();
});

hint.addEventListener("click", () => {
  if (onShow) {
    flow.hint();
    paintAndTest();
  }
});

correct.addEventListener("change", () => {
  if (onShow) {
    paintAndTest();
  }
});

newGame.addEventListener("click", () => makeGame(false));

keepWhenHidden(keep);

// A kept game that is still to be solved comes back as it was left.
async function firstGame() {
  if (!restoreKept(flow, store)) {
    return makeGame(true);
  }
  correct.checked = flow.showsCorrect();
  onShow = true;
  paintAndTest();
  return true;
}

if (await firstGame()) {
  document.body.dataset.state = "ready";
}
keepForOffline();
