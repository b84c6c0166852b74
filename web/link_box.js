// The link shown to copy by hand where the page may neither share it nor
// write it to the clipboard: a small box with the link selected in a field
// of its own, closed by its button or Esc.
export class LinkBox {
  /** @param {HTMLDialogElement} dialog with an input and a button */
  constructor(dialog) {
    this.dialog = dialog;
    const field = dialog.querySelector("input");
    const close = dialog.querySelector("button");
    if (!(field instanceof HTMLInputElement) || !(close instanceof HTMLButtonElement)) {
      throw new Error(`the box #${dialog.id} lacks its field or button`);
    }
    this.field = field;
    close.addEventListener("click", () => dialog.close());
    // As in the other boxes: Esc closes it wherever its focus is, and no key
    // reaches the page behind it.
    addEventListener(
      "keydown",
      (event) => {
        if (!dialog.open) {
          return;
        }
        event.stopPropagation();
        if (event.key === "Escape" && !event.isComposing) {
          event.preventDefault();
          dialog.close();
        }
      },
      true,
    );
  }

  /** @param {string} link */
  show(link) {
    this.field.value = link;
    if (!this.dialog.open) {
      this.dialog.showModal();
    }
    this.field.focus();
    this.field.select();
  }
}
