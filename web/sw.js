// The offline copy: every file of the game is cached when the service worker installs, and
// served from the cache first; a new build (a new cache name) replaces the old copy. Installing
// downloads nothing twice: the page registers this worker only after the game started and put
// the files it downloaded into this cache; a content-hashed file found in any cache (an earlier
// version's, whose name did not change) is copied; the rest is asked of the
// browser's HTTP cache first (a revalidation, or nothing at all for the immutable files). The
// connectivity probe's file always goes to the network, so the game can tell it is offline.
'use strict';
const CACHE = 'quorrel-/*VERSION*/';
const FILES = /*FILES*/[]/*FILES*/;
const PROBE = 'online.txt';
const HASHED = /\.[0-9a-f]{10}\.[a-z]+$/; // content-hashed names: the same name is the same file

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map((file) =>
    cache.match(file).then((mine) => mine || (HASHED.test(file) ? caches.match(file) : Promise.resolve(null)).then((hit) => {
      if (hit) return cache.put(file, hit);
      // An immutable file may come from the HTTP cache as it is; any other is revalidated.
      return fetch(new Request(file, { cache: HASHED.test(file) ? 'default' : 'no-cache' })).then((response) => {
        if (!response.ok) throw new Error(file + ': HTTP status ' + response.status);
        return cache.put(file, response);
      });
    }))))).then(() => self.skipWaiting()));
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
