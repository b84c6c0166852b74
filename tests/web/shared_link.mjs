// What the tests of links and of the day's puzzle share: the status line
// waited for, and the link "Rätsel teilen" shows to copy by hand.
import assert from "node:assert/strict";

export async function waitStatus(page, text) {
  await page.waitForFunction((t) => document.getElementById("status").textContent.replace(/\u00a0/g, "") === t, text, {
    what: `the status to say "${text}"`,
  });
}

// The page's clipboard refuses to be written: the link comes in a field.
export function refuseClipboard() {
  delete Navigator.prototype.share;
  navigator.clipboard.writeText = () => Promise.reject(new DOMException("refused by the test", "NotAllowedError"));
}

// The link "Rätsel teilen" shows to copy by hand, with the box closed again.
export async function sharedByHand(page) {
  await page.click("#Share");
  await page.waitForSelector("#share-link[open]", { what: "the box with the link" });
  const field = await page.evaluate(() => {
    const f = document.getElementById("share-link-field");
    return { value: f.value, focused: document.activeElement === f, selected: [f.selectionStart, f.selectionEnd] };
  });
  assert.ok(field.focused, "the field has the focus");
  assert.deepEqual(field.selected, [0, field.value.length], "the whole link is selected");
  await page.keyboard.press("Escape");
  await page.waitForSelector("#share-link", { state: "hidden", what: "Esc to close the box" });
  return field.value;
}
