// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the page puts the window and the letter keys, from a table of pages. PAGE_MODULES:
// the build's page/, the modules with the constants CMake wrote beside them.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";

const modules = process.env.PAGE_MODULES;
const { design, slack } = await import(pathToFileURL(path.join(modules, "constants.mjs")));
const { factorFor, layOut, windowSize, keyWidth, rowHeight, margin } =
  await import(pathToFileURL(path.join(modules, "fitting.mjs")));

test("the constants are the design's", () => {
  const designed = JSON.parse(readFileSync(process.env.DESIGN_JSON, "utf-8"));
  assert.deepEqual([design.width, design.height], designed.size);
});

// Worked out by hand from the rules: the factor in thousandths, rounded down, at least a
// tenth; the window's size its design's times the factor, rounded up, with the slack.
const pages = [
  { name: "a desktop's page, room to spare", width: 1920, height: 1080, touching: false,
    canvas: { left: 458, top: 175, width: 1004, height: 729, factor: 1 }, keys: null },
  { name: "a laptop's page: just room", width: 1366, height: 768, touching: false,
    canvas: { left: 181, top: 19, width: 1004, height: 729, factor: 1 }, keys: null },
  { name: "a netbook's page: smaller to fit its height", width: 1024, height: 600, touching: false,
    canvas: { left: 110, top: 8, width: 804, height: 584, factor: 0.8 }, keys: null },
  { name: "a tiny page: the smallest factor, at the corner, the screen as tall as the page has room for",
    width: 100, height: 100, touching: false,
    canvas: { left: 0, top: 8, width: 103, height: 84, factor: 0.1 }, keys: null },
  { name: "a phone upright with a keyboard: no keys, the screen still tall enough for a box",
    width: 390, height: 844, touching: false,
    canvas: { left: 8, top: 262, width: 374, height: 320, factor: 0.371 }, keys: null },
  { name: "a phone upright: the keys below the window, the canvas tall enough for a box",
    width: 390, height: 844, touching: true,
    canvas: { left: 8, top: 162, width: 374, height: 320, factor: 0.371 },
    keys: { left: 8, top: 490, unit: 37.4, row: 64 } },
  { name: "a phone turned: the keys beside the window", width: 844, height: 390, touching: true,
    canvas: { left: 8, top: 20, width: 480, height: 349, factor: 0.477 },
    keys: { left: 496, top: 113.4, unit: 34, row: 54.4 } },
];

for (const page of pages) {
  test(page.name, () => {
    const places = layOut(page.width, page.height, page.touching);
    assert.deepEqual(places.canvas, page.canvas);
    if (!page.keys)
      return assert.equal(places.keys, null);
    for (const [name, value] of Object.entries(page.keys))
      assert.ok(Math.abs(places.keys[name] - value) < 1e-9, `keys.${name}: ${places.keys[name]}, not ${value}`);
  });
}

// On any page from the smallest usual phone's (360 CSS pixels across: ten keys at their
// least and the margins take 356) up, on a touch screen the window and the keys stand whole
// on it and apart from each other, and the keys are never smaller than a phone's own.
test("window and keys whole and apart on every page", () => {
  for (let width = 360; width <= 2560; width += 37) {
    for (let height = 320; height <= 1600; height += 41) {
      const { canvas, keys } = layOut(width, height, true);
      const at = `${width} x ${height}`;
      assert.ok(keys.unit >= keyWidth.least && keys.row >= rowHeight.least, `${at}: keys too small`);
      const [windowWidth, windowHeight] = windowSize(canvas.factor);
      assert.ok(canvas.width === windowWidth && canvas.height >= windowHeight, `${at}: the canvas cuts the window`);
      const keysRight = keys.left + 10 * keys.unit, keysBottom = keys.top + 3 * keys.row;
      const apart = keys.top >= canvas.top + canvas.height || keys.left >= canvas.left + canvas.width;
      assert.ok(apart, `${at}: the keys cover the window`);
      if (canvas.factor > 0.1 + 1e-9) { // at the smallest factor a page may be too small
        assert.ok(canvas.left + canvas.width <= width && canvas.top + canvas.height <= height, `${at}: window off`);
        assert.ok(keysRight <= width + 1e-9 && keysBottom <= height + 1e-9, `${at}: keys off the page`);
      }
    }
  }
});

test("the factor is that of the tighter side, in thousandths, rounded down", () => {
  const tight = (size) => (size - 2 * margin - slack);
  assert.equal(factorFor(2 * margin + slack + design.width, 5000), 1);
  assert.equal(factorFor(tight(2000) + 2 * margin + slack, 2 * margin + slack + 727 / 2), 0.5);
  assert.equal(factorFor(5000, 2 * margin + slack + 726.999), 0.999);
});
