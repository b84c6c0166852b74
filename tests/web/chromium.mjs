// How Debian's Chromium is started for the tests and the figures: headless
// on a closed network, where anything it would fetch for itself (updates,
// sync, QUIC probes) is refused, and as root, without its sandbox.
export const chromiumPath = "/usr/bin/chromium";
export const chromiumArgs = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];
