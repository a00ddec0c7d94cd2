# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Firefox (Gecko) and WebKitGTK (WebKit, Safari's engine), Debian's own, driven over
WebDriver from Python's standard library: Firefox ESR over its Marionette protocol
(length-prefixed JSON over TCP), WebKitGTK's MiniBrowser through WebKitWebDriver (W3C
WebDriver over HTTP). Both run on the X server of the test (run-with-xvfb), where each
draws WebGL with Mesa's llvmpipe.

A page here offers what the Chromium page of browser.py offers the tests: open, evaluate,
screenshot, keys with their place, clicks. WebDriver types the keys of a US keyboard only
(a key's place follows from what it types) and has no Caps Lock and no input method: such
keys are sent as the page's own script would send them (KeyboardEvent), and the tests say
so where they use it."""

import base64
import io
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time
import urllib.error
import urllib.request

from PIL import Image

from browser import NotAtThisScale
from drilltest.checks import wait_for

FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

# WebDriver's code points of the keys a keyboard has beyond the letters and digits.
KEYS = {"Escape": "\ue00c", "F12": "\ue03c", "F5": "\ue035", "Enter": "\ue007", "Tab": "\ue004",
        "Backspace": "\ue003", "Shift": "\ue008", "Alt": "\ue00a", "End": "\ue010", "Home": "\ue011",
        "ArrowDown": "\ue015", "ArrowUp": "\ue013", " ": " ", "Period": ".", "Minus": "-"}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Marionette:
    """Firefox's own remote protocol: each message is its length, a colon and JSON."""

    def __init__(self, port, seconds=60):
        end = time.monotonic() + seconds
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=5)
                break
            except OSError:
                if time.monotonic() > end:
                    raise RuntimeError("Firefox's Marionette does not answer")
                time.sleep(0.2)
        self.socket.settimeout(120)
        self.buffer = b""
        self._read()  # the greeting
        self.next = 0

    def _read(self):
        while b":" not in self.buffer:
            self.buffer += self._receive()
        length, rest = self.buffer.split(b":", 1)
        while len(rest) < int(length):
            rest += self._receive()
        message, self.buffer = rest[:int(length)], rest[int(length):]
        return json.loads(message)

    def _receive(self):
        chunk = self.socket.recv(1 << 20)
        if not chunk:
            raise RuntimeError("Firefox closed its Marionette connection")
        return chunk

    def command(self, name, params=None):
        self.next += 1
        data = json.dumps([0, self.next, name, params or {}]).encode()
        self.socket.sendall(str(len(data)).encode() + b":" + data)
        while True:
            kind, number, error, result = self._read()
            if kind == 1 and number == self.next:
                break
        if error:
            raise RuntimeError(f"{name}: {error.get('message') or error}")
        return result


class HttpDriver:
    """A W3C WebDriver server on 127.0.0.1 (WebKitWebDriver)."""

    def __init__(self, port):
        self.base = f"http://127.0.0.1:{port}"
        self.session = None

    def request(self, method, path, body=None, seconds=120):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=seconds) as answer:
                return json.loads(answer.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            value = json.loads(error.read() or b"{}").get("value", {})
            raise RuntimeError(f"{method} {path}: {value.get('message') or value.get('error') or error}")

    def command(self, name, params=None):
        params = params or {}
        if name == "WebDriver:NewSession":
            value = self.request("POST", "/session", params)
            self.session = value["sessionId"]
            return value
        s = f"/session/{self.session}"
        routes = {
            "WebDriver:Navigate": ("POST", s + "/url"),
            "WebDriver:ExecuteScript": ("POST", s + "/execute/sync"),
            "WebDriver:ExecuteAsyncScript": ("POST", s + "/execute/async"),
            "WebDriver:TakeScreenshot": ("GET", s + "/screenshot"),
            "WebDriver:PerformActions": ("POST", s + "/actions"),
            "WebDriver:ReleaseActions": ("DELETE", s + "/actions"),
            "WebDriver:SetWindowRect": ("POST", s + "/window/rect"),
            "WebDriver:MinimizeWindow": ("POST", s + "/window/minimize"),
            "WebDriver:GetWindowRect": ("GET", s + "/window/rect"),
            "WebDriver:NewWindow": ("POST", s + "/window/new"),
            "WebDriver:SwitchToWindow": ("POST", s + "/window"),
            "WebDriver:CloseWindow": ("DELETE", s + "/window"),
            "WebDriver:GetWindowHandle": ("GET", s + "/window"),
            "WebDriver:GetWindowHandles": ("GET", s + "/window/handles"),
            "WebDriver:DeleteSession": ("DELETE", s),
        }
        method, path = routes[name]
        body = params if method == "POST" else None
        if name == "WebDriver:Navigate":
            # WebKitWebDriver, on a loaded machine, now and then never answers a navigation:
            # the page is asked where it is, and the navigation sent once more if needed.
            try:
                return {"value": self.request(method, path, body, seconds=30)}
            except TimeoutError:
                where = self.command("WebDriver:ExecuteScript", {"script": "return location.href;", "args": []})
                if where.get("value") == params.get("url"):
                    return {"value": None}
        if name == "WebDriver:ExecuteScript":
            # WebKitWebDriver now and then never answers a script sent as a navigation
            # commits (about one in ten here); the same script sent again is answered.
            for _ in range(3):
                try:
                    return {"value": self.request(method, path, body, seconds=10)}
                except TimeoutError:
                    pass
        value = self.request(method, path, body)
        # Marionette answers {"value": ...} for some commands and the value itself for
        # others (a window's rectangle, a new window): the pages below take either.
        return {"value": value}


class WebDriverBrowser:
    """One browser of a WebDriver engine; page(): its window, sized for a test."""

    engine = ""
    # Whether the browser writes what a page writes to its console out, where console_lines()
    # reads it.
    writes_console = True
    # Whether WebDriver's Shift+Tab reaches the page as the key Tab.
    types_shift_tab = True
    # Whether a page is hidden by another tab in front of it (else by minimising the window).
    hides_behind_tab = True

    def __init__(self):
        self.pages = []

    def page(self, width=None, height=None, scale=1.0):
        if scale != self.scale:
            raise RuntimeError(f"{self.engine} was started at a scale of {self.scale}, not {scale}")
        if self.pages:  # one page at a time: a new one in the same window
            self.pages[-1].closed = True
        page = WebDriverPage(self, width, height)
        self.pages.append(page)
        return page

    def execute(self, script, args=()):
        return self.driver.command("WebDriver:ExecuteScript", {"script": script, "args": list(args)}).get("value")


class Firefox(WebDriverBrowser):
    """Debian's Firefox ESR on the test's X server (headless Firefox has no WebGL here)."""

    engine = "Gecko"

    def __init__(self, scale=1.0, wasm=True):
        super().__init__()
        self.scale = scale
        self.profile = tempfile.mkdtemp(prefix="drill-firefox-")
        port = free_port()
        prefs = {
            "marionette.port": port,
            # Nothing of Firefox's own on the network, no first-run pages.
            "app.update.disabledForTesting": True, "app.normandy.enabled": False,
            "browser.shell.checkDefaultBrowser": False, "browser.startup.page": 0,
            "browser.startup.homepage_override.mstone": "ignore", "startup.homepage_welcome_url": "",
            "browser.aboutwelcome.enabled": False, "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False, "browser.safebrowsing.malware.enabled": False,
            "browser.safebrowsing.phishing.enabled": False, "browser.safebrowsing.downloads.enabled": False,
            "network.captive-portal-service.enabled": False, "network.connectivity-service.enabled": False,
            "extensions.update.enabled": False, "extensions.getAddons.cache.enabled": False,
            "browser.newtabpage.enabled": False, "browser.tabs.warnOnClose": False,
            "dom.push.enabled": False, "media.autoplay.default": 0,
            "services.settings.server": "http://127.0.0.1:9/", "network.proxy.type": 0,
            # What the page writes to its console goes to standard output, where the tests read it.
            "devtools.console.stdout.content": True,
            # The display's scale, as a 150 % or 200 % setting of the desktop gives it.
            "layout.css.devPixelsPerPx": str(scale),
            # As a browser that cannot run WebAssembly.
            "javascript.options.wasm": wasm,
        }
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in prefs.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.output = tempfile.TemporaryFile()
        env = dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1", MOZ_DISABLE_AUTO_SAFE_MODE="1")
        # System access: the chrome context, where a part of the page can be drawn alone.
        self.process = subprocess.Popen([FIREFOX, "--marionette", "-remote-allow-system-access", "--no-remote",
                                         "--profile", self.profile, "about:blank"], stdout=self.output, stderr=subprocess.STDOUT, env=env,
                                        start_new_session=True)
        self.driver = Marionette(port)
        self.driver.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {"pageLoadStrategy": "eager"}}})
        self.version = "Firefox " + self.execute("return navigator.userAgent.match(/Firefox\\/([\\d.]+)/)[1]")

    def snapshot(self, clip):
        """The part of the page at clip (CSS pixels) as a PNG's bytes, drawn alone. A whole
        window's screenshot, cropped, takes seconds on a loaded machine: too slow to see a
        short-lived picture."""
        script = """
            const [x, y, width, height, scale] = arguments;
            const done = arguments[arguments.length - 1];
            gBrowser.selectedBrowser.browsingContext.currentWindowGlobal
                .drawSnapshot(new DOMRect(x, y, width, height), scale, "rgb(255,255,255)")
                .then((bitmap) => {
                    const canvas = document.createElementNS("http://www.w3.org/1999/xhtml", "canvas");
                    [canvas.width, canvas.height] = [bitmap.width, bitmap.height];
                    canvas.getContext("2d").drawImage(bitmap, 0, 0);
                    done(canvas.toDataURL("image/png"));
                }, (error) => done("error: " + error));"""
        self.driver.command("Marionette:SetContext", {"value": "chrome"})
        try:
            data = self.driver.command("WebDriver:ExecuteAsyncScript",
                                       {"script": script, "args": [*clip, self.scale]}).get("value")
        finally:
            self.driver.command("Marionette:SetContext", {"value": "content"})
        if not data.startswith("data:image/png;base64,"):
            raise RuntimeError(f"Firefox could not draw a part of the page: {data}")
        return base64.b64decode(data.split(",", 1)[1])

    def console_lines(self):
        self.output.seek(0)
        return self.output.read().decode(errors="replace").splitlines()

    def close(self):
        try:
            self.driver.command("Marionette:Quit", {"flags": ["eForceQuit"]})
        except Exception:  # already gone
            pass
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit(WebDriverBrowser):
    """Debian's WebKitGTK: its MiniBrowser, driven by WebKitWebDriver."""

    engine = "WebKit"
    # Not MiniBrowser under automation, whatever its --enable-write-console-messages-to-stdout
    # (checked: nothing at all comes out).
    writes_console = False
    # WebKitWebDriver's Shift+Tab reaches the page as the key "Unidentified" (Safari's own
    # is Tab with Shift, as in every other browser).
    types_shift_tab = False
    # Under automation MiniBrowser opens a "tab" as a window of its own, which leaves the
    # first one visible; a minimised window hides its page as a tab behind another does.
    hides_behind_tab = False

    def __init__(self, scale=1.0, wasm=True):
        super().__init__()
        self.scale = scale
        # WebKitGTK has no switch for WebAssembly (JavaScriptCore's JSC_useWebAssembly=false
        # reaches the page's process, and WebAssembly stays on): served() takes it away.
        self.keeps_webassembly = not wasm
        port = free_port()
        self.output = tempfile.TemporaryFile()
        env = dict(os.environ)
        if scale != 1:
            # GTK 3 scales a display by whole numbers only.
            if scale != int(scale):
                raise NotAtThisScale("WebKitGTK's GTK 3 scales a display by whole numbers only")
            env["GDK_SCALE"] = str(int(scale))
        self.process = subprocess.Popen([WEBKIT_DRIVER, f"--port={port}"], stdout=self.output,
                                        stderr=subprocess.STDOUT, env=env, start_new_session=True)
        self.driver = HttpDriver(port)
        options = {"binary": MINIBROWSER,
                   "args": ["--automation", "--enable-write-console-messages-to-stdout=true",
                            "--enable-webgl=true", "--enable-developer-extras=false"]}
        if not wait_for(lambda: self._answers(), 30, 0.2):
            raise RuntimeError("WebKitWebDriver does not answer")
        self.driver.command("WebDriver:NewSession",
                            {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": options,
                                                              "pageLoadStrategy": "eager"}}})
        agent = self.execute("return navigator.userAgent")
        self.version = "WebKitGTK " + (self.execute(
            "return (navigator.userAgent.match(/AppleWebKit\\/([\\d.]+)/) || [])[1]") or "") + f" ({agent})"

    def _answers(self):
        try:
            self.driver.request("GET", "/status", seconds=2)
            return True
        except (OSError, RuntimeError):
            return False

    def console_lines(self):
        self.output.seek(0)
        return self.output.read().decode(errors="replace").splitlines()

    def close(self):
        try:
            self.driver.command("WebDriver:DeleteSession")
        except Exception:  # already gone
            pass
        os.killpg(self.process.pid, signal.SIGTERM)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()


class WebDriverPage:
    """The browser's window, at a viewport of width x height CSS pixels."""

    def __init__(self, browser, width, height):
        self.browser = browser
        self.driver = browser.driver
        self.scale = browser.scale
        self.console = []
        self.closed = False
        self._held = set()
        self._console_seen = len(browser.console_lines())
        if width:
            self.resize(width, height)

    def resize(self, width, height):
        """The outer window made so big that the page inside has width x height CSS pixels."""
        # A page closed before went to about:blank already; navigating there again is not
        # needed, and it is what WebKitWebDriver left unanswered on a loaded machine.
        if self.evaluate("location.href") != "about:blank":
            self.driver.command("WebDriver:Navigate", {"url": "about:blank"})
        for _ in range(5):
            inner = self.evaluate("[window.innerWidth, window.innerHeight]")
            if inner == [width, height]:
                return
            # The window's rectangle is in the engine's own unit (Firefox: CSS pixels of its
            # own scale, WebKit: the window system's): told by the outer size in CSS pixels.
            rect = self.command("WebDriver:GetWindowRect")
            rect = rect.get("value", rect)
            outer = self.evaluate("[window.outerWidth, window.outerHeight]")
            unit = rect["width"] / outer[0] if outer[0] else 1
            want = [round(r + (w - i) * unit) for r, w, i in zip((rect["width"], rect["height"]), (width, height), inner)]
            self.driver.command("WebDriver:SetWindowRect", {"x": 0, "y": 0, "width": want[0], "height": want[1]})
            time.sleep(0.3)

    def command(self, name, params=None):
        return self.driver.command(name, params)

    def drain_events(self):
        if not self.browser.writes_console:
            self.console += self.evaluate("window.testConsole ? testConsole.splice(0) : []")
            return
        lines = self.browser.console_lines()
        self.console += lines[self._console_seen:]
        self._console_seen = len(lines)

    def listen_to_console(self):
        """In a browser that does not write the page's console out: what the page writes to
        it from now on, kept in the page for drain_events()."""
        self.evaluate("window.testConsole || (window.testConsole = [], ['log', 'info', 'warn', 'error'].forEach((kind) => {"
                      " const write = console[kind];"
                      " console[kind] = (...parts) => { testConsole.push(parts.join(' ')); write.apply(console, parts); }; }),"
                      " true)")

    def navigate(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def open(self, url, seconds=60):
        self.navigate(url)
        wait_for(lambda: self.evaluate("location.href") == url, 10)
        state = wait_for(lambda: self.state() not in ("", "loading") and self.state(), seconds) or self.state()
        if not self.browser.writes_console:
            self.listen_to_console()
        return state

    def evaluate(self, expression):
        """The value of a JavaScript expression (a promise's once it settles)."""
        # Statements too, as DevTools' Runtime.evaluate takes them: the value of the last.
        # WebDriver waits for a promise that a script returns.
        script = ("return Promise.resolve().then(() => (0, eval)(arguments[0]))"
                  ".then((v) => ({ok: v === undefined ? null : v}), (e) => ({error: String(e)}));")
        result = self.command("WebDriver:ExecuteScript", {"script": script, "args": [expression]}).get("value")
        if result is None or "error" in result:
            raise RuntimeError(f"{expression}: {result and result.get('error')}")
        return result["ok"]

    def state(self):
        return self.evaluate("document.documentElement.dataset.state || ''")

    def screenshot(self, clip=None):
        """The page as shown, in CSS pixels; clip: (x, y, width, height) in CSS pixels."""
        if clip and hasattr(self.browser, "snapshot"):
            image = Image.open(io.BytesIO(self.browser.snapshot(clip))).convert("RGB")
            size = (round(clip[2]), round(clip[3]))
            return image if image.size == size else image.resize(size, Image.BOX)
        data = self.command("WebDriver:TakeScreenshot", {"full": False}).get("value")
        image = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
        if clip:
            x, y, w, h = (round(v * self.scale) for v in clip)
            image = image.crop((x, y, x + w, y + h))
            size = (round(clip[2]), round(clip[3]))
        else:
            size = (round(image.size[0] / self.scale), round(image.size[1] / self.scale))
        return image if image.size == size else image.resize(size, Image.BOX)

    def canvas_rect(self):
        return tuple(self.evaluate(
            "(() => { const r = document.getElementById('screen').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()"))

    def _keys(self, sequence):
        self.command("WebDriver:PerformActions", {"actions": [{"type": "key", "id": "keyboard",
                                                               "actions": sequence}]})
        self.command("WebDriver:ReleaseActions")

    def key(self, name, shift=False, modifiers=0):
        """A key as the keyboard sends it. modifiers: 1 Alt, 8 Shift (as DevTools counts)."""
        if name == "CapsLock":
            self.typed("CapsLock", "CapsLock", "")
            return
        value = KEYS.get(name, name.upper() if shift and len(name) == 1 else name)
        # Shift held down by modifier_down already is not pressed again.
        shifted = (shift or modifiers & 8) and "Shift" not in self._held
        if name == "Tab" and (shift or modifiers & 8) and not modifiers & 1 and not self.browser.types_shift_tab:
            self.typed("Tab", "Tab", "", 9, shift=True)
            return
        held = ([KEYS["Alt"]] if modifiers & 1 else []) + ([KEYS["Shift"]] if shifted else [])
        sequence = [{"type": "keyDown", "value": k} for k in held]
        sequence += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        sequence += [{"type": "keyUp", "value": k} for k in reversed(held)]
        self._keys(sequence)

    def modifier_down(self, name):
        if name == "CapsLock":
            self.typed("CapsLock", "CapsLock", "")
            return
        self._held.add(name)
        self.command("WebDriver:PerformActions", {"actions": [{"type": "key", "id": "keyboard",
                                                               "actions": [{"type": "keyDown", "value": KEYS[name]}]}]})

    def modifier_up(self, name):
        if name == "CapsLock":
            return
        self._held.discard(name)
        self.command("WebDriver:PerformActions", {"actions": [{"type": "key", "id": "keyboard",
                                                               "actions": [{"type": "keyUp", "value": KEYS[name]}]}]})
        self.command("WebDriver:ReleaseActions")

    def typed(self, key, code, text, virtual_key=0, shift=False):
        """A key WebDriver cannot type (another layout's, Caps Lock, one an input method
        took, WebKit's Shift+Tab), sent to the focused element as the page's own script would
        send it."""
        self.evaluate("(() => { const target = document.activeElement || document.body;"
                      f" const init = {{key: {json.dumps(key)}, code: {json.dumps(code)}, bubbles: true,"
                      f" shiftKey: {json.dumps(shift)},"
                      f" cancelable: true, keyCode: {virtual_key}, which: {virtual_key}}};"
                      " target.dispatchEvent(new KeyboardEvent('keydown', init));"
                      " target.dispatchEvent(new KeyboardEvent('keyup', init)); })()")

    def insert_text(self, text):
        """Text an input method commits, as an input event on the focused element."""
        self.evaluate("(() => { const target = document.activeElement || document.body;"
                      f" target.dispatchEvent(new InputEvent('input', {{data: {json.dumps(text)},"
                      " inputType: 'insertText', bubbles: true})); })()")

    def hide(self):
        """Another tab in front of this one, as a learner switches tabs, or the window
        minimised; show() ends it."""
        if not self.browser.hides_behind_tab:
            rect = self.command("WebDriver:GetWindowRect")
            self._rect = rect.get("value", rect)
            self.command("WebDriver:MinimizeWindow")
            return
        self._own = self.command("WebDriver:GetWindowHandle").get("value")
        other = self.command("WebDriver:NewWindow", {"type": "tab"})
        self._other = other.get("handle") or other.get("value", {}).get("handle")
        self.command("WebDriver:SwitchToWindow", {"handle": self._other, "focus": True})

    def show(self):
        if not self.browser.hides_behind_tab:
            # Setting a window's rectangle restores it first.
            self.command("WebDriver:SetWindowRect", self._rect)
            return
        self.command("WebDriver:CloseWindow")
        self.command("WebDriver:SwitchToWindow", {"handle": self._own, "focus": True})

    def click(self, x, y):
        self.command("WebDriver:PerformActions", {"actions": [{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y)), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}]})
        self.command("WebDriver:ReleaseActions")

    def close(self):
        self.closed = True
        try:
            self.command("WebDriver:Navigate", {"url": "about:blank"})
        except RuntimeError:
            pass
