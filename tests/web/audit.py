#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""An outside audit of the site: Lighthouse (pinned in tools/web/audit, LIGHTHOUSE: its
command as tools/web/audit/install prints it) in Debian's Chromium, on a phone (its mobile
emulation and throttling) and on a desktop. Accessibility, best practices and SEO are all
the audit's 100; its performance figures under the mobile throttling are printed, with no
pass mark. Lighthouse 12 no longer audits whether a page can be installed: web_offline asks
Chromium itself (Page.getInstallabilityErrors).

    audit.py SITE_FOLDER"""

import json
import os
import subprocess
import sys
import tempfile

from benchmark import ServedApart
from browser import CHROMIUM
from drilltest.checks import Checks, note

check = Checks()
CATEGORIES = ("accessibility", "best-practices", "seo")
# Audits that are wrong about a program drawn on a canvas, each with why; none is left out
# today.
WRONG_ABOUT_A_CANVAS = {}
FIGURES = ("first-contentful-paint", "largest-contentful-paint", "speed-index", "total-blocking-time",
           "cumulative-layout-shift", "interactive")


def audit(lighthouse, url, form, folder):
    report = os.path.join(folder, form + ".json")
    flags = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync"]
    if os.geteuid() == 0:
        flags.insert(0, "--no-sandbox")  # Chromium's sandbox refuses root
    command = [lighthouse, url, "--quiet", "--output=json", f"--output-path={report}",
               "--only-categories=" + ",".join(("performance",) + CATEGORIES), "--chrome-flags=" + " ".join(flags),
               *(["--preset=desktop"] if form == "desktop" else [])]
    if WRONG_ABOUT_A_CANVAS:
        command.append("--skip-audits=" + ",".join(WRONG_ABOUT_A_CANVAS))
    result = subprocess.run(command, env=dict(os.environ, CHROME_PATH=CHROMIUM), capture_output=True, text=True,
                            timeout=300)
    if not os.path.exists(report):
        note(f"Lighthouse wrote no report (status {result.returncode}): {result.stderr.strip()[-800:]}")
        return None
    with open(report, encoding="utf-8") as f:
        return json.load(f)


def main():
    lighthouse = os.environ.get("LIGHTHOUSE")
    if not lighthouse or not os.path.exists(lighthouse):
        print(f"no Lighthouse (LIGHTHOUSE={lighthouse!r}; tools/web/audit/install installs it)")
        return 1 if os.environ.get("CI") else 77
    version = subprocess.run([lighthouse, "--version"], capture_output=True, text=True).stdout.strip()
    node = subprocess.run(["node", "--version"], capture_output=True, text=True).stdout.strip()
    note(f"Lighthouse {version} on Node {node}")
    site = ServedApart(sys.argv[1])
    try:
        with tempfile.TemporaryDirectory(prefix="drill-audit-") as folder:
            for form in ("mobile", "desktop"):
                report = audit(lighthouse, site.url, form, folder)
                if not check(report is not None, f"{form}: Lighthouse audits the page"):
                    continue
                emulated = report["configSettings"]["formFactor"]
                agent = report["environment"].get("networkUserAgent", "")
                check(emulated == form, f"{form}: as a {emulated} sees it ({agent})")
                for name in CATEGORIES:
                    category = report["categories"][name]
                    failed = [(ref["id"], report["audits"][ref["id"]].get("title"))
                              for ref in category["auditRefs"] if ref.get("weight", 0) > 0
                              and report["audits"][ref["id"]].get("score") not in (None, 1)]
                    check(category["score"] == 1, f"{form}: {category['title']} {round(category['score'] * 100)}"
                                                  + (f" ({failed})" if failed else ""))
                if form == "mobile":
                    figures = ", ".join(f"{report['audits'][name]['title']} "
                                        f"{report['audits'][name].get('displayValue', '-')}" for name in FIGURES)
                    score = report["categories"]["performance"]["score"]
                    note(f"performance under mobile throttling: {round(score * 100) if score is not None else '-'};"
                         f" {figures}")
    finally:
        site.close()
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
