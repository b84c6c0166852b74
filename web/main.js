// The page: turns the player's doings into the flow's calls and, after each,
// draws the flow's picture, says what changed and congratulates when the
// board is solved, as the desktop window does. As the page opens, the game
// kept on the device comes back, or the first game is made; a puzzle passed
// on as a link is opened then, or when the page hears of it later.
import { Flow } from "./flow.js";
import { drawBoard } from "./board_canvas.js";
import { BoardGrid } from "./board_grid.js";
import { BoardKeys } from "./board_keys.js";
import { listenForPresses } from "./board_input.js";
import { ConfirmBox } from "./confirm_box.js";
import { Congratulation } from "./congratulation.js";
import { DailyRecord, calendarDay } from "./daily_record.js";
import { DrawingArea } from "./drawing_area.js";
import { swallowEnter } from "./keyboard.js";
import { LinkBox } from "./link_box.js";
import { PrintSheet } from "./print_sheet.js";
import { keepForOffline } from "./offline.js";
import { forgetLink, linkedCode, puzzleLink } from "./puzzle_link.js";
import { keepRulesReachable } from "./rules_box.js";
import { SavedGameStore, keepWhenHidden, restoreKept } from "./saved_game_store.js";
import { shareLink } from "./share.js";
import {
  ShareTexts,
  Status,
  badLinkText,
  dailyText,
  entryText,
  hintText,
  historyText,
  keyPressText,
  linkText,
  newGameText,
  pressText,
} from "./status.js";
import { Theme } from "./theme.js";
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
const dailyGame = element("Daily", HTMLButtonElement);
const share = element("Share", HTMLButtonElement);
const replaceBox = new ConfirmBox(element("replace-game", HTMLDialogElement));
const linkBox = new LinkBox(element("share-link", HTMLDialogElement));
const daily = new DailyRecord();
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
  printSheet.update(drawn, flow.puzzleCode());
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
// the board when it closes. The close event comes a task later, when the
// browser may have given the focus back already and a quick key (Tab) moved
// it on: then it stays where the key put it.
let backToBoard = false;
congratulationBox.addEventListener("close", () => {
  if (backToBoard) {
    backToBoard = false;
    const at = document.activeElement;
    if (at === null || at === document.body || congratulationBox.contains(at)) {
      grid.focusCursor();
    }
  }
});

function testSolved() {
  if (flow.solved() && !congratulation.open) {
    daily.solvedCode(flow.puzzleCode());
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
 * A new game, the first or the day's, made by make(): asked for while one
 * is being made it is ignored by the flow; the game on show stays in play
 * meanwhile. describe(after) says what came.
 * @param {() => Promise<boolean>} make
 * @param {(after: Picture) => string} describe
 */
async function makeGame(make, describe) {
  // A first digit still waiting belongs to the game on show, also where a
  // click on the button leaves the focus on the board (Safari).
  keys.flush();
  document.body.dataset.busy = "1";
  const loaded = await make();
  document.body.dataset.busy = flow.busy() ? "1" : "0";
  if (loaded) {
    // A first digit typed meanwhile and still waiting was meant for the game
    // that is gone: it is dropped, never typed into the new one.
    keys.forget();
    onShow = true;
    act(() => {}, (before, after) => describe(after));
  }
  // A link that came while the game was made waited for it.
  openLink();
  return loaded;
}

// The code of a link not yet opened.
/** @type {string | null} */
let linkWaiting = null;

// A game with the player's entries that is not solved yet.
function inPlay() {
  return !flow.solved() && (picture?.cells.some((cell) => cell.number !== 0 && !cell.given) ?? false);
}

// Opens the link waiting, once a game is on show and none is being made.
// A code the reader refuses changes nothing; a game in play is replaced
// only when the player says so. A link that comes while the question is
// open is the one the answer opens.
async function openLink() {
  if (linkWaiting === null || !onShow || flow.busy() || replaceBox.open) {
    return;
  }
  const refused = flow.checkPuzzleCode(linkWaiting);
  if (refused) {
    linkWaiting = null;
    status.say(badLinkText(refused));
    return;
  }
  if (inPlay() && !(await replaceBox.ask())) {
    linkWaiting = null;
    status.say("Das Rätsel aus dem Link wurde nicht geladen");
    return;
  }
  const code = linkWaiting;
  if (code === null || flow.busy()) {
    return;
  }
  linkWaiting = null;
  congratulation.close();
  let loadRefused = "";
  act(
    () => (loadRefused = flow.loadPuzzle(code)),
    (before, after) => (loadRefused ? badLinkText(loadRefused) : linkText(after)),
  );
}

// A link opened while the page is open: the browser only changes the
// address's fragment.
function takeLink() {
  const code = linkedCode(location.hash);
  if (code !== null) {
    linkWaiting = code;
    forgetLink();
    openLink();
  }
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

newGame.addEventListener("click", () => makeGame(() => flow.newGame(), newGameText));

// The day's puzzle by the player's own calendar; its status says when it
// was solved on this device that day already.
dailyGame.addEventListener("click", () => {
  const today = calendarDay(new Date());
  let solvedBefore = false;
  makeGame(
    async () => {
      const made = await flow.dailyGame(today.year, today.month, today.day);
      if (made) {
        solvedBefore = daily.solved(today.date);
        daily.made(today.date, flow.puzzleCode());
      }
      return made;
    },
    (after) => dailyText(after, today.german, solvedBefore),
  );
});

share.addEventListener("click", async () => {
  if (!onShow) {
    return;
  }
  const link = puzzleLink(location.href, flow.puzzleCode());
  const how = await shareLink(link);
  if (how === "manual") {
    linkBox.show(link);
  }
  status.say(ShareTexts[how]);
});

keepWhenHidden(keep);

// A kept game that is still to be solved comes back as it was left; else a
// link's puzzle is the first game, or one is made.
async function firstGame() {
  if (await restoreKept(flow, store)) {
    correct.checked = flow.showsCorrect();
    onShow = true;
    act(() => {});
    return true;
  }
  if (linkWaiting !== null && !flow.checkPuzzleCode(linkWaiting)) {
    const code = linkWaiting;
    linkWaiting = null;
    flow.loadPuzzle(code);
    onShow = true;
    act(() => {}, (before, after) => linkText(after));
    return true;
  }
  return makeGame(() => flow.firstGame(), () => "");
}

// The fragment stays until the first game is on its way (the tests' module
// reads its seed there); each path of firstGame() starts the flow before it
// can yield to a link opened meanwhile.
addEventListener("hashchange", takeLink);
linkWaiting = linkedCode(location.hash);
const started = await firstGame();
if (linkedCode(location.hash) !== null) {
  forgetLink();
}
if (started) {
  document.body.dataset.state = "ready";
}
openLink();
keepForOffline();
