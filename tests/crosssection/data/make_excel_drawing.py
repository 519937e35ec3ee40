#!/usr/bin/python3
"""Makes the Excel section workbooks of the Excel drawing tests (run once; outputs are committed).

Needs python3-openpyxl and python3-xlwt (Debian packages).
"""
import openpyxl
import xlwt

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
    save_xls("excel_drawing_sections", SECTIONS)
