#!/usr/bin/env python3
"""Fails, printing doc:line and the fault, when a guide names what the tree does not hold:

  - a path in a code span (`game/player/player_step.h`, `game/enemies/spikes/`) that is neither
    a file nor a folder of the tree; spans with a placeholder (`game/<feature>/`), a wildcard or a
    blank are not paths;
  - a line of a ```cpp block that no source file holds. A line ending in `// <path>` must be in
    that file; any other must be in a source file of the tree. `...` in a line stands for any
    text within the line, a line that is only `...` or only a comment is not quoted. Blocks that
    show a shape rather than quote the tree are fenced ```text.

  tools/check-doc-quotes.py [root] [doc...]   root: the tree (default: this checkout); docs:
                                              relative to root (default: docs/game-code.md)
"""
import os
import re
import sys

SOURCE_FOLDERS = ("app", "bench", "demo", "engine", "game", "platform", "tests", "tools")
SOURCE_SUFFIXES = (".cpp", ".h", ".def", ".cxx", ".inc")
PATH_SPAN = re.compile(r"`([^`\s]+)`")
LOOKS_LIKE_PATH = re.compile(r"^[A-Za-z0-9_.\-]+(/[A-Za-z0-9_.\-]+)*/?$")
FILE_COMMENT = re.compile(r"\s*//\s*([A-Za-z0-9_.\-]+(?:/[A-Za-z0-9_.\-]+)+\.[a-z]+)\s*$")


def source_text(root):
    """Every source line of the tree, trimmed, one per line, in one text."""
    lines = []
    for folder in SOURCE_FOLDERS:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = sorted(d for d in dirs if d != "build")
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    lines.extend(trimmed_lines(os.path.join(base, name)))
    return "\n" + "\n".join(lines) + "\n"


def trimmed_lines(path):
    with open(path, encoding="utf-8", errors="replace") as handle:
        return [line.strip() for line in handle]


def quoted_pattern(line):
    """The line as a pattern over one trimmed source line: `...` matches any text within it."""
    pieces = [re.escape(piece.strip()) for piece in line.split("...")]
    return re.compile(r"[^\n]*".join(pieces))


def check_path(root, span):
    if "/" not in span or not LOOKS_LIKE_PATH.match(span) or span.startswith(("http", "/")):
        return True
    return os.path.exists(os.path.join(root, span))


def check_doc(root, doc, tree):
    faults = []
    in_cpp = in_fence = False
    with open(os.path.join(root, doc), encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            stripped = line.strip()
            if stripped.startswith("```"):
                if in_fence:
                    in_fence = in_cpp = False
                else:
                    in_fence = True
                    in_cpp = stripped == "```cpp"
                continue
            where = f"{doc}:{number}"
            if not in_fence:
                for span in PATH_SPAN.findall(line):
                    if not check_path(root, span):
                        faults.append(f"{where}: no file or folder {span}")
                continue
            if not in_cpp or stripped in ("", "...") or stripped.startswith(("//", "///")):
                continue
            named = FILE_COMMENT.search(stripped)
            quote = stripped[: named.start()].strip() if named else stripped
            if named:
                path = os.path.join(root, named.group(1))
                if not os.path.isfile(path):
                    faults.append(f"{where}: no file {named.group(1)}")
                    continue
                text = "\n" + "\n".join(trimmed_lines(path)) + "\n"
            else:
                text = tree
            if not quoted_pattern(quote).search(text):
                place = named.group(1) if named else "the tree"
                faults.append(f"{where}: {place} holds no line {quote}")
    return faults


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    docs = argv[2:] or ["docs/game-code.md"]
    tree = source_text(root)
    faults = [fault for doc in docs for fault in check_doc(root, doc, tree)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
