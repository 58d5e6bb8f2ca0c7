// The shipped site's service worker (sw.js, written by tools/dist.mjs from this file with the
// version and its files filled in). It keeps one version of the game in the cache and serves it,
// so the game starts and plays offline after the first visit.
//
// - Install: every file of this version (the page, its scripts, the module, every game file, the
//   icons) into the cache "vantor-<version>"; the page it takes must be this version's, or the
//   install fails and is tried again at a later visit.
// - A new version installs beside the running one and waits (no skipWaiting, ever): the running
//   version keeps serving every open tab of the game, from its own cache, and the new one takes
//   over once they are all closed, at the game's next start. A game in play never changes under
//   the player, and a reload goes on with the version it had.
// - Activate: the other versions' caches go. Saved games live in local storage, which the worker
//   never touches.
// - Fetch: the page (any visit to the site's page) and the version's files from the cache; the
//   rest, and anything missing from the cache, from the network.
"use strict";
const VERSION = "@VERSION@";
const FILES = "@FILES@";
const CACHE = "vantor-" + VERSION;
const PAGE = "index.html";
const scopePath = new URL(self.registration.scope).pathname;
const listed = new Set(FILES);

async function install() {
  const cache = await caches.open(CACHE);
  const page = await fetch(new Request(PAGE, { cache: "no-cache" }));
  if (!page.ok) throw new Error(PAGE + ": HTTP " + page.status);
  const text = await page.clone().text();
  if (!text.includes('<meta name="vantor-version" content="' + VERSION + '">'))
    throw new Error(PAGE + " is not version " + VERSION + " (the site changed while installing)");
  // Named by their contents: what the browser holds already is the right file.
  await cache.addAll(FILES.filter((f) => f !== PAGE));
  await cache.put(PAGE, page);
}

self.addEventListener("install", (event) => event.waitUntil(install()));

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("vantor-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

async function cached(file, request) {
  const cache = await caches.open(CACHE);
  const hit = await cache.match(file);
  if (hit) return hit;
  try {
    return await fetch(request);
  } catch (e) {
    return new Response("offline, and " + file + " is not in the cache", { status: 503 });
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin || !url.pathname.startsWith(scopePath)) return;
  let file;
  try {
    file = decodeURIComponent(url.pathname.slice(scopePath.length));
  } catch (e) {
    return; // a malformed address: the network answers it
  }
  if (request.mode === "navigate" && (file === "" || file === PAGE)) {
    event.respondWith(cached(PAGE, request));
  } else if (listed.has(file)) {
    event.respondWith(cached(file, request));
  }
});
