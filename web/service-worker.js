// Squadfire's service worker: keeps the whole build in the browser's cache, so the game installs
// to a phone's home screen and starts with no network after the first visit. The build writes the
// cache's name (a hash of the files) and the list of files into this template.
const CACHE = 'squadfire-@SQUADFIRE_BUILD@';
const FILES = [
  @SQUADFIRE_FILES@
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

// A new build's worker takes over at once and drops the caches of older builds.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('squadfire-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cache first: the build's files never change under one cache name. Anything else (or a file
// the cache lost) comes from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(event.request)));
});
