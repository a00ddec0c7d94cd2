// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The letter keys' layout and the pictures' pack, from tables. PAGE_MODULES: the build's page/.

import assert from "node:assert/strict";
import path from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";

const modules = process.env.PAGE_MODULES;
const { keyBoxes, keyPlaces } = await import(pathToFileURL(path.join(modules, "letterkeys.mjs")));
const { unpackPictures } = await import(pathToFileURL(path.join(modules, "keeping.mjs")));

test("the 26 letters in a US keyboard's rows, Esc at the end of the bottom row", () => {
  const rows = [0, 1, 2].map((row) => keyPlaces.filter((p) => p.row === row).map((p) => p.label).join(" "));
  assert.deepEqual(rows, ["Q W E R T Y U I O P", "A S D F G H J K L", "Z X C V B N M Esc"]);
  for (const place of keyPlaces) {
    const letter = place.label.length === 1;
    assert.equal(place.code, letter ? "Key" + place.label : "Escape");
    assert.equal(place.key, letter ? place.label.toLowerCase() : "Escape");
  }
});

// Worked out by hand: the gap a tenth of a key (3 to 8 px), each box rounded on its own.
const boxes = [
  { name: "a phone's keys", unit: 37.4, row: 64, area: [374, 192], gap: 4,
    Q: { left: 2, top: 2, width: 33, height: 60, fontSize: 16 },
    A: { left: 11, top: 66, width: 33, height: 60, fontSize: 16 },
    Esc: { left: 301, top: 130, width: 71, height: 60, fontSize: 16 } },
  { name: "the smallest keys: the gap at its least", unit: 34, row: 48, area: [340, 144], gap: 3,
    Q: { left: 2, top: 2, width: 31, height: 45, fontSize: 14 },
    A: { left: 10, top: 50, width: 31, height: 45, fontSize: 14 },
    Esc: { left: 274, top: 98, width: 65, height: 45, fontSize: 14 } },
  { name: "the largest keys: the gap at its most", unit: 96, row: 64, area: [960, 192], gap: 8,
    Q: { left: 4, top: 4, width: 88, height: 56, fontSize: 27 },
    A: { left: 28, top: 68, width: 88, height: 56, fontSize: 27 },
    Esc: { left: 772, top: 132, width: 184, height: 56, fontSize: 27 } },
];

for (const row of boxes) {
  test(row.name, () => {
    const laid = keyBoxes(row.unit, row.row);
    assert.deepEqual([laid.width, laid.height], row.area);
    const box = (label) => laid.keys[keyPlaces.findIndex((p) => p.label === label)];
    for (const label of ["Q", "A", "Esc"])
      assert.deepEqual(box(label), row[label], label);
    // No two keys touch: a gap between neighbours, and all inside the area.
    for (const a of laid.keys) {
      assert.ok(a.left >= 0 && a.top >= 0 && a.left + a.width <= laid.width && a.top + a.height <= laid.height);
      for (const b of laid.keys) {
        if (a === b)
          continue;
        const apart = a.left + a.width < b.left || b.left + b.width < a.left || a.top + a.height < b.top
          || b.top + b.height < a.top;
        assert.ok(apart, `two keys touch at ${a.left},${a.top}`);
      }
    }
  });
}

function pack(index, ...pictures) {
  const json = new TextEncoder().encode(JSON.stringify(index));
  const bytes = new Uint8Array(4 + json.length + pictures.reduce((n, p) => n + p.length, 0));
  new DataView(bytes.buffer).setUint32(0, json.length, true);
  bytes.set(json, 4);
  let at = 4 + json.length;
  for (const picture of pictures) {
    bytes.set(picture, at);
    at += picture.length;
  }
  return bytes.buffer;
}

const packs = [
  { name: "two pictures", pack: pack([["a1", 2], ["b", 3]], [1, 2], [3, 4, 5]), found: { a1: [1, 2], b: [3, 4, 5] } },
  { name: "a name that could leave pic/ is left out, the next one still found",
    pack: pack([["../x", 1], ["c", 1]], [9], [7]), found: { c: [7] } },
  { name: "a picture cut short is left out", pack: pack([["a", 1], ["b", 5]], [1], [2, 3]), found: { a: [1] } },
  { name: "a size of none is left out", pack: pack([["a", 0], ["b", 1]], [6]), found: { b: [6] } },
];

for (const row of packs) {
  test("the pictures' pack: " + row.name, () => {
    const found = Object.fromEntries([...unpackPictures(row.pack)].map(([name, bytes]) => [name, [...bytes]]));
    assert.deepEqual(found, row.found);
  });
}
