# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The browsers the tests drive, and a web server on 127.0.0.1 for the site: Python's
standard library and PIL only.

BROWSER_ENGINE chooses the engine: chromium (Debian's Chromium, headless, over the DevTools
protocol through a pipe; WebGL from SwiftShader, as on a computer without a graphics
driver), firefox or webkit (Debian's Firefox ESR and WebKitGTK on the test's X server, over
WebDriver: see webdriver.py).
"""

import base64
import contextlib
import fcntl
import http.server
import io
import json
import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.parse

from PIL import Image

from drilltest.checks import wait_for

CHROMIUM = "/usr/bin/chromium"
ENGINE = os.environ.get("BROWSER_ENGINE", "chromium")


class Site:
    """A folder served on 127.0.0.1 on a free port (or the port given), as any static web
    server serves it. requests: the paths asked for, in order, without their query; folder
    may change while it serves (a new version of the site at the same address)."""

    def __init__(self, folder, port=0):
        self.folder = folder
        self.requests = []
        site = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                              ".js": "text/javascript", ".webmanifest": "application/manifest+json"}

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=site.folder, **kwargs)

            def log_message(self, *args):
                pass

            def do_GET(self):
                site.requests.append(urllib.parse.urlsplit(self.path).path)
                super().do_GET()

        http.server.ThreadingHTTPServer.allow_reuse_address = True
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self.port = self.server.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


class NotAtThisScale(Exception):
    """The engine cannot show a display of that scale here."""


def start_browser(scale=1.0, webassembly=True):
    """A browser of the engine the tests run in. scale: the display's (Firefox and WebKit
    take it at their start, Chromium per page); webassembly=False: as a browser that
    cannot run WebAssembly."""
    if ENGINE in ("firefox", "webkit"):
        import webdriver
        return (webdriver.Firefox if ENGINE == "firefox" else webdriver.WebKit)(scale, webassembly)
    return Browser(1600, 1000, webassembly=webassembly)


@contextlib.contextmanager
def served(folder, scale=1.0, webassembly=True):
    """The folder served on 127.0.0.1 and one browser, both closed afterwards:
    with served(SITE) as (browser, site): ..."""
    browser = start_browser(scale, webassembly)
    copy = None
    if not webassembly and getattr(browser, "keeps_webassembly", False):
        # An engine that cannot switch WebAssembly off gets the page as Chromium's tests
        # give it: its WebAssembly taken away by a script run before the page's own.
        folder = copy = copy_of_site(folder)
        index = os.path.join(copy, "index.html")
        with open(index, encoding="utf-8") as f:
            page = f.read()
        with open(index, "w", encoding="utf-8") as f:
            f.write(page.replace("<head>", "<head>\n<script>delete window.WebAssembly;</script>", 1))
    site = Site(folder)
    try:
        yield browser, site
    finally:
        browser.close()
        site.close()
        if copy:
            shutil.rmtree(copy, ignore_errors=True)


def copy_of_site(folder):
    """A copy of the site in a temporary folder, to change before serving it."""
    copy = tempfile.mkdtemp(prefix="drill-site-")
    shutil.copytree(folder, copy, dirs_exist_ok=True)
    return copy


class Browser:
    """One headless Chromium. page(): a new tab with its own session."""

    engine = "Blink"

    def __init__(self, width=1600, height=1000, args=(), webassembly=True):
        self.webassembly = webassembly
        self.profile = tempfile.mkdtemp(prefix="drill-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def pipes():
            # Either end may itself be 3 or 4, and a descriptor put onto itself keeps its
            # close-on-exec flag: both are copied above 4 first, then onto 3 and 4, inheritable.
            high = [fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10) for fd in (to_browser_r, from_browser_w)]
            os.dup2(high[0], 3)
            os.dup2(high[1], 4)

        command = [CHROMIUM, "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={self.profile}",
                   "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                   "--no-default-browser-check", "--disable-extensions", "--disable-background-networking",
                   "--disable-component-update", "--hide-scrollbars", "--mute-audio", f"--window-size={width},{height}",
                   *args, "about:blank"]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")  # Chromium's sandbox refuses root
        self.process = subprocess.Popen(command, preexec_fn=pipes, close_fds=False, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._answered = threading.Condition()
        self.events = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        threading.Thread(target=self._drain_stderr, daemon=True).start()
        self.version = self.call("Browser.getVersion")["product"]

    def _drain_stderr(self):
        self.stderr = []
        for line in self.process.stderr:
            self.stderr.append(line.decode(errors="replace"))

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                message, buffer = buffer.split(b"\0", 1)
                data = json.loads(message)
                if "id" in data:
                    with self._answered:
                        self._answers[data["id"]] = data
                        self._answered.notify_all()
                else:
                    self.events.put(data)
        with self._answered:
            self._answered.notify_all()

    def call(self, method, params=None, session=None, timeout=60):
        with self._lock:
            self._next += 1
            number = self._next
        message = {"id": number, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        end = time.monotonic() + timeout
        with self._answered:
            while number not in self._answers:
                left = end - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    raise RuntimeError(f"{method}: no answer from the browser")
                self._answered.wait(left)
            answer = self._answers.pop(number)
        if "error" in answer:
            raise RuntimeError(f"{method}: {answer['error'].get('message')}")
        return answer.get("result", {})

    def page(self, width=None, height=None, scale=1.0):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        return Page(self, target, session, width, height, scale)

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except RuntimeError:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)
        shutil.rmtree(self.profile, ignore_errors=True)


# What each key sends: (key, code, Windows virtual-key code, text).
def key_description(name, shift=False):
    if len(name) == 1 and name.isalpha() and name.isascii():
        text = name.upper() if shift or name.isupper() else name.lower()
        return text, "Key" + name.upper(), ord(name.upper()), text
    if len(name) == 1 and name.isdigit():
        return name, "Digit" + name, ord(name), name
    special = {"Escape": ("Escape", 27, ""), "F12": ("F12", 123, ""), "Enter": ("Enter", 13, "\r"),
               "Tab": ("Tab", 9, ""), "Backspace": ("Backspace", 8, ""), "Shift": ("ShiftLeft", 16, ""),
               "CapsLock": ("CapsLock", 20, ""), "End": ("End", 35, ""), "Home": ("Home", 36, ""),
               "ArrowDown": ("ArrowDown", 40, ""), "ArrowUp": ("ArrowUp", 38, ""), " ": ("Space", 32, " "),
               "F5": ("F5", 116, ""), "Period": ("Period", 190, "."), "Minus": ("Minus", 189, "-")}
    code, vk, text = special[name]
    return (text if name in ("Period", "Minus") else name), code, vk, text


class Page:
    def __init__(self, browser, target, session, width, height, scale):
        self.browser = browser
        self.target = target
        self.session = session
        self.console = []
        self.call("Page.enable")
        self.call("Runtime.enable")
        if width:
            self.call("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
        if not browser.webassembly:
            # As a browser that cannot run WebAssembly (an old one, or one whose policy forbids it).
            self.call("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})
        self.scale = scale

    def call(self, method, params=None, timeout=60):
        return self.browser.call(method, params, self.session, timeout)

    def drain_events(self):
        while True:
            try:
                event = self.browser.events.get_nowait()
            except queue.Empty:
                return
            if event.get("sessionId") == self.session and event["method"] == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in
                                             event["params"]["args"]))

    def navigate(self, url):
        self.call("Page.navigate", {"url": url})

    def open(self, url, seconds=60):
        """Opens the page and waits until it has started the program or said why not: its
        state then (running, unsupported, failed; loading when it did not finish)."""
        self.navigate(url)

        def asked(expression):
            # On a loaded machine a question could reach the page as the navigation replaced
            # it, and Chromium answered "Uncaught": asked again.
            try:
                return self.evaluate(expression)
            except RuntimeError:
                return None
        wait_for(lambda: asked("location.href") == url, 10)
        return (wait_for(lambda: asked("document.documentElement.dataset.state || ''") not in (None, "", "loading")
                         and self.state(), seconds) or self.state())

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def state(self):
        return self.evaluate("document.documentElement.dataset.state || ''")

    def screenshot(self, clip=None):
        """The page as shown, in CSS pixels (scaled down from device pixels where the
        scale is not 1); clip: (x, y, width, height) in CSS pixels."""
        params = {"format": "png"}
        if clip:
            params["clip"] = {"x": clip[0], "y": clip[1], "width": clip[2], "height": clip[3], "scale": 1}
        data = self.call("Page.captureScreenshot", params)["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def canvas_rect(self):
        return tuple(self.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()"))

    def key(self, name, shift=False, modifiers=0):
        key, code, vk, text = key_description(name, shift)
        if shift:
            modifiers |= 8
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code, "windowsVirtualKeyCode": vk,
                "nativeVirtualKeyCode": vk, "modifiers": modifiers}
        if text:
            down.update(text=text, unmodifiedText=text.lower())
        self.call("Input.dispatchKeyEvent", down)
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": vk,
                                             "nativeVirtualKeyCode": vk, "modifiers": modifiers})

    def modifier_down(self, name):
        """Shift or Caps Lock pressed (and held) as a key of its own."""
        key, code, vk, _ = key_description(name)
        self.call("Input.dispatchKeyEvent", {"type": "rawKeyDown", "key": key, "code": code,
                                             "windowsVirtualKeyCode": vk, "modifiers": 8 if name == "Shift" else 0})

    def modifier_up(self, name):
        key, code, vk, _ = key_description(name)
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": vk})

    def typed(self, key, code, text, virtual_key=0):
        """A key of another layout (what it types, at the place of a US key), or one an
        input method took (key "Process", virtual key 229, no text)."""
        params = {"key": key, "code": code, "windowsVirtualKeyCode": virtual_key, "modifiers": 0}
        down = {"type": "keyDown", "text": text, "unmodifiedText": text} if text else {"type": "rawKeyDown"}
        self.call("Input.dispatchKeyEvent", {**down, **params})
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", **params})

    def insert_text(self, text):
        """Text an input method commits."""
        self.call("Input.insertText", {"text": text})

    def hide(self):
        """Another tab in front of this one, as a learner switches tabs; show() ends it."""
        self._other = self.browser.page(1600, 1000)
        self.browser.call("Target.activateTarget", {"targetId": self._other.target})

    def show(self):
        self.browser.call("Target.activateTarget", {"targetId": self.target})
        self._other.close()

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def close(self):
        self.browser.call("Target.closeTarget", {"targetId": self.target})
