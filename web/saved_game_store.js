// The game in play, kept on this device only: in the browser's localStorage
// under one key per copy of the site, so that two copies in different
// folders of one origin keep a game each. The page is reloaded, discarded in
// the background or closed without warning, so it keeps the game after
// every change and once more as it is hidden. Storage that is refused
// (disabled, full, a private window) only means nothing is kept.
/** @import { Flow } from "./flow.js" */

const RefusedWarning = "Serpina: gespeichertes Spiel verworfen: ";

export class SavedGameStore {
  /** @param {string} place the page's address */
  constructor(place = location.href) {
    this.key = `serpina.game ${new URL(".", place).pathname}`;
  }

  /**
   * The kept text, or null.
   * @returns {string | null}
   */
  read() {
    try {
      return localStorage.getItem(this.key);
    } catch {
      return null;
    }
  }

  /** @param {string} text */
  write(text) {
    try {
      localStorage.setItem(this.key, text);
    } catch {
      // Nothing is kept; the game plays on.
    }
  }
}

/**
 * Brings back the kept game when there is one still to be solved: true when
 * it is on show. A solved one leaves the flow for a new game; one the flow
 * refuses, as a text from another version or a damaged one, too, and is
 * named in the console (it is replaced as soon as the new game is kept). A
 * text longer than any saved game never reaches the module, and one the
 * module fails on leaves a fresh module for the new game, so that no kept
 * text can keep the page from opening.
 * @param {Flow} flow
 * @param {SavedGameStore} store
 * @returns {Promise<boolean>}
 */
export async function restoreKept(flow, store) {
  const kept = store.read();
  if (kept === null) {
    return false;
  }
  const longest = flow.longestSave();
  let refused = "";
  if (kept.length > longest || new TextEncoder().encode(kept).length > longest) {
    refused = `longer than ${longest} bytes`;
  } else {
    try {
      refused = flow.restore(kept);
    } catch (error) {
      refused = String(error);
      await flow.renew();
    }
  }
  if (refused) {
    console.warn(RefusedWarning + refused);
    return false;
  }
  return !flow.solved();
}

/**
 * keep() once more as the page is hidden, put in the background or left:
 * a hidden page may be discarded without another event.
 * @param {() => void} keep
 */
export function keepWhenHidden(keep) {
  addEventListener("pagehide", keep);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      keep();
    }
  });
}
