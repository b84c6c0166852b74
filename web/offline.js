// After one visit the game opens and makes new games without the network:
// the service worker keeps every file of the site. It is registered once
// the first game is on show, so that it does not compete with the start,
// and asked at once whether the site has changed, since a browser does not
// always look on its own when a page is reloaded.
export async function keepForOffline() {
  if (!("serviceWorker" in navigator)) {
    return;
  }
  try {
    const registration = await navigator.serviceWorker.register("sw.js");
    await registration.update();
  } catch {
    // Offline, or where service workers are not allowed (a page opened from
    // a file, say): the game plays all the same.
  }
}
