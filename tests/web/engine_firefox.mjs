// Debian's Firefox ESR through puppeteer-core over its built-in WebDriver
// BiDi: headless, a fresh profile per session, its own log of console
// messages and uncaught errors (the engine's CSP messages among them) and
// of requests. Firefox ignores a mobile emulation's touch media query, so
// the tests do not touch here.
import puppeteer from "puppeteer-core";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

export const name = "firefox";

// Puppeteer's BiDi keyboard knows no numpad Enter; WebDriver's own key
// values tell the two Enter keys apart.
// Its space bar, even on a bare page, presses no check box or button.
export const cannot = { spacePress: "Firefox's WebDriver BiDi space bar presses no control" };
const keyValues = { Enter: "\uE006", NumpadEnter: "\uE007", Space: " " };
export const firefoxPath = "/usr/bin/firefox-esr";

// The system's settings the page's media queries follow, as Firefox's
// preferences set them (puppeteer cannot emulate media over BiDi).
function mediaPrefs(options) {
  return {
    "layout.css.prefers-color-scheme.content-override": options.colorScheme === "dark" ? 0 : 1,
    ...(options.forcedColors === "active" ? { "browser.display.document_color_use": 2 } : {}),
  };
}

export async function launch(options, origin, report) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "serpina-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: firefoxPath,
    headless: true,
    userDataDir,
    defaultViewport: null,
    extraPrefsFirefox: {
      // Nothing fetched for Firefox itself on a closed network.
      "app.update.enabled": false,
      "browser.safebrowsing.malware.enabled": false,
      "browser.safebrowsing.phishing.enabled": false,
      "network.captive-portal-service.enabled": false,
      "network.connectivity-service.enabled": false,
      ...mediaPrefs(options),
    },
  });
  const page = (await browser.pages())[0] ?? (await browser.newPage());
  page.on("console", (msg) => {
    if (["error", "warn", "warning"].includes(msg.type())) report(`console ${msg.type()}: ${msg.text()}`);
  });
  page.on("pageerror", (err) => report(`uncaught: ${err.message ?? err}`));
  page.on("request", (req) => {
    const url = new URL(req.url());
    if (["http:", "https:", "ws:", "wss:"].includes(url.protocol) && url.origin !== origin) {
      report(`request to another origin: ${req.url()}`);
    }
  });
  let ratio = options.deviceScaleFactor ?? 1;
  const setViewport = (size) => page.setViewport({ ...size, deviceScaleFactor: ratio });
  await setViewport(options.viewport);

  const backend = {
    eval: (src, arg) => page.evaluate(`(${src})(${JSON.stringify(arg)})`),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    url: async () => page.url(),
    mouseMove: (x, y) => page.mouse.move(x, y),
    mouseDown: (button, clickCount = 1) => page.mouse.down({ button, clickCount }),
    mouseUp: (button, clickCount = 1) => page.mouse.up({ button, clickCount }),
    keyDown: (key) => page.keyboard.down(keyValues[key] ?? key),
    keyUp: (key) => page.keyboard.up(keyValues[key] ?? key),
    screenshot: async (clip) => Buffer.from(await page.screenshot({ clip })),
    setViewportSize: (size) => setViewport(size),
  };
  return {
    backend,
    extras: { cannot, pdf: async () => Buffer.from(await page.pdf({ format: "A4", printBackground: true })) },
    async close() {
      await browser.close().catch(() => {});
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}
