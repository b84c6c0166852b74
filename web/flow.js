// The game as the page reaches it: the module's calls over the one flow.
// Nothing of the game is decided here. Making a game may pause the search
// and let the browser run; everything else answers at once, and acts on the
// game on show while a new one is being made.
import Serpina from "./serpina.js";
import { readPicture } from "./board_picture.js";

export class Flow {
  static async load() {
    return new Flow(await Serpina());
  }

  constructor(module) {
    this.module = module;
  }

  // True when a game was loaded.
  async firstGame() {
    return (await this.makeGame("serpina_first_game")) === 1;
  }

  // False when ignored because a game is being made already.
  async newGame() {
    return (await this.makeGame("serpina_new_game")) === 1;
  }

  makeGame(name) {
    // While a game is being made the flow ignores the request at once. It
    // is then called straight: an asynchronous call made while another one
    // is paused would take over the paused call's promise, which then never
    // settles.
    if (this.busy()) {
      return Promise.resolve(this.module[`_${name}`]());
    }
    return this.module.ccall(name, "number", [], [], { async: true });
  }

  // button from Button (buttons.js); (x, y) in whole CSS pixels from the
  // canvas's top-left, (w, h) its size.
  press(button, x, y, w, h) {
    this.module._serpina_press(button, x, y, w, h);
  }

  hint() {
    this.module._serpina_hint();
  }

  showCorrect(ticked) {
    this.module._serpina_show_correct(ticked ? 1 : 0);
  }

  // The board for a drawing area of w x h CSS pixels; the next press maps
  // with its cell size.
  picture(w, h) {
    const pointer = this.module._serpina_picture(w, h);
    return readPicture(this.module.HEAP32, pointer);
  }

  solved() {
    return this.module._serpina_solved() === 1;
  }

  busy() {
    return this.module._serpina_busy() === 1;
  }
}
