// The board's presses under node: pointer events on a stand-in canvas and a
// mocked clock, so that a hold is timed to the millisecond without waiting.
import { test } from "node:test";
import assert from "node:assert/strict";
import { register } from "node:module";

register("./es_modules.mjs", import.meta.url);
const { listenForPresses } = await import("../../../web/board_input.js");
const { Button } = await import("../../../web/buttons.js");

const LongPress = 500; // ms, as the README tells the player
const names = new Map(Object.entries(Button).map(([name, value]) => [value, name]));

// A canvas at a fractional place, so presses show the flooring to whole pixels.
class FakeCanvas extends EventTarget {
  getBoundingClientRect() {
    return { left: 100.5, top: 40.25, width: 600, height: 600 };
  }
}

function pointer(canvas, type, fields) {
  const event = Object.assign(new Event(type, { cancelable: true }), {
    pointerId: 1,
    pointerType: "touch",
    button: 0,
    buttons: 1,
    clientX: 0,
    clientY: 0,
    ...fields,
  });
  canvas.dispatchEvent(event);
  return event;
}

function listen() {
  const canvas = new FakeCanvas();
  const presses = [];
  listenForPresses(canvas, (button, x, y) => presses.push([names.get(button), x, y]));
  return { canvas, presses };
}

test("a finger: a tap steps, a hold clears before it lifts, a wander does nothing", (t) => {
  t.mock.timers.enable();
  // The finger goes down at (231.1, 140.9): (130, 100) on the canvas.
  const cases = [
    { what: "held just under the long press", move: [0, 0], hold: LongPress - 1, down: [], up: [["Left", 130, 100]] },
    { what: "held just over the long press", move: [0, 0], hold: LongPress + 1, down: [["Right", 130, 100]], up: [] },
    { what: "wandered the slop, 10 pixels", move: [6, 8], hold: 100, down: [], up: [["Left", 130, 100]] },
    { what: "wandered past the slop", move: [7, 8], hold: 100, down: [], up: [] },
    { what: "wandered past the slop and held on", move: [0, -11], hold: 3 * LongPress, down: [], up: [] },
  ];
  for (const c of cases) {
    const { canvas, presses } = listen();
    const at = { clientX: 231.1, clientY: 140.9 };
    pointer(canvas, "pointerdown", at);
    const moved = { clientX: at.clientX + c.move[0], clientY: at.clientY + c.move[1] };
    pointer(canvas, "pointermove", moved);
    t.mock.timers.tick(c.hold);
    assert.deepEqual(presses, c.down, `${c.what}: while the finger is down`);
    pointer(canvas, "pointerup", { ...moved, buttons: 0 });
    t.mock.timers.tick(3 * LongPress);
    assert.deepEqual(presses, [...c.down, ...c.up], `${c.what}: once it lifted`);
  }
});

test("a second finger makes a pinch, not a press", (t) => {
  t.mock.timers.enable();
  const { canvas, presses } = listen();
  pointer(canvas, "pointerdown", { clientX: 200, clientY: 100 });
  pointer(canvas, "pointerdown", { pointerId: 2, clientX: 300, clientY: 200 });
  t.mock.timers.tick(3 * LongPress);
  pointer(canvas, "pointerup", { buttons: 0, clientX: 200, clientY: 100 });
  pointer(canvas, "pointerup", { pointerId: 2, buttons: 0, clientX: 300, clientY: 200 });
  assert.deepEqual(presses, []);
});

test("a mouse (and a pen's barrel button) presses as its button goes down, a further button held with it too", (t) => {
  t.mock.timers.enable();
  const at = { pointerType: "mouse", clientX: 231.1, clientY: 140.9 };
  const cases = [
    { what: "left", events: [["pointerdown", { button: 0, buttons: 1 }]], presses: ["Left"] },
    { what: "middle", events: [["pointerdown", { button: 1, buttons: 4 }]], presses: ["Middle"] },
    { what: "right", events: [["pointerdown", { button: 2, buttons: 2 }]], presses: ["Right"] },
    { what: "a pen's barrel button", events: [["pointerdown", { pointerType: "pen", button: 2, buttons: 2 }]], presses: ["Right"] },
    {
      what: "left while right is held",
      events: [
        ["pointerdown", { button: 2, buttons: 2 }],
        ["pointermove", { button: 0, buttons: 3 }],
        ["pointermove", { button: -1, buttons: 3 }],
        ["pointermove", { button: 0, buttons: 2 }],
        ["pointerup", { button: 2, buttons: 0 }],
      ],
      presses: ["Right", "Left"],
    },
    {
      what: "right while left is held",
      events: [
        ["pointerdown", { button: 0, buttons: 1 }],
        ["pointermove", { button: 2, buttons: 3 }],
      ],
      presses: ["Left", "Right"],
    },
    { what: "a move with a button held", events: [["pointermove", { button: -1, buttons: 1 }]], presses: [] },
  ];
  for (const c of cases) {
    const { canvas, presses } = listen();
    for (const [type, fields] of c.events) {
      const before = presses.length;
      const event = pointer(canvas, type, { ...at, ...fields });
      // The page's default for a press is to move the focus.
      if (presses.length > before) assert.ok(event.defaultPrevented, `${c.what}: the ${type} that pressed is cancelled`);
    }
    const expected = c.presses.map((name) => [name, 130, 100]);
    assert.deepEqual(presses, expected, c.what);
    t.mock.timers.tick(3 * LongPress);
    assert.deepEqual(presses, expected, `${c.what}: and nothing later`);
  }
});
