// The page object every browser test gets, the same in each engine: the
// part of Playwright's Page the tests use, built on a few primitives each
// engine's driver gives (engine_*.mjs). Waits are done here, once for all
// engines: each polls, names what it waits for and gives up after a few
// seconds unless told to wait longer.

export const QuickTimeout = 5_000;
const Poll = 50;

// "Shift+Tab" -> ["Shift", "Tab"]; a lone "+" stays a key.
function chord(keys) {
  return keys === "+" ? ["+"] : keys.split("+").map((k) => k || "+");
}

function source(fn) {
  return typeof fn === "function" ? fn.toString() : `() => (${fn})`;
}

export class PortablePage {
  // backend: { eval(src, arg), goto(url), reload(), url(), mouseMove(x, y),
  // mouseDown(button), mouseUp(button), keyDown(key), keyUp(key),
  // typeText?(text) (all its keys at once),
  // screenshot(clip) -> PNG, setViewportSize(size), touch?: { tap(x, y),
  // down(x, y), up() } }. beforeNavigation() runs before each goto and
  // reload (the harness collects the watcher's notes there).
  constructor(backend, { beforeNavigation = async () => {}, viewport }) {
    this.backend = backend;
    this.beforeNavigation = beforeNavigation;
    this.size = { ...viewport };
    this.pointer = { x: 0, y: 0 };
    const page = this;
    this.keyboard = {
      down: (key) => backend.keyDown(key),
      up: (key) => backend.keyUp(key),
      async press(keys) {
        const parts = chord(keys);
        for (const k of parts) await backend.keyDown(k);
        for (const k of parts.reverse()) await backend.keyUp(k);
      },
      async type(text) {
        if (backend.typeText) return backend.typeText(text);
        for (const ch of text) await this.press(ch);
      },
    };
    this.mouse = {
      async move(x, y) {
        page.pointer = { x, y };
        await backend.mouseMove(x, y);
      },
      down: ({ button = "left" } = {}) => backend.mouseDown(button),
      up: ({ button = "left" } = {}) => backend.mouseUp(button),
      async click(x, y, { button = "left", clickCount = 1 } = {}) {
        await this.move(x, y);
        for (let i = 0; i < clickCount; i += 1) {
          await backend.mouseDown(button, i + 1);
          await backend.mouseUp(button, i + 1);
        }
      },
      dblclick(x, y, options = {}) {
        return this.click(x, y, { ...options, clickCount: 2 });
      },
    };
    this.touchscreen = {
      tap: (x, y) => page.touch().tap(x, y),
      // A finger held down at (x, y) until up(): not in Playwright's API.
      down: (x, y) => page.touch().down(x, y),
      up: () => page.touch().up(),
    };
  }

  touch() {
    if (!this.backend.touch) throw new Error("this engine's driver cannot touch");
    return this.backend.touch;
  }

  async goto(url) {
    await this.beforeNavigation();
    await this.backend.goto(url);
  }

  async reload() {
    await this.beforeNavigation();
    await this.backend.reload();
  }

  // A promise, unlike Playwright's.
  url() {
    return this.backend.url();
  }

  evaluate(fn, arg) {
    return this.backend.eval(source(fn), arg);
  }

  // Polls fn(arg) until it returns a truthy value, which it resolves to.
  // options.what names what is awaited in the error after options.timeout
  // ms (default 5 s: give more only where the page really works that long).
  async waitForFunction(fn, arg, { timeout = QuickTimeout, what } = {}) {
    const src = source(fn);
    const deadline = Date.now() + timeout;
    let lastError;
    for (;;) {
      try {
        const value = await this.backend.eval(src, arg);
        if (value) return value;
        lastError = undefined;
      } catch (err) {
        // A navigation may destroy the context between two polls.
        lastError = err;
      }
      if (Date.now() > deadline) {
        const named = what ?? `${src}${arg === undefined ? "" : ` with ${JSON.stringify(arg)}`}`;
        throw new Error(`waited ${timeout / 1000} s in vain for ${named}${lastError ? ` (last: ${lastError.message})` : ""}`);
      }
      await new Promise((r) => setTimeout(r, Poll));
    }
  }

  // state: "visible" (default), "hidden", "attached" or "detached".
  waitForSelector(selector, { state = "visible", timeout = QuickTimeout, what } = {}) {
    return this.waitForFunction(
      ([selector, state]) => {
        const e = document.querySelector(selector);
        const visible = !!e && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
        return { visible, hidden: !visible, attached: !!e, detached: !e }[state];
      },
      [selector, state],
      { timeout, what: what ?? `${selector} to be ${state}` },
    );
  }

  $eval(selector, fn, arg) {
    return this.backend.eval(
      `([selector, arg]) => {
        const e = document.querySelector(selector);
        if (!e) throw new Error("no element matches " + selector);
        return (${source(fn)})(e, arg);
      }`,
      [selector, arg],
    );
  }

  $$eval(selector, fn, arg) {
    return this.backend.eval(`([selector, arg]) => (${source(fn)})([...document.querySelectorAll(selector)], arg)`, [selector, arg]);
  }

  // The middle of the element, scrolled into view, once it is visible.
  async click(selector, options = {}) {
    await this.waitForSelector(selector, { what: `${selector} to be visible for a click` });
    const p = await this.$eval(selector, (e) => {
      e.scrollIntoView({ block: "nearest", inline: "nearest" });
      const r = e.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await this.mouse.click(p.x, p.y, options);
  }

  focus(selector) {
    return this.$eval(selector, (e) => e.focus());
  }

  // options.clip in CSS pixels; the PNG has the device's pixels.
  screenshot({ clip } = {}) {
    return this.backend.screenshot(clip);
  }

  async setViewportSize(size) {
    await this.backend.setViewportSize(size);
    this.size = { ...size };
  }

  viewportSize() {
    return { ...this.size };
  }

  // Loads a script of the page's own origin (the CSP allows no other).
  addScriptTag({ url }) {
    return this.evaluate(
      (url) =>
        new Promise((resolve, reject) => {
          const s = document.createElement("script");
          s.src = url;
          s.onload = () => resolve();
          s.onerror = () => reject(new Error(`${url} did not load`));
          document.head.append(s);
        }),
      url,
    );
  }
}
