#!/usr/bin/python3
"""Makes the Excel section workbooks of the Excel computation tests (run once; outputs are committed).

Needs python3-openpyxl and python3-xlwt (Debian packages).
"""
import openpyxl
import xlwt

GOOD = [
    ["0+000", -25.32, 81.32, 0.00, 82.65, 15.00, 81.45],
    ["0+050", -10, 80.5, 0, 81, 12.5, 80.25, 20, 80],
    ["0+100", 7, 80.3, -6, 79.9, 0, 80.1],
]
WORKBOOKS = {
    "excel_sections": GOOD,
    "excel_jj": [["0+000", -3, 80, -5, 81, 0, 82, 4, 81.5, 6, 81]],
    "excel_short": [GOOD[0], ["0+050", -1, 80], GOOD[2]],
    "excel_odd": [GOOD[0], ["0+050", -1, 80, 2], GOOD[2]],
    "excel_nosign": [GOOD[0], ["AB", -1, 80, 0, 81], GOOD[2]],
    "excel_dup": [["0+000", -5, 80, -5, 81, 0, 82, 0, 83]],
    "excel_empty_first": [[None, 5, 80]],
    "excel_minus": [["1-250", -1, 80, 0, 81], ["0-050", -1, 80, 0, 81], ["0+100", -1, 80, 0, 81]],
    "excel_range": [["0+%03d" % (50 * i), -1, 80, 0, 81] for i in range(5)] + [["0+250", 1]],
    # A cell that is no number (a text "10O.5") and one beyond a single (1e300): each refused naming
    # the station and the cell, never written as its leading digits or 0.
    "excel_typo": [GOOD[0], ["0+050", -1, 80, 0, "10O.5"], GOOD[2]],
    "excel_huge": [["0+000", 1e300, 80, 0, 81]],
}


def save_xlsx(name, rows):
    wb = openpyxl.Workbook()
    ws = wb.active
    for r, row in enumerate(rows, start=1):
        for c, v in enumerate(row, start=1):
            if v is not None:
                ws.cell(row=r, column=c, value=v)
    wb.save(name + ".xlsx")


def save_xls(name, rows):
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("Sheet1")
    for r, row in enumerate(rows):
        for c, v in enumerate(row):
            if v is not None:
                ws.write(r, c, v)
    wb.save(name + ".xls")


if __name__ == "__main__":
    for name, rows in WORKBOOKS.items():
        save_xlsx(name, rows)
    save_xls("excel_sections", GOOD)
