#!/usr/bin/env python3
"""Copies C++ sources for a clang build: clang keeps string literals in UTF-8
(it has no -fexec-charset=CP932), so every non-ASCII character of a string or
character literal is written as octal escapes of its code page 932 bytes, the
bytes g++ puts there. Non-ASCII text in comments is dropped.

usage: cp932_literals.py SOURCE_ROOT DEST_ROOT FILE...   (FILE relative to SOURCE_ROOT)
"""
import pathlib
import sys


def escape(char):
    return "".join("\\%03o" % b for b in char.encode("cp932"))


def transcode(text, name):
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i) or text.startswith("/*", i):
            end = text.find("\n", i) if text[i + 1] == "/" else text.find("*/", i + 2) + 2
            end = n if end < i + 2 else end
            out.append("".join(ch for ch in text[i:end] if ord(ch) < 128))
            i = end
        elif c == 'R' and text.startswith('R"', i) and not (text[i - 1].isalnum() and text[i - 1] not in "uUL8"):
            open_paren = text.index("(", i)
            closing = ")" + text[i + 2:open_paren] + '"'
            end = text.index(closing, open_paren) + len(closing)
            if any(ord(ch) >= 128 for ch in text[i:end]):
                sys.exit(f"{name}: a raw string holds non-ASCII text")
            out.append(text[i:end])
            i = end
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum() and not text[i - 1] in "uUL8"):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + "".join(escape(ch) if ord(ch) >= 128 else ch for ch in text[i + 1:j]) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def main():
    src = pathlib.Path(sys.argv[1])
    dest = pathlib.Path(sys.argv[2])
    for rel in sys.argv[3:]:
        target = dest / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        text = (src / rel).read_text(encoding="utf-8")
        converted = transcode(text, rel)
        if not target.exists() or target.read_text(encoding="ascii") != converted:
            target.write_text(converted, encoding="ascii")


if __name__ == "__main__":
    main()
