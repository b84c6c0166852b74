// Random real input to the page, as the desktop gets it under Xvfb: the
// mouse's buttons, chords and double clicks on the board and beside it,
// taps, long presses, wandering fingers and pinches, the controls (bursts of
// "Neues Spiel" and "Hilfe geben" while a game is made), keys wherever the
// focus is, typing in the rules, scrolling by keys, other window sizes and device
// pixel ratios, reloads and spells offline. After every action: no error or
// warning of the page's making, at most one box, the grid a valid board
// whose givens keep to the ring, a board just completed congratulated, and
// the box closed by OK, Enter or Esc whenever it is open; once the input
// stops, no game is left being made.
//
// Where the engine's driver cannot make some input (touch outside Chromium,
// the middle and right buttons in WebKit, the ratio and the network outside
// Chromium, WebKit's windows narrower than 447 pixels),
// the test says so and leaves it out.
//
// SERPINA_RANDOM_SEED: the input's seed (default: from the clock; printed).
// SERPINA_RANDOM_SECONDS: send input this long rather than the events of a
// normal run (normalRun).
import assert from "node:assert/strict";
import { test, withPage, waitReady, watchCounts } from "./harness.mjs";

const seed = Number(process.env.SERPINA_RANDOM_SEED ?? Date.now() % 2 ** 31);
const seconds = Number(process.env.SERPINA_RANDOM_SECONDS ?? 0);
// A normal run's events per engine, 2700 in all: the most in Chromium,
// whose driver makes every kind of input and is the quickest.
const normalRun = { chromium: 1500, firefox: 700, webkit: 500 };

// mulberry32: a small seeded generator, so that a seed replays its input.
function seeded(s) {
  let a = s >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
  return {
    next,
    below: (n) => Math.floor(next() * n),
    between: (lo, hi) => lo + Math.floor(next() * (hi - lo + 1)),
    chance: (p) => next() < p,
    pick: (list) => list[Math.floor(next() * list.length)],
  };
}

// The controls a click may aim at, the panel's more often.
const controls = ["#Button2", "#D1", "#CB1", 'label[for="CB1"]', "#Panel3", "#Daily", "#Share", "#Undo", "#Redo", "#Print", "#help summary"];

// Everything the invariants read, in one call.
function pageState(selectors) {
  const cells = [...document.querySelectorAll('#board-grid [role="option"]')].map((e) => [
    Number(e.dataset.x),
    Number(e.dataset.y),
    Number(e.dataset.value),
    e.dataset.given === "1",
  ]);
  const focus = document.activeElement;
  const layout = {};
  for (const selector of [...selectors, "#PBox1", "#Memo1", "dialog[open] button"]) {
    const r = document.querySelector(selector)?.getBoundingClientRect();
    if (r) layout[selector] = { left: r.left, top: r.top, w: r.width, h: r.height };
  }
  layout.body = { left: 0, top: 0, w: innerWidth, h: innerHeight };
  return {
    layout,
    cells,
    open: [...document.querySelectorAll("dialog[open]")].map((d) => d.id),
    problems: [...(window.__serpinaWatch?.problems ?? [])],
    busy: document.body.dataset.busy,
    ready: document.body.dataset.state === "ready",
    watch: { ...window.__serpinaWatch },
    focus: focus ? focus.id || focus.tagName : "none",
    controlled: navigator.serviceWorker?.controller != null,
  };
}

// Why the grid is no valid board, or "". A number may stand twice: a hint
// puts the solution's number even where the player put it elsewhere.
function boardError(cells) {
  const n = Math.round(Math.sqrt(cells.length));
  if (n < 5 || n > 8 || n * n !== cells.length) return `a grid of ${cells.length} cells`;
  for (const [x, y, value, given] of cells) {
    if (!(x >= 1 && x <= n && y >= 1 && y <= n)) return `a cell at (${x}, ${y}) on a board of side ${n}`;
    if (!Number.isInteger(value) || value < 0 || value > n * n) return `(${x}, ${y}) shows ${value}`;
    const ring = x === 1 || y === 1 || x === n || y === n;
    if (given !== ring) return `(${x}, ${y}) is ${given ? "" : "not "}a given`;
  }
  return "";
}

// Every number 1..n² once, each next to the one before.
function solved(cells) {
  const n = Math.round(Math.sqrt(cells.length));
  const at = new Map(cells.map(([x, y, value]) => [value, [x, y]]));
  for (let v = 1; v <= n * n; v += 1) {
    if (!at.has(v)) return false;
    if (v > 1) {
      const [x, y] = at.get(v);
      const [px, py] = at.get(v - 1);
      if (Math.abs(x - px) + Math.abs(y - py) !== 1) return false;
    }
  }
  return true;
}

// No driver can close the browser's own print dialog, and while it is open
// Firefox answers no input at all: here "Drucken" only counts. What it
// prints is print.test.mjs's.
function countPrints() {
  window.__serpinaPrints = 0;
  window.print = () => {
    window.__serpinaPrints += 1;
  };
}

const keys = [
  "Tab", "Shift+Tab", "Enter", "NumpadEnter", "Shift+Enter", "Space", "Escape",
  "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home", "End", "PageUp", "PageDown",
  "Backspace", "Delete", "a", "x", "0", "1", "5", "7", "9",
  "Control+z", "Control+y", "Control+Shift+z", "Control+a", "Control+c", "Control+x", "Control+v",
];
// Keys every engine's driver types (the portable page presses each
// character as a key).
const typed = ["Zahl ", "42", "\n", "Pfad 1-64", " ", "x", "Enter\n"];

class RandomInput {
  constructor(session, random, cdp) {
    this.page = session.page;
    this.session = session;
    this.random = random;
    this.cdp = cdp; // null where the browser has no Chromium debugging protocol
    this.canTouch = cdp !== null;
    this.buttons = ["left", "left", "middle", "right"].filter(
      (b) => !(b === "middle" && session.cannot.middleButton) && !(b === "right" && session.cannot.rightButton),
    );
    // WebKit's window is never narrower than 447 pixels.
    this.narrowest = session.engine === "webkit" ? 450 : 320;
    this.events = 0;
    this.last = [];
    this.offline = false;
    this.ratio = 1;
    this.viewport = { width: 1000, height: 700 };
    this.counts = { congratulations: 0, closed: { OK: 0, Enter: 0, Escape: 0 }, reloads: 0, offlineReloads: 0, completions: 0 };
  }

  // One real input event, remembered for the report.
  async event(what, act) {
    this.events += 1;
    this.last.push(`${this.events}: ${what}`);
    if (this.last.length > 40) this.last.shift();
    await act();
  }

  // A pointer stays in the viewport (Firefox's driver refuses any other
  // place, and so does a real screen's edge).
  inside({ x, y }) {
    const v = this.now.layout.body;
    return { x: Math.min(Math.max(x, 0), v.w - 1), y: Math.min(Math.max(y, 0), v.h - 1) };
  }

  // Places from the page's layout as the last check saw it: whole pixels
  // inside the element, since Firefox's and WebKit's drivers round a
  // pointer's place, which could take it off an element's fractional edge.
  point(selector) {
    const b = this.now.layout[selector];
    const within = (start, size) => {
      const first = Math.ceil(start);
      const last = Math.floor(start + size) - 1;
      return last < first ? start + size / 2 : first + Math.floor(this.random.next() * (last - first + 1));
    };
    return this.inside({ x: within(b.left, b.w), y: within(b.top, b.h) });
  }

  // Whether the element is wholly in the viewport.
  inView(selector) {
    const b = this.now.layout[selector];
    const v = this.now.layout.body;
    return b.left >= 0 && b.top >= 0 && b.left + b.w <= v.w && b.top + b.h <= v.h;
  }

  // The board's cells by the game's formulas: side n, cell size s, and the
  // top-left corner of cell (1, 1) in the viewport.
  board() {
    const b = this.now.layout["#PBox1"];
    const n = Math.round(Math.sqrt(this.now.cells.length));
    const w = Math.floor(b.w);
    const h = Math.floor(b.h);
    const s = Math.max(1, Math.min(Math.trunc((h - 60) / n), Math.trunc((w - 60) / n)));
    return { n, s, w, h, left: b.left + Math.trunc((w - n * s) / 2), top: b.top + Math.trunc((h - n * s) / 2) - 5, box: b };
  }

  // A point of the canvas: mostly in a cell, sometimes anywhere on it or
  // just beside it.
  boardPoint() {
    const { n, s, w, h, left, top, box } = this.board();
    const r = this.random;
    if (r.chance(0.8)) return this.inside({ x: left + r.below(n) * s + r.between(1, s - 1), y: top + r.below(n) * s + r.between(1, s - 1) });
    return this.inside({ x: box.left + r.between(-20, w + 20), y: box.top + r.between(-20, h + 20) });
  }

  cellPoint([x, y]) {
    const { s, left, top } = this.board();
    return this.inside({ x: left + (x - 1) * s + s / 2, y: top + (y - 1) * s + s / 2 });
  }

  empties() {
    return this.now.cells.filter((c) => c[2] === 0);
  }

  async state() {
    return this.page.evaluate(pageState, controls);
  }

  // The actions and how often each comes.
  actions() {
    return [
      [30, "click", () => this.click()],
      [5, "double click", () => this.doubleClick()],
      [5, "chord", () => this.chord()],
      [8, "tap", () => this.tap()],
      [2, "touch", () => this.touch()],
      [12, "control", () => this.control()],
      [3, "burst", () => this.burst()],
      [4, "hints", () => this.hints()],
      [14, "key", () => this.key()],
      [3, "typing", () => this.typing()],
      [2, "scroll", () => this.scroll()],
      [2, "resize", () => this.resize()],
      [1, "ratio", () => this.changeRatio()],
      [0.4, "reload", () => this.reload()],
      [0.6, "offline", () => this.toggleOffline()],
    ];
  }

  async act() {
    const actions = this.actions();
    const total = actions.reduce((sum, [w]) => sum + w, 0);
    let pick = this.random.next() * total;
    for (const [w, , run] of actions) {
      pick -= w;
      if (pick < 0) return run();
    }
    return actions[0][2]();
  }

  async click() {
    const p = this.random.chance(0.85) ? this.boardPoint() : this.point("body");
    const button = this.random.pick(this.buttons);
    await this.event(`${button} click at (${p.x.toFixed(0)}, ${p.y.toFixed(0)})`, () => this.page.mouse.click(p.x, p.y, { button }));
  }

  async doubleClick() {
    const p = this.boardPoint();
    await this.event(`double click at (${p.x.toFixed(0)}, ${p.y.toFixed(0)})`, () => this.page.mouse.dblclick(p.x, p.y));
  }

  // One button held while another is pressed and released: the second
  // press is the browser's pointermove.
  async chord(at) {
    const p = at ?? (this.boardPoint());
    const chords = [
      ["right", "left"],
      ["left", "right"],
      ["middle", "left"],
      ["left", "middle"],
    ].filter((c) => this.buttons.includes(c[0]) && this.buttons.includes(c[1]));
    if (chords.length === 0) {
      // No second button the driver can hold (WebKit): a click instead.
      await this.event(`left click at (${p.x.toFixed(0)}, ${p.y.toFixed(0)})`, () => this.page.mouse.click(p.x, p.y));
      return;
    }
    const [held, pressed] = this.random.pick(chords);
    const m = this.page.mouse;
    await this.event(`chord at (${p.x.toFixed(0)}, ${p.y.toFixed(0)}): ${held} held, ${pressed} pressed`, async () => {
      await m.move(p.x, p.y);
      await m.down({ button: held });
      if (this.random.chance(0.3)) {
        const q = this.inside({ x: p.x + this.random.between(-8, 8), y: p.y + this.random.between(-8, 8) });
        await m.move(q.x, q.y);
      }
      await m.down({ button: pressed });
      await m.up({ button: pressed });
      await m.up({ button: held });
    });
  }

  async tap(at) {
    if (!this.canTouch) return this.click();
    const p = at ?? this.boardPoint();
    await this.event(`tap at (${p.x.toFixed(0)}, ${p.y.toFixed(0)})`, () => this.page.touchscreen.tap(p.x, p.y));
  }

  // A finger held (a long press clears a cell), one that wanders off or
  // stays within the tap's slop, or two fingers at once.
  async touch() {
    if (!this.cdp) return this.tap();
    const p = this.boardPoint();
    const r = this.random;
    const touch = (type, touchPoints) => this.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
    const kind = r.pick(["long", "short", "wander", "pinch"]);
    await this.event(`touch ${kind} at (${p.x.toFixed(0)}, ${p.y.toFixed(0)})`, async () => {
      await touch("touchStart", kind === "pinch" ? [{ x: p.x, y: p.y, id: 1 }, { x: p.x + 40, y: p.y + 30, id: 2 }] : [{ x: p.x, y: p.y, id: 1 }]);
      if (kind === "wander") {
        const far = r.chance(0.5) ? 30 : 6;
        for (let i = 1; i <= 4; i += 1) await touch("touchMove", [{ x: p.x + (far * i) / 4, y: p.y - (far * i) / 8, id: 1 }]);
      }
      if (kind === "long") await new Promise((res) => setTimeout(res, r.between(550, 800)));
      if (kind === "short") await new Promise((res) => setTimeout(res, r.between(50, 300)));
      await touch("touchEnd", []);
    });
  }

  async control() {
    const target = this.random.pick(["#Button2", "#D1", "#D1", "#Memo1", ...controls]);
    if (!this.now.layout[target]) return this.click();
    const p = this.point(target);
    const button = this.random.chance(0.85) ? "left" : this.random.pick(this.buttons);
    await this.event(`${button} click on ${target}`, () => this.page.mouse.click(p.x, p.y, { button }));
  }

  // "Neues Spiel", then without a pause more of it, hints and presses
  // while the game is being made.
  async burst() {
    const newGame = this.point("#Button2");
    await this.event("click on #Button2 (a burst begins)", () => this.page.mouse.click(newGame.x, newGame.y));
    for (let i = this.random.between(2, 8); i > 0; i -= 1) {
      const what = this.random.pick(["#Button2", "#D1", "#D1", "board"]);
      if (what === "board") await this.click();
      else {
        const p = this.point(what);
        await this.event(`click on ${what} in the burst`, () => this.page.mouse.click(p.x, p.y));
      }
    }
  }

  // Mostly a new game first (the player's wrong numbers would leave no
  // way to complete the board), then "Hilfe geben" until one cell is left,
  // then mostly a press that completes the board, by any of the ways to
  // press.
  async hints() {
    if (this.random.chance(0.7) && this.now.busy === "0" && this.inView("#Button2")) {
      const p = this.point("#Button2");
      const rises = this.now.watch.busyRises;
      await this.event("click on #Button2 (for hints)", () => this.page.mouse.click(p.x, p.y));
      // A menu the engine opened for an earlier right click may take the
      // click for itself: then the hints go to the game on show.
      const begun = await this.page
        .waitForFunction((r) => window.__serpinaWatch.busyRises > r, rises, { timeout: 2000 })
        .then(() => true, () => false);
      if (begun) await this.page.waitForFunction(() => document.body.dataset.busy === "0", undefined, {
        timeout: 120_000,
        what: "the game asked for to be made",
      });
      this.now = await this.state();
    }
    const hint = this.point("#D1");
    for (let i = this.empties().length - 1; i > 0; i -= 1) {
      await this.event("click on #D1 (to one empty cell)", () => this.page.mouse.click(hint.x, hint.y));
    }
    this.now = await this.state();
    const empties = this.empties();
    if (empties.length !== 1 || this.random.chance(0.1)) return;
    const last = empties[0].slice(0, 2);
    const p = this.cellPoint(last);
    const how = this.random.pick([...new Set(this.buttons), "double", "chord", "tap"].filter((h) => h !== "right"));
    if (how === "chord") return this.chord(p);
    if (how === "tap") return this.tap(p);
    if (how === "double") return this.event(`double click on the last empty cell ${last}`, () => this.page.mouse.dblclick(p.x, p.y));
    return this.event(`${how} click on the last empty cell ${last}`, () => this.page.mouse.click(p.x, p.y, { button: how }));
  }

  async key(given) {
    const key = given ?? this.random.pick(keys);
    const { focus } = this.now;
    await this.event(`key ${key} (focus on ${focus})`, () => this.page.keyboard.press(key));
  }

  async typing() {
    const p = this.point("#Memo1");
    await this.event("click in the rules", () => this.page.mouse.click(p.x, p.y));
    const text = this.random.pick(typed);
    await this.event(`typing ${JSON.stringify(text)}`, () => this.page.keyboard.type(text));
  }

  // The page scrolls (the phone's layout puts the board below the panel)
  // by the keys that scroll it where nothing focused takes them.
  async scroll() {
    return this.key(this.random.pick(["PageDown", "PageUp", "End", "Home", "Space"]));
  }

  async resize() {
    const size = this.random.pick([
      { width: this.random.between(this.narrowest, 847), height: this.random.between(480, 900) },
      { width: this.random.between(848, 1500), height: this.random.between(500, 1000) },
      { width: 1000, height: 700 },
    ]);
    this.viewport = size;
    await this.event(`window ${size.width} x ${size.height}`, () => this.page.setViewportSize(size));
    await this.settle();
  }

  // A person's next input comes once the window has its new size: the
  // board drawn for the size and ratio the page now has, unchanged for two
  // frames. Chromium applies an emulated ratio in steps, and a step the
  // page heard of only after the box was closed would rightly call up a
  // new one, as any resize of a solved board does.
  async settle() {
    const settled = await this.page.evaluate(async () => {
      const canvas = document.querySelector("#PBox1");
      let last = "";
      let steady = 0;
      for (let frame = 0; frame < 300 && steady < 2; frame += 1) {
        await new Promise((resolve) => requestAnimationFrame(resolve));
        const box = canvas.getBoundingClientRect();
        const ratio = devicePixelRatio;
        const drawn = Math.abs(canvas.width - box.width * ratio) <= 1 && Math.abs(canvas.height - box.height * ratio) <= 1;
        const now = `${innerWidth} ${innerHeight} ${ratio} ${box.width} ${box.height}`;
        steady = drawn && now === last ? steady + 1 : 0;
        last = now;
      }
      return steady >= 2;
    });
    assert.ok(settled, "the board drawn for the window's new size within 300 frames");
  }

  // Chromium's emulation tells the page of a new ratio only when the
  // emulated size goes too (see guards.test.mjs).
  async changeRatio() {
    if (!this.cdp) return this.resize();
    const next = this.random.pick([1, 1.25, 1.5, 2, 3].filter((r) => r !== this.ratio));
    const from = this.ratio;
    this.ratio = next;
    await this.event(`device pixel ratio ${from} to ${next}`, async () => {
      await this.cdp.send("Emulation.setDeviceMetricsOverride", { ...this.viewport, deviceScaleFactor: from, mobile: false });
      await this.cdp.send("Emulation.setDeviceMetricsOverride", { width: 0, height: 0, deviceScaleFactor: next, mobile: false });
    });
    await this.settle();
  }

  async reload() {
    const { controlled } = this.now;
    // Offline, only a page the service worker holds can come back.
    if (this.offline && !controlled) return this.key();
    if (this.random.chance(0.3)) {
      const game = this.random.below(1000);
      await this.page.evaluate((g) => history.replaceState(null, "", `#seed=${g}`), game);
    }
    await this.event(`reload${this.offline ? " offline" : ""} (${await this.page.evaluate(() => location.hash)})`, () => this.page.reload());
    await this.page.waitForFunction(() => document.body?.dataset.state === "ready", undefined, {
      timeout: 60_000,
      what: "the reloaded page's first game",
    });
    this.counts.reloads += 1;
    if (this.offline) this.counts.offlineReloads += 1;
    this.reloaded = true;
  }

  async toggleOffline() {
    if (!this.session.setOffline) return this.key();
    this.offline = !this.offline;
    await this.event(this.offline ? "offline" : "online", () => this.session.setOffline(this.offline));
  }

  // The invariants; returns whether the box is open.
  async check(before) {
    const now = await this.state();
    assert.deepEqual(now.problems, [], "what the page did wrong (the watcher's notes)");
    assert.ok(now.open.length <= 1, `${now.open.length} boxes open`);
    assert.equal(now.watch.modalWhileOpen, 0, "a box opened over another");
    const error = boardError(now.cells);
    assert.equal(error, "", "the grid is a valid board");
    // A ring cell always shows its given: no press of any kind clears it;
    // a new game (or a reload) brings a new ring.
    const newGame =
      this.reloaded || before.busy !== "0" || now.busy !== "0" || now.watch.busyRises !== before.watch.busyRises || now.cells.length !== before.cells.length;
    if (newGame || !this.givens) this.givens = new Map();
    for (const [x, y, value, given] of now.cells) {
      if (!given) continue;
      if (value === 0) assert.fail(`the given (${x}, ${y}) was emptied`);
      const known = this.givens.get(`${x} ${y}`);
      if (known !== undefined && known !== value) assert.fail(`the given (${x}, ${y}) went from ${known} to ${value}`);
      this.givens.set(`${x} ${y}`, value);
    }
    // A board completed by this action is congratulated.
    const isSolved = solved(now.cells);
    // (The box may be closed again already: the second click of a double
    // click can land on its OK.)
    if (isSolved && !before.solved && !this.reloaded && now.open.length === 0) {
      await this.page.waitForFunction(
        (calls) => window.__serpinaWatch.modalCalls > calls || document.querySelector("dialog#congratulation[open]") !== null,
        before.watch.modalCalls,
        { timeout: 2000, what: "the congratulation for the board just completed" },
      );
      now.open = await this.page.$$eval("dialog[open]", (ds) => ds.map((d) => d.id));
    }
    if (isSolved && !before.solved) this.counts.completions += 1;
    if (now.watch.modalCalls > (this.reloaded ? 0 : before.watch.modalCalls)) this.counts.congratulations += 1;
    this.reloaded = false;
    this.now = { ...now, solved: isSolved };
    return this.now;
  }

  // The congratulation closes by OK, Enter or Esc; the shared link's box
  // (where the clipboard is refused) by its button or Esc.
  async closeBox() {
    const { focus, open } = this.now;
    const way = this.random.pick(open[0] === "congratulation" ? ["OK", "Enter", "Escape"] : ["OK", "Escape"]);
    if (way === "OK") {
      const p = this.point("dialog[open] button");
      await this.event(`click on ${open[0]}'s button`, () => this.page.mouse.click(p.x, p.y));
    } else {
      await this.event(`key ${way} to close the box (focus on ${focus})`, () => this.page.keyboard.press(way));
    }
    await this.page.waitForFunction(() => document.querySelector("dialog[open]") === null, undefined, {
      timeout: 2000,
      what: `${way} to close the box (the focus was on ${focus})`,
    });
    this.counts.closed[way] += 1;
  }

  async waitIdle() {
    await this.page.waitForFunction(() => document.body.dataset.busy === "0", undefined, {
      timeout: 120_000,
      what: "no game to be being made once the input stopped",
    });
  }

  async run(done) {
    let before = { ...(await this.state()), solved: false };
    this.now = before;
    let quiet = 500;
    while (!done(this.events)) {
      await this.act();
      before = await this.check(before);
      if (before.open.length > 0) {
        // Now and then something more happens while the box is open.
        if (this.random.chance(0.25)) {
          const extra = this.random.pick([() => this.click(), () => this.key(), () => this.resize(), () => this.changeRatio(), () => this.tap()]);
          await extra();
          before = await this.check(before);
        }
        if (before.open.length > 0) {
          await this.closeBox();
          before = await this.check(before);
        }
      }
      if (this.events >= quiet) {
        quiet += 500;
        await this.waitIdle();
      }
    }
    if (this.offline) await this.toggleOffline();
    await this.waitIdle();
    before = await this.check(before);
    if (before.open.length > 0) await this.closeBox();
    await this.check(before);
  }
}

test(`random real input (seed ${seed})`, { timeout: seconds > 0 ? seconds * 1000 + 600_000 : 900_000 }, async (t) => {
  t.diagnostic(`seed ${seed}; replay with SERPINA_RANDOM_SEED=${seed}`);
  const random = seeded(seed);
  await withPage(t, { testModule: true, initScript: countPrints, context: { hasTouch: true } }, async (session) => {
    const { page, origin } = session;
    let cdp = null;
    if (session.chromium) cdp = await session.chromium.context.newCDPSession(session.chromium.page);
    else t.diagnostic(`no touch, ratio changes or spells offline: ${t.engine}'s driver makes none`);
    if (session.cannot.middleButton) t.diagnostic(`no middle button: ${session.cannot.middleButton}`);
    if (session.cannot.rightButton) t.diagnostic(`no right button: ${session.cannot.rightButton}`);
    await page.goto(`${origin}/index.html#seed=${random.below(1000)}`);
    await waitReady(page);
    const input = new RandomInput(session, random, cdp);
    const end = Date.now() + seconds * 1000;
    const started = Date.now();
    try {
      await input.run((events) => (seconds > 0 ? Date.now() >= end : events >= (normalRun[t.engine] ?? 1500)));
    } catch (err) {
      err.message = `random input failed after ${input.events} events in ${t.engine}, seed ${seed} (SERPINA_RANDOM_SEED=${seed} replays it): ${err.message}\nthe last events:\n${input.last.join("\n")}`;
      throw err;
    }
    const c = input.counts;
    t.diagnostic(
      `${input.events} events in ${((Date.now() - started) / 1000).toFixed(0)} s: ${c.completions} completions, ${c.congratulations} congratulations, ` +
        `closed by OK ${c.closed.OK}, Enter ${c.closed.Enter}, Esc ${c.closed.Escape}; ${c.reloads} reloads, ${c.offlineReloads} of them offline; ` +
        `${(await watchCounts(page)).busyRises} games made since the last reload, ` +
        `${await page.evaluate(() => window.__serpinaPrints)} prints asked for since then`,
    );
    assert.ok(c.completions > 0 && c.closed.Enter + c.closed.Escape + c.closed.OK > 0, "the input completed a board and closed a box");
  });
});
