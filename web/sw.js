// Keeps the game's files so that it opens and plays offline. A new build changes the version below (the build
// writes it), so the old files are dropped when the new ones are in.
const version = 'dough-to-door-@DTD_WEB_VERSION@';
const files = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icon.svg', 'icon-192.png',
  'icon-512.png', 'icon-maskable-512.png', 'credits.txt', 'dough-to-door.js', 'dough-to-door.wasm', 'dough-to-door.data', 'dough-to-door.worker.js'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== version).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// Cache first: the files of one build never change. The query string (the game's options) is not part of a file.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
