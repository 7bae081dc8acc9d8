// The offline copy of Poron Breaker. tools/make-web.sh fills in the build's
// version and its files: a new build is a new cache, and the old one goes once
// the new one holds everything. Each answer comes from the cache when it is
// there, else from the network, and is kept for next time; the page tells
// which sounds it chose (the encodings differ by browser) so that those are
// kept even when they came before this worker did.
'use strict';

const Cache = 'poron-@VERSION@';
const Files = [
@FILES@
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name.startsWith('poron-') && name !== Cache)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

async function answer(request) {
  const cache = await caches.open(Cache);
  const kept = await cache.match(request, {ignoreSearch: true});
  if (kept) return kept;
  const fetched = await fetch(request);
  if (fetched.ok && new URL(request.url).origin === self.location.origin) await cache.put(request, fetched.clone());
  return fetched;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method === 'GET') event.respondWith(answer(event.request));
});

async function keep(files) {
  const cache = await caches.open(Cache);
  for (const file of files) {
    if (!(await cache.match(file))) await cache.add(file);
  }
}

self.addEventListener('message', (event) => {
  if (event.data && Array.isArray(event.data.keep)) event.waitUntil(keep(event.data.keep));
});
