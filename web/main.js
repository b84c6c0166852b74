// The page: turns the player's doings into the flow's calls and, after each,
// draws the flow's picture and congratulates when the board is solved, as
// the desktop window does. The first game is made as the page opens.
import { Flow } from "./flow.js";
import { drawBoard } from "./board_canvas.js";
import { BoardGrid } from "./board_grid.js";
import { listenForPresses } from "./board_input.js";
import { Congratulation } from "./congratulation.js";
import { swallowEnter } from "./keyboard.js";
import { keepForOffline } from "./offline.js";

const canvas = document.getElementById("PBox1");
const correct = document.getElementById("CB1");
const hint = document.getElementById("D1");
const newGame = document.getElementById("Button2");
const grid = new BoardGrid(document.getElementById("board-grid"));
const congratulation = new Congratulation(document.getElementById("congratulation"));
swallowEnter(congratulation);

const flow = await Flow.load();

// Until the first game is loaded there is no board to show or to press.
let onShow = false;
// The drawing area the board was last drawn for.
let drawnFor = "";
// The canvas's size in device pixels as the browser last reported it, with
// the CSS size it belongs to.
let devicePixels = null;

// The drawing area: the canvas's CSS size in whole pixels, which the picture
// and the presses are reckoned in, and its backing store in device pixels.
function area() {
  const box = canvas.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  // The browser's own count, when it is for this size and ratio (an
  // emulated ratio, for one, leaves it at the CSS size); otherwise the
  // nearest whole number.
  const near = (device, css) => Math.abs(device - css * ratio) <= 1;
  const reported =
    devicePixels !== null &&
    devicePixels.cssWidth === box.width &&
    devicePixels.cssHeight === box.height &&
    near(devicePixels.width, box.width) &&
    near(devicePixels.height, box.height);
  const deviceWidth = reported ? devicePixels.width : Math.round(box.width * ratio);
  const deviceHeight = reported ? devicePixels.height : Math.round(box.height * ratio);
  const width = Math.floor(box.width);
  const height = Math.floor(box.height);
  return { width, height, deviceWidth, deviceHeight, ratio, key: `${width} ${height} ${deviceWidth} ${deviceHeight} ${ratio}` };
}

function paint() {
  const at = area();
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

// What the player does ends as on the desktop: the board drawn anew, then
// the solved test.
function paintAndTest() {
  paint();
  testSolved();
}

function showBusy() {
  document.body.dataset.busy = flow.busy() ? "1" : "0";
}

// A new game asked for while one is being made is ignored by the flow; the
// game on show stays in play meanwhile.
async function makeGame(first) {
  document.body.dataset.busy = "1";
  const loaded = first ? await flow.firstGame() : await flow.newGame();
  showBusy();
  if (loaded) {
    onShow = true;
    paintAndTest();
  }
  return loaded;
}

// The drawing area changed size (the window resized, zoomed, or moved to a
// screen of another scale): the board is scaled to it, and a solved board
// is congratulated once the drawing is done, as after the desktop window is
// maximised. The box itself changes no size, so its closing raises none.
function areaChanged() {
  if (!onShow || area().key === drawnFor) {
    return;
  }
  paint();
  setTimeout(testSolved, 0);
}

function watchRatio() {
  const ratio = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  ratio.addEventListener(
    "change",
    () => {
      watchRatio();
// A zoom changes the ratio and the viewport together.
window.addEventListener("resize", areaChanged);
      areaChanged();
    },
    { once: true },
  );
}

const sizes = new ResizeObserver((entries) => {
  const entry = entries[entries.length - 1];
  const device = entry.devicePixelContentBoxSize?.[0];
  if (device) {
    devicePixels = {
      width: device.inlineSize,
      height: device.blockSize,
      cssWidth: entry.contentRect.width,
      cssHeight: entry.contentRect.height,
    };
  }
  areaChanged();
});
try {
  sizes.observe(canvas, { box: "device-pixel-content-box" });
} catch {
  sizes.observe(canvas);
}
watchRatio();
// A zoom changes the ratio and the viewport together.
window.addEventListener("resize", areaChanged);

listenForPresses(canvas, (button, x, y) => {
  if (!onShow) {
    return;
  }
  const at = area();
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

if (await makeGame(true)) {
  document.body.dataset.state = "ready";
}
keepForOffline();
