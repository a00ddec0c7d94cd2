// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The letter keys on a touch screen with no keyboard: the 26 letters in the rows and places
// of a US keyboard (the places the hands learn), each row a quarter and a half key further
// right, as there, and Esc (the skip) at the end of the bottom row. Latin letters only:
// nothing on them tells a radical's key.

import { clamp } from "./fitting.mjs";

// Each key: the code and key of its keyboard event, its label, its row (0 at the top), its
// place in the row and its width, in keys.
export const keyPlaces = [];
["QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"].forEach((letters, row) => [...letters].forEach((letter, i) =>
  keyPlaces.push({ code: "Key" + letter, key: letter.toLowerCase(), label: letter, row,
                   at: [0, 0.25, 0.75][row] + i, wide: 1 })));
keyPlaces.push({ code: "Escape", key: "Escape", label: "Esc", row: 2, at: 8, wide: 2 });

// Each key's box inside the keys' area, in whole CSS pixels, for keys unit wide (with their
// gap) and rows row tall; and the area's own size.
export function keyBoxes(unit, row) {
  const gap = clamp(Math.round(unit * 0.1), 3, 8);
  return {
    width: Math.round(10 * unit), height: Math.round(3 * row),
    keys: keyPlaces.map((place) => ({
      left: Math.round(place.at * unit + gap / 2), top: Math.round(place.row * row + gap / 2),
      width: Math.round(place.wide * unit - gap), height: Math.round(row - gap),
      fontSize: Math.round(Math.min(unit, row) * 0.42),
    })),
  };
}

// The keys as elements of the container. A tap on a key is that key pressed on a keyboard,
// handed to the target as a keyboard hands it (the same path, judged the same way), at
// once on the touch itself. The key shows that it was pressed for at least a moment,
// however short the touch.
const shownDown = 90; // ms
export function makeKeys(container, target) {
  const elements = keyPlaces.map((place) => {
    const key = document.createElement("div");
    key.textContent = place.label;
    key.dataset.code = place.code;
    key.setAttribute("role", "button");
    key.setAttribute("aria-label", place.label);
    container.appendChild(key);
    const send = (type) =>
      target.dispatchEvent(new KeyboardEvent(type, { key: place.key, code: place.code, bubbles: true, cancelable: true }));
    let downAt = 0;
    key.addEventListener("pointerdown", (event) => {
      event.preventDefault(); // no focus taken from the target, no mouse events after it
      key.setPointerCapture?.(event.pointerId);
      downAt = performance.now();
      key.classList.add("down");
      send("keydown");
    });
    const release = (event) => {
      if (!key.classList.contains("down"))
        return;
      event.preventDefault();
      send("keyup");
      setTimeout(() => key.classList.remove("down"), Math.max(0, shownDown - (performance.now() - downAt)));
    };
    key.addEventListener("pointerup", release);
    key.addEventListener("pointercancel", release);
    return key;
  });
  container.addEventListener("contextmenu", (event) => event.preventDefault());
  return elements;
}

// Puts the keys' area at left, top (CSS pixels from the page's corner), keys unit wide and
// rows row tall.
export function placeKeys(container, elements, left, top, unit, row) {
  const boxes = keyBoxes(unit, row);
  container.style.left = Math.floor(left) + "px";
  container.style.top = Math.floor(top) + "px";
  container.style.width = boxes.width + "px";
  container.style.height = boxes.height + "px";
  boxes.keys.forEach((box, i) => {
    const style = elements[i].style;
    style.left = box.left + "px";
    style.top = box.top + "px";
    style.width = box.width + "px";
    style.height = box.height + "px";
    style.fontSize = box.fontSize + "px";
  });
}
