// Keeps the page's files in the browser, so that the game starts and plays with no network after
// the first visit. scripts/build-web.sh writes this build's name and files in below; the files
// with a content hash in their names never change, so they come from the copy kept here; the
// page itself is asked of the network first (a new build reaches the player at the next visit)
// and comes from the copy when there is no answer in a few seconds. Requests to other origins
// (the cloud server, an ad network) are left to the browser.
'use strict';

var BUILD = /*BRICKFALL_BUILD*/'unbuilt';
var FILES = /*BRICKFALL_CACHED_FILES*/[];
var CACHE = 'brickfall-' + BUILD;
var PAGE_SECONDS = 4;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES.map(function(file) { return new Request(file, {cache: 'reload'}); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('brickfall-') === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

// The page from the network within PAGE_SECONDS, kept for the next time; else the copy.
function page(request) {
  return caches.open(CACHE).then(function(cache) {
    var kept = function() {
      return cache.match('./', {ignoreSearch: true}).then(function(copy) {
        return copy || cache.match('index.html', {ignoreSearch: true});
      });
    };
    var asked = fetch(request).then(function(response) {
      if (response.ok) cache.put('./', response.clone());
      return response;
    });
    var late = new Promise(function(resolve) { setTimeout(resolve, PAGE_SECONDS * 1000); });
    return Promise.race([asked, late.then(function() { return null; })])
        .then(function(response) {
          return response || kept().then(function(copy) { return copy || asked; });
        }, function() {
          return kept().then(function(copy) { return copy || asked; });
        });
  });
}

self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(page(request));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(copy) {
      return copy || fetch(request);
    });
  }));
});
