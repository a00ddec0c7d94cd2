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
    status.hidden = false;
    message.textContent = text;
    progress.hidden = !bar;
    again.hidden = !button;
    if (button)
      again.textContent = button;
  }

  // The window at the design's size where the page has room for it, else smaller by the
  // factor that fits it, as on a small screen, with the slack the program keeps free.
  function fit() {
    const margin = 8;
    const across = (window.innerWidth - 2 * margin - slack) / design.width;
    const down = (window.innerHeight - 2 * margin - slack) / design.height;
    const factor = Math.max(smallestFactor, Math.floor(Math.min(1, across, down) * factorSteps) / factorSteps);
    const width = Math.ceil(design.width * factor) + slack;
    const height = Math.ceil(design.height * factor) + slack;
    // Whole pixels from the page's corner: a canvas between two pixels would be drawn blurred.
    canvas.style.left = Math.max(0, Math.floor((window.innerWidth - width) / 2)) + "px";
    canvas.style.top = Math.max(0, Math.floor((window.innerHeight - height) / 2)) + "px";
    canvas.style.width = width + "px";
    canvas.style.height = height + "px";
  }
  fit();
  window.addEventListener("resize", fit);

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
  const module = {};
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
    module.drillKeyPlace = event.code || "";
    if (event.type === "keydown" && (event.key === "F12" || event.key === "Escape"))
      event.preventDefault();
  };
  window.addEventListener("keydown", remember, true);
  window.addEventListener("keyup", remember, true);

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
  start().catch((error) => {
    console.error(error);
    show("載入練習程式時出了問題（" + error.message + "）。請檢查網路連線，然後重新載入本頁。", { button: "重新載入" });
    setState("failed");
  });
})();
