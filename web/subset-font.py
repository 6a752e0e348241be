#!/usr/bin/python3
"""Writes the page's font: the game's font cut down to the characters its texts can show.

    web/subset-font.py SOURCE_ROOT FONT OUT

The desktop game draws with WenQuanYi Micro Hei (5 MB, every CJK character). The page packs
only what the game's texts use: every character in the sources of game/, content/, engine/
and app/ (the language tables among them), with printable ASCII, Latin-1, Latin Extended-A
and basic Cyrillic for names a player types. Uses Debian's python3-fonttools.
"""
import pathlib
import sys

from fontTools import subset


def characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= {chr(c) for c in range(0xA0, 0x180)}
    chars |= {chr(c) for c in range(0x400, 0x460)}
    for folder in ("game", "content", "engine", "app"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                chars |= set(path.read_text(encoding="utf-8"))
    return "".join(sorted(c for c in chars if ord(c) >= 0x20))


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: subset-font.py SOURCE_ROOT FONT OUT")
    root, font, out = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    text = characters(root)
    subset.main([font, "--font-number=0", "--text=" + text, "--output-file=" + out,
                 "--name-IDs=*", "--name-languages=*"])


if __name__ == "__main__":
    main()
