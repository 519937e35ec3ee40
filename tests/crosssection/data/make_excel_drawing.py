#!/usr/bin/python3
"""Makes the Excel section workbooks of the Excel drawing tests (run once; outputs are committed).

Needs python3-openpyxl and python3-xlwt (Debian packages).
"""
import os
import sys

# The workbook writers of the Excel computation's fixtures.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "fieldcalc", "data"))
from make_excel_sections import save_xls, save_xlsx  # noqa: E402

SECTIONS = [
    ["0+050", -4, 100.0, 0, 100.2, 4, 100.1],
    ["0+100", -5, 101.2, 0, 100.5, 6.25, 101.4],
    ["0+150", 6.25, 101.4, 0, 100.5, -5, 101.2],
    ["K0+200", -2, 100.0, 0, 100.1, 2, 100.3],
    ["1-200", -1, 99.5, 0, 99.7],
]
WORKBOOKS = {
    "excel_drawing_sections": SECTIONS,
    "excel_drawing_title": [["横断面数据表", "2024"]],
    "excel_drawing_empty_first": [[None, 5, 80, 0, 81]],
    "excel_drawing_stop": SECTIONS[:2] + [["0+120", -1, 80]] + SECTIONS[2:],
    "excel_drawing_odd": SECTIONS[:2] + [["0+120", -1, 80, 0, 81, 2]] + SECTIONS[2:],
    "excel_drawing_checks": [SECTIONS[0], ["AB", -1, 80, 0, 81], ["0+100", -1, 80, -1, 81, 0, 82, 0, 83]],
    "excel_drawing_left": [["0+000", -10, 80, -4, 81]],
    # Values whose masked texts differ between double and single precision.
    "excel_drawing_digits": [["0+000", 3, 99.9949999, -12.3449996, 101.2449999, 0, 100.0049999]],
}


if __name__ == "__main__":
    for name, rows in WORKBOOKS.items():
        save_xlsx(name, rows)
    save_xls("excel_drawing_sections", SECTIONS)
