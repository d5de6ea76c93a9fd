// Keeps the game's files so that it opens and plays offline, and gives every page it serves the two headers that
// let the game's threads share memory, for hosts that send none. A new build changes the version below (the build
// writes it, with the list of files), so the old files are dropped when the new ones are in.
const version = 'dough-to-door-@DTD_WEB_VERSION@';
const files = ['./', 'index.html', 'page.js', 'page.css', 'manifest.webmanifest', @DTD_WEB_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== version).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The body is already decoded here, so its encoding and length are not passed on.
function isolated(response) {
  if (response.type === 'opaque' || response.headers.get('Cross-Origin-Embedder-Policy')) return response;
  const headers = new Headers(response.headers);
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

// Cache first: the files of one build never change. The query string (the game's options) is not part of a file.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true })
    .then((hit) => hit || fetch(event.request))
    .then(isolated));
});
