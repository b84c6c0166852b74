// Debian's Chromium through playwright-core: headless, a fresh profile per
// session, its own log of console messages, uncaught errors and requests,
// touch through the debugging protocol, and its trace (session.chromium).
import { chromium } from "playwright-core";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromiumArgs, chromiumPath } from "./chromium.mjs";

export const name = "chromium";

// options: { viewport, deviceScaleFactor, hasTouch, isMobile }; report(text)
// takes what the driver sees go wrong. Resolves to { backend, close,
// extras }.
export async function launch(options, origin, report) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "serpina-chromium-"));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath,
    headless: true,
    args: chromiumArgs,
    viewport: options.viewport,
    deviceScaleFactor: options.deviceScaleFactor ?? 1,
    hasTouch: !!options.hasTouch,
    isMobile: !!options.isMobile,
  });
  context.on("request", (req) => {
    const url = new URL(req.url());
    if (["http:", "https:", "ws:", "wss:"].includes(url.protocol) && url.origin !== origin) {
      report(`request to another origin: ${req.url()}`);
    }
  });
  const watchPage = (page) => {
    page.on("console", (msg) => {
      if (["error", "warning"].includes(msg.type())) report(`console ${msg.type()}: ${msg.text()} (${msg.location().url})`);
    });
    page.on("pageerror", (err) => report(`uncaught: ${err.message}`));
  };
  context.on("page", watchPage);
  context.pages().forEach(watchPage);
  const page = context.pages()[0] ?? (await context.newPage());
  let cdp;
  const touchSession = async () => (cdp ??= await context.newCDPSession(page));

  const buttons = { left: "left", middle: "middle", right: "right" };
  const backend = {
    eval: (src, arg) => page.evaluate(`(${src})(${JSON.stringify(arg)})`),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    url: async () => page.url(),
    mouseMove: (x, y) => page.mouse.move(x, y),
    mouseDown: (button, clickCount = 1) => page.mouse.down({ button: buttons[button], clickCount }),
    mouseUp: (button, clickCount = 1) => page.mouse.up({ button: buttons[button], clickCount }),
    keyDown: (key) => page.keyboard.down(key),
    keyUp: (key) => page.keyboard.up(key),
    screenshot: (clip) => page.screenshot({ clip, scale: "device", animations: "disabled", caret: "hide" }),
    setViewportSize: (size) => page.setViewportSize(size),
    touch: options.hasTouch
      ? {
          tap: (x, y) => page.touchscreen.tap(x, y),
          down: async (x, y) => (await touchSession()).send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] }),
          up: async () => (await touchSession()).send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] }),
        }
      : undefined,
  };
  return {
    backend,
    extras: { chromium: { context, page }, setOffline: (offline) => context.setOffline(offline) },
    async close() {
      await context.close().catch(() => {});
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}
