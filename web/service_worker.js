// Keeps the page's files so that the game installs and plays offline. Every request goes to
// the server first and its answer replaces the kept copy, so a new build replaces the old
// files at the next load; only when the server cannot be reached is the kept copy served.
'use strict';

const KEPT = 'tombi-site';
const FILES = [
  './',
  'index.html',
  'tombi_page.css',
  'tombi_page.js',
  'page_screen.js',
  'page_input.js',
  'page_history.js',
  'page_announcer.js',
  'tombi.js',
  'tombi.wasm',
  'manifest.webmanifest',
  'icons/die-48.png',
  'icons/die-96.png',
  'icons/die-192.png',
  'icons/die-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
      caches.open(KEPT).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(KEPT);
    try {
      const response = await fetch(request);
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (error) {
      const kept = await cache.match(request, {ignoreSearch: true});
      if (kept) return kept;
      throw error;
    }
  })());
});
