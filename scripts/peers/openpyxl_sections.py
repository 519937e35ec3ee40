#!/usr/bin/env python3
"""The workbook computation's peer in scripts/speed.py: the same workbook of sections (a station,
then distance and elevation pairs, one section a row) read with openpyxl and written as a section
file, one line a section: station, the count of points, then each point's distance and elevation.

usage: openpyxl_sections.py INPUT OUTPUT
"""
import sys

import openpyxl


def main():
    source, target = sys.argv[1:3]
    book = openpyxl.load_workbook(source, read_only=True)
    with open(target, "w", encoding="gbk", newline="\r\n") as out:
        for row in book.worksheets[0].iter_rows(values_only=True):
            values = [v for v in row[1:] if v is not None]
            pairs = len(values) // 2
            fields = [str(row[0]), str(pairs), str(pairs // 2)]
            fields += [f"{v:.2f}" for v in values[:2 * pairs]]
            out.write(",".join(fields) + "\n")
    book.close()


if __name__ == "__main__":
    main()
