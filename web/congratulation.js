// The congratulation: a modal box titled "Serpina" with one "OK". OK, Enter
// and Esc close it (Esc here too, as WebKit's own cancel misses it while the
// box itself has the focus). There is only the one
// box, and it is never opened twice. Like a desktop message box it keeps
// the keyboard: Tab stays on OK (Tab by its place on the keyboard, as
// WebKitGTK names Shift+Tab's key "Unidentified"), and Enter closes it
// wherever the focus went meanwhile (a click beside the box, say, leaves it
// on the page).
export class Congratulation {
  /** @param {HTMLDialogElement} dialog */
  constructor(dialog) {
    this.dialog = dialog;
    /**
     * Runs as the box is closed, before anything else can happen: what
     * changed while it was open is still the open box's then.
     * @type {() => void}
     */
    this.closing = () => {};
    const ok = dialog.querySelector("button");
    if (!ok) {
      throw new Error("the congratulation has no OK button");
    }
    ok.addEventListener("click", () => this.close());
    document.addEventListener(
      "keydown",
      (event) => {
        if (!dialog.open || event.isComposing) {
          return;
        }
        if (event.key === "Enter" || event.key === "Escape") {
          event.preventDefault();
          this.close();
        } else if (event.key === "Tab" || event.code === "Tab") {
          event.preventDefault();
          ok.focus();
        }
      },
      true,
    );
  }

  get open() {
    return this.dialog.open;
  }

  close() {
    if (this.dialog.open) {
      this.closing();
      this.dialog.close();
    }
  }

  show() {
    if (!this.dialog.open) {
      this.dialog.showModal();
    }
  }
}
