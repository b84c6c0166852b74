// The printed page, as the engine prints it to PDF: one page holding the
// board of the game on show as text and lines (no bitmap, so it prints
// sharply), its givens and the player's entries, the side and the
// puzzle's code below it, and
// nothing of the panel, the rules or the buttons. Each PDF and its page at
// 300 dpi go to build/web/test-output/print/.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { test, withPage, openGame, outputDir } from "./harness.mjs";
import { readBoard } from "./board.mjs";
import { hint } from "./moves.mjs";

const poppler = (tool, ...args) => execFileSync(tool, args, { encoding: "utf8" });

for (const scheme of ["light", "dark"]) {
  test(`print in ${scheme}: one sheet with the board alone, as text and lines`, { timeout: 120_000, skip: { webkit: "WebKitWebDriver cannot print to PDF" } }, async (t) => {
    await withPage(t, { testModule: true, context: { colorScheme: scheme } }, async (session) => {
      const { page } = session;
      await openGame(session, "#seed=3");
      await hint(page);
      await page.click("#CB1");
      const board = await readBoard(page);

      const dir = path.join(outputDir, "print");
      fs.mkdirSync(dir, { recursive: true });
      const file = path.join(dir, `${scheme}.${t.engine}.pdf`);
      fs.writeFileSync(file, await session.pdf());
      poppler("pdftoppm", "-r", "300", "-png", "-singlefile", file, file.replace(/\.pdf$/, ""));

      assert.match(poppler("pdfinfo", file), /^Pages:\s+1$/m, "one page");
      // White paper: the page's top left corner, as a grey map at 10 dpi.
      const grey = execFileSync("pdftoppm", ["-r", "10", "-gray", "-singlefile", file]);
      const header = grey.subarray(0, 32).toString("latin1").match(/^P5\s+\d+\s+\d+\s+255\s/);
      assert.ok(header, "a PGM");
      assert.equal(grey[header[0].length], 255, "the paper is white");
      const images = poppler("pdfimages", "-list", file).trim().split("\n").slice(2);
      assert.deepEqual(images, [], "no bitmap on the page");
      const printed = poppler("pdftotext", "-layout", file, "-");
      // The puzzle's code below the side, its side letter the board's.
      const code = printed.match(/Rätselcode: (A([5-8])[A-Za-z0-9_-]{10,23})\b/);
      assert.ok(code, `the puzzle's code is printed: ${printed}`);
      assert.equal(Number(code[2]), board.n, "the code names a puzzle of the board's side");
      const text = printed.replace(code[0], "");
      const numbers = (s) => (s.match(/\d+/g) ?? []).map(Number).sort((a, b) => a - b);
      const shown = board.cells.map((c) => c.value).filter((v) => v !== 0);
      assert.deepEqual(numbers(text), numbers([...shown, board.n, board.n].join(" ")), "the board's numbers and its side, and no other");
      assert.match(text, new RegExp(`${board.n}\\s*×\\s*${board.n}`), "the side below the board");
      for (const other of ["Neues Spiel", "Hilfe geben", "korrekte", "Rückgängig", "Bedienung", "Drucken", "Feld"]) {
        assert.ok(!text.includes(other), `"${other}" is not printed`);
      }
    });
  });
}
