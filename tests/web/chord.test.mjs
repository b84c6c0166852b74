// A chord completes the board: the right button held, the left pressed and
// released on the last empty cell. The congratulation opens with the focus
// on OK, Tab keeps it there, and Enter closes it, as after a plain click.
import assert from "node:assert/strict";
import { test, withPage, openGame } from "./harness.mjs";
import { geometry } from "./board.mjs";

// Waits for what follows at once; fails naming what did not come.
async function waitFor(page, what, fn, arg) {
  await page.waitForFunction(fn, arg, { timeout: 5_000 }).catch((e) => assert.fail(`${what}: ${e.message}`));
}

test("a chord completing the board: the congratulation's OK has the focus, Enter closes it", { timeout: 120_000 }, async (t) => {
  await withPage(t, {}, async (session) => {
    const { page } = session;
    await openGame(session);
    // Hints fill all but the last empty cell, which a left press fills
    // with the one number missing.
    const last = await page.evaluate(() => {
      const hint = document.getElementById("D1");
      const empties = () => document.querySelectorAll('#board-grid [role="option"][data-value="0"]');
      for (let i = empties().length; i > 1; i -= 1) hint.click();
      const canvas = document.getElementById("PBox1");
      const r = canvas.getBoundingClientRect();
      return {
        empty: [...empties()].map((c) => [Number(c.dataset.x), Number(c.dataset.y)]),
        n: Math.round(Math.sqrt(document.querySelectorAll('#board-grid [role="option"]').length)),
        box: { left: r.left + canvas.clientLeft, top: r.top + canvas.clientTop, w: canvas.clientWidth, h: canvas.clientHeight },
      };
    });
    assert.equal(last.empty.length, 1, "the hints leave one empty cell");
    const [[x, y]] = last.empty;
    const g = geometry(last.n, last.box.w, last.box.h);
    await page.mouse.move(last.box.left + g.cellX1(x) + g.s / 2, last.box.top + g.cellY1(y) + g.s / 2);

    await page.mouse.down({ button: "right" });
    await page.mouse.down({ button: "left" });
    await page.mouse.up({ button: "left" });
    await waitFor(page, "the congratulation after the chord", () => document.getElementById("congratulation").open);
    await page.mouse.up({ button: "right" });
    const focused = await page.evaluate(() => {
      const e = document.activeElement;
      return e === document.querySelector("#congratulation button") ? "OK" : e?.id || e?.tagName;
    });
    assert.equal(focused, "OK", "the focus is on OK once the buttons are up");
    // The box keeps the keyboard, as a desktop message box does.
    for (const key of ["Tab", "Shift+Tab", "Tab"]) {
      if (key === "Shift+Tab" && t.engine === "webkit") {
        t.diagnostic("WebKit's driver sends Shift+Tab as an unidentified key: Tab alone there");
        continue;
      }
      await page.keyboard.press(key);
      const now = await page.evaluate(() => {
        const e = document.activeElement;
        return e === document.querySelector("#congratulation button") ? "OK" : e?.id || e?.tagName;
      });
      assert.equal(now, "OK", `${key} leaves the focus on OK`);
    }
    await page.keyboard.press("Enter");
    await waitFor(page, "Enter closing the congratulation", () => !document.getElementById("congratulation").open);
  });
});
