// Everything the browser tests share: Debian's Chromium driven by
// playwright-core with a fresh profile per test, the site on its own server,
// the test module swapped in by route, and the watchers every test ends
// with: no console error, no uncaught error, no Content-Security-Policy
// violation, no request to another origin.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "./server.mjs";
import { chromiumArgs, chromiumPath } from "./chromium.mjs";

const testDir = path.dirname(fileURLToPath(import.meta.url));
export const repoDir = path.resolve(testDir, "../..");
// axe-core, served on the page's own origin so that the page's CSP, which
// allows scripts from there alone, need not be weakened for it.
const axePath = "/__tests__/axe.min.js";
export const siteDir = process.env.SERPINA_WEB_SITE ?? path.join(repoDir, "build/web/site");
export const outputDir = path.join(repoDir, "build/web/test-output");
export const seedGamesTool = process.env.SERPINA_SEED_GAMES ?? path.join(repoDir, "build/test/tests/seed_games");

// The tests' module (serpina-test.js/.wasm) lies beside the page's module in
// the module's build directory (scripts/test-web.sh builds it), not in the site.
export const testModuleDir = process.env.SERPINA_WEB_TEST_MODULE_DIR ?? path.join(repoDir, "build/web/module/web");

// The games the native build makes for a seed (tests/seed_games.cpp), with
// steps played on the first game before the next is made: its board after
// them is the first game's "played".
export function nativeGames(seed, count = 1, steps = null) {
  const args = [String(seed), String(count), ...(steps === null ? [] : [steps.join(",")])];
  return JSON.parse(execFileSync(seedGamesTool, args, { encoding: "utf8" })).games;
}

// Records what the page does that the tests watch from outside its own code:
// CSP violations, every showModal (and whether another dialog stood open
// then), every rise of body's data-busy to "1". Runs before the page's
// scripts, through the debugging protocol, so the page's CSP does not apply.
function watchScript() {
  const rec = (window.__serpinaWatch = { modalCalls: 0, modalWhileOpen: 0, busyRises: 0 });
  document.addEventListener("securitypolicyviolation", (e) => {
    window.__serpinaReport?.(`CSP violation: ${e.violatedDirective} ${e.blockedURI} at ${e.sourceFile}:${e.lineNumber}`);
  });
  const showModal = HTMLDialogElement.prototype.showModal;
  HTMLDialogElement.prototype.showModal = function (...args) {
    rec.modalCalls += 1;
    if (document.querySelector("dialog[open]")) rec.modalWhileOpen += 1;
    return showModal.apply(this, args);
  };
  // The value each change left is the next record's old value, or the
  // attribute as it stands for the last one.
  new MutationObserver((records) => {
    records.forEach((r, i) => {
      if (r.target !== document.body) return;
      const later = records.slice(i + 1).find((s) => s.target === document.body);
      const now = later ? later.oldValue : document.body.dataset.busy;
      if (now === "1" && r.oldValue !== "1") rec.busyRises += 1;
    });
  }).observe(document, { subtree: true, attributes: true, attributeOldValue: true, attributeFilter: ["data-busy"] });
}

// The tests' module under the page's own names, for the server to serve:
// the service worker then keeps it with the site, as it keeps the page's.
function servedTestModule(dir) {
  const source = fs.readFileSync(path.join(testModuleDir, "serpina-test.js"), "utf8");
  if (!source.includes('"serpina-test.wasm"')) throw new Error("serpina-test.js names no serpina-test.wasm");
  fs.writeFileSync(path.join(dir, "serpina.js"), source.replaceAll('"serpina-test.wasm"', '"serpina.wasm"'));
  return { "/serpina.js": path.join(dir, "serpina.js"), "/serpina.wasm": path.join(testModuleDir, "serpina-test.wasm") };
}

// The page's own warnings begin so; a test must take each one it expects.
const pageWarning = "Serpina:";

// Starts the server and a browser with a fresh profile, runs body(session),
// then checks the watchers. On failure the page's screenshot goes to
// build/web/test-output/. options: { context: Playwright context options,
// testModule: serve the tests' module in place of the page's, by route
// (true) or from the server under the page's names ("served", where the
// service worker keeps it) }. session.restart() closes the browser and
// starts it again on the same profile (then use session.page anew);
// session.takeWarnings() returns the page's own console warnings so far.
export async function withPage(t, options, body) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "serpina-chromium-"));
  const extras = { [axePath]: path.join(testDir, "node_modules/axe-core/axe.min.js") };
  if (options.testModule === "served") {
    const dir = path.join(userDataDir, "served");
    fs.mkdirSync(dir);
    Object.assign(extras, servedTestModule(dir));
  }
  const server = await startServer(siteDir, extras);
  const problems = [];
  let warnings = [];
  const origin = server.origin;
  const session = {
    origin,
    server,
    problems,
    takeWarnings: () => [warnings, (warnings = [])][0],
    restart: async () => {
      await session.context.close();
      await launch();
    },
  };
  const launch = async () => {
    const context = await chromium.launchPersistentContext(path.join(userDataDir, "profile"), {
      executablePath: chromiumPath,
      headless: true,
      args: chromiumArgs,
      viewport: { width: 1000, height: 700 },
      // Routes see no request a service worker answers; the tests that swap
      // the module by route keep the worker out of the way.
      serviceWorkers: options.testModule === true ? "block" : "allow",
      ...options.context,
    });
    context.on("request", (req) => {
      const url = new URL(req.url());
      if (["http:", "https:", "ws:", "wss:"].includes(url.protocol) && url.origin !== origin) {
        problems.push(`request to another origin: ${req.url()}`);
      }
    });
    const watchPage = (page) => {
      page.on("console", (msg) => {
        if (msg.type() === "error") problems.push(`console error: ${msg.text()} (${msg.location().url})`);
        if (msg.type() === "warning" && msg.text().startsWith(pageWarning)) warnings.push(msg.text());
      });
      page.on("pageerror", (err) => problems.push(`uncaught: ${err.message}`));
    };
    context.on("page", watchPage);
    context.pages().forEach(watchPage);
    await context.exposeFunction("__serpinaReport", (text) => problems.push(text));
    await context.addInitScript(watchScript);
    if (options.testModule === true) {
      const dir = testModuleDir;
      await context.route(`${origin}/serpina.js`, (route) =>
        route.fulfill({ path: path.join(dir, "serpina-test.js"), contentType: "text/javascript" }),
      );
      await context.route(`${origin}/serpina-test.wasm`, (route) =>
        route.fulfill({ path: path.join(dir, "serpina-test.wasm"), contentType: "application/wasm" }),
      );
    }
    session.context = context;
    session.page = context.pages()[0] ?? (await context.newPage());
  };
  await launch();
  try {
    await body(session);
    problems.push(...warnings.map((w) => `console warning: ${w}`));
    if (problems.length > 0) throw new Error(`the page misbehaved:\n${problems.join("\n")}`);
  } catch (err) {
    fs.mkdirSync(outputDir, { recursive: true });
    const name = t.name.replace(/[^A-Za-z0-9_-]+/g, "_").slice(0, 100);
    for (const [i, p] of session.context.pages().entries()) {
      await p
        .screenshot({ path: path.join(outputDir, `${name}${i ? `-${i}` : ""}.png`), timeout: 10_000 })
        .catch(() => {});
    }
    throw err;
  } finally {
    await session.context.close().catch(() => {});
    await server.stop();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

// Opens the page (hash e.g. "#seed=5") and waits until its first game is drawn.
export async function openGame(session, hash = "") {
  await session.page.goto(`${session.origin}/index.html${hash}`);
  await waitReady(session.page);
}

export async function waitReady(page) {
  await page.waitForFunction(() => document.body?.dataset.state === "ready", null, { timeout: 60_000 });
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
  return page.evaluate(() => ({ ...window.__serpinaWatch }));
}

// axe-core's findings on the page as it stands: [] when there are none.
export async function axeViolations(page) {
  if (!(await page.evaluate(() => "axe" in window))) await page.addScriptTag({ url: axePath });
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
  return violations.map((v) => `${v.id} (${v.impact}): ${v.help} at ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
}
