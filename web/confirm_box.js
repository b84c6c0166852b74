// A small modal question with two answers, asked before the page does
// something the player cannot take back. Esc, the cancel button and the
// browser's own cancel answer no; the box starts on the cancel button, so
// that a stray key loses nothing. While it is open the keys are its own:
// none reaches the page's handlers behind it (the board, undo and redo).
export class ConfirmBox {
  /** @param {HTMLDialogElement} dialog with a button .confirm and a button .cancel */
  constructor(dialog) {
    this.dialog = dialog;
    const confirm = dialog.querySelector("button.confirm");
    const cancel = dialog.querySelector("button.cancel");
    if (!(confirm instanceof HTMLButtonElement) || !(cancel instanceof HTMLButtonElement)) {
      throw new Error(`the box #${dialog.id} lacks its buttons`);
    }
    this.cancelButton = cancel;
    /** @type {((yes: boolean) => void) | null} */
    this.answer = null;
    confirm.addEventListener("click", () => this.close(true));
    cancel.addEventListener("click", () => this.close(false));
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      this.close(false);
    });
    // Before the document's own listeners. Esc here too, as WebKit's own
    // cancel misses it while the box itself has the focus; the keys' default
    // actions (Tab, the space bar and Enter on a button) still happen.
    addEventListener(
      "keydown",
      (event) => {
        if (!dialog.open) {
          return;
        }
        event.stopPropagation();
        if (event.key === "Escape" && !event.isComposing) {
          event.preventDefault();
          this.close(false);
        }
      },
      true,
    );
  }

  get open() {
    return this.dialog.open;
  }

  /**
   * Opens the box and resolves with the answer: true for the confirm button.
   * A box already open is answered no first.
   * @returns {Promise<boolean>}
   */
  ask() {
    this.close(false);
    this.dialog.showModal();
    this.cancelButton.focus();
    return new Promise((resolve) => {
      this.answer = resolve;
    });
  }

  /** @param {boolean} yes */
  close(yes) {
    if (!this.dialog.open) {
      return;
    }
    this.dialog.close();
    const answer = this.answer;
    this.answer = null;
    answer?.(yes);
  }
}
