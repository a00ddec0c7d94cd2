#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The site as a web app (Chromium): installable, working with no network after the first
visit, and replaced whole by a new version on the next visit.

The first visit leaves the service worker with every file of this version. Then the
network goes (the browser is told it is offline, and the server stops answering): the
page opens again and a whole run works. Then a second build of the site, of another
version, is served at the same address: the next visit shows it, with its own program and
pictures, and the old version's files are gone from the browser's caches.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from browser import Site, copy_of_site, served
from drilltest.checks import Checks, wait_for
from drillpage import SITE, DrillPage, pack_index, unpack_pictures

check = Checks()
HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools", "web")


def version_of(folder):
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
        text = f.read()
    marker = 'name="cangjie-drill-version" content="'
    return text[text.index(marker) + len(marker):].split('"', 1)[0]


def second_version():
    """A copy of the site built again with one picture changed: a new version of it."""
    folder = copy_of_site(SITE)
    pictures = unpack_pictures(SITE, tempfile.mkdtemp(prefix="drill-pictures-"))
    try:
        with open(os.path.join(SITE, "pictures.pack"), "rb") as f:
            names = [name for name, _, _ in pack_index(f.read())]
        with open(os.path.join(pictures, "correct.bmp"), "r+b") as f:
            data = bytearray(f.read())
            data[6] ^= 0xFF  # a reserved byte of its header: another file, the same picture
            f.seek(0)
            f.write(data)
        project_version = version_of(SITE).split("-")[0]
        subprocess.run(["/usr/bin/python3", os.path.join(TOOLS, "make-site"), folder, project_version, TOOLS,
                        os.environ["PAGE_MODULES"], pictures, ",".join(names)], check=True, stdout=subprocess.DEVNULL)
    finally:
        shutil.rmtree(pictures, ignore_errors=True)
    return folder


def kept_versions(page):
    return page.evaluate("caches.keys().then((names) => names.filter((n) => n.startsWith('cangjie-drill-')))")


def short_run(page, window, what):
    """自訂…, 8 seconds, a right key, the summary closed, the results. (Long enough that on a
    loaded machine the key and its mark come well before the summary covers the window.)"""
    if not check(window.open_prompt(), f"{what}: the prompt opens"):
        return
    page.key("8")
    page.key("Enter")
    letter = wait_for(lambda: not window.box_open() and window.radical(), 5)
    if not check(letter, f"{what}: a run starts with a radical"):
        return
    page.key(letter)
    check(wait_for(lambda: window.mark() == "答對", 3), f"{what}: {letter.upper()} is right: 答對")
    check(wait_for(window.box_open, 12), f"{what}: the run ends with the summary")
    time.sleep(0.3)
    page.key("Enter")
    check(wait_for(lambda: not window.box_open(), 3) and window.label_reads("Label4", "正確字數： 1")
          and window.label_reads("Label7", "使用時間：8 秒"), f"{what}: the results: 正確字數： 1, 使用時間：8 秒")


def main():
    first = version_of(SITE)
    with served(SITE) as (browser, site):
        page = browser.page(1600, 1000)
        state = page.open(site.url)
        if not check(state == "running", f"first visit: the page runs the program ({state})"):
            return check.finish()
        check(wait_for(lambda: page.evaluate("navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker"
                                             ".controller)"), 30),
              "first visit: the service worker is in charge of the page")
        check(wait_for(lambda: kept_versions(page) == ["cangjie-drill-" + first], 10),
              f"first visit: one version kept, this one ({kept_versions(page)})")
        manifest = page.call("Page.getAppManifest")
        errors = page.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
        check(not manifest.get("errors") and "倉頡字母鍵位練習" in manifest.get("data", ""),
              f"the web app manifest names the program ({manifest.get('errors')})")
        check(errors == [], f"Chromium finds nothing against installing it ({errors})")
        page.close()

        # No network: the browser knows it is offline, and nothing answers at the address.
        port = site.port
        site.close()
        page = browser.page(1600, 1000)
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                       "uploadThroughput": -1})
        state = page.open(site.url)
        check(state == "running" and page.evaluate("navigator.onLine") is False,
              f"with no network, the page opens and runs the program ({state})")
        short_run(page, DrillPage(page), "with no network")
        page.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                       "uploadThroughput": -1})
        page.close()

        # A new version at the same address.
        folder = second_version()
        try:
            second = version_of(folder)
            check(second != first, f"the second build is another version ({first} and {second})")
            served_again = Site(folder, port)
            page = browser.page(1600, 1000)
            state = page.open(site.url)
            shown = page.evaluate("document.querySelector('meta[name=cangjie-drill-version]').content")
            check(state == "running" and shown == second, f"the next visit shows the new version ({shown}, {state})")
            asked = [path for path in served_again.requests if path.endswith((".wasm", ".pack"))]
            check("/cangjie-drill.wasm" in asked and "/pictures.pack" in asked,
                  f"with its own program and pictures, from the server ({asked})")
            check(wait_for(lambda: kept_versions(page) == ["cangjie-drill-" + second], 30),
                  f"and only it is kept now ({kept_versions(page)})")
            short_run(page, DrillPage(page), "the new version")
            page.close()
            served_again.close()
        finally:
            shutil.rmtree(folder, ignore_errors=True)
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
