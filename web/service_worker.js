// Keeps the page's files so that the game starts at once, installs and plays offline. The
// files are kept as one version, in a cache of their own: a start is answered from the kept
// version without waiting for the network, and then, in the background, the server's files
// are fetched whole. When they differ from the kept ones they are kept as the next version,
// which takes over at the next start (the page says so); the two never mix, and a version
// whose files did not all arrive is never used.
'use strict';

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
  'tombi_picture.js',
  'tombi_picture.wasm',
  'manifest.webmanifest',
  'icons/die-48.png',
  'icons/die-96.png',
  'icons/die-192.png',
  'icons/die-512.png',
];
const VERSIONS = 'tombi-versions';
const PREFIX = 'tombi-site-';

// Which version is in use ("current") and which one comes next ("next"), as cache names.
async function versionName(which) {
  const kept = await (await caches.open(VERSIONS)).match(which);
  return kept ? kept.text() : null;
}
async function setVersionName(which, name) {
  const versions = await caches.open(VERSIONS);
  if (name === null) {
    await versions.delete(which);
  } else {
    await versions.put(which, new Response(name));
  }
}

// The server's files, all of them or none: their cache name is a digest of their bytes.
async function fetchSite() {
  const responses = await Promise.all(FILES.map(async (file) => {
    const response = await fetch(file, {cache: 'no-cache'});
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    return response;
  }));
  const bodies = await Promise.all(responses.map((response) => response.clone().arrayBuffer()));
  const all = new Uint8Array(bodies.reduce((sum, body) => sum + body.byteLength + 1, 0));
  let at = 0;
  for (const body of bodies) {
    all.set(new Uint8Array(body), at);
    at += body.byteLength + 1;
  }
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', all));
  const name = PREFIX + [...digest.slice(0, 12)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
  return {name, responses};
}
async function keep({name, responses}) {
  await caches.delete(name);
  const cache = await caches.open(name);
  await Promise.all(FILES.map((file, i) => cache.put(file, responses[i])));
}

// The versions neither in use nor next are given up.
async function dropOthers() {
  const keptNames = [await versionName('current'), await versionName('next')];
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && !keptNames.includes(name)) await caches.delete(name);
  }
  // The single cache of the pages before this one.
  await caches.delete('tombi-site');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    if (!(await versionName('current'))) {
      const site = await fetchSite();
      await keep(site);
      await setVersionName('current', site.name);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// Looks for a newer version once a start has been answered, one look at a time.
let looking = null;
function lookForUpdate() {
  looking = looking || (async () => {
    try {
      const site = await fetchSite();
      if (site.name === (await versionName('current')) ||
          site.name === (await versionName('next'))) {
        return;
      }
      await keep(site);
      await setVersionName('next', site.name);
      await dropOthers();
      for (const client of await self.clients.matchAll({type: 'window'})) {
        client.postMessage('tombi-new-version');
      }
    } catch (error) {
      // Offline, or the server answered badly: the kept version stays.
    } finally {
      looking = null;
    }
  })();
  return looking;
}

// The version each page was started with, so that its files all come from it.
const pageVersions = new Map();

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const navigation = request.mode === 'navigate';
  event.respondWith((async () => {
    let name = navigation ? null : pageVersions.get(event.clientId);
    if (!name) {
      // A start takes the next version over.
      const next = navigation ? await versionName('next') : null;
      if (next) {
        await setVersionName('current', next);
        await setVersionName('next', null);
        await dropOthers();
      }
      name = await versionName('current');
    }
    if (navigation && event.resultingClientId) pageVersions.set(event.resultingClientId, name);
    const kept = name ? await (await caches.open(name)).match(request, {ignoreSearch: true}) : null;
    if (navigation) event.waitUntil(lookForUpdate());
    return kept || fetch(request);
  })());
});
