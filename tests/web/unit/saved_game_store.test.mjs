// Where the page keeps its game, under node with a stand-in localStorage:
// one key per folder of the site, so that two copies on one host keep a game
// each, and a folder's page by any of its addresses finds the same game.
import { test } from "node:test";
import assert from "node:assert/strict";
import { register } from "node:module";

register("./es_modules.mjs", import.meta.url);
const { SavedGameStore } = await import("../../../web/saved_game_store.js");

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
