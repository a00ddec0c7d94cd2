// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The site's files, from the cache of this version or from the server, kept for the next
// visit and for visits without a network; and the service worker (sw.js) that keeps the
// version whole. Every file is asked for with its version, and kept under that address in a
// cache of that version, which the service worker serves before the network: a page never
// gets the files of another version.

export function keeper(version) {
  const address = (path) => path + "?v=" + encodeURIComponent(version);
  // Browsers keep a site and run its service worker on https and on localhost only.
  const keeping = window.isSecureContext && "caches" in window && "serviceWorker" in navigator;
  const cache = keeping ? caches.open("cangjie-drill-" + version).catch(() => null) : Promise.resolve(null);

  // A file of this version, and whether the cache had it already: straight from the cache
  // when it has it, which spares the service worker a second look in it. request: the
  // file's request already under way, if any.
  async function get(path, request = null) {
    const kept = await cache;
    const found = kept ? await kept.match(address(path)).catch(() => undefined) : undefined;
    if (found) {
      request?.then((unused) => unused.body?.cancel()).catch(() => {});
      return { response: found, cached: true };
    }
    const response = await (request || fetch(address(path)));
    if (!response.ok)
      throw new Error(path + ": " + response.status);
    return { response, cached: false };
  }

  // A file loaded from the server, kept.
  async function keep(path, copy) {
    const kept = await cache;
    if (kept)
      await kept.put(address(path), copy).catch(() => {});
    else
      await copy.body?.cancel();
  }

  function registerWorker() {
    if (keeping)
      navigator.serviceWorker.register("sw.js").catch((error) => console.warn("service worker: " + error.message));
  }

  return { address, get, keep, registerWorker };
}

// The pictures' pack: a little-endian 32-bit length, that many bytes of JSON ([name, size]
// for each picture in turn), then the pictures one after the other. Each picture as a Map
// from its name to its bytes; a picture whose name or size does not fit is left out.
export function unpackPictures(pack) {
  const found = new Map();
  const length = new DataView(pack).getUint32(0, true);
  const index = JSON.parse(new TextDecoder().decode(new Uint8Array(pack, 4, length)));
  let at = 4 + length;
  for (const [name, size] of index) {
    if (/^[a-z0-9]+$/.test(name) && Number.isInteger(size) && size > 0 && at + size <= pack.byteLength)
      found.set(name, new Uint8Array(pack, at, size));
    at += size;
  }
  return found;
}
