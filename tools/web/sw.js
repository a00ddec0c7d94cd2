// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The drill's service worker: it keeps one version of the site whole (the page, the
// program, its pictures and icons) and serves it before the network, so that the drill
// opens at once and works with no network after the first visit.
//
// Every file of a version is asked for with ?v=<version>, and kept under that address in
// a cache of its own version: a page finds only the files of its own version, never old
// pictures with a new program. The page itself comes from the network first (so that a new
// version shows on the next visit), and from the cache when there is no network.
"use strict";

const version = "@VERSION@";
const files = "@FILES@".split(","); // every file of the version, as make-site lists them
const cacheName = "cangjie-drill-" + version;
const root = new URL("./", self.location).href;
const address = (path) => new URL(path + "?v=" + encodeURIComponent(version), root).href;
// A page asked for over a network that does not answer: the kept one after this long.
const patience = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    // The page kept what it loaded already; the rest comes from the server now.
    await Promise.all(files.map(async (path) => {
      const key = address(path);
      if (await cache.match(key))
        return;
      const response = await fetch(key, { cache: "no-cache" });
      if (response.ok) {
        // The page must be this version's: a server that has a newer one already makes
        // this worker wait for the newer worker instead.
        if (path === "index.html" && !(await response.clone().text()).includes(version))
          throw new Error("the server has another version of the page");
        await cache.put(key, response);
      } else if (path !== "pictures.pack") {
        // Pictures the server lacks show the placeholder; the rest is needed.
        throw new Error(path + ": " + response.status);
      }
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("cangjie-drill-") && name !== cacheName)
        await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function page(request) {
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(resolve, patience); });
  // Asked of the server each time (no-cache): a browser's HTTP cache may hold an older
  // page for a while, and the page names the version of everything else.
  const network = fetch(request.url, { cache: "no-cache", credentials: "same-origin" }).then((response) => {
    if (!response.ok)
      throw new Error(String(response.status));
    return response;
  });
  try {
    const answer = await Promise.race([network, late]);
    if (answer)
      return answer;
  } catch (error) {
    // no network: the kept page below
  } finally {
    clearTimeout(timer);
  }
  const kept = await caches.match(address("index.html"));
  return kept || network;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET")
    return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin || !url.href.startsWith(root))
    return;
  if (request.mode === "navigate") {
    event.respondWith(page(request));
  } else if (url.searchParams.has("v")) {
    event.respondWith(caches.match(request).then((kept) => kept || fetch(request)));
  }
});
