// Keeps a copy of every file of the game so it plays offline once loaded.
// The build writes the file list and a version made from the files' contents;
// a new build installs beside the old copy and replaces it when ready.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'sum-siege-' + VERSION;

self.addEventListener('install', (event) => {
  // Past the browser's own cache: a host may let it keep the files for days.
  const fresh = FILES.map((f) => new Request(f, { cache: 'reload' }));
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((keys) => Promise.all(
    keys.filter((k) => k.startsWith('sum-siege-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((c) => c.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request))));
});
