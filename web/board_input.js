// Presses on the board's canvas, as the game knows them: a mouse's left and
// middle buttons step a cell and its right button clears it, each at the
// moment it goes down; a finger (or a pen) steps with a tap and clears with
// a press held still for LongPress. The canvas takes no focus, shows no
// context menu and starts no middle-click scrolling.
import { Button } from "./buttons.js";

const LongPress = 500; // ms
const TapSlop = 10; // CSS pixels a finger may wander and still tap

// DOM counts 0 left, 1 middle, 2 right.
const MouseButtons = new Map([
  [0, Button.Left],
  [1, Button.Middle],
  [2, Button.Right],
]);
// The bit of each of those buttons in a pointer event's held buttons.
const HeldBits = [1, 4, 2];

/**
 * onPress(button, x, y): (x, y) in whole CSS pixels from the canvas's
 * top-left. The events are taken from area, the canvas or an element around
 * it and what lies over it.
 * @param {HTMLElement} canvas
 * @param {(button: Button, x: number, y: number) => void} onPress
 * @param {HTMLElement} [area]
 */
export function listenForPresses(canvas, onPress, area = canvas) {
  /**
   * The finger that may become a tap or a long press.
   * @type {{ pointerId: number, x: number, y: number, clientX: number, clientY: number, timer: ReturnType<typeof setTimeout> } | null}
   */
  let touch = null;

  /**
   * @param {PointerEvent} event
   * @returns {[number, number]}
   */
  const at = (event) => {
    const box = canvas.getBoundingClientRect();
    return [Math.floor(event.clientX - box.left), Math.floor(event.clientY - box.top)];
  };

  const forgetTouch = () => {
    if (touch) {
      clearTimeout(touch.timer);
      touch = null;
    }
  };

  /** @param {PointerEvent} event */
  const mousePress = (event) => {
    const button = MouseButtons.get(event.button);
    if (button !== undefined) {
      onPress(button, ...at(event));
    }
  };

  area.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    if (event.pointerType === "mouse" || event.button === 2) {
      mousePress(event);
      return;
    }
    if (touch) {
      // A second finger: a pinch, not a press.
      forgetTouch();
      return;
    }
    const [x, y] = at(event);
    const pointerId = event.pointerId;
    touch = {
      pointerId,
      x,
      y,
      clientX: event.clientX,
      clientY: event.clientY,
      timer: setTimeout(() => {
        touch = null;
        onPress(Button.Right, x, y);
      }, LongPress),
    };
  });

  area.addEventListener("pointermove", (event) => {
    // A further mouse button pressed while another is held arrives as a move.
    // Its default moves the focus as a pointerdown's would, after this press
    // may have opened the congratulation: to the inert canvas, off OK.
    if (event.pointerType === "mouse" && (event.buttons & (HeldBits[event.button] ?? 0)) !== 0) {
      event.preventDefault();
      mousePress(event);
      return;
    }
    if (touch && event.pointerId === touch.pointerId) {
      if (Math.hypot(event.clientX - touch.clientX, event.clientY - touch.clientY) > TapSlop) {
        forgetTouch();
      }
    }
  });

  area.addEventListener("pointerup", (event) => {
    if (touch && event.pointerId === touch.pointerId) {
      const { x, y } = touch;
      forgetTouch();
      onPress(Button.Left, x, y);
    }
  });

  area.addEventListener("pointercancel", forgetTouch);
  area.addEventListener("contextmenu", (event) => event.preventDefault());
  // Middle-click scrolling and pasting start from the mouse's own events.
  area.addEventListener("mousedown", (event) => event.preventDefault());
  area.addEventListener("auxclick", (event) => event.preventDefault());
}
