// The browser tests' harness: each test is written once and runs in every
// engine Debian ships, Chromium (playwright-core), Firefox ESR (puppeteer-
// core over WebDriver BiDi) and WebKitGTK (WebKitWebDriver under Xvfb).
//
//   import { test, withPage, openGame } from "./harness.mjs";
//   test("name", { timeout, skip: { webkit: "why" } }, async (t) => {
//     await withPage(t, { testModule: true, context: { deviceScaleFactor: 2 } }, async (session) => {
//       await openGame(session, "#seed=5");
//       await session.page.click("#D1");
//     });
//   });
//
// test() registers "name [engine]" once per engine (SERPINA_WEB_ENGINES,
// a comma-separated list, chooses; all three by default) with node:test;
// t.engine names the engine. options.skip maps an engine to the reason it
// cannot run the test there (its driver cannot make the input, it lacks the
// measuring facility): the test is skipped there with that reason.
//
// withPage(t, options, body) starts the site's server and the engine with
// a fresh profile, runs body(session) and then fails on anything the page
// did wrong meanwhile: a console error or warning, an uncaught error or
// rejection, a CSP violation, a failed load, a request to another origin
// (seen by a watcher inside the page, tests/web/page_watch.js, and by the
// driver's own log in Chromium and Firefox). On failure a screenshot goes
// to build/web/test-output/. options: { testModule: serve the tests'
// module, which takes its seed from #seed=N, in place of the page's;
// context: { viewport: { width, height } (1000 x 700), deviceScaleFactor,
// hasTouch, isMobile, colorScheme: "dark", contrast: "more", forcedColors:
// "active" (the system's settings the media queries follow: Chromium all
// three, Firefox the scheme and forced colours by its preferences, WebKit
// the dark scheme by its GTK theme) }, engine: this engine rather than t's (a test that
// compares the engines opens a page in each), initScript: a function the
// page runs before its own scripts (after the watcher) }.
//
// session: { engine, page, origin, server (stop(), requests), problems,
// cannot: { middleButton?, rightButton?, spacePress?: reason } (what the engine's driver cannot do
// that the page object offers), setOffline?(bool) (Chromium),
// chromium?: { context, page } (Playwright's own, for its trace and the
// debugging protocol), restart?() (Chromium: the browser closed and started
// again on the same profile; session.page then drives the new one),
// newPage?() (Chromium: a page object on a further tab),
// emulateMedia?(media) (Chromium: Playwright's, the settings above
// changed live), pdf?() (Chromium, Firefox: the page printed to an A4
// PDF), takeWarnings() }.
//
// The page's own warnings (console.warn of a text that begins "Serpina:")
// fail a test like any other, unless the test takes them: takeWarnings()
// returns those of session.page's document so far, and the engine's own
// report of each is then forgiven. Take them before the next navigation.
//
// session.page, the same in every engine (portable_page.mjs), as Playwright's:
//   goto(url), reload(), url() (a promise), evaluate(fn, arg),
//   waitForFunction(fn, arg, { timeout, what }), waitForSelector(selector,
//   { state: "visible" | "hidden" | "attached" | "detached", timeout, what }),
//   $eval(selector, fn, arg), $$eval(selector, fn, arg), click(selector,
//   { button }), focus(selector), keyboard.press(key or chord like
//   "Shift+Tab") / type(text) / down(key) / up(key), mouse.click(x, y,
//   { button: "left" | "middle" | "right", clickCount }) / dblclick(x, y) /
//   down({ button }) / up({ button }) / move(x, y), touchscreen.tap(x, y) /
//   down(x, y) / up() (Chromium only), screenshot({ clip }) -> PNG in
//   device pixels, setViewportSize({ width, height }), viewportSize(),
//   addScriptTag({ url }).
// Every wait gives up after 5 s unless given a timeout, with an error that
// names what it waited for (options.what, else the function's source):
// give long timeouts only to what really takes long, like making a game.
import { test as nodeTest } from "node:test";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "./server.mjs";
import { PortablePage } from "./portable_page.mjs";

const testDir = path.dirname(fileURLToPath(import.meta.url));
export const repoDir = path.resolve(testDir, "../..");
// axe-core, served on the page's own origin so that the page's CSP, which
// allows scripts from there alone, need not be weakened for it.
const axePath = "/__tests__/axe.min.js";
const watchPath = "/__tests__/watch.js";
const initPath = "/__tests__/init.js";
export const siteDir = process.env.SERPINA_WEB_SITE ?? path.join(repoDir, "build/web/site");
export const outputDir = path.join(repoDir, "build/web/test-output");
export const seedGamesTool = process.env.SERPINA_SEED_GAMES ?? path.join(repoDir, "build/test/tests/web/seed_games");

// The tests' module (serpina-test.js/.wasm) lies beside the page's module in
// the module's build directory (scripts/test-web.sh builds it), not in the site.
export const testModuleDir = process.env.SERPINA_WEB_TEST_MODULE_DIR ?? path.join(repoDir, "build/web/module/web");

export const allEngines = ["chromium", "firefox", "webkit"];
export const engines = (process.env.SERPINA_WEB_ENGINES ?? allEngines.join(","))
  .split(",")
  .map((e) => e.trim())
  .filter(Boolean);
for (const e of engines) if (!allEngines.includes(e)) throw new Error(`SERPINA_WEB_ENGINES: no engine ${e}`);

const engineModules = {
  chromium: () => import("./engine_chromium.mjs"),
  firefox: () => import("./engine_firefox.mjs"),
  webkit: () => import("./engine_webkit.mjs"),
};

// The games the native build makes for a seed (tests/web/seed_games.cpp), with
// steps played on the first game before the next is made: its board after
// them is the first game's "played".
export function nativeGames(seed, count = 1, steps = null) {
  const args = [String(seed), String(count), ...(steps === null ? [] : [steps.join(",")])];
  return JSON.parse(execFileSync(seedGamesTool, args, { encoding: "utf8" })).games;
}

// How the watcher notes a console warning.
const watchedWarning = "console warn: ";

export function test(name, options, body) {
  const { skip = {}, ...rest } = options;
  for (const engine of engines) {
    nodeTest(`${name} [${engine}]`, rest, async (t) => {
      if (skip[engine]) {
        t.skip(skip[engine]);
        return;
      }
      t.engine = engine;
      await body(t);
    });
  }
}

// The site as the tests serve it: the watcher as the page's first script
// and in the service worker's list; with testModule, the tests' module
// under the page's own names, so that the page, its preloads and its
// service worker stay as they are. With an init script, that too, in the
// page and in the list.
function siteRewrite(testModule, initScript) {
  const added = [watchPath, ...(initScript ? [initPath] : [])];
  const scripts = added.map((src) => `<script src="${src}"></script>`).join("\n");
  return (rel, body) => {
    if (rel === "/index.html") {
      const html = body.toString("utf8");
      const out = html.replace(/(<meta http-equiv="Content-Security-Policy"[^>]*>)/i, `$1\n${scripts}`);
      if (out === html) throw new Error("index.html: no CSP meta tag to put the watcher after");
      return Buffer.from(out);
    }
    if (rel === "/sw.js") {
      const js = body.toString("utf8");
      // Kept with the site, so that an offline reload runs them too.
      const out = js.replace(/const Files = \[/, `const Files = [${added.map((src) => `"${src.slice(1)}", `).join("")}`);
      if (out === js) throw new Error("sw.js: no list of files to add the watcher to");
      return Buffer.from(out);
    }
    if (testModule && rel === "/serpina.js") return Buffer.from(body.toString("utf8").replaceAll("serpina-test.wasm", "serpina.wasm"));
    return body;
  };
}

export async function withPage(t, options, body) {
  const engineName = options.engine ?? t.engine ?? "chromium";
  const extras = { [axePath]: path.join(testDir, "node_modules/axe-core/axe.min.js"), [watchPath]: path.join(testDir, "page_watch.js") };
  if (options.testModule) {
    extras["/serpina.js"] = path.join(testModuleDir, "serpina-test.js");
    extras["/serpina.wasm"] = path.join(testModuleDir, "serpina-test.wasm");
  }
  let initDir;
  if (options.initScript) {
    initDir = fs.mkdtempSync(path.join(os.tmpdir(), "serpina-init-"));
    extras[initPath] = path.join(initDir, "init.js");
    fs.writeFileSync(extras[initPath], `(${options.initScript})();\n`);
  }
  const server = await startServer(siteDir, extras, siteRewrite(options.testModule, options.initScript));
  const problems = [];
  const report = (text) => problems.push(text);
  const context = { viewport: { width: 1000, height: 700 }, ...options.context };
  const engine = await (await engineModules[engineName]()).launch(context, server.origin, report);
  let page;
  const tabs = [];
  // What the page's watcher noted, before it is lost with the document.
  const collectFrom = async (p) => {
    const noted = await p.evaluate(() => window.__serpinaWatch?.problems.splice(0) ?? []).catch(() => []);
    problems.push(...noted);
  };
  const collect = () => collectFrom(page);
  page = new PortablePage(engine.backend, { beforeNavigation: collect, viewport: context.viewport });
  const taken = new Set();
  const session = {
    engine: engineName,
    page,
    origin: server.origin,
    server,
    problems,
    cannot: {},
    ...engine.extras,
    async takeWarnings() {
      const noted = await page.evaluate((prefix) => {
        const notes = window.__serpinaWatch?.problems ?? [];
        const mine = notes.filter((n) => n.startsWith(prefix));
        notes.splice(0, notes.length, ...notes.filter((n) => !n.startsWith(prefix)));
        return mine;
      }, `${watchedWarning}Serpina:`);
      const texts = noted.map((n) => n.slice(watchedWarning.length));
      texts.forEach((w) => taken.add(w));
      return texts;
    },
  };
  if (engine.restart) {
    session.restart = async () => {
      await collect();
      await engine.restart();
    };
  }
  if (engine.newPage) {
    session.newPage = async () => {
      const tab = new PortablePage(await engine.newPage(), { viewport: context.viewport });
      tab.beforeNavigation = () => collectFrom(tab);
      tabs.push(tab);
      return tab;
    };
  }
  try {
    await body(session);
    await collect();
    for (const tab of tabs) await collectFrom(tab);
    if (engine.drainLog) problems.push(...(await engine.drainLog()));
    // The engine's own report of a warning the test took.
    const forgiven = (p) => [...taken].some((w) => p === `${watchedWarning}${w}` || p.startsWith(`console warning: ${w} (`));
    problems.splice(0, problems.length, ...problems.filter((p) => !forgiven(p)));
    if (problems.length > 0) throw new Error(`the page misbehaved in ${engineName}:\n${problems.join("\n")}`);
  } catch (err) {
    fs.mkdirSync(outputDir, { recursive: true });
    const file = `${t.name}${options.engine ? ` ${engineName}` : ""}`.replace(/[^A-Za-z0-9_-]+/g, "_").slice(0, 100);
    const size = page.viewportSize();
    await page
      .screenshot({ clip: { x: 0, y: 0, width: size.width, height: size.height } })
      .then((png) => fs.writeFileSync(path.join(outputDir, `${file}.png`), png))
      .catch(() => {});
    throw err;
  } finally {
    await engine.close();
    await server.stop();
    if (initDir) fs.rmSync(initDir, { recursive: true, force: true });
  }
}

// Opens the page (hash e.g. "#seed=5") and waits until its first game is drawn.
export async function openGame(session, hash = "") {
  await session.page.goto(`${session.origin}/index.html${hash}`);
  await waitReady(session.page);
}

export async function waitReady(page) {
  await page.waitForFunction(() => document.body?.dataset.state === "ready", undefined, {
    timeout: 60_000,
    what: "the page's first game (body's data-state ready)",
  });
}

// Waits until a new game asked for after `rises` earlier ones is on show.
export async function waitNewGame(page, rises, timeout = 180_000) {
  await page.waitForFunction((r) => window.__serpinaWatch.busyRises > r && document.body.dataset.busy === "0", rises, {
    timeout,
    what: `new game number ${rises + 1} to be made (data-busy risen and back to 0)`,
  });
}

// Lets the page handle what is pending: two frames and a little more. Only
// where a test must see that something did NOT happen, which no condition
// can wait for.
export async function settle(page) {
  await page.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 100)))),
  );
}

export async function watchCounts(page) {
  return page.evaluate(() => {
    // eslint-disable-next-line no-unused-vars -- the counts are the rest
    const { problems, ...counts } = window.__serpinaWatch;
    return counts;
  });
}

// axe-core's findings on the page as it stands: [] when there are none.
export async function axeViolations(page) {
  if (!(await page.evaluate(() => "axe" in window))) await page.addScriptTag({ url: axePath });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
  return violations.map((v) => `${v.id} (${v.impact}): ${v.help} at ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}
