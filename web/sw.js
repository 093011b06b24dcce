// The page's service worker: the first visit keeps the page and everything
// its start loads, so that it opens and plays with the network gone. Each
// version of the site lives in a folder of its own (v/HASH/), named in this
// file: a new version served is a new worker, which keeps the new files
// before it takes over and then drops the old version's. A page already
// open has loaded what it needs and plays on; the next visit opens the new
// version.
const Version = '{{VERSION}}';
const Cache = 'tervania-' + Version;
const Files = [/* FILES */];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache).then((c) => c.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tervania-') && n !== Cache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page itself from the network while there is one (so that a new
// version shows at once), from the cache without; every other file of
// the site from the cache, kept there once loaded (the whole faces of the
// font, which only some pages need).
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request)
      .then((response) => {
        const copy = response.clone();
        if (response.ok) caches.open(Cache).then((c) => c.put('./', copy));
        return response;
      })
      .catch(() => caches.match('./', { cacheName: Cache })));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request).then((response) => {
    if (response.ok && url.pathname.includes('/v/')) {
      const copy = response.clone();
      caches.open(Cache).then((c) => c.put(request, copy));
    }
    return response;
  })));
});
