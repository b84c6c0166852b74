// The board's drawing area: the canvas's CSS size in whole pixels, which the
// picture and the presses are reckoned in, and its backing store in device
// pixels. It reports when either may have changed: the canvas resized, the
// page zoomed, or the window moved to a screen of another scale.
export class DrawingArea {
  /**
   * @param {HTMLCanvasElement} canvas
   * @param {() => void} changed
   */
  constructor(canvas, changed) {
    this.canvas = canvas;
    /**
     * The canvas's size in device pixels as the browser last reported it,
     * with the CSS size it belongs to.
     * @type {{ width: number, height: number, cssWidth: number, cssHeight: number } | null}
     */
    this.devicePixels = null;

    let pending = 0;
    const sizes = new ResizeObserver((entries) => {
      const entry = entries[entries.length - 1];
      const device = entry.devicePixelContentBoxSize?.[0];
      if (device) {
        this.devicePixels = {
          width: device.inlineSize,
          height: device.blockSize,
          cssWidth: entry.contentRect.width,
          cssHeight: entry.contentRect.height,
        };
        changed();
        return;
      }
      // Where the browser gives no device pixels (WebKit), a repaint in the
      // observer's own round, as a reload lays the page out, was once
      // reported as a resize loop: it waits for the next frame there.
      cancelAnimationFrame(pending);
      pending = requestAnimationFrame(changed);
    });
    try {
      sizes.observe(canvas, { box: "device-pixel-content-box" });
    } catch {
      sizes.observe(canvas);
    }
    const watchRatio = () => {
      window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
        "change",
        () => {
          watchRatio();
          changed();
        },
        { once: true },
      );
    };
    watchRatio();
    // A zoom changes the ratio and the viewport together.
    window.addEventListener("resize", changed);
  }

  /**
   * key tells two measures apart; area only those the player sees apart,
   * by the CSS size and the ratio, not by the browser's later, exact count
   * of device pixels for them.
   * @returns {{ width: number, height: number, deviceWidth: number, deviceHeight: number, ratio: number, key: string, area: string }}
   */
  measure() {
    const box = this.canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    // The browser's own count when it is for this size and ratio (an
    // emulated ratio, for one, leaves it at the CSS size); otherwise the
    // nearest whole number.
    /**
     * @param {number} device
     * @param {number} css
     */
    const near = (device, css) => Math.abs(device - css * ratio) <= 1;
    const known = this.devicePixels;
    const reported =
      known !== null &&
      known.cssWidth === box.width &&
      known.cssHeight === box.height &&
      near(known.width, box.width) &&
      near(known.height, box.height);
    const deviceWidth = reported ? known.width : Math.round(box.width * ratio);
    const deviceHeight = reported ? known.height : Math.round(box.height * ratio);
    const width = Math.floor(box.width);
    const height = Math.floor(box.height);
    return {
      width,
      height,
      deviceWidth,
      deviceHeight,
      ratio,
      key: `${width} ${height} ${deviceWidth} ${deviceHeight} ${ratio}`,
      area: `${width} ${height} ${ratio}`,
    };
  }
}
