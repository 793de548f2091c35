// Keeps the game's files in a cache named after its build, so that after one visit Tavix starts
// without a network (and can be added to a home screen). tools/web/stage.py writes the build's
// content hash into BUILD; a new build is therefore a changed worker, which fetches the new
// files into a new cache and drops the old one.
'use strict';

const BUILD = '@TAVIX_BUILD@';
const STAMPED = !BUILD.startsWith('@');
const PREFIX = 'tavix-';
const CACHE = PREFIX + BUILD;
// The files of the build, as stage.py found them ('./' is index.html under the folder's name).
const FILES = ['@TAVIX_FILES@'];
// What a build holds when nobody said: the icons may be missing from it.
const USUAL_FILES = ['./', 'index.html', 'tavix.js', 'tavix.wasm', 'tavix.data', 'manifest.webmanifest',
  'icons/tavix-192.png', 'icons/tavix-512.png'];

// cache: 'reload' goes past the HTTP cache, so the new cache never holds an older file.
const fresh = (file) => new Request(file, {cache: 'reload'});

self.addEventListener('install', (event) => {
  // A stamped build is cached whole or not at all (the worker before it then stays); without a
  // stamp, whatever of the usual files is there.
  const filled = caches.open(CACHE).then((cache) => STAMPED
    ? cache.addAll(FILES.map(fresh))
    : Promise.all(USUAL_FILES.map((file) => cache.add(fresh(file)).catch(() => undefined))));
  event.waitUntil(filled.then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith(PREFIX) && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

function cachedCopy(request) {
  // The query string carries the game's options, not a different file.
  const key = request.mode === 'navigate' ? './' : request;
  return caches.open(CACHE).then((cache) => cache.match(key, {ignoreSearch: true}));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (STAMPED) {
    // A stamped build never changes under its name: the cache first, the network for anything else.
    event.respondWith(cachedCopy(request).then((hit) => hit || fetch(request)));
  } else {
    // A page copied without a build stamp: the network first, so a rebuild is always seen, and
    // what it fetched kept for the next start without a network.
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        const key = request.mode === 'navigate' ? './' : request;
        caches.open(CACHE).then((cache) => cache.put(key, copy));
      }
      return response;
    }).catch(() => cachedCopy(request).then((hit) => hit || Response.error())));
  }
});
