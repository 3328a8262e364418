// The offline cache: after one visit every file of the game is kept, and the page plays without
// a network. The build writes its version here, so a new build replaces the old cache.
'use strict';
var VERSION = '__QM_BUILD__';
var CACHE = 'quellmarks-' + VERSION;
var SHELL = ['./', 'index.html', 'loader.js', 'quellmarks.js', 'quellmarks.wasm',
             'manifest.webmanifest', 'assets/manifest.txt', 'assets/icon-192.png',
             'assets/icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(SHELL).then(function () {
      return fetch('assets/manifest.txt');
    }).then(function (response) {
      return response.text();
    }).then(function (list) {
      // One "<name> <size> <crc32>" line a file, then "end <count>".
      var names = list.split('\n').map(function (l) { return l.trim().split(/\s+/); })
        .filter(function (f) { return f[0] && f[0][0] !== '#' && !(f[0] === 'end' && f.length === 2); })
        .map(function (f) { return f[0]; });
      return cache.addAll(names.map(function (n) { return 'assets/' + encodeURI(n); }));
    });
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) {
      return k.indexOf('quellmarks-') === 0 && k !== CACHE;
    }).map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's files from the cache first; the page's options (the query) do not change the page.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
