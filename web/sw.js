// The offline copy: every file of the build is cached when the service worker installs, and
// served from the cache first, so a second visit plays with the network off. The build fills in
// the file list and a version made from the files' contents; a new version replaces the old cache.
var VERSION = '@OF_VERSION@';
var FILES = @OF_FILES@;
var CACHE = 'orbitfling-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('orbitfling-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  // The page is the same whatever its query (?scene=, ?input=), so the query is not part of the key.
  event.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
