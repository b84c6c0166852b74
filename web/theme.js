// Which of the board's palettes the player's system asks for, followed live:
// forced colours before more contrast before a dark scheme. The style sheet
// follows the same media queries for the rest of the page.
import { Dark, Light, MoreContrast, forcedPalette } from "./board_palettes.js";
/** @import { Palette } from "./board_palettes.js" */

const Queries = {
  forced: "(forced-colors: active)",
  more: "(prefers-contrast: more)",
  dark: "(prefers-color-scheme: dark)",
};

/**
 * A system colour's red, green and blue as the browser resolves it now, read
 * from an unseen element of the page's, as CSS has it.
 * @param {HTMLElement} probe
 * @param {string} systemColour
 */
function resolveColour(probe, systemColour) {
  probe.style.color = systemColour;
  const rgb = getComputedStyle(probe).color.match(/[\d.]+/g);
  if (!rgb || rgb.length < 3) {
    throw new Error(`the browser resolves ${systemColour} to ${getComputedStyle(probe).color}`);
  }
  return rgb.slice(0, 3).map(Number);
}

export class Theme {
  /**
   * @param {HTMLElement} probe an unseen element for reading system colours
   * @param {() => void} changed called after the palette changed
   */
  constructor(probe, changed) {
    this.probe = probe;
    /** @type {Palette} */
    this.palette = this.current();
    for (const query of Object.values(Queries)) {
      matchMedia(query).addEventListener("change", () => {
        this.palette = this.current();
        changed();
      });
    }
  }

  /** @returns {Palette} */
  current() {
    if (matchMedia(Queries.forced).matches) {
      return forcedPalette((colour) => resolveColour(this.probe, colour));
    }
    if (matchMedia(Queries.more).matches) {
      return MoreContrast;
    }
    return matchMedia(Queries.dark).matches ? Dark : Light;
  }
}
