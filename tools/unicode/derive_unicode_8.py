#!/usr/bin/env python3
"""Writes tools/unicode/UnicodeData-8.0.txt, the Unicode 8.0 character data the property table is
made from, out of a later UnicodeData.txt and its DerivedAge.txt: only code points assigned by
version 8.0 are kept (ranges clipped to them) and a case mapping to a later code point is
dropped. Of the general categories later versions changed, the Georgian Mkhedruli letters'
(lower case since 11.0, other letters in 8.0) are put back; other changed properties stay.

Run by hand after `apt-get install unicode-data`; make_unicode_table.py reads the committed output.
Usage: derive_unicode_8.py [/usr/share/unicode] [tools/unicode/UnicodeData-8.0.txt]
"""
import os
import sys

VERSION = (8, 0)
# Code points whose general category changed after VERSION, with the category they had in it.
EARLIER_CATEGORIES = {point: "Lo" for point in [*range(0x10D0, 0x10FB), *range(0x10FD, 0x1100)]}


def read_ages(path):
    """The code points assigned by VERSION, as a set."""
    assigned = set()
    with open(path, encoding="utf-8") as data:
        for line in data:
            body = line.split("#", 1)[0].strip()
            if not body:
                continue
            points, age = (part.strip() for part in body.split(";"))
            if tuple(int(n) for n in age.split(".")) > VERSION:
                continue
            first, _, last = points.partition("..")
            assigned.update(range(int(first, 16), int(last or first, 16) + 1))
    return assigned


def runs(points):
    """Contiguous runs of a sorted list of code points."""
    start = previous = None
    for point in points:
        if start is None:
            start = previous = point
        elif point == previous + 1:
            previous = point
        else:
            yield start, previous
            start = previous = point
    if start is not None:
        yield start, previous


def kept_fields(fields, assigned):
    fields[2] = EARLIER_CATEGORIES.get(int(fields[0], 16), fields[2])
    for column in (12, 13, 14):
        if fields[column] and int(fields[column], 16) not in assigned:
            fields[column] = ""
    return fields


def derive(source, assigned, out):
    first_fields = None
    for line in source:
        fields = line.rstrip("\n").split(";")
        code = int(fields[0], 16)
        if fields[1].endswith(", First>"):
            first_fields = fields
            continue
        if fields[1].endswith(", Last>") and first_fields is not None:
            name = fields[1][: -len(", Last>")]
            inside = [p for p in range(int(first_fields[0], 16), code + 1) if p in assigned]
            for start, end in runs(inside):
                for point, suffix in ((start, ", First>"), (end, ", Last>")):
                    row = kept_fields(list(fields), assigned)
                    row[0], row[1] = f"{point:04X}", name + suffix
                    out.write(";".join(row) + "\n")
            first_fields = None
            continue
        if code in assigned:
            out.write(";".join(kept_fields(fields, assigned)) + "\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    target = sys.argv[2] if len(sys.argv) > 2 else "tools/unicode/UnicodeData-8.0.txt"
    assigned = read_ages(os.path.join(folder, "DerivedAge.txt"))
    with open(os.path.join(folder, "UnicodeData.txt"), encoding="utf-8") as source, \
            open(target, "w", encoding="utf-8") as out:
        derive(source, assigned, out)


if __name__ == "__main__":
    main()
