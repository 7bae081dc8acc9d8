// The offline copy of Poron Breaker. tools/web/name_site.py fills in the
// build's version and its files: a new build is a new cache, and the old one
// goes once the new one holds everything. Every file the page loads carries
// its bytes' hash in its name, so whatever copy is kept under a name is that
// name's bytes, and a page always runs the glue and the program it names.
// Each answer comes from the cache when it is there, else from the network,
// and is kept for next time.
'use strict';

const Cache = 'poron-@VERSION@';
// The page and everything it starts with.
const Files = [
@FILES@
];
// What the page fetches only as it chooses, the cues in the encoding the
// browser plays and the tune once music is asked for: kept as they come (the
// page names them, as they may come before this worker does), and carried
// over from the version before when they did not change.
const Optional = [
@OPTIONAL@
];
// The page, under the folder's address.
const Page = './';

// Past the browser's HTTP cache: a copy it kept of the last index.html (or of
// anything under a name that stayed) would fill this version with the last
// one's page. A file that is there already costs only its revalidation.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(Cache);
    await cache.addAll(Files.map((file) => new Request(file, {cache: 'no-cache'})));
    await carryOver(cache);
    await self.skipWaiting();
  })());
});

async function carryOver(cache) {
  for (const name of await caches.keys()) {
    if (!name.startsWith('poron-') || name === Cache) continue;
    const old = await caches.open(name);
    for (const file of Optional) {
      const kept = await old.match(file);
      if (kept && !(await cache.match(file))) await cache.put(file, kept);
    }
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name.startsWith('poron-') && name !== Cache)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// The page under each of its addresses (the folder, index.html, a query) is
// the one copy.
function keyOf(request) {
  const url = new URL(request.url), scope = new URL(self.registration.scope);
  const page = url.origin === scope.origin && [scope.pathname, scope.pathname + 'index.html'].includes(url.pathname);
  return request.mode === 'navigate' && page ? Page : request;
}

async function answer(request) {
  const cache = await caches.open(Cache);
  const key = keyOf(request);
  const kept = await cache.match(key, {ignoreSearch: true});
  if (kept) return kept;
  const fetched = await fetch(request);
  if (fetched.ok && new URL(request.url).origin === self.location.origin) await cache.put(key, fetched.clone());
  return fetched;
}

self.addEventListener('fetch', (event) => {
  if (event.request.method === 'GET') event.respondWith(answer(event.request));
});

async function keep(files) {
  const cache = await caches.open(Cache);
  for (const file of files.filter((f) => Optional.includes(f))) {
    if (!(await cache.match(file))) await cache.add(file);
  }
}

self.addEventListener('message', (event) => {
  if (event.data && Array.isArray(event.data.keep)) event.waitUntil(keep(event.data.keep));
});
