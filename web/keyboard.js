// Enter does nothing in the window: it presses no focused button and adds
// no line to the rules text (where only Enter without modifiers is taken, so
// Shift+Enter still breaks a line there). Inside the congratulation Enter
// closes the box, and on the board it steps the cursor's cell: both handle
// it themselves, the board after this default is gone. The space bar presses the focused
// button as usual, and Esc has nothing to do outside the box, since a page
// cannot end its program.
/** @import { Congratulation } from "./congratulation.js" */

/** @param {Congratulation} congratulation */
export function swallowEnter(congratulation) {
  document.addEventListener(
    "keydown",
    (event) => {
      if (event.key !== "Enter" || event.isComposing || congratulation.open) {
        return;
      }
      const inText = event.target instanceof HTMLTextAreaElement;
      const modified = event.shiftKey || event.ctrlKey || event.altKey || event.metaKey;
      if (!inText || !modified) {
        event.preventDefault();
      }
    },
    true,
  );
}
