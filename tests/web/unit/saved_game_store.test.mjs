// Where the page keeps its game, under node with a stand-in localStorage:
// one key per folder of the site, so that two copies on one host keep a game
// each, and a folder's page by any of its addresses finds the same game.
import { test } from "node:test";
import assert from "node:assert/strict";
import { register } from "node:module";

register("./es_modules.mjs", import.meta.url);
const { SavedGameStore, restoreKept } = await import("../../../web/saved_game_store.js");

class FakeStorage {
  items = new Map();
  getItem(key) {
    return this.items.has(key) ? this.items.get(key) : null;
  }
  setItem(key, value) {
    this.items.set(key, String(value));
  }
}

test("a game per folder of the site; one game for every address of a folder's page", () => {
  globalThis.localStorage = new FakeStorage();
  try {
    const pages = [
      ["https://host.example/", "root"],
      ["https://host.example/index.html#seed=3", "root"],
      ["https://host.example/serpina/", "serpina"],
      ["https://host.example/serpina/index.html?x=1", "serpina"],
      ["https://host.example/serpina-old/", "old"],
      ["https://host.example/serpina/beta/", "beta"],
    ];
    for (const [place, folder] of pages) new SavedGameStore(place).write(folder);
    for (const [place, folder] of pages) assert.equal(new SavedGameStore(place).read(), folder, place);
    assert.equal(localStorage.items.size, 4, [...localStorage.items.keys()].join(" | "));
  } finally {
    delete globalThis.localStorage;
  }
});

// A flow that records what reaches its module.
class FakeFlow {
  calls = [];
  constructor(restore, longest = 100) {
    this.restoreText = restore;
    this.longest = longest;
  }
  longestSave() {
    return this.longest;
  }
  restore(text) {
    this.calls.push("restore");
    return this.restoreText(text);
  }
  async renew() {
    this.calls.push("renew");
  }
  solved() {
    return false;
  }
}

test("a kept game the module refuses, fails on or could not take gives one warning and a new game", async () => {
  globalThis.localStorage = new FakeStorage();
  const warn = console.warn;
  try {
    const aborted = () => {
      throw new Error("RuntimeError: Aborted(OOM)");
    };
    // name, kept text, what the module does, what reaches the flow, warnings, a game on show
    const cases = [
      ["taken", "serpina 1", () => "", ["restore"], 0, true],
      ["refused", "serpina 1", () => "unknown version", ["restore"], 1, false],
      ["the module aborts", "serpina 1", aborted, ["restore", "renew"], 1, false],
      ["longer than any saved game", "x".repeat(101), () => "", [], 1, false],
      ["longer in bytes than any saved game", "ü".repeat(51), () => "", [], 1, false],
      ["as long as the longest saved game", "ü".repeat(50), () => "", ["restore"], 0, true],
    ];
    for (const [name, text, restore, calls, warnings, onShow] of cases) {
      const warned = [];
      console.warn = (message) => warned.push(message);
      const store = new SavedGameStore("https://host.example/");
      store.write(text);
      const flow = new FakeFlow(restore);
      assert.equal(await restoreKept(flow, store), onShow, name);
      assert.deepEqual(flow.calls, calls, name);
      assert.equal(warned.length, warnings, `${name}: ${warned}`);
      for (const message of warned) assert.match(message, /^Serpina: gespeichertes Spiel verworfen: \S/, name);
    }
  } finally {
    console.warn = warn;
    delete globalThis.localStorage;
  }
});
