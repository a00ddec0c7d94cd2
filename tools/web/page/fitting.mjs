// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window and the letter keys go on the page: pure arithmetic on the page's size,
// in CSS pixels. The window is fitted as the program fits it to a screen (window/screenfit.h).

import { design, factorSteps, slack, smallestFactor } from "./constants.mjs";

// Kept free around the window and between it and the keys.
export const margin = 8;
// The canvas is the program's screen, where its boxes open too: at least this tall where the
// page has room, so that the tallest box (the summary) stands whole on it, with the keys on
// the screen or without them (a phone with a keyboard).
export const boxRoom = 320;
// A key with its gap at least as large as a phone's own keyboard's, larger where the
// screen has room.
export const keyWidth = { least: 34, most: 96 };
export const rowHeight = { least: 48, most: 64 };

export const clamp = (value, low, high) => Math.min(Math.max(value, low), high);

// The window at the design's size where the page has room for it, else smaller by the
// factor that fits it, as on a small screen, with the slack the program keeps free.
export function factorFor(width, height) {
  const across = (width - 2 * margin - slack) / design.width;
  const down = (height - 2 * margin - slack) / design.height;
  return Math.max(smallestFactor, Math.floor(Math.min(1, across, down) * factorSteps) / factorSteps);
}

export const windowSize = (factor) =>
  [Math.ceil(design.width * factor) + slack, Math.ceil(design.height * factor) + slack];

// The canvas's place: whole pixels from the page's corner (a canvas between two pixels
// would be drawn blurred), at least as tall as the screen the boxes need.
function canvasAt(left, top, factor, screenHeight = 0) {
  const [width, windowHeight] = windowSize(factor);
  return { left: Math.max(0, Math.floor(left)), top: Math.max(0, Math.floor(top)), width,
           height: Math.max(windowHeight, screenHeight), factor };
}

// The places on a page of width x height: the window alone where the keys are not wanted;
// else the window and the keys side by side or one over the other, whichever leaves the
// window larger, both whole on the page and centred together, the keys growing into what
// the window leaves. keys: null, or where the three rows go (unit: a key's width with its
// gap; row: a row's height).
export function layOut(width, height, touching) {
  if (!touching) {
    const factor = factorFor(width, height);
    const [w, windowHeight] = windowSize(factor);
    const h = Math.max(windowHeight, Math.min(boxRoom, height - 2 * margin));
    return { canvas: canvasAt((width - w) / 2, (height - h) / 2, factor, h), keys: null };
  }
  const over = factorFor(width, height - 3 * rowHeight.least - margin);
  const beside = factorFor(width - 10 * keyWidth.least - margin, height);
  if (over >= beside) {
    const [w, windowHeight] = windowSize(over);
    const h = Math.min(Math.max(windowHeight, boxRoom), height - 3 * rowHeight.least - 3 * margin);
    const row = clamp((height - h - 3 * margin) / 3, rowHeight.least, rowHeight.most);
    const unit = clamp((width - 2 * margin) / 10, keyWidth.least, Math.min(keyWidth.most, row * 1.5));
    const top = Math.max(0, (height - h - margin - 3 * row) / 2);
    return { canvas: canvasAt((width - w) / 2, top, over, h),
             keys: { left: (width - 10 * unit) / 2, top: top + h + margin, unit, row } };
  }
  const [w, windowHeight] = windowSize(beside);
  const h = Math.min(Math.max(windowHeight, boxRoom), height - 2 * margin);
  const unit = clamp((width - w - 3 * margin) / 10, keyWidth.least, keyWidth.most);
  const row = clamp((height - 2 * margin) / 3, rowHeight.least, Math.min(rowHeight.most, unit * 1.6));
  const left = Math.max(0, (width - w - margin - 10 * unit) / 2);
  return { canvas: canvasAt(left, (height - h) / 2, beside, h),
           keys: { left: left + w + margin, top: (height - 3 * row) / 2, unit, row } };
}
