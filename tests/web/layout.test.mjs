// The page on screens of every shape: from 320 x 320 up, in portrait and
// sideways, every control a target of 24 x 24 pixels at least, the whole
// board and the buttons fit the viewport without
// scrolling the page, the panel standing beside the board on a phone held
// sideways, the rules text as wide as the screen in portrait. With the
// text spacing of WCAG 1.4.12 or twice the default font size the rules
// text is cut off nowhere: it scrolls, and the keys reach it and scroll it
// to its last line; axe finds nothing.
import assert from "node:assert/strict";
import { test, withPage, openGame, axeViolations } from "./harness.mjs";
import { readBoard, canvasBox, geometry } from "./board.mjs";

// Rectangles in the viewport, and the viewport's size and scroll.
async function layout(page) {
  return page.evaluate(() => {
    const rect = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width };
    };
    return {
      width: window.innerWidth,
      // Without a scroll bar of the page's.
      clientWidth: document.documentElement.clientWidth,
      height: window.innerHeight,
      scroll: [window.scrollX, window.scrollY],
      newGame: rect("Button2"),
      hint: rect("D1"),
      daily: rect("Daily"),
      share: rect("Share"),
      undo: rect("Undo"),
      redo: rect("Redo"),
      rules: rect("Memo1"),
    };
  });
}

const inside = (r, l) => r.left >= 0 && r.top >= 0 && r.right <= l.width && r.bottom <= l.height;

for (const [width, height] of [
  [320, 320],
  [360, 640],
  [390, 844],
  [844, 390],
  [768, 1024],
  [1000, 700],
  [1280, 800],
]) {
  const narrow = width < 447 ? { webkit: "its window is at least 447 pixels wide" } : {};
  test(`layout ${width} x ${height}: the board and the buttons on screen`, { timeout: 120_000, skip: narrow }, async (t) => {
    const context = { viewport: { width, height }, deviceScaleFactor: 2 };
    await withPage(t, { testModule: true, context }, async (session) => {
      const { page } = session;
      await openGame(session, "#seed=6");
      const { n } = await readBoard(page);
      const l = await layout(page);
      assert.deepEqual([l.width, l.height], [width, height]);
      assert.deepEqual(l.scroll, [0, 0]);
      const box = await canvasBox(page);
      const g = geometry(n, box.w, box.h);
      // The frame is three pixels wide around the cells.
      const board = { left: box.left + g.left - 2, top: box.top + g.top - 2, right: box.left + g.left + n * g.s + 3, bottom: box.top + g.top + n * g.s + 3 };
      assert.ok(inside(board, l), `the board ${JSON.stringify(board)} on screen`);
      assert.ok(g.s >= 20, `cells of ${g.s} pixels`);
      assert.ok(inside(l.newGame, l), `Neues Spiel ${JSON.stringify(l.newGame)} on screen`);
      assert.ok(inside(l.hint, l), `Hilfe geben ${JSON.stringify(l.hint)} on screen`);
      assert.ok(inside(l.daily, l), `Tagesrätsel ${JSON.stringify(l.daily)} on screen`);
      assert.ok(inside(l.share, l), `Rätsel teilen ${JSON.stringify(l.share)} on screen`);
      assert.ok(inside(l.undo, l), `Rückgängig ${JSON.stringify(l.undo)} on screen`);
      assert.ok(inside(l.redo, l), `Wiederholen ${JSON.stringify(l.redo)} on screen`);
      // Every control on show a target of 24 x 24 pixels at least.
      const small = await page.$$eval("button, input, summary, select, textarea, label", (els) =>
        els
          .filter((e) => e.getClientRects().length > 0)
          .map((e) => ({ what: e.id || e.textContent.trim(), r: e.getBoundingClientRect() }))
          .filter(({ r }) => r.width < 24 || r.height < 24)
          .map(({ what, r }) => `${what} ${r.width} x ${r.height}`),
      );
      assert.deepEqual(small, [], "controls smaller than 24 x 24");
      // No control covers another or the board: a control that lost its
      // place in the layout's grid lands on top of one.
      const overlaps = await page.$$eval("button, input, summary, textarea, canvas", (els) => {
        const shown = els
          .filter((e) => e.getClientRects().length > 0)
          .map((e) => ({ what: e.id || e.textContent.trim(), r: e.getBoundingClientRect() }));
        const found = [];
        for (const [i, a] of shown.entries()) {
          for (const b of shown.slice(i + 1)) {
            if (a.r.left < b.r.right && b.r.left < a.r.right && a.r.top < b.r.bottom && b.r.top < a.r.bottom) found.push(`${a.what} / ${b.what}`);
          }
        }
        return found;
      });
      assert.deepEqual(overlaps, [], "controls that cover one another or the board");
      if (width < 848 && width > height * 1.25) {
        assert.ok(box.left >= Math.max(l.newGame.right, l.hint.right, l.daily.right, l.share.right, l.undo.right, l.redo.right, l.rules.right), "sideways the panel stands beside the board");
      } else if (width < 848) {
        assert.ok(l.rules.width >= l.clientWidth - 20, `in portrait the rules text is as wide as the screen: ${l.rules.width} of ${l.clientWidth}`);
        assert.ok(
          (await page.$eval("#Memo1", (m) => m.value)).includes("In jedes Feld ist eine Zahl einzutragen."),
          "its lines flow over that width",
        );
      }
    });
  });
}

const TextSpacing = `
  * { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }
  p { margin-bottom: 2em !important; }
`;
const DoubleFont = "html { font-size: 200% !important; }";

for (const { what, css, viewport } of [
  { what: "text spacing", css: TextSpacing, viewport: { width: 1000, height: 700 } },
  { what: "a 200 % default font", css: DoubleFont, viewport: { width: 1000, height: 700 } },
  { what: "text spacing and a 200 % default font", css: TextSpacing + DoubleFont, viewport: { width: 390, height: 844 } },
]) {
  const narrow = viewport.width < 447 ? { webkit: "its window is at least 447 pixels wide" } : {};
  test(`layout with ${what} at ${viewport.width} x ${viewport.height}: the rules text scrolls to its last line by keys`, { timeout: 120_000, skip: narrow }, async (t) => {
    await withPage(t, { testModule: true, context: { viewport } }, async (session) => {
      const { page } = session;
      await openGame(session, "#seed=6");
      // The reader's style sheet, as an extension or a bookmarklet adds it;
      // a sheet made in script is no inline style to the page's CSP.
      await page.evaluate((text) => {
        const sheet = new CSSStyleSheet();
        sheet.replaceSync(text);
        document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
      }, css);
      // The text no longer fits: the box scrolls and the keys reach it.
      await page
        .waitForFunction(() => document.getElementById("Memo1").tabIndex === 0, undefined, { what: "the rules text to become a tab stop" });
      const memo = () =>
        page.$eval("#Memo1", (m) => ({
          top: m.scrollTop,
          height: m.scrollHeight,
          client: m.clientHeight,
          overflow: getComputedStyle(m).overflowY,
        }));
      const before = await memo();
      assert.ok(before.height > before.client, "the text is longer than its box");
      assert.ok(["auto", "scroll"].includes(before.overflow), `the box scrolls (overflow ${before.overflow})`);

      // Its tab stop comes first, before korrekte Einträge; Ctrl+End shows its end.
      await page.evaluate(() => document.activeElement?.blur());
      await page.keyboard.press("Tab");
      assert.equal(await page.evaluate(() => document.activeElement.id), "Memo1", "the first Tab reaches the rules text");
      await page.keyboard.press("Control+End");
      await page.waitForFunction(() => {
        const m = document.getElementById("Memo1");
        // The last line of words in view: what stays below is less than
        // the two blank lines that close the text.
        const style = getComputedStyle(m);
        const line = parseFloat(style.lineHeight) || parseFloat(style.fontSize) * 1.2;
        return m.scrollHeight - m.clientHeight - m.scrollTop < 2 * line;
      }, undefined, { what: "Ctrl+End to scroll the rules text to its end" });
      const r = (await layout(page)).rules;
      assert.ok(r.top >= 0 && r.bottom <= viewport.height, `the rules box is on screen: ${JSON.stringify(r)}`);
      await page.keyboard.press("Tab");
      assert.equal(await page.evaluate(() => document.activeElement.id), "CB1", "then korrekte Einträge");

      assert.deepEqual(await axeViolations(page), [], `axe with ${what}`);
    });
  });
}
