// Debian's WebKitGTK: its MiniBrowser driven by WebKitWebDriver over
// classic W3C WebDriver (plain HTTP), under an Xvfb of this process's own,
// since MiniBrowser has no headless mode. A fresh driver and browser per
// session; the display scale (GDK_SCALE in the driver's environment) gives
// the device pixel ratio. The driver keeps no log of the page's console:
// the page's watcher (page_watch.js) alone reports what goes wrong. It
// sends touch as a mouse, so the tests do not touch here.
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { cropImage, decodePng, encodePng } from "./png.mjs";

export const name = "webkit";
export const miniBrowserPath = process.env.SERPINA_MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

let display;
// One Xvfb for all sessions of this process, large enough for a window at
// ratio 3; it ends with the process. -noreset: by default it resets when
// its last client leaves, and refuses the next session's browser that
// connects meanwhile.
function startDisplay() {
  display ??= new Promise((resolve, reject) => {
    const args = ["-displayfd", "3", "-screen", "0", "3200x2800x24", "-noreset", "-nolisten", "tcp"];
    const xvfb = spawn("Xvfb", args, {
      stdio: ["ignore", "ignore", "pipe", "pipe"],
    });
    let err = "";
    xvfb.stderr.on("data", (d) => (err += d));
    xvfb.stdio[3].on("data", (d) => resolve(`:${String(d).trim()}`));
    xvfb.on("exit", (code) => reject(new Error(`Xvfb ended (${code}): ${err}`)));
    xvfb.unref();
    xvfb.stdio[3].unref?.();
    xvfb.stderr.unref?.();
    process.on("exit", () => xvfb.kill());
  });
  return display;
}

async function freePort() {
  const s = net.createServer();
  await new Promise((r) => s.listen(0, "127.0.0.1", r));
  const { port } = s.address();
  await new Promise((r) => s.close(r));
  return port;
}

// The W3C key codes of the keys the tests press.
const keyCodes = {
  Backspace: "\uE003",
  Tab: "\uE004",
  Enter: "\uE006",
  NumpadEnter: "\uE007",
  Shift: "\uE008",
  Control: "\uE009",
  Alt: "\uE00A",
  Escape: "\uE00C",
  Space: " ",
  PageUp: "\uE00E",
  PageDown: "\uE00F",
  End: "\uE010",
  Home: "\uE011",
  ArrowLeft: "\uE012",
  ArrowUp: "\uE013",
  ArrowRight: "\uE014",
  ArrowDown: "\uE015",
  Delete: "\uE017",
  Meta: "\uE03D",
};
function keyValue(key) {
  if (keyCodes[key]) return keyCodes[key];
  if ([...key].length === 1) return key;
  throw new Error(`no WebDriver code for the key ${key}`);
}
const buttonNumber = { left: 0, right: 2 };
// Its middle button goes down as the middle one and comes up as a click of
// the left one, with no pointerup.
export const cannot = {
  middleButton: "WebKitWebDriver makes no whole press of the middle button",
  rightButton: "WebKitWebDriver leaves the right button held in the page's later events after its release",
};
function button(name) {
  if (name === "middle") throw new Error(cannot.middleButton);
  return buttonNumber[name];
}

export async function launch(options) {
  const env = { ...process.env, DISPLAY: await startDisplay(), GDK_SCALE: String(options.deviceScaleFactor ?? 1), ...(options.colorScheme === "dark" ? { GTK_THEME: "Adwaita:dark" } : {}) };
  const port = await freePort();
  const driver = spawn("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"], { env, stdio: ["ignore", "pipe", "pipe"] });
  let driverOutput = "";
  driver.stdout.on("data", (d) => (driverOutput += d));
  driver.stderr.on("data", (d) => (driverOutput += d));
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const res = await fetch(base + path, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json();
    if (!res.ok) throw new Error(`WebDriver ${method} ${path}: ${json.value?.error}: ${json.value?.message}`);
    return json.value;
  };
  for (let tries = 0; ; tries += 1) {
    try {
      await call("GET", "/status");
      break;
    } catch (err) {
      if (tries > 100) throw new Error(`WebKitWebDriver did not answer: ${err.message}\n${driverOutput}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  const { sessionId } = await call("POST", "/session", {
    capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: miniBrowserPath, args: ["--automation"] } } },
  });
  const s = (path) => `/session/${sessionId}${path}`;

  const evaluate = (src, arg) => call("POST", s("/execute/sync"), { script: `return (${src})(arguments[0]);`, args: [arg] });
  // The window is the viewport plus MiniBrowser's bars. The driver answers
  // before the X server has resized the window, which under load can take a
  // while: ask again until the page sees the size.
  const setViewportSize = async ({ width, height }) => {
    const deadline = Date.now() + 10000;
    let asked = 0;
    for (;;) {
      const [iw, ih, ow, oh] = await evaluate("() => [innerWidth, innerHeight, outerWidth, outerHeight]");
      if (iw === width && ih === height) return;
      if (Date.now() > deadline) throw new Error(`WebKit's viewport is ${iw}x${ih}, not ${width}x${height}, after 10 s`);
      if (Date.now() - asked > 1000) {
        await call("POST", s("/window/rect"), { width: width + ow - iw, height: height + oh - ih });
        asked = Date.now();
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  const actions = (source) => call("POST", s("/actions"), { actions: [source] });
  const key = (type, k) => actions({ type: "key", id: "keyboard", actions: [{ type, value: keyValue(k) }] });
  // All of a text's keys in one call: a number's second digit counts only
  // within a second of its first, and each call is a round trip.
  const typeText = (text) =>
    actions({ type: "key", id: "keyboard", actions: [...text].flatMap((k) => ["keyDown", "keyUp"].map((type) => ({ type, value: keyValue(k) }))) });
  const pointer = (...steps) =>
    actions({ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: steps });

  const backend = {
    eval: evaluate,
    goto: (url) => call("POST", s("/url"), { url }),
    reload: () => call("POST", s("/refresh"), {}),
    url: () => call("GET", s("/url")),
    mouseMove: (x, y) => pointer({ type: "pointerMove", origin: "viewport", x: Math.round(x), y: Math.round(y), duration: 0 }),
    mouseDown: (name) => pointer({ type: "pointerDown", button: button(name) }),
    mouseUp: (name) => pointer({ type: "pointerUp", button: button(name) }),
    keyDown: (k) => key("keyDown", k),
    keyUp: (k) => key("keyUp", k),
    typeText,
    async screenshot(clip) {
      const shot = decodePng(Buffer.from(await call("GET", s("/screenshot")), "base64"));
      if (!clip) return encodePng(shot);
      const ratio = await evaluate("() => devicePixelRatio");
      const r = (v) => Math.round(v * ratio);
      return encodePng(cropImage(shot, r(clip.x), r(clip.y), r(clip.width), r(clip.height)));
    },
    setViewportSize,
  };
  await setViewportSize(options.viewport);
  return {
    backend,
    extras: { cannot, consoleOfPlainVisit },
    async close() {
      await call("DELETE", s("")).catch(() => {});
      driver.kill();
    },
  };
}

// What WebKit's own console says on a plain visit to url, the lines
// MiniBrowser writes for its console messages (errors and warnings of the
// engine, the CSP's among them), which WebDriver does not pass on: a
// MiniBrowser of its own, outside automation (there it writes none), with
// a fresh profile, for ms milliseconds once loaded() holds (the browser
// can take long to start on a loaded machine).
export async function consoleOfPlainVisit(url, ms, loaded = () => true) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), "serpina-minibrowser-"));
  const env = { ...process.env, DISPLAY: await startDisplay(), XDG_DATA_HOME: home, XDG_CACHE_HOME: home, XDG_CONFIG_HOME: home };
  const browser = spawn(miniBrowserPath, ["--enable-write-console-messages-to-stdout=true", url], { env, stdio: ["ignore", "pipe", "pipe"] });
  let out = "";
  browser.stdout.on("data", (d) => (out += d));
  browser.stderr.on("data", (d) => (out += d));
  for (const end = Date.now() + 60_000; !loaded() && Date.now() < end; ) await new Promise((r) => setTimeout(r, 100));
  if (!loaded()) out += "\nCONSOLE: the page did not load within 60 s";
  await new Promise((r) => setTimeout(r, ms));
  browser.kill();
  await new Promise((r) => browser.once("exit", r));
  fs.rmSync(home, { recursive: true, force: true });
  return out.split("\n").filter((l) => /\bCONSOLE\b/.test(l));
}
