#!/usr/bin/python3
"""Makes the small workbooks the workbook tests read (run once; the outputs are committed).

Needs python3-openpyxl and python3-xlwt (Debian packages).
"""
import zipfile

import openpyxl
import xlwt

ROWS = [
    ["0+000", -25.32, 81.32, 0.00, 82.65, 15.00, 81.45],
    ["0+050", -3, 80, -5, 81, 0, 82, 4, 81.5, 6, 81],
    ["中文桩号", True, False, 1234567.891, 0.1, 1e-5, 123456789012345678],
]


def make_xlsx(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "断面"
    for r, row in enumerate(ROWS, start=1):
        for c, v in enumerate(row, start=1):
            ws.cell(row=r, column=c, value=v)
    wb.create_sheet("其他")["A1"] = "not the first sheet"
    wb.save(path)


def make_xls(path):
    wb = xlwt.Workbook(encoding="utf-8")
    ws = wb.add_sheet("断面")
    for r, row in enumerate(ROWS):
        for c, v in enumerate(row):
            ws.write(r, c, v)
    wb.add_sheet("其他").write(0, 0, "not the first sheet")
    wb.save(path)


# A hand-made .xlsx with the cell kinds a spreadsheet program writes: shared strings (rich text with a
# phonetic run), inline strings, cached formula results, booleans, errors, sparse rows without
# references, and a first tab whose part is not sheet1.xml.
WORKBOOK = """<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="first" sheetId="2" r:id="rId7"/><sheet name="second" sheetId="1" r:id="rId1"/></sheets>
</workbook>"""
RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/>
</Relationships>"""
SHARED = """<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2">
<si><t>0+100</t></si>
<si><r><t>黄海</t></r><r><t xml:space="preserve"> 高程</t></r><rPh sb="0" eb="1"><t>huang</t></rPh></si>
</sst>"""
SHEET1 = """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>wrong sheet</t></is></c></row></sheetData></worksheet>"""
SHEET2 = """<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>-25.32</v></c><c r="C1" s="3"><v>0</v></c><c r="D1"><f>1+2</f><v>3</v></c></row>
<row r="2"><c t="s"><v>1</v></c><c t="b"><v>1</v></c><c t="b"><v>0</v></c><c t="e"><v>#N/A</v></c><c t="str"><f>"a"&amp;"b"</f><v>ab</v></c></row>
<row r="4"><c r="C4" t="inlineStr"><is><t>inline</t></is></c><c r="AA4"><v>1.5E-3</v></c></row>
</sheetData></worksheet>"""
CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="xml" ContentType="application/xml"/></Types>"""


def make_handmade(path):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("xl/workbook.xml", WORKBOOK)
        z.writestr("xl/_rels/workbook.xml.rels", RELS)
        z.writestr("xl/sharedStrings.xml", SHARED)
        z.writestr("xl/worksheets/sheet1.xml", SHEET1)
        z.writestr("xl/worksheets/sheet2.xml", SHEET2)


if __name__ == "__main__":
    make_xlsx("cells.xlsx")
    make_xls("cells.xls")
    make_handmade("kinds.xlsx")
