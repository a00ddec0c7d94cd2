#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Cangjie Letter Drill team
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page's faces, cut to what the program draws:

    facecut.py SHOWNTEXTS SUBSET_FONTS

SHOWNTEXTS lists what the program draws, from every box it opens: the prompt's texts among
them, in the box face. The faces subset-fonts cuts to that list hold every glyph of it, in
the face that draws it. And a list with a character none of its faces has, or a text in a
face the page does not ship, fails the cut, naming them.
"""

import json
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTFont

from drilltest.checks import Checks

check = Checks()
BOX_FACE = ["Noto Sans CJK TC"]
MING = ["AR PL UMing TW", "Noto Serif CJK TC"]


def cut(subset_fonts, texts, folder):
    listed = os.path.join(folder, "texts.jsonl")
    with open(listed, "w", encoding="utf-8") as f:
        f.writelines(json.dumps(shown, ensure_ascii=False) + "\n" for shown in texts)
    return subprocess.run(["/usr/bin/python3", subset_fonts, os.path.join(folder, "fonts"), listed],
                          capture_output=True, text=True)


def main():
    showntexts, subset_fonts = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as folder:
        listed = os.path.join(folder, "shown.jsonl")
        subprocess.run([showntexts, listed], check=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        with open(listed, encoding="utf-8") as f:
            texts = [json.loads(line) for line in f]
        shown = {(t["text"], tuple(t["families"])) for t in texts}
        # (text, families, where the program draws it)
        rows = [("請輸入時間單位 (秒)：", BOX_FACE, "the prompt's text"), ("請輸入時間", BOX_FACE, "the prompt's title"),
                ("確定", BOX_FACE, "the boxes' OK"), ("取消", BOX_FACE, "the prompt's Cancel"),
                ("速度 : 0 字每秒", BOX_FACE, "the summary's speed"), ("倉頡字母鍵位練習", BOX_FACE, "the summary's title"),
                ("Information", BOX_FACE, "F12's box's title"), ("全部選擇", BOX_FACE, "the prompt field's menu"),
                ("自訂…", MING, "the list's last item"), ("找不到圖片", MING, "a missing picture's placeholder"),
                ("使用時間：1 秒", MING, "the results")]
        for text, families, where in rows:
            check((text, tuple(families)) in shown, f"showntexts lists {where}: {text!r} in {', '.join(families)}")
        typed = next((t["text"] for t in texts if "０" in t["text"]), "")
        check(all(c in typed for c in "0123456789.-+０１２３４５６７８９．－＋　"),
              f"showntexts lists what the prompt reads in an answer, in its field ({typed!r})")

        done = cut(subset_fonts, texts, folder)
        if check(done.returncode == 0, "subset-fonts cuts the faces to the list"
                 + (f" ({done.stderr.strip()[-300:]})" if done.returncode else "")):
            sans = TTFont(os.path.join(folder, "fonts", "NotoSansCJKtc-Regular.otf")).getBestCmap()
            ming = TTFont(os.path.join(folder, "fonts", "uming-tw.ttf")).getBestCmap()
            for text, face, name in (("請輸入時間單位 (秒)：", sans, "Noto Sans CJK TC"),
                                     ("請輸入時間", sans, "Noto Sans CJK TC"), ("自訂", ming, "AR PL UMing TW")):
                lacking = [c for c in text if not c.isspace() and ord(c) not in face]
                check(not lacking, f"the cut {name} draws {text!r} (lacks {''.join(lacking)!r})")

        # (a text that cannot be drawn, what subset-fonts must say of it)
        faults = [({"text": "請輸入\U0001F600", "families": BOX_FACE}, "U+1F600"),
                  ({"text": "開始", "families": ["DejaVu Sans"]}, "none of the page's faces")]
        for bad, said in faults:
            done = cut(subset_fonts, texts + [bad], folder)
            check(done.returncode != 0 and said in done.stderr and bad["text"] in done.stderr,
                  f"subset-fonts refuses {bad['text']!r} in {bad['families'][0]}, saying {said!r}"
                  f" ({done.stderr.strip()[-200:]!r})")
    return check.finish()


if __name__ == "__main__":
    sys.exit(main())
