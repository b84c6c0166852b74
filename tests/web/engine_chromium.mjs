// Debian's Chromium through playwright-core: headless, a fresh profile per
// session, its own log of console messages, uncaught errors and requests,
// touch through the debugging protocol, and its trace (session.chromium).
// It can restart on the same profile and open further tabs.
import { chromium } from "playwright-core";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromiumArgs, chromiumPath } from "./chromium.mjs";

export const name = "chromium";

// options: { viewport, deviceScaleFactor, hasTouch, isMobile, colorScheme,
// contrast, forcedColors }; report(text)
// takes what the driver sees go wrong. Resolves to { backend, close,
// extras }.
export async function launch(options, origin, report) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "serpina-chromium-"));
  const watchPage = (page) => {
    page.on("console", (msg) => {
      if (["error", "warning"].includes(msg.type())) report(`console ${msg.type()}: ${msg.text()} (${msg.location().url})`);
    });
    page.on("pageerror", (err) => report(`uncaught: ${err.message}`));
  };
  // Playwright's own, replaced on a restart.
  const own = {};
  let context;
  let page;
  let cdp;
  const start = async () => {
    context = await chromium.launchPersistentContext(userDataDir, {
      executablePath: chromiumPath,
      headless: true,
      args: chromiumArgs,
      viewport: options.viewport,
      deviceScaleFactor: options.deviceScaleFactor ?? 1,
      hasTouch: !!options.hasTouch,
      isMobile: !!options.isMobile,
      colorScheme: options.colorScheme ?? "light",
      contrast: options.contrast ?? "no-preference",
      forcedColors: options.forcedColors ?? "none",
    });
    context.on("request", (req) => {
      const url = new URL(req.url());
      if (["http:", "https:", "ws:", "wss:"].includes(url.protocol) && url.origin !== origin) {
        report(`request to another origin: ${req.url()}`);
      }
    });
    context.on("page", watchPage);
    context.pages().forEach(watchPage);
    page = context.pages()[0] ?? (await context.newPage());
    cdp = undefined;
    Object.assign(own, { context, page });
  };
  await start();
  const touchSession = async () => (cdp ??= await context.newCDPSession(page));

  const backend = backendOf(() => page);
  backend.touch = options.hasTouch
    ? {
        tap: (x, y) => page.touchscreen.tap(x, y),
        down: async (x, y) => (await touchSession()).send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] }),
        up: async () => (await touchSession()).send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] }),
      }
    : undefined;
  return {
    backend,
    extras: {
      chromium: own,
      setOffline: (offline) => context.setOffline(offline),
      emulateMedia: (media) => page.emulateMedia(media),
      pdf: () => page.pdf({ format: "A4", printBackground: true }),
    },
    // The browser closed and started again on the same profile.
    async restart() {
      await context.close();
      await start();
    },
    // A further tab of the same browser.
    async newPage() {
      const tab = await context.newPage();
      return backendOf(() => tab);
    },
    async close() {
      await context.close().catch(() => {});
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

const buttons = { left: "left", middle: "middle", right: "right" };

// The driver's calls on the tab current() gives, which a restart replaces.
function backendOf(current) {
  return {
    eval: (src, arg) => current().evaluate(`(${src})(${JSON.stringify(arg)})`),
    goto: (url) => current().goto(url),
    reload: () => current().reload(),
    url: async () => current().url(),
    mouseMove: (x, y) => current().mouse.move(x, y),
    mouseDown: (button, clickCount = 1) => current().mouse.down({ button: buttons[button], clickCount }),
    mouseUp: (button, clickCount = 1) => current().mouse.up({ button: buttons[button], clickCount }),
    keyDown: (key) => current().keyboard.down(key),
    keyUp: (key) => current().keyboard.up(key),
    screenshot: (clip) => current().screenshot({ clip, scale: "device", animations: "disabled", caret: "hide" }),
    setViewportSize: (size) => current().setViewportSize(size),
  };
}
