// After one visit the game opens and makes new games without the network:
// the service worker keeps every file of the site. It is registered once
// the first game is on show, so that it does not compete with the start.
export function keepForOffline() {
  if (!("serviceWorker" in navigator)) {
    return;
  }
  // Where service workers are not allowed (a page opened from a file, say)
  // the game plays all the same.
  navigator.serviceWorker.register("sw.js").catch(() => {});
}
