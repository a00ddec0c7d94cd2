// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's script (make-site writes it into index.html, so that the page asks for the
// program before anything else): it fits the window to the page, downloads and compiles
// the program and its pictures, keeps them for the next visit, and says what goes wrong.
// @NAMES@ are filled in by make-site: the version, the program's size, and the fitting
// constants from window/screenfit.h, where the program takes them from.
"use strict";
(() => {
  const programSize = @WASM_SIZE@;  // the .wasm file's own size, for the progress bar
  // Every file of the site is asked for with its version, and kept under that address in
  // a cache of that version, which the service worker (sw.js) serves before the network:
  // this page never gets the files of another version.
  const version = "@VERSION@";
  const address = (path) => path + "?v=" + encodeURIComponent(version);
  const keeping = window.isSecureContext && "caches" in window && "serviceWorker" in navigator;
  const cache = keeping ? caches.open("cangjie-drill-" + version).catch(() => null) : Promise.resolve(null);
  // On a first visit (no service worker of the site controls the page yet) nothing is kept
  // yet: the program is asked of the server at once, before anything else the page does.
  const runsWebAssembly = typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function";
  const firstVisit = !navigator.serviceWorker?.controller;
  const programRequest = firstVisit && runsWebAssembly ? fetch(address("cangjie-drill.wasm")) : null;
  programRequest?.catch(() => {});
  // The window's fitting as the program fits it to a screen (window/screenfit.h).
  const design = { width: @DESIGN_WIDTH@, height: @DESIGN_HEIGHT@ };
  const module = {}; // what the program finds in Module: see platform/webservices.cpp
  const smallestFactor = @SMALLEST_FACTOR@, factorSteps = @FACTOR_STEPS@, slack = @FIT_SLACK@;
  const canvas = document.getElementById("screen");
  const status = document.getElementById("status");
  const message = document.getElementById("message");
  const progress = document.getElementById("progress");
  const again = document.getElementById("again");
  again.addEventListener("click", () => location.reload());

  // What the page is doing, for style sheets and scripts: loading, running, ended,
  // unsupported (no WebAssembly or WebGL), failed.
  function setState(state) {
    document.documentElement.dataset.state = state;
  }
  setState("loading");

  // The loading message and its bar appear only when the opening takes long enough to read
  // them (a slow network, a slow computer); on a quick opening they would only flash before
  // the window. Drawing them costs a little, too: on a first visit Chromium draws the page on
  // the graphics thread that the program's context then waits for.
  const loadingAfter = 500; // ms
  let loadingMessage = 0;

  function show(text, { bar = false, button = null } = {}) {
    clearTimeout(loadingMessage);
    canvas.style.visibility = "hidden";
    keys.hidden = true;
    status.hidden = false;
    message.textContent = text;
    progress.hidden = !bar;
    again.hidden = !button;
    if (button)
      again.textContent = button;
  }

  // The window at the design's size where the page has room for it, else smaller by the
  // factor that fits it, as on a small screen, with the slack the program keeps free.
  const margin = 8;
  function factorFor(width, height) {
    const across = (width - 2 * margin - slack) / design.width;
    const down = (height - 2 * margin - slack) / design.height;
    return Math.max(smallestFactor, Math.floor(Math.min(1, across, down) * factorSteps) / factorSteps);
  }
  const windowSize = (factor) => [Math.ceil(design.width * factor) + slack, Math.ceil(design.height * factor) + slack];
  // The canvas is the program's screen, where its boxes open too: beside the keys at least
  // boxRoom tall, the window at its top, so that the tallest box (the summary) stands whole
  // on it. Whole pixels from the page's corner: a canvas between two pixels would be drawn
  // blurred.
  const boxRoom = 320;
  function placeWindow(left, top, factor, screenHeight = 0) {
    const [width, windowHeight] = windowSize(factor);
    const height = Math.max(windowHeight, screenHeight);
    canvas.style.left = Math.max(0, Math.floor(left)) + "px";
    canvas.style.top = Math.max(0, Math.floor(top)) + "px";
    const resized = canvas.style.width !== width + "px" || canvas.style.height !== height + "px";
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
    canvas.dataset.factor = factor;
    // Qt takes its screen's size from the page's resizes too (Firefox's canvas observer does
    // not tell it of a change the page makes itself): one more, once, for a canvas resized
    // by the keys coming or going.
    if (resized && canvas.style.visibility === "visible")
      setTimeout(() => window.dispatchEvent(new Event("resize")));
  }

  // The letter keys on a touch screen with no keyboard: the 26 letters in the rows and
  // places of a US keyboard (the places the hands learn), each row a quarter and a half key
  // further right, as there, and Esc (the skip) at the end of the bottom row. Latin letters
  // only: nothing on them tells a radical's key. Sizes in CSS pixels: a key with its gap
  // at least as large as a phone's own keyboard's, larger where the screen has room.
  const keys = document.getElementById("keys");
  const keyWidth = { least: 34, most: 96 }, rowHeight = { least: 48, most: 64 };
  const keyPlaces = [];
  ["QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"].forEach((letters, row) => [...letters].forEach((letter, i) =>
    keyPlaces.push({ code: "Key" + letter, key: letter.toLowerCase(), label: letter, row,
                     at: [0, 0.25, 0.75][row] + i, wide: 1 })));
  keyPlaces.push({ code: "Escape", key: "Escape", label: "Esc", row: 2, at: 8, wide: 2 });
  for (const place of keyPlaces) {
    const key = document.createElement("div");
    key.textContent = place.label;
    key.dataset.code = place.code;
    key.setAttribute("role", "button");
    key.setAttribute("aria-label", place.label);
    place.element = key;
    keys.appendChild(key);
  }
  const clamp = (value, low, high) => Math.min(Math.max(value, low), high);
  function placeKeys(left, top, unit, row) {
    const gap = clamp(Math.round(unit * 0.1), 3, 8);
    keys.style.left = Math.floor(left) + "px";
    keys.style.top = Math.floor(top) + "px";
    keys.style.width = Math.round(10 * unit) + "px";
    keys.style.height = Math.round(3 * row) + "px";
    for (const place of keyPlaces) {
      const style = place.element.style;
      style.left = Math.round(place.at * unit + gap / 2) + "px";
      style.top = Math.round(place.row * row + gap / 2) + "px";
      style.width = Math.round(place.wide * unit - gap) + "px";
      style.height = Math.round(row - gap) + "px";
      style.fontSize = Math.round(Math.min(unit, row) * 0.42) + "px";
    }
  }

  let touching = false; // whether the keys are wanted: see useTouch()
  // The window alone where the keys are not wanted; else the window and the keys side by
  // side or one over the other, whichever leaves the window larger, both whole on the page
  // and centred together, the keys growing into what the window leaves.
  function layOut() {
    const width = window.innerWidth, height = window.innerHeight;
    keys.hidden = !(touching && canvas.style.visibility === "visible");
    if (!touching) {
      const factor = factorFor(width, height);
      const [w, h] = windowSize(factor);
      placeWindow((width - w) / 2, (height - h) / 2, factor);
      return;
    }
    const over = factorFor(width, height - 3 * rowHeight.least - margin);
    const beside = factorFor(width - 10 * keyWidth.least - margin, height);
    if (over >= beside) {
      const [w, windowHeight] = windowSize(over);
      const h = Math.min(Math.max(windowHeight, boxRoom), height - 3 * rowHeight.least - 3 * margin);
      const row = clamp((height - h - 3 * margin) / 3, rowHeight.least, rowHeight.most);
      const unit = clamp((width - 2 * margin) / 10, keyWidth.least, Math.min(keyWidth.most, row * 1.5));
      const top = Math.max(0, (height - h - margin - 3 * row) / 2);
      placeWindow((width - w) / 2, top, over, h);
      placeKeys((width - 10 * unit) / 2, top + h + margin, unit, row);
    } else {
      const [w, windowHeight] = windowSize(beside);
      const h = Math.min(Math.max(windowHeight, boxRoom), height - 2 * margin);
      const unit = clamp((width - w - 3 * margin) / 10, keyWidth.least, keyWidth.most);
      const row = clamp((height - 2 * margin) / 3, rowHeight.least, Math.min(rowHeight.most, unit * 1.6));
      const left = Math.max(0, (width - w - margin - 10 * unit) / 2);
      placeWindow(left, (height - h) / 2, beside, h);
      placeKeys(left + w + margin, (height - 3 * row) / 2, unit, row);
    }
  }
  window.addEventListener("resize", layOut);

  // A tap on a key is that key pressed on a keyboard, handed to the program's canvas as a
  // keyboard hands it (the same path, judged the same way), at once on the touch itself.
  // The key shows that it was pressed for at least a moment, however short the touch.
  const shownDown = 90; // ms
  function keyEvent(type, place) {
    canvas.dispatchEvent(new KeyboardEvent(type, { key: place.key, code: place.code, bubbles: true, cancelable: true }));
  }
  for (const place of keyPlaces) {
    const key = place.element;
    let downAt = 0;
    key.addEventListener("pointerdown", (event) => {
      event.preventDefault(); // no focus taken from the canvas, no mouse events after it
      key.setPointerCapture?.(event.pointerId);
      downAt = performance.now();
      key.classList.add("down");
      keyEvent("keydown", place);
    });
    const release = (event) => {
      if (!key.classList.contains("down"))
        return;
      event.preventDefault();
      keyEvent("keyup", place);
      setTimeout(() => key.classList.remove("down"), Math.max(0, shownDown - (performance.now() - downAt)));
    };
    key.addEventListener("pointerup", release);
    key.addEventListener("pointercancel", release);
  }
  keys.addEventListener("contextmenu", (event) => event.preventDefault());
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // The keys on the screen where the device is touched, aside while a keyboard is in use:
  // shown at the start on a touch screen, brought back by any touch, and put away by a key
  // of a keyboard pressed in the window (not by the device's own keyboard typing in a
  // prompt).
  function useTouch(touch) {
    if (touching === touch)
      return;
    touching = touch;
    layOut();
  }
  window.addEventListener("pointerdown", (event) => {
    if (event.pointerType === "touch")
      useTouch(true);
  }, true);
  useTouch(window.matchMedia("(pointer: coarse)").matches);

  // The program makes its WebGL context on its canvas when it first draws its window, and
  // the page shows the window then. Not sooner: a context made while the program still
  // downloads or starts waits, on a first visit, for the frames a browser draws of its own
  // while a page opens, and all the program does before it draws would wait with it. A
  // browser without WebGL gives the program no context, and the page says why no window
  // shows.
  //
  // The window reaches the canvas as one picture, drawn edge to edge: the context needs no
  // multisampling, which a browser drawing in software pays for at every frame, and no
  // switch to a second, faster graphics processor. Nor does Qt's drawing need an extension
  // of WebGL, while its context would switch on every one the browser offers, each a call
  // that waits on the browser's graphics process as the page opens: the context offers none.
  const getContext = canvas.getContext;
  let drawing = null; // whether the program got its context; null until it asks
  canvas.getContext = function (type, attributes, ...rest) {
    const webgl = String(type).startsWith("webgl");
    if (webgl)
      attributes = { ...attributes, antialias: false, powerPreference: "default" };
    const context = getContext.call(this, type, attributes, ...rest);
    if (webgl && context) {
      context.getSupportedExtensions = () => [];
      context.getExtension = () => null;
    }
    if (drawing === null) {
      drawing = !!context;
      if (drawing)
        showWindow();
      else {
        show("這個瀏覽器的 WebGL 沒有開啟，所以顯示不了練習視窗。請在瀏覽器的設定中開啟圖形加速，或改用另一個瀏覽器。");
        setState("unsupported");
      }
    }
    return context;
  };
  function showWindow() {
    clearTimeout(loadingMessage);
    status.hidden = true;
    canvas.style.visibility = "visible";
    layOut(); // the keys with it, where they are wanted
    canvas.focus();
    setState("running");
    registerWorker();
  }
  if (!runsWebAssembly) {
    show("這個瀏覽器不能執行 WebAssembly，所以不能在這裏練習。請改用較新版本的 Chrome、Edge、Firefox 或 Safari。");
    setState("unsupported");
    return;
  }

  // The place of the key being handled, for the program (which counts a key by its
  // place); F12 and Esc are the program's own keys, never the browser's.
  const remember = (event) => {
    // A key an input method of the system has taken ("Process") goes on as the key at its
    // place: the drill wants keys, not composed text.
    if (event.key === "Process" && /^(Key[A-Z]|Digit[0-9])$/.test(event.code)) {
      event.stopImmediatePropagation();
      event.preventDefault();
      const typed = event.code.slice(event.code.startsWith("Key") ? 3 : 5);
      canvas.dispatchEvent(new KeyboardEvent(event.type, {
        key: event.shiftKey ? typed : typed.toLowerCase(), code: event.code, shiftKey: event.shiftKey,
        bubbles: true, cancelable: true }));
      return;
    }
    // A key that reaches no element (Qt's own text field for a device's keyboard gone, the
    // focus with it) goes on to the window, where the drill and its prompt take keys.
    const running = document.documentElement.dataset.state === "running";
    if (running && event.target === document.body) {
      event.stopImmediatePropagation();
      event.preventDefault();
      canvas.focus();
      canvas.dispatchEvent(new KeyboardEvent(event.type, {
        key: event.key, code: event.code, shiftKey: event.shiftKey, repeat: event.repeat,
        bubbles: true, cancelable: true }));
      keyboardUsed(event);
      return;
    }
    module.drillKeyPlace = event.code || "";
    if (event.type === "keydown" && (event.key === "F12" || event.key === "Escape"))
      event.preventDefault();
    if (canvas.contains(event.target)) // the window's, or Qt's own text field's in it
      keyboardUsed(event);
  };
  // A drill's key (a letter, Esc) pressed on a keyboard puts the keys on the screen away;
  // digits are what a device's own keyboard types into the prompt.
  function keyboardUsed(event) {
    if (event.isTrusted && event.type === "keydown" && /^(Key[A-Z]|Escape)$/.test(event.code))
      useTouch(false);
  }
  window.addEventListener("keydown", remember, true);
  window.addEventListener("keyup", remember, true);
  // Once the key has been through the page: no key is being handled (the program takes
  // the place, null, when it hands the key on).
  const forget = () => { module.drillKeyPlace = undefined; };
  window.addEventListener("keydown", forget);
  window.addEventListener("keyup", forget);

  // A file of this version, and whether the cache had it already: straight from the
  // cache when it has it, which spares the service worker a second look in it.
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

  // A file loaded from the server, kept for the next visit and for visits without a network.
  async function keep(path, copy) {
    const kept = await cache;
    if (kept)
      await kept.put(address(path), copy).catch(() => {});
    else
      await copy.body?.cancel();
  }

  // How far the opening has come, for the benchmark (performance.getEntriesByType("mark")).
  const mark = (name) => performance.mark?.("drill:" + name);

  async function compile(response) {
    return WebAssembly.compileStreaming ? WebAssembly.compileStreaming(response)
                                        : WebAssembly.compile(await response.arrayBuffer());
  }

  // The program, compiled while it downloads. The browser compiles the response's own
  // body, off the page's thread (a stream of the page's would be compiled on it); a copy of
  // it, read here, moves the bar. From the cache it goes to the browser as it is, which may
  // keep the compiled code too.
  async function fetchProgram() {
    const { response, cached } = await get("cangjie-drill.wasm", programRequest);
    if (!cached)
      keep("cangjie-drill.wasm", response.clone());
    if (!cached && response.body)
      countDownload(response.clone().body.getReader()).catch(() => {});
    return compile(response);
  }

  async function countDownload(reader) {
    for (let received = 0; ;) {
      const { done, value } = await reader.read();
      if (done)
        return;
      received += value.length;
      progress.value = Math.min(received / programSize, 1);
    }
  }

  // The pictures, all in one file (one request and one cache entry instead of 46): a
  // little-endian 32-bit length, that many bytes of JSON ([name, size] for each picture in
  // turn), then the pictures one after the other. Each goes into the program's folder pic/
  // as its own file; a picture the file lacks, or all of them when the server has no such
  // file, is left out, and the program shows its placeholder.
  async function fetchPictures() {
    const found = new Map();
    try {
      const { response, cached } = await get("pictures.pack");
      if (!cached)
        keep("pictures.pack", response.clone());
      const pack = await response.arrayBuffer();
      const length = new DataView(pack).getUint32(0, true);
      const index = JSON.parse(new TextDecoder().decode(new Uint8Array(pack, 4, length)));
      let at = 4 + length;
      for (const [name, size] of index) {
        if (/^[a-z0-9]+$/.test(name) && Number.isInteger(size) && size > 0 && at + size <= pack.byteLength)
          found.set(name, new Uint8Array(pack, at, size));
        at += size;
      }
    } catch (error) {
      console.warn("the pictures: " + error.message);
    }
    return found;
  }

  // Once the drill runs (not to slow its start): the service worker, which keeps this
  // version whole for the next visit, also without a network. Browsers allow it on https
  // and on localhost only.
  function registerWorker() {
    if (keeping)
      navigator.serviceWorker.register("sw.js").catch((error) => console.warn("service worker: " + error.message));
  }

  function loadScript(source) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = source;
      script.onload = resolve;
      script.onerror = () => reject(new Error(source));
      document.body.appendChild(script);
    });
  }

  async function start() {
    loadingMessage = setTimeout(() => show("正在載入倉頡字母鍵位練習…", { bar: true }), loadingAfter);
    const loading = Promise.all([
      fetchProgram().then((compiled) => (mark("compiled"), compiled)),
      fetchPictures().then((found) => (mark("pictures"), found)),
      loadScript(address("cangjie-drill.js")),
    ]);
    const [program, found] = await loading;
    Object.assign(module, {
      qtContainerElements: [canvas],
      instantiateWasm(imports, ready) {
        WebAssembly.instantiate(program, imports).then((instance) => {
          mark("instantiated");
          ready(instance, program);
        });
        return {};
      },
      preRun: [(m) => {
        m.FS.mkdir("/pic");
        for (const [name, picture] of found)
          m.FS.writeFile("/pic/" + name + ".bmp", picture);
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: () => {
        show("練習程式出了錯誤，已經停止。", { button: "重新載入" });
        setState("failed");
      },
      drillMark: mark, // the program's own steps: its window shown, and first painted
      drillStarted() {
        mark("qt-started"); // the application and its faces, before the window
        // Qt makes its canvas editable (for pasting); an input method would then compose in it.
        canvas.removeAttribute("contenteditable");
      },
      drillEnded() {
        show("練習程式已經結束。要再練習，請按「重新開始」。", { button: "重新開始" });
        again.focus();
        setState("ended");
      },
    });
    await createQtAppInstance(module);
  }
  canvas.addEventListener("pointerdown", () => canvas.focus());
  // The keys go to the window again once nothing has the focus: Qt's own text field for a
  // device's keyboard, gone with the prompt, leaves it to no element.
  document.addEventListener("focusout", () => setTimeout(() => {
    if (document.documentElement.dataset.state === "running" && document.activeElement === document.body)
      canvas.focus();
  }));
  start().catch((error) => {
    console.error(error);
    show("載入練習程式時出了問題（" + error.message + "）。請檢查網路連線，然後重新載入本頁。", { button: "重新載入" });
    setState("failed");
  });
})();
