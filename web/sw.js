// Keeps every file of the site, so that after one visit the game opens and
// makes new games without the network. The build fills in the list of files
// and a version made from their contents. Each version has a cache of its
// own; a new one takes over as soon as it has everything and removes the
// caches of the versions before. A page still open keeps running on what it
// has loaded (it loads everything at its start), and the next visit shows
// the new version.
const Version = "dev";
/** @type {string[]} */
const Files = [];

// TypeScript's library knows self only as any worker's scope.
const worker = /** @type {ServiceWorkerGlobalScope} */ (/** @type {unknown} */ (self));

const Prefix = `serpina ${worker.registration.scope} `;
const CacheName = Prefix + Version;

worker.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CacheName);
      // Straight from the server: a copy in the browser's HTTP cache may be
      // of another version.
      await cache.addAll(Files.map((file) => new Request(file, { cache: "reload" })));
      await worker.skipWaiting();
    })(),
  );
});

worker.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith(Prefix) && name !== CacheName) {
          await caches.delete(name);
        }
      }
      await worker.clients.claim();
    })(),
  );
});

worker.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") {
    return;
  }
  const url = new URL(request.url);
  const atRoot = request.mode === "navigate" && url.pathname === new URL(worker.registration.scope).pathname;
  // Matched by the cache's name, not through caches.open(), which would
  // make the cache anew, empty, where a newer worker had just removed it.
  event.respondWith(
    (async () => {
      const kept = await caches.match(atRoot ? "index.html" : request, { ignoreSearch: true, cacheName: CacheName });
      return kept ?? fetch(request);
    })(),
  );
});
