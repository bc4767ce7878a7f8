// Keeps the page's files so the game installs to the home screen and plays offline
// after its first load.  The build writes the list and a version of its own into
// files.json; a new build's worker takes the new files and drops the old copy.
"use strict";
const FILES_URL = "files.json";

self.addEventListener("install", function (event) {
  event.waitUntil((async function () {
    const list = await (await fetch(FILES_URL, { cache: "no-store" })).json();
    const cache = await caches.open("lantern-" + list.version);
    await cache.addAll(list.files);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", function (event) {
  event.waitUntil((async function () {
    const list = await (await fetch(FILES_URL, { cache: "no-store" })).json().catch(() => null);
    if (list) {
      for (const name of await caches.keys())
        if (name.startsWith("lantern-") && name !== "lantern-" + list.version) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The kept copy first, the network for anything else.  A video asked for in ranges is
// served whole from the copy: browsers accept that for a <video>.
self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  event.respondWith((async function () {
    const kept = await caches.match(event.request, { ignoreSearch: true });
    return kept || fetch(event.request);
  })());
});
