#!/usr/bin/env python3
"""Fails, listing file and line, where a built-in reads two or more of its arguments in one
function-call argument list (`Draw_Line(args.Float(0), args.Float(1))`). C++ leaves the order of
those reads to the compiler, and each can report a wrong kind of argument, so which error a game
sees would depend on it. BuiltinArgs::Read reads them in order instead.
  tools/check-builtin-arg-order.py [paths...]   (default: engine game)"""

import pathlib
import re
import sys

# The readers that can report an error; Value, Kind, Has and Count cannot.
FAILING_READ = re.compile(r"\bargs\s*\.\s*(Bool|Real|Float|Int32|UInt32|Int64|PtrOrNumber|String|Int32Bits)\s*\(")
# A parenthesis after one of these words groups a condition or an operand, it is no call.
NOT_CALLS = {"if", "while", "for", "switch", "return", "sizeof", "alignof", "decltype", "catch", "co_return"}
CODE_TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)


def blank_comments_and_literals(text):
    """Replaces comments and literals by spaces, keeping every newline, so positions keep their lines."""
    return CODE_TOKEN.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def is_call(code, open_index):
    # The word before the bracket is near it: looking at a short window keeps the check linear.
    before = code[max(0, open_index - 64):open_index].rstrip()
    if not before or before[-1] not in "_>])" and not before[-1].isalnum():
        return False
    word = re.search(r"[A-Za-z_]\w*$", before)
    return word is None or word.group(0) not in NOT_CALLS


def unordered_calls(code):
    """Yields the offset of each call's '(' whose argument list holds failing reads in two of its arguments."""
    reads = {m.start(): m.end() for m in FAILING_READ.finditer(code)}
    # Each open bracket: [kind, argument number, arguments holding a read, offset].
    stack = []
    index = 0
    while index < len(code):
        if index in reads:
            for frame in reversed(stack):
                if frame[0] == "{":
                    break  # a braced list evaluates its elements in order
                if frame[0] == "call":
                    frame[2].add(frame[1])
        char = code[index]
        if char == "(":
            stack.append(["call" if is_call(code, index) else "(", 0, set(), index])
        elif char in "[{":
            stack.append([char, 0, set(), index])
        elif char in ")]}" and stack:
            frame = stack.pop()
            if frame[0] == "call" and len(frame[2]) >= 2:
                yield frame[3]
        elif char == "," and stack:
            stack[-1][1] += 1
        index += 1


def main(paths):
    roots = [pathlib.Path(p) for p in paths or ["engine", "game"]]
    files = sorted(f for root in roots for f in ([root] if root.is_file() else root.rglob("*.[ch]*")))
    found = 0
    for path in files:
        if path.suffix not in {".cpp", ".h"}:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        if "args" not in text:
            continue
        code = blank_comments_and_literals(text)
        for offset in unordered_calls(code):
            found += 1
            print(f"{path}:{code.count(chr(10), 0, offset) + 1}: two argument reads in one call's arguments")
    if found:
        sys.stdout.flush()
        print(f"{found} calls read built-in arguments in an unspecified order; read them with args.Read<...>()",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
