// The page's figures on 127.0.0.1, in each engine the browser tests drive
// (Chromium, Firefox ESR, WebKitGTK; SERPINA_WEB_ENGINES chooses), through
// the tests' own engine drivers:
//  1. what a fresh visit transfers: every file the server is asked for while
//     the page opens and draws its first game, each counted once at its
//     gzip -9 size (the goal: under 100 KB), and apart from it what the
//     service worker then keeps of the site for offline play (the files in
//     its cache, read in the page, and the worker itself);
//  2. the time from navigation to the first painted board, median of ROUNDS
//     fresh visits (new profile each), against a bare page of the same
//     layout with an empty canvas (the site's own HTML and CSS without its
//     script); the goal: at most 1.5 times the bare page, the generation of
//     the first game excluded. The generation is timed apart: a page of the
//     same module that does nothing but await serpina_first_game between two
//     performance.now() calls. The board page runs the tests' module with a
//     fixed seed, so every visit makes the same first game as the timed one;
//     the page's own module, with random first games, is timed too.
//  3. in Chromium, under the network Lighthouse's mobile audit assumes (CDP's
//     Network.emulateNetworkConditions: 150 ms round trip, 1.6 Mbit/s down,
//     750 kbit/s up; the HTTP cache disabled), from the tests' server (HTTP/1.1
//     kept alive, gzip): the bare page (the site's HTML and CSS, its scripts
//     and preloads taken out) against the page's first board, each the
//     median of ROUNDS fresh visits, and once more with the service worker
//     warm (a visit before, unthrottled); per visit the requests made before
//     the board, their bytes on the wire, and when the WebAssembly was asked
//     for and had, counted from the HTML's last byte; then the bare page and
//     the first board again from a host that serves the site's Brotli files
//     (NAME.br beside NAME). The timer is put in by the driver (no request
//     of its own, which would count a round trip there); Firefox's and
//     WebKit's drivers cannot throttle, so these figures are Chromium's alone.
// SERPINA_FIGURES=throttled runs part 3 alone.
// The times are read in the page (performance.now() since the navigation
// began), marked by a script of the site's own put first in the head of
// each page timed, so that every engine is timed by the same code and the
// driver's own delays do not count.
// Usage: node bench/web_figures.mjs [ROUNDS]   (bench/web_figures.sh builds first)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";

const repoDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const testDir = path.join(repoDir, "tests/web");
const { engines, siteDir, testModuleDir } = await import(path.join(testDir, "harness.mjs"));
const { startServer } = await import(path.join(testDir, "server.mjs"));
const { PortablePage } = await import(path.join(testDir, "portable_page.mjs"));

const rounds = Number(process.argv[2] ?? 9);
const viewport = { width: 1000, height: 700 };
const engineNames = { chromium: "Chromium", firefox: "Firefox ESR", webkit: "WebKitGTK" };
// Side 6, found in 240 search steps: the page's own work shows, not the search's.
const seed = 4;

// A fresh engine with a fresh profile, as the tests start it; what it
// reports going wrong is no concern of the figures (a service worker that
// is withheld on purpose fails to register).
async function openEngine(engine, origin) {
  const { launch } = await import(path.join(testDir, `engine_${engine}.mjs`));
  const session = await launch({ viewport }, origin, () => {});
  return { page: new PortablePage(session.backend, { viewport }), close: session.close };
}

// The sites the figures load, each a copy in a temporary folder. Without
// the service worker's script wherever the worker's fetches would count
// with the page's.
const work = fs.mkdtempSync(path.join(os.tmpdir(), "serpina-figures-site-"));
function siteCopy(name, change) {
  const dir = path.join(work, name);
  fs.cpSync(siteDir, dir, { recursive: true });
  change(dir);
  return dir;
}
const withoutWorker = (dir) => fs.rmSync(path.join(dir, "sw.js"));
function editPage(dir, edit) {
  const file = path.join(dir, "index.html");
  const html = fs.readFileSync(file, "utf8");
  const out = edit(html);
  if (out === html) throw new Error("index.html: the figures' change found nothing to change");
  fs.writeFileSync(file, out);
  // The page's Brotli encoding anew, which a host that serves these files
  // would be given with the page.
  if (fs.existsSync(file + ".br")) {
    fs.writeFileSync(file + ".br", zlib.brotliCompressSync(out, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }));
  }
}
// Marks the first frame after the board is drawn (data-state "ready"), or
// for the bare page after its load: a frame, then a task after its paint.
function boardTimer(dir, bare) {
  fs.writeFileSync(
    path.join(dir, "figures_timer.js"),
    `const bare = ${bare};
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
`,
  );
  editPage(dir, (html) => html.replace(/(<meta http-equiv="Content-Security-Policy"[^>]*>)/i, '$1\n<script src="figures_timer.js"></script>'));
}
// The generation alone, with whichever module lies in the copy.
function generationPage(dir) {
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
document.body.dataset.generation = \`\${performance.now() - t0} \${t0}\`;
`,
  );
}
const throttledOnly = process.env.SERPINA_FIGURES === "throttled";
const sites = throttledOnly ? {} : {
  page: siteCopy("page", withoutWorker),
  bare: siteCopy("bare", (dir) => {
    withoutWorker(dir);
    editPage(dir, (html) => html.replace(/<script[^>]*src="main\.js"[^>]*><\/script>\n?/, ""));
    boardTimer(dir, true);
  }),
  seeded: siteCopy("seeded", (dir) => {
    withoutWorker(dir);
    // The page fetches the WebAssembly by the page's name for it; the
    // glue alone, on the generation's page, by the tests' name.
    fs.copyFileSync(path.join(testModuleDir, "serpina-test.js"), path.join(dir, "serpina.js"));
    fs.copyFileSync(path.join(testModuleDir, "serpina-test.wasm"), path.join(dir, "serpina.wasm"));
    fs.copyFileSync(path.join(testModuleDir, "serpina-test.wasm"), path.join(dir, "serpina-test.wasm"));
    boardTimer(dir, false);
    generationPage(dir);
  }),
  random: siteCopy("random", (dir) => {
    withoutWorker(dir);
    boardTimer(dir, false);
    generationPage(dir);
  }),
};

// One fresh visit: resolves to what `measure` returns in the page once
// truthy, and to the paths the server was asked for meanwhile.
async function visit(engine, dir, file, measure, what) {
  // Gzip, as the table's bytes and its earlier rows.
  const server = await startServer(dir, {}, undefined, { precompressed: false });
  const b = await openEngine(engine, server.origin);
  try {
    await b.page.goto(`${server.origin}/${file}`);
    const value = await b.page.waitForFunction(measure, undefined, { timeout: 120_000, what });
    return { value, requests: [...server.requests] };
  } finally {
    await b.close();
    await server.stop();
  }
}

const boardAt = () => window.__boardAt;
// "generation ms, module ready at ms": a string, since a wait ends on a
// true value and Firefox may count 0 ms.
const generationMs = () => document.body?.dataset.generation;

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

const size = (p) => {
  const body = fs.readFileSync(path.join(siteDir, p));
  return { raw: body.length, gz: zlib.gzipSync(body, { level: 9 }).length };
};

// 1. Transfer of a fresh visit: the page's files from the server's log of
// a visit without the worker (a second and a half past the first board,
// for what a browser fetches late, its icon say); the worker's copy from
// its cache in a visit with it, as a visitor has it.
async function transfer(engine) {
  const settled = () => {
    if (document.body?.dataset.state !== "ready") return false;
    window.__settled ??= performance.now();
    return performance.now() - window.__settled > 1500;
  };
  const { requests } = await visit(engine, sites.page, "index.html", settled, "the page's first game and 1.5 s more");
  const byPage = new Set(requests.map((p) => (p === "/" ? "/index.html" : p)).filter((p) => fs.existsSync(path.join(sites.page, p))));
  const kept = async () => {
    if (document.body?.dataset.state !== "ready") return undefined;
    await navigator.serviceWorker.ready;
    const paths = [];
    for (const name of await caches.keys()) {
      for (const r of await (await caches.open(name)).keys()) paths.push(new URL(r.url).pathname);
    }
    return { paths, agent: navigator.userAgent };
  };
  const { value: worker } = await visit(engine, siteDir, "index.html", kept, "the service worker's copy of the site");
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
  const copy = [...new Set([...worker.paths, "/sw.js"])].map(size).reduce((a, s) => ({ raw: a.raw + s.raw, gz: a.gz + s.gz }), { raw: 0, gz: 0 });
  rows.push([`then the service worker and its copy (${worker.paths.length} files, fetched past the HTTP cache)`, kb(copy.raw), kb(copy.gz)]);
  console.log(`${worker.agent}\n`);
  table(rows);
}

// 2. Navigation to the first painted board, the rounds interleaved.
async function timings(engine) {
  const t = { bare: [], seeded: [], seededGen: [], module: [], random: [], randomGen: [] };
  const time = async (dir, file, measure, what) => (await visit(engine, dir, file, measure, what)).value;
  for (let i = 0; i < rounds; i += 1) {
    t.bare.push(await time(sites.bare, "index.html", boardAt, "the bare page's first frame"));
    t.seeded.push(await time(sites.seeded, `index.html#seed=${seed}`, boardAt, "the seeded first board"));
    const [generation, module] = (await time(sites.seeded, `generation.html#seed=${seed}`, generationMs, "the seeded generation")).split(" ").map(Number);
    t.seededGen.push(generation);
    t.module.push(module);
    t.random.push(await time(sites.random, "index.html", boardAt, "a random first board"));
    t.randomGen.push(Number((await time(sites.random, "generation.html", generationMs, "a random generation")).split(" ")[0]));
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
    ["  the module alone fetched, compiled and started, on a page of its own", ms(m.module), ""],
    ["Serpina, the page's module, random first games", ms(m.random), ratio(m.random)],
    ["  random first games' generation alone", ms(m.randomGen), ""],
    ["  without the generation (medians subtracted)", ms(m.random - m.randomGen), ratio(m.random - m.randomGen)],
  ]);
}

// 3. Chromium on a phone's network.
const PhoneNetwork = { offline: false, latency: 150, downloadThroughput: 1_600_000 / 8, uploadThroughput: 750_000 / 8 };
// The same mark as figures_timer.js, put in by the driver.
const timerScript = `addEventListener("load", () => {
  const mark = () => requestAnimationFrame(() => setTimeout(() => (window.__boardAt = performance.now()), 0));
  const ready = () => document.body?.dataset.state === "ready";
  if (!document.querySelector('script[type="module"]') || ready()) {
    mark();
    return;
  }
  new MutationObserver((_, o) => {
    if (ready()) {
      o.disconnect();
      mark();
    }
  }).observe(document.body, { attributes: true, attributeFilter: ["data-state"] });
});`;

// One throttled visit of dir's page; warm: a visit before it, unthrottled,
// leaves the service worker with its copy of the site; precompressed: the
// host serves the site's Brotli files (otherwise it gzips every answer).
// Resolves to the time of the board, the requests made before it with their
// bytes, and when the WebAssembly was asked for and had.
async function throttledVisit(dir, warm, precompressed) {
  const server = await startServer(dir, {}, undefined, { precompressed });
  const { launch } = await import(path.join(testDir, "engine_chromium.mjs"));
  const session = await launch({ viewport }, server.origin, () => {});
  const { context, page } = session.extras.chromium;
  try {
    await context.addInitScript(timerScript);
    const url = `${server.origin}/index.html`;
    if (warm) {
      await page.goto(url);
      await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), undefined, { timeout: 60_000 });
      await page.waitForFunction(() => window.__boardAt, undefined, { timeout: 60_000 });
    }
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await cdp.send("Network.emulateNetworkConditions", PhoneNetwork);
    const requests = new Map();
    cdp.on("Network.requestWillBeSent", (e) => {
      if (e.request.url.startsWith("http")) {
        const i = e.initiator;
        const by = i.url ?? i.stack?.callFrames?.[0]?.url ?? i.stack?.parent?.callFrames?.[0]?.url;
        requests.set(e.requestId, { url: e.request.url.split("#")[0], by, type: i.type, bytes: 0, fromWorker: false, start: e.timestamp });
      }
    });
    cdp.on("Network.responseReceived", (e) => {
      const r = requests.get(e.requestId);
      if (r) r.fromWorker = e.response.fromServiceWorker;
    });
    cdp.on("Network.loadingFinished", (e) => {
      const r = requests.get(e.requestId);
      if (r) Object.assign(r, { bytes: e.encodedDataLength, end: e.timestamp });
    });
    await page.goto(url, { waitUntil: "commit" });
    const boardAt = await (await page.waitForFunction(() => window.__boardAt, undefined, { timeout: 120_000 })).jsonValue();
    const made = [...requests.values()];
    const network = made.filter((r) => !r.fromWorker);
    // From the HTML's arrival to the WebAssembly's request and to its last
    // byte: how long the page took to find the module, and to have it.
    const html = made[0];
    const wasm = network.find((r) => r.url.endsWith(".wasm"));
    const after = (x) => (wasm && x !== undefined ? (x - html.end) * 1000 : NaN);
    return {
      boardAt,
      requests: network.length,
      bytes: network.reduce((a, r) => a + r.bytes, 0),
      wasmAsked: after(wasm?.start),
      wasmHad: after(wasm?.end),
      made,
    };
  } finally {
    await session.close();
    await server.stop();
  }
}

async function throttled() {
  const bare = siteCopy("bare-throttled", (dir) =>
    editPage(dir, (html) => html.replace(/<script[^>]*><\/script>\n?/g, "").replace(/<link rel="(module)?preload"[^>]*>\n?/g, "")),
  );
  const t = { bare: [], cold: [], warm: [], bareBr: [], coldBr: [] };
  for (let i = 0; i < rounds; i += 1) {
    t.bare.push(await throttledVisit(bare, false, false));
    t.cold.push(await throttledVisit(siteDir, false, false));
    t.warm.push(await throttledVisit(siteDir, true, false));
    t.bareBr.push(await throttledVisit(bare, false, true));
    t.coldBr.push(await throttledVisit(siteDir, false, true));
  }
  if (process.env.SERPINA_FIGURES_LOG) {
    for (const k of ["bare", "cold", "bareBr", "coldBr"]) {
      for (const v of t[k]) {
        const t0 = v.made[0].start;
        const at = (x) => (x === undefined ? "-" : ((x - t0) * 1000).toFixed(0));
        console.log(`${k}: board at ${v.boardAt.toFixed(0)} ms`);
        for (const r of v.made) console.log(`  ${new URL(r.url).pathname} by ${r.type} ${r.by ?? ""}: ${at(r.start)} to ${at(r.end)} ms, ${r.bytes} B`);
      }
    }
  }
  const of = (k, f) => median(t[k].map(f));
  const row = (what, k, bareKey = "bare") => {
    const bareAt = of(bareKey, (v) => v.boardAt);
    const at = of(k, (v) => v.boardAt);
    const wasm = (f) => (Number.isNaN(of(k, f)) ? "" : ms(of(k, f)));
    return [what, ms(at), `${(at / bareAt).toFixed(2)}×`, of(k, (v) => v.requests), kb(of(k, (v) => v.bytes)), wasm((v) => v.wasmAsked), wasm((v) => v.wasmHad)];
  };
  console.log(`\nChromium on a phone's network (150 ms round trip, 1.6 Mbit/s down, cache off), median of ${rounds} visits\n`);
  table([
    ["page", "to its first frame", "vs bare", "requests", "bytes on the wire", "WebAssembly asked for, after the HTML", "and received"],
    row("bare page: the site's HTML and CSS, no script", "bare"),
    row("Serpina, first visit: its first board (goal: at most 1.3×)", "cold"),
    row("Serpina, service worker warm (goal: at most 1.1×)", "warm"),
    row("with the site's Brotli files served: bare page", "bareBr", "bareBr"),
    row("with the site's Brotli files served: first board", "coldBr", "bareBr"),
  ]);
}

try {
  if (throttledOnly) {
    await throttled();
  } else {
    for (const engine of engines) {
      console.log(`\n## ${engineNames[engine]}\n`);
      await transfer(engine);
      await timings(engine);
      if (engine === "chromium") await throttled();
    }
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
