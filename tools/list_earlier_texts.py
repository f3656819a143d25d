#!/usr/bin/env python3
"""Lists the Japanese texts the programs were built with before the language tables, one a
line, from the sources of that commit; writes tests/fixtures/earlier_japanese_texts.txt.

Every string literal (adjacent ones joined) holding a character beyond ASCII is a text,
except the font names. A line break in a text is written \\n, a backslash \\\\.
Run from anywhere in the repository: tools/list_earlier_texts.py
"""
import pathlib
import re
import subprocess

COMMIT = "7407845"
FOLDERS = ["app", "controls", "mainwindow", "resources", "transform", "image", "cli"]
SUFFIXES = (".cpp", ".h", ".inc", ".rc")
NOT_TEXTS = {"ＭＳ Ｐゴシック", "ＭＳ ゴシック"}  # font names, not texts anyone reads

TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|\s+|.', re.S)
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'"}


def git(*arguments):
    return subprocess.run(["git", *arguments], check=True, capture_output=True).stdout


def unescaped(literal):
    return re.sub(r"\\(.)", lambda m: ESCAPES.get(m.group(1), m.group(0)), literal[1:-1])


def literals(source):
    """The source's string literals, adjacent ones (across spaces and comments) joined."""
    joined = None
    for token in TOKEN.findall(source):
        if token.startswith('"'):
            joined = (joined or "") + unescaped(token)
        elif not (token.isspace() or token.startswith("//") or token.startswith("/*")):
            if joined is not None:
                yield joined
            joined = None
    if joined is not None:
        yield joined


def main():
    root = pathlib.Path(git("rev-parse", "--show-toplevel").decode().strip())
    paths = git("ls-tree", "-r", "--name-only", COMMIT, "--", *FOLDERS).decode().split("\n")
    texts = []
    for path in sorted(p for p in paths if p.endswith(SUFFIXES)):
        for text in literals(git("show", f"{COMMIT}:{path}").decode("utf-8")):
            if not text.isascii() and text not in NOT_TEXTS and text not in texts:
                texts.append(text)
    lines = (t.replace("\\", "\\\\").replace("\n", "\\n") for t in texts)
    (root / "tests/fixtures/earlier_japanese_texts.txt").write_text("".join(l + "\n" for l in lines), "utf-8")


main()
