// Undo and redo: the buttons "Rückgängig" and "Wiederholen", Ctrl+Z, and
// Ctrl+Shift+Z or Ctrl+Y (Cmd on a Mac). In a text field the keys are left
// to the field, which edits its own text with them; while the
// congratulation is open they do nothing, as the board under it takes no
// press either.
/** @import { Congratulation } from "./congratulation.js" */

export class UndoRedo {
  /**
   * @param {HTMLButtonElement} undoButton
   * @param {HTMLButtonElement} redoButton
   * @param {Congratulation} congratulation
   * @param {(redo: boolean) => void} act undo, or redo when redo is true
   * @param {() => void} focusBoard gives the board the focus
   */
  constructor(undoButton, redoButton, congratulation, act, focusBoard) {
    this.undoButton = undoButton;
    this.redoButton = redoButton;
    this.focusBoard = focusBoard;
    undoButton.addEventListener("click", () => act(false));
    redoButton.addEventListener("click", () => act(true));
    document.addEventListener("keydown", (event) => {
      const redo = historyKey(event);
      if (redo === null || congratulation.open || editsText(event.target)) {
        return;
      }
      event.preventDefault();
      act(redo);
    });
  }

  // Each button can be pressed only while there is something to take back
  // or to do again. A button greyed out under the focus hands it on to the
  // other one, or to the board where neither can be pressed: left to the
  // browser it would fall to the page's body.
  /**
   * @param {boolean} canUndo
   * @param {boolean} canRedo
   */
  update(canUndo, canRedo) {
    const focused = document.activeElement;
    this.undoButton.disabled = !canUndo;
    this.redoButton.disabled = !canRedo;
    const lost = (focused === this.undoButton && !canUndo) || (focused === this.redoButton && !canRedo);
    if (!lost) {
      return;
    }
    const other = focused === this.undoButton ? this.redoButton : this.undoButton;
    if (other.disabled) {
      this.focusBoard();
    } else {
      other.focus();
    }
  }
}

/**
 * false for undo, true for redo, null for any other key. By the character,
 * so that each keyboard layout has them where it prints Z and Y.
 * @param {KeyboardEvent} event
 */
function historyKey(event) {
  if (!(event.ctrlKey || event.metaKey) || event.altKey || event.isComposing) {
    return null;
  }
  const key = event.key.toLowerCase();
  if (key === "z") {
    return event.shiftKey;
  }
  if (key === "y" && !event.shiftKey) {
    return true;
  }
  return null;
}

const TextInputs = new Set(["text", "search", "url", "tel", "email", "password", "number"]);

/** @param {EventTarget | null} target */
function editsText(target) {
  return (
    target instanceof HTMLTextAreaElement ||
    (target instanceof HTMLInputElement && TextInputs.has(target.type)) ||
    (target instanceof HTMLElement && target.isContentEditable)
  );
}
