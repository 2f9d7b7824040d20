// The offline copy: every file of the game is cached when the service worker installs, and
// served from the cache first; a new build (a new cache name) replaces the old copy. The
// connectivity probe's file always goes to the network, so the game can tell it is offline.
'use strict';
const CACHE = 'quorrel-/*VERSION*/';
const FILES = /*FILES*/[]/*FILES*/;
const PROBE = 'online.txt';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' })))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('quorrel-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (url.pathname.endsWith('/' + PROBE)) return; // the network's answer, whatever it is
  if (request.mode === 'navigate') {
    event.respondWith(caches.match('./', { cacheName: CACHE, ignoreSearch: true })
      .then((hit) => hit || caches.match('index.html', { cacheName: CACHE }))
      .then((hit) => hit || fetch(request)));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: CACHE, ignoreSearch: true }).then((hit) => hit || fetch(request)));
});
