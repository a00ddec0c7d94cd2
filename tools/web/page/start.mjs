// SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's start (make-site writes it and the modules it imports into index.html, so that
// the page asks for the program before anything else): it downloads and compiles the
// program and its pictures, shows the window and, on a touch screen, the letter keys, hands
// the program its keys, and says what goes wrong.
//
// What the page and the program share, through emscripten's Module (the object `module`
// below; platform/webservices.cpp and platform/openingmarks.cpp are the program's side):
//   Module.drillKeyPlace  the page sets it to the place (KeyboardEvent.code) of the key being
//                         handled, "" for none; the program reads it, and sets it to null once
//                         it has taken it. undefined again once the key has been through the page.
//   Module.drillMark(name)  the program's steps of its opening ("window-shown", "painted"),
//                         kept as performance marks "drill:<name>".
//   Module.drillStarted()   the application and its faces are ready, before the window.
//   Module.drillEnded()     the program has ended (離開, or its window closed).

import { layOut } from "./fitting.mjs";
import { keeper, unpackPictures } from "./keeping.mjs";
import { makeKeys, placeKeys } from "./letterkeys.mjs";

function main() {
  const meta = (name) => document.querySelector(`meta[name="${name}"]`).content;
  const version = meta("cangjie-drill-version");
  const programSize = Number(meta("cangjie-drill-program-size")); // the .wasm file's, for the bar
  const { address, get, keep, registerWorker } = keeper(version);
  // On a first visit (no service worker of the site controls the page yet) nothing is kept
  // yet: the program is asked of the server at once, before anything else the page does.
  const runsWebAssembly = typeof WebAssembly === "object" && typeof WebAssembly.instantiate === "function";
  const firstVisit = !navigator.serviceWorker?.controller;
  const programRequest = firstVisit && runsWebAssembly ? fetch(address("cangjie-drill.wasm")) : null;
  programRequest?.catch(() => {});
  const module = {};
  const canvas = document.getElementById("screen");
  const status = document.getElementById("status");
  const message = document.getElementById("message");
  const progress = document.getElementById("progress");
  const again = document.getElementById("again");
  const keys = document.getElementById("keys");
  again.addEventListener("click", () => location.reload());

  // What the page is doing, for style sheets and scripts: loading, running, ended,
  // unsupported (no WebAssembly or WebGL), failed.
  const setState = (state) => { document.documentElement.dataset.state = state; };
  const running = () => document.documentElement.dataset.state === "running";
  setState("loading");

  // The loading message and its bar appear only when the opening takes long enough to read
  // them (a slow network, a slow computer); on a quick opening they would only flash before
  // the window. Drawing them costs a little, too: on a first visit Chromium draws the page on
  // the graphics thread that the program's context then waits for.
  const loadingAfter = 500; // ms
  let loadingMessage = 0;
  // How far the opening has come, for the tests and the benchmark
  // (performance.getEntriesByType("mark")): drill:program-kept or drill:program-downloaded,
  // drill:compiled, drill:pictures, drill:instantiated, drill:qt-started, drill:loading-shown
  // (the loading message), and the program's drill:window-shown and drill:window-painted.
  const mark = (name) => performance.mark?.("drill:" + name);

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

  const keyElements = makeKeys(keys, canvas);
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  let touching = false; // whether the keys are wanted: see useTouch()

  function placeWindow({ left, top, width, height, factor }) {
    canvas.style.left = left + "px";
    canvas.style.top = top + "px";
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
  function place() {
    const places = layOut(window.innerWidth, window.innerHeight, touching);
    keys.hidden = !(touching && canvas.style.visibility === "visible");
    placeWindow(places.canvas);
    if (places.keys)
      placeKeys(keys, keyElements, places.keys.left, places.keys.top, places.keys.unit, places.keys.row);
  }
  window.addEventListener("resize", place);

  // The keys on the screen where the device is touched, aside while a keyboard is in use:
  // shown at the start on a touch screen, brought back by any touch, and put away by a key
  // of a keyboard pressed in the window (not by the device's own keyboard typing in a
  // prompt).
  function useTouch(touch) {
    if (touching === touch)
      return;
    touching = touch;
    place();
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
    place(); // the keys with it, where they are wanted
    canvas.focus();
    setState("running");
    registerWorker(); // once the drill runs, not to slow its start
  }
  if (!runsWebAssembly) {
    show("這個瀏覽器不能執行 WebAssembly，所以不能在這裏練習。請改用較新版本的 Chrome、Edge、Firefox 或 Safari。");
    setState("unsupported");
    return;
  }

  // A drill's key (a letter, Esc) pressed on a keyboard puts the keys on the screen away;
  // digits are what a device's own keyboard types into the prompt (whose letters come as
  // text, with no place).
  function keyboardUsed(event) {
    if (event.isTrusted && event.type === "keydown" && /^(Key[A-Z]|Escape)$/.test(event.code))
      useTouch(false);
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
    if (running() && event.target === document.body) {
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
    keyboardUsed(event); // wherever the focus is: the window, or Qt's own text field

  };
  window.addEventListener("keydown", remember, true);
  window.addEventListener("keyup", remember, true);
  // Once the key has been through the page: no key is being handled.
  const forget = () => { module.drillKeyPlace = undefined; };
  window.addEventListener("keydown", forget);
  window.addEventListener("keyup", forget);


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
    mark(cached ? "program-kept" : "program-downloaded");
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

  // The pictures, all in one file (one request and one cache entry instead of 46), each
  // into the program's folder pic/ as its own file. A picture the file lacks, or all of them
  // when the server has no such file, is left out, and the program shows its placeholder.
  async function fetchPictures() {
    try {
      const { response, cached } = await get("pictures.pack");
      if (!cached)
        keep("pictures.pack", response.clone());
      return unpackPictures(await response.arrayBuffer());
    } catch (error) {
      console.warn("the pictures: " + error.message);
      return new Map();
    }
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
    loadingMessage = setTimeout(() => {
      show("正在載入倉頡字母鍵位練習…", { bar: true });
      mark("loading-shown");
    }, loadingAfter);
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
      drillMark: mark,
      drillStarted() {
        mark("qt-started");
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
  // Qt's own text field (the page has none of its own) takes the focus only for the 自訂…
  // prompt's field: that is how a device's keyboard comes up for it. It asks for a number
  // of seconds, so the device's keyboard comes with its digits, and a screen reader names
  // it as the prompt does. Set as the field joins the page (on Android, at the start), and
  // again as the focus arrives, before the keyboard shows (elsewhere Qt puts it in just
  // before it gives it the focus).
  const fitField = (field) => {
    if (!(field instanceof HTMLInputElement) || field.dataset.drillField)
      return;
    field.dataset.drillField = "seconds";
    field.inputMode = "decimal";
    field.setAttribute("aria-label", "練習時間（秒）");
  };
  window.addEventListener("focusin", (event) => fitField(event.target), true);
  new MutationObserver((changes) => changes.forEach((change) => change.addedNodes.forEach(fitField)))
    .observe(document.body, { childList: true, subtree: true });
  // The keys go to the window again once nothing has the focus: Qt's own text field for a
  // device's keyboard, gone with the prompt, leaves it to no element.
  document.addEventListener("focusout", () => setTimeout(() => {
    if (running() && document.activeElement === document.body)
      canvas.focus();
  }));
  start().catch((error) => {
    console.error(error);
    show("載入練習程式時出了問題（" + error.message + "）。請檢查網路連線，然後重新載入本頁。", { button: "重新載入" });
    setState("failed");
  });
}

main();
