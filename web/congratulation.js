// The congratulation: a modal box titled "Serpina" with one "OK". OK, Enter
// and Esc close it (Esc by the dialog's own cancel). There is only the one
// box, and it is never opened twice.
export class Congratulation {
  constructor(dialog) {
    this.dialog = dialog;
    dialog.querySelector("button").addEventListener("click", () => dialog.close());
    dialog.addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        dialog.close();
      }
    });
  }

  get open() {
    return this.dialog.open;
  }

  show() {
    if (!this.dialog.open) {
      this.dialog.showModal();
    }
  }
}
