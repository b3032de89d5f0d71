#!/usr/bin/env python3
"""Reports every function longer than a limit in the given folders.

A function's length runs from the line of its body's opening brace to the line of its closing
brace, both counted, in the file as it stands (formatted by clang-format). Lambdas and local
classes count within the function around them. Usage:

  tools/check_function_length.py [--limit N] FOLDER...

Exits with status 1 and one line per function when any is longer, else 0.
"""

import argparse
import pathlib
import re
import sys

CONTROL = re.compile(r"^(if|for|while|switch|catch|do|else)\b")
SCOPE = re.compile(r"^(template\s*<.*>\s*)?(namespace|class|struct|union|enum|extern)\b")


def strip(text):
    """The text with comments, string and character literals blanked, lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + (c if j < n else ""))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def is_function_head(head):
    """Whether the text before an opening brace at file or class scope starts a function."""
    head = " ".join(head.split())
    head = re.sub(r"^(public|private|protected)\s*:\s*", "", head)
    if not head or SCOPE.match(head) or CONTROL.match(head):
        return False
    if "(" not in head:
        return False
    # An initializer: an '=' outside the parentheses that is no operator's name.
    depth = 0
    for k, ch in enumerate(head):
        if ch in "([<":
            depth += 1
        elif ch in ")]>":
            depth -= 1
        elif ch == "=" and depth == 0:
            before = head[:k].rstrip()
            if not before.endswith("operator") and head[k + 1 : k + 2] != "=" and \
                    before[-1:] not in "=!<>":
                return False
    return True


def functions(path):
    """(name line, first line, last line) of each function defined at file or class scope."""
    text = strip(path.read_text(encoding="utf-8", errors="replace"))
    stack = []  # for each open brace: whether it is a function body, its line, its head
    head_start = 0
    line = 1
    found = []
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
        elif c == "{":
            in_function = any(kind for kind, _, _ in stack)
            head = text[head_start:i]
            kind = not in_function and is_function_head(head)
            stack.append((kind, line, head))
            head_start = i + 1
        elif c == "}":
            if stack:
                kind, first, head = stack.pop()
                if kind:
                    found.append((" ".join(head.split())[:80], first, line))
            head_start = i + 1
        elif c == ";":
            head_start = i + 1
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--limit", type=int, default=120)
    parser.add_argument("folders", nargs="+")
    args = parser.parse_args()
    long_ones = []
    for folder in args.folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix not in (".cc", ".h") or not path.is_file():
                continue
            for head, first, last in functions(path):
                length = last - first + 1
                if length > args.limit:
                    long_ones.append(f"{path}:{first}: {length} lines: {head}")
    for entry in long_ones:
        print(entry)
    if long_ones:
        print(f"{len(long_ones)} function(s) over {args.limit} lines", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
