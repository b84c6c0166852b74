// The rules text as the layout wants it. The desktop's box shows its lines
// as written; a wider box (the small screens') shows the same words flowing
// over its whole width, the lines that end in a space joined with the next.
// The text scrolls, and is a tab stop, only where it does not fit its box (a
// phone, larger text, wider spacing), so the keys can reach and scroll it
// there; where it fits, the tab order stays the desktop's. Whether it fits
// is measured on an unseen copy of the text without its closing blank
// lines, which show nothing, laid out as wide as the box: any change of the
// box, the fonts or a style sheet the reader adds resizes the copy.
/** @param {HTMLTextAreaElement} memo */
export function keepRulesReachable(memo) {
  const written = memo.value;
  const flowing = written.replace(/ \n/g, " ");
  const copy = document.createElement("div");
  copy.className = "rules-measure";
  copy.setAttribute("aria-hidden", "true");
  const fill = () => {
    copy.textContent = memo.value.trimEnd();
  };
  memo.after(copy);

  const check = () => {
    // The player's own edits stay as they are.
    const flows = getComputedStyle(memo).getPropertyValue("--rules-lines").trim() === "flowing";
    const wanted = flows ? flowing : written;
    if (memo.value !== wanted && (memo.value === written || memo.value === flowing)) {
      memo.value = wanted;
    }
    if (copy.textContent !== memo.value.trimEnd()) {
      fill();
    }
    const width = `${memo.clientWidth}px`;
    if (copy.style.width !== width) {
      copy.style.width = width;
    }
    const tabindex = copy.offsetHeight > memo.clientHeight ? "0" : "-1";
    if (memo.getAttribute("tabindex") !== tabindex) {
      memo.setAttribute("tabindex", tabindex);
    }
  };
  // What check changes resizes the box and the copy once more: that is
  // seen in the next frame, not inside the observer's own round.
  let pending = 0;
  const sizes = new ResizeObserver(() => {
    cancelAnimationFrame(pending);
    pending = requestAnimationFrame(check);
  });
  sizes.observe(memo);
  sizes.observe(copy);
  memo.addEventListener("input", check);
  check();
}
