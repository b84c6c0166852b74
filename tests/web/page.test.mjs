// The page as delivered: its controls with their texts and roles, the rules
// text the desktop shows, the ARIA grid's shape, a Content-Security-Policy
// without inline code or other origins, the manifest and its icons, and no
// finding of axe-core.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test, withPage, openGame, axeViolations, repoDir } from "./harness.mjs";
import { readBoard, canvasBox } from "./board.mjs";

// The 33 lines of app/rules_text.cpp, the desktop's rules text.
function desktopRules() {
  const source = fs.readFileSync(path.join(repoDir, "app/rules_text.cpp"), "utf8");
  return [...source.matchAll(/QStringLiteral\("((?:[^"\\]|\\.)*)"\)/g)].map((m) => JSON.parse(`"${m[1]}"`));
}

// Sources a CSP may name here: the page's own origin and nothing else.
const allowedSources = new Set(["'self'", "'none'", "'wasm-unsafe-eval'"]);

test("page: controls, texts, rules, grid, CSP, manifest and icons; axe finds nothing", { timeout: 180_000 }, async (t) => {
  await withPage(t, {}, async (session) => {
    const { page, origin } = session;
    await openGame(session);

    const controls = await page.evaluate(() => {
      const $ = (s) => document.querySelector(s);
      const inPanel = (e) => !!e && $("#Panel3").contains(e);
      return {
        lang: document.documentElement.lang,
        button2: [$("button#Button2")?.textContent.trim(), inPanel($("#Button2"))],
        d1: [$("button#D1")?.textContent.trim(), inPanel($("#D1"))],
        daily: [$("button#Daily")?.textContent.trim(), inPanel($("#Daily"))],
        share: [$("button#Share")?.textContent.trim(), inPanel($("#Share"))],
        cb1: [$("input#CB1")?.type, $('label[for="CB1"]')?.textContent.trim(), inPanel($("#CB1")), $("#CB1")?.checked],
        memo: [$("textarea#Memo1")?.getAttribute("tabindex"), $("#Memo1")?.readOnly, inPanel($("#Memo1"))],
        canvas: $("canvas#PBox1")?.getAttribute("aria-hidden"),
        grid: [$("#board-grid")?.getAttribute("role"), $("#board-grid")?.getAttribute("aria-label")],
        rows: [...document.querySelectorAll("#board-grid > div")].map((r) => r.querySelectorAll('[role="option"]').length),
        panel: [$("#Panel3").getBoundingClientRect().width, getComputedStyle($("#Panel3")).backgroundColor],
        positiveTabindex: [...document.querySelectorAll("[tabindex]")].filter((e) => e.tabIndex > 0).map((e) => e.id),
      };
    });
    const { n } = await readBoard(page);
    assert.deepEqual(controls, {
      lang: "de",
      button2: ["Neues Spiel", true],
      d1: ["Hilfe geben", true],
      daily: ["Tagesrätsel", true],
      share: ["Rätsel teilen", true],
      cb1: ["checkbox", "korrekte Einträge", true, false],
      memo: ["-1", false, true],
      canvas: "true",
      grid: ["listbox", "Spielfeld"],
      rows: Array(n).fill(n),
      panel: [193, "rgb(240, 240, 240)"],
      positiveTabindex: [],
    });

    // The rules text, line by line as the desktop has it, and editable.
    const rules = desktopRules();
    assert.equal(rules.length, 33);
    assert.deepEqual((await page.$eval("#Memo1", (m) => m.value)).split("\n"), rules, "the rules text");
    // Every line in view in the desktop's layout, in every engine.
    const memo = await page.$eval("#Memo1", (m) => ({ scroll: m.scrollHeight, client: m.clientHeight, overflow: getComputedStyle(m).overflowY }));
    assert.ok(memo.scroll <= memo.client, `the rules text is ${memo.scroll} pixels high in a box of ${memo.client}`);
    assert.notEqual(memo.overflow, "hidden", "a longer rules text would scroll, not be cut off");
    await page.click("#Memo1");
    await page.keyboard.press("End");
    await page.keyboard.type("x");
    assert.ok((await page.$eval("#Memo1", (m) => m.value)).includes("x"), "the rules text takes typing");

    // The board takes the rest of the window, right of the panel.
    const box = await canvasBox(page);
    assert.ok(box.left >= 193 && box.w >= 400 && box.h >= 400, `the canvas at ${JSON.stringify(box)}`);

    // The delivered HTML: a CSP that allows no inline code and no other
    // origin, and no inline script, style or handler that would need one.
    const html = await (await fetch(`${origin}/index.html`)).text();
    const csp = await page.$eval('meta[http-equiv="Content-Security-Policy" i]', (m) => m.content).catch(() => "");
    assert.ok(csp, "a Content-Security-Policy in a meta tag");
    const directives = new Map(
      csp.split(";").map((d) => d.trim().split(/\s+/)).filter((d) => d[0]).map(([name, ...sources]) => [name, sources]),
    );
    assert.ok(directives.has("default-src") || directives.has("script-src"), "the CSP restricts scripts");
    for (const [name, sources] of directives) {
      if (!name.endsWith("-src")) continue;
      for (const s of sources) assert.ok(allowedSources.has(s), `${name} allows ${s}`);
    }
    // Directive by directive: the page's own files for what it loads (the
    // manifest under default-src, since WebKit knows no manifest-src), the
    // WebAssembly compiled, and every other kind of load, base and form
    // target shut.
    assert.deepEqual(Object.fromEntries(directives), {
      "default-src": ["'self'"],
      "script-src": ["'self'", "'wasm-unsafe-eval'"],
      "style-src": ["'self'"],
      "img-src": ["'self'"],
      "connect-src": ["'self'"],
      "worker-src": ["'self'"],
      "font-src": ["'none'"],
      "media-src": ["'none'"],
      "object-src": ["'none'"],
      "child-src": ["'none'"],
      "frame-src": ["'none'"],
      "base-uri": ["'none'"],
      "form-action": ["'none'"],
    }, "the CSP, directive by directive");
    assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/i, "no inline script");
    assert.doesNotMatch(html, /<style[\s>]/i, "no style element");
    assert.doesNotMatch(html, /\s(style|on[a-z]+)\s*=/i, "no style or handler attribute");

    // The manifest names the game and its icons, which are PNGs of their sizes.
    const manifestHref = await page.$eval('link[rel="manifest"]', (l) => l.href);
    const manifest = await (await fetch(manifestHref)).json();
    assert.equal(manifest.name, "Serpina");
    const sizes = new Map(manifest.icons.map((i) => [i.sizes, new URL(i.src, manifestHref).href]));
    for (const side of [192, 512]) {
      const res = await fetch(sizes.get(`${side}x${side}`));
      assert.equal(res.headers.get("content-type"), "image/png");
      const png = Buffer.from(await res.arrayBuffer());
      assert.equal(png.toString("latin1", 12, 16), "IHDR", `icon ${side} is a PNG`);
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [side, side], `icon ${side}`);
    }
    assert.equal((await fetch(`${origin}/sw.js`)).status, 200, "the service worker at the root");

    assert.deepEqual(await axeViolations(page), [], "axe on the page");
    await page.click("#CB1");
    assert.deepEqual(await axeViolations(page), [], "axe with the check box ticked");
  });
});
