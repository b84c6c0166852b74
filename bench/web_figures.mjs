// The page's figures in headless Chromium on 127.0.0.1:
//  1. what a fresh visit transfers: every response the page loads, each
//     counted once at its gzip -9 size (the goal: under 100 KB), and apart
//     from it what the service worker fetches to keep the site offline;
//  2. the time from navigation to the first painted board, median of ROUNDS
//     fresh visits (new profile each), against a bare page of the same
//     layout with an empty canvas (the site's own HTML and CSS without its
//     script); the goal: at most 1.5 times the bare page, the generation of
//     the first game excluded. The generation is timed apart: a page of the
//     same module that does nothing but await serpina_first_game between two
//     performance.now() calls. The board page runs the tests' module with a
//     fixed seed, so every visit makes the same first game as the timed one;
//     the page's own module, with random first games, is timed too.
// Usage: node bench/web_figures.mjs [ROUNDS]   (bench/web_figures.sh builds first)
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const repoDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const testDir = path.join(repoDir, "tests/web");
const { chromium } = createRequire(path.join(testDir, "package.json"))("playwright-core");
const { startServer } = await import(path.join(testDir, "server.mjs"));
const { chromiumArgs, chromiumPath } = await import(path.join(testDir, "chromium.mjs"));

const rounds = Number(process.argv[2] ?? 9);
const siteDir = path.join(repoDir, "build/web/site");
const moduleDir = path.join(repoDir, "build/web/module/web");
// Side 6, found in 240 search steps: the page's own work shows, not the search's.
const seed = 4;

async function browser(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "serpina-figures-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumArgs,
    viewport: { width: 1000, height: 700 },
    ...options,
  });
  return {
    context,
    page: context.pages()[0] ?? (await context.newPage()),
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The sites the timings load, each a copy in a temporary folder.
const work = fs.mkdtempSync(path.join(os.tmpdir(), "serpina-figures-site-"));
function siteCopy(name, change) {
  const dir = path.join(work, name);
  fs.cpSync(siteDir, dir, { recursive: true });
  change(dir);
  return dir;
}
// The generation alone, with whichever module lies in the copy.
const generationPage = (dir) => {
  fs.writeFileSync(
    path.join(dir, "generation.html"),
    '<!DOCTYPE html><meta charset="utf-8"><title>generation</title><script type="module" src="generation.js"></script>\n',
  );
  fs.writeFileSync(
    path.join(dir, "generation.js"),
    `import Serpina from "./serpina.js";
const M = await Serpina();
const t0 = performance.now();
await M.ccall("serpina_first_game", "number", [], [], { async: true });
document.body.dataset.generation = String(performance.now() - t0);
`,
  );
};
const sites = {
  bare: siteCopy("bare", (dir) => {
    const html = fs.readFileSync(path.join(dir, "index.html"), "utf8");
    const bare = html.replace(/<script[^>]*src="main\.js"[^>]*><\/script>\n?/, "");
    if (bare === html) throw new Error("index.html: no main.js script to leave out");
    fs.writeFileSync(path.join(dir, "index.html"), bare);
  }),
  seeded: siteCopy("seeded", (dir) => {
    fs.copyFileSync(path.join(moduleDir, "serpina-test.js"), path.join(dir, "serpina.js"));
    fs.copyFileSync(path.join(moduleDir, "serpina-test.wasm"), path.join(dir, "serpina-test.wasm"));
    generationPage(dir);
  }),
  random: siteCopy("random", generationPage),
};

// Marks the first frame after the board is drawn (data-state "ready"), or
// for the bare page after its load: a frame, then a task after its paint.
function boardTimer(bare) {
  const mark = () => requestAnimationFrame(() => setTimeout(() => (window.__boardAt = performance.now()), 0));
  const ready = () => document.body?.dataset.state === "ready";
  addEventListener("load", () => {
    if (bare || ready()) {
      mark();
      return;
    }
    new MutationObserver((_, o) => {
      if (ready()) {
        o.disconnect();
        mark();
      }
    }).observe(document.body, { attributes: true, attributeFilter: ["data-state"] });
  });
}

async function visit(dir, file, hash, waitFor) {
  const server = await startServer(dir);
  const b = await browser({ serviceWorkers: "block" });
  try {
    await b.context.addInitScript(boardTimer, file === "bare");
    await b.page.goto(`${server.origin}/${file === "bare" ? "index.html" : file}${hash}`);
    return await b.page.waitForFunction(waitFor, null, { timeout: 120_000 }).then((h) => h.jsonValue());
  } finally {
    await b.close();
    await server.stop();
  }
}

const boardAt = () => window.__boardAt;
const generationMs = () => (document.body?.dataset.generation ? Number(document.body.dataset.generation) : undefined);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (x) => `${x.toFixed(1)} ms`;
const kb = (x) => `${(x / 1024).toFixed(1)} KB`;

function table(rows) {
  const widths = rows[0].map((_, i) => Math.max(...rows.map((r) => String(r[i]).length)));
  const line = (r) => `| ${r.map((c, i) => (i ? String(c).padStart(widths[i]) : String(c).padEnd(widths[i]))).join(" | ")} |`;
  console.log([line(rows[0]), `|${widths.map((w, i) => (i ? "-".repeat(w + 1) + ":" : "-".repeat(w + 2))).join("|")}|`, ...rows.slice(1).map(line)].join("\n"));
}

// 1. Transfer of a fresh visit, with the service worker as a visitor has it.
async function transfer() {
  const server = await startServer(siteDir);
  const b = await browser();
  const byPage = new Set();
  const byWorker = new Set();
  b.context.on("request", (r) => {
    const p = new URL(r.url()).pathname;
    (r.serviceWorker() ? byWorker : byPage).add(p === "/" ? "/index.html" : p);
  });
  try {
    await b.page.goto(`${server.origin}/index.html`);
    await b.page.waitForFunction(() => document.body?.dataset.state === "ready", null, { timeout: 120_000 });
    await b.page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  } finally {
    await b.close();
    await server.stop();
  }
  const size = (p) => {
    const body = fs.readFileSync(path.join(siteDir, p));
    return { raw: body.length, gz: zlib.gzipSync(body, { level: 9 }).length };
  };
  const rows = [["file the page loads", "bytes", "gzip -9"]];
  let raw = 0;
  let gz = 0;
  for (const p of [...byPage].sort()) {
    const s = size(p);
    raw += s.raw;
    gz += s.gz;
    rows.push([p.slice(1), s.raw, s.gz]);
  }
  rows.push(["all (goal: gzip -9 under 100 KB)", kb(raw), kb(gz)]);
  const worker = [...byWorker].map(size).reduce((a, s) => ({ raw: a.raw + s.raw, gz: a.gz + s.gz }), { raw: 0, gz: 0 });
  rows.push([`then the service worker's copy (${byWorker.size} files, fetched past the HTTP cache)`, kb(worker.raw), kb(worker.gz)]);
  table(rows);
}

// 2. Navigation to the first painted board, the rounds interleaved.
async function timings() {
  const t = { bare: [], seeded: [], seededGen: [], random: [], randomGen: [] };
  for (let i = 0; i < rounds; i += 1) {
    t.bare.push(await visit(sites.bare, "bare", "", boardAt));
    t.seeded.push(await visit(sites.seeded, "index.html", `#seed=${seed}`, boardAt));
    t.seededGen.push(await visit(sites.seeded, "generation.html", `#seed=${seed}`, generationMs));
    t.random.push(await visit(sites.random, "index.html", "", boardAt));
    t.randomGen.push(await visit(sites.random, "generation.html", "", generationMs));
  }
  const m = Object.fromEntries(Object.entries(t).map(([k, v]) => [k, median(v)]));
  const ratio = (x) => `${(x / m.bare).toFixed(2)}×`;
  console.log(`\nnavigation to the first painted board, median of ${rounds} fresh visits\n`);
  table([
    ["page", "median", "vs bare"],
    ["bare page: same HTML and CSS, empty canvas", ms(m.bare), "1.00×"],
    [`Serpina, seed ${seed}'s first game`, ms(m.seeded), ratio(m.seeded)],
    ["  its first game's generation alone", ms(m.seededGen), ""],
    ["  Serpina without the generation (goal: at most 1.5×)", ms(m.seeded - m.seededGen), ratio(m.seeded - m.seededGen)],
    ["Serpina, the page's module, random first games", ms(m.random), ratio(m.random)],
    ["  random first games' generation alone", ms(m.randomGen), ""],
    ["  without the generation (medians subtracted)", ms(m.random - m.randomGen), ratio(m.random - m.randomGen)],
  ]);
}

try {
  await transfer();
  await timings();
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
