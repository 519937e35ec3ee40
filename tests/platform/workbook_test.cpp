/*
 * Checks Workbook from the outside: the texts and kinds it reads from .xls and .xlsx files, how it
 * answers for absent cells, and how it refuses damaged input. Inputs are stored samples found
 * through Data, packages that WriteSheet zips around sheet XML spelled out in a test, or workbooks
 * made by a formatting helper. A test opens the file, then checks either the error text or the
 * cells, singly or as the one-line summary from Dump. One test skips Workbook and hands byte
 * buffers straight to the xlsx scanner. Tests build their own objects, so they share no state and
 * need no order.
 */
#include "platform/workbook.h"
#include "support/formatted_workbook.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <zip.h>

#include "platform/numtext.h"
#include "platform/xlsx_sheet_scanner.h"

#include <cstring>
#include <memory>

namespace velmora {
namespace {

QString Data(const char* name) { return test::DataPath(VELMORA_TEST_DATA, name); }

// Writes a one-sheet .xlsx whose sheet is `sheet` (and whose shared strings are `shared`, if any).
bool WriteSheet(const QString& path, const QByteArray& sheet, const QByteArray& shared = QByteArray()) {
  // The three parts form a chain: the workbook names sheet "a" by rId1, the relationships map rId1
  // to a target relative to xl/, and that target is the sheet part. A name changed in one place
  // must change in the others. No styles or content-types part is written, so files made here open
  // only if the reader does without them.
  QList<QPair<const char*, QByteArray>> members{
      {"xl/workbook.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
       "<sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet}};
  // The test is for null, not for empty: a default QByteArray() leaves the part out, while
  // QByteArray("") would add a shared-strings part of zero bytes.
  if (!shared.isNull()) members.append({"xl/sharedStrings.xml", shared});
  zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
  if (!zf) return false;
  bool ok = true;
  // After the first failure the && chain skips all zip calls for the remaining members, so nothing
  // more is written to an archive already in error.
  for (const auto& [name, bytes] : members) {
    ok = ok && zipOpenNewFileInZip64(zf, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) == ZIP_OK &&
         zipWriteInFileInZip(zf, bytes.constData(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
         zipCloseFileInZip(zf) == ZIP_OK;
  }
  // zipClose stands left of the && so that it runs even when ok is false; the other way round a
  // failed member would leave the handle and the file open.
  return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// Supplies only the default namespace and the sheetData wrapper. The rows are pasted in unescaped,
// which lets the damage tests pass broken markup through it.
QByteArray Sheet(const QByteArray& rows) {
  return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + rows +
         "</sheetData></worksheet>";
}

// The same cells saved by two programs in both formats read back alike.
TEST(Workbook, XlsAndXlsxGiveTheSameTexts) {
  for (const char* name : {"cells.xls", "cells.xlsx"}) {
    SCOPED_TRACE(name);
    Workbook wb;
    ASSERT_TRUE(wb.open(Data(name))) << wb.error().toStdString();
    // "cells.xlsx" ends in "lsx", so endsWith("xls") is false for it and the two names are told
    // apart without a longer test.
    EXPECT_EQ(wb.format(), QString(name).endsWith("xls") ? Workbook::Format::Xls : Workbook::Format::Xlsx);
    EXPECT_EQ(wb.rowCount(), 3);
    EXPECT_EQ(wb.columnCount(), 11);
    // Row 1 holds seven values, yet the sheet is 11 columns wide because row 2 reaches column 11.
    // Columns 8 to 11 must therefore read as empty text. List positions count from 0 and columns
    // from 1, hence c - 1.
    const QStringList row1{"0+000", "-25.32", "81.32", "0", "82.65", "15", "81.45", "", "", "", ""};
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(wb.cellText(1, c), row1[c - 1]) << c;
    EXPECT_EQ(wb.cellText(2, 2), "-3");
    EXPECT_EQ(wb.cellText(2, 11), "81");
    EXPECT_EQ(wb.cellText(3, 1), "中文桩号");
    EXPECT_EQ(wb.cellText(3, 2), "True");
    EXPECT_EQ(wb.cellText(3, 3), "False");
    EXPECT_EQ(wb.cellText(3, 4), "1234567.891");
    EXPECT_EQ(wb.cellText(3, 5), "0.1");
    // Small and large values switch to exponent form, with at least two exponent digits and no
    // more than 15 significant digits: the next value shows one digit before the point and 14
    // after it.
    EXPECT_EQ(wb.cellText(3, 6), "1E-05");
    EXPECT_EQ(wb.cellText(3, 7), "1.23456789012346E+17");
    EXPECT_TRUE(wb.isEmpty(1, 8));
    // Row 100 lies far below the three rows present, and cell (0, 0) lies before the first, as
    // rows and columns count from 1. Both must answer as empty instead of reading out of range.
    EXPECT_TRUE(wb.isEmpty(100, 1));
    EXPECT_EQ(wb.cellText(0, 0), "");
  }
}

TEST(Workbook, XlsxCellKindsAndTheFirstTab) {
  Workbook wb;
  ASSERT_TRUE(wb.open(Data("kinds.xlsx"))) << wb.error().toStdString();
  EXPECT_EQ(wb.cellText(1, 1), "0+100");      // shared string, first tab is sheet2.xml
  EXPECT_EQ(wb.cellText(1, 2), "-25.32");
  EXPECT_EQ(wb.cellText(1, 3), "0");
  EXPECT_EQ(wb.cellText(1, 4), "3");          // cached formula result
  EXPECT_EQ(wb.cellText(2, 1), "黄海 高程");  // rich text without its phonetic run
  EXPECT_EQ(wb.cellText(2, 2), "True");
  EXPECT_EQ(wb.cellText(2, 3), "False");
  EXPECT_EQ(wb.cellText(2, 4), "");           // error value
  EXPECT_EQ(wb.cellText(2, 5), "ab");         // text formula result
  // Row 3 has nothing in its first column, but it still counts: the later row 4 makes rowCount 4.
  EXPECT_EQ(wb.cellText(3, 1), "");
  EXPECT_EQ(wb.cellText(4, 3), "inline");
  // Column 27 is AA, the first reference with two letters: 1 * 26 + 1 = 27.
  EXPECT_EQ(wb.cellText(4, 27), "0.0015");
  EXPECT_EQ(wb.rowCount(), 4);
  EXPECT_EQ(wb.columnCount(), 27);
}

// Number cells are read from their bytes when they are plain; whatever their form, the value (or the
// text kept when it is no number) is the one QString::toDouble gives.
TEST(Workbook, NumberCellsReadAsToDoubleReadsThem) {
  // The list mixes plain decimals, exponents, signs, missing digits on either side of the point,
  // surrounding blanks, values at and past the limits of a double, and texts such as "1-2" that
  // only begin like numbers. Each goes to its own row in column A, so value i is read back from
  // row i + 1.
  const QStringList values{"81.32", "-25.32", "1.0000000000000001E-5", "1e22", "-0", ".5", "5.", " 7 ", "+3",
                           "1e400", "-1e-400", "4.9406564584124654E-324", "0.30000000000000004", "1-2", "e5",
                           "12ab", "1.7976931348623157e308", "123456789012345678901234567890"};
  QByteArray sheet = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  for (int i = 0; i < values.size(); ++i) {
    sheet += "<row r=\"" + QByteArray::number(i + 1) + "\"><c r=\"A" + QByteArray::number(i + 1) + "\"><v>" +
             values[i].toUtf8() + "</v></c></row>";
  }
  sheet += "</sheetData></worksheet>";
  test::TempDir dir;
  const QString path = dir.path("numbers.xlsx");
  ASSERT_TRUE(WriteSheet(path, sheet));

  Workbook wb;
  ASSERT_TRUE(wb.open(path)) << wb.error().toStdString();
  for (int i = 0; i < values.size(); ++i) {
    bool ok = false;
    // Blanks are trimmed for the conversion only. " 7 " is expected as the number 7, whereas a
    // value that does not convert is expected back exactly as it was written, blanks included.
    const double d = values[i].trimmed().toDouble(&ok);
    // The expected text runs through the project's own number formatter, so this test pins the
    // value read from the bytes and leaves the look of the digits to other checks.
    const QString expected = ok ? PlainNumberLeadingZero(d) : values[i];
    EXPECT_EQ(wb.cellText(i + 1, 1), expected) << values[i].toStdString();
  }
}

TEST(Workbook, BadFilesGiveAMessageNamingTheFile) {
  test::TempDir dir;
  // The cases fail at different depths. Plain text and an empty file have no workbook signature at
  // all; the cut samples keep a genuine beginning but lose the rest, which for a zip includes the
  // directory at its end; the last has a zip entry signature followed by 200 filler bytes, so it
  // looks like a package only at first glance.
  struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"text.xls", "0+000,1,2\r\n"},
      {"empty.xlsx", ""},
      {"cut.xlsx", test::ReadBytes(Data("kinds.xlsx")).left(300)},
      {"cut.xls", test::ReadBytes(Data("cells.xls")).left(700)},
      {"zip.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x')},
  };
  for (const auto& c : cases) {
    const QString path = dir.path(c.name);
    test::WriteBytes(path, c.bytes);
    Workbook wb;
    EXPECT_FALSE(wb.open(path)) << c.name;
    // A failed open must leave the object closed but still usable: asking it for a cell gives
    // empty text.
    EXPECT_FALSE(wb.isOpen());
    EXPECT_TRUE(wb.error().contains(path)) << wb.error().toStdString();
    EXPECT_EQ(wb.cellText(1, 1), "");
  }
  Workbook missing;
  EXPECT_FALSE(missing.open(dir.path("none.xlsx")));
  EXPECT_TRUE(missing.error().contains("none.xlsx"));
}

// Row and column numbers outside the sheet, written or counted on, make the file damaged: no overflow,
// no cell dropped or moved without a word.
TEST(Workbook, NumbersOutsideTheSheetAreDamage) {
  test::TempDir dir;
  const QString overflow = Data("row_number_overflow.xlsx");
  // This same object fails to open here and succeeds further down, so a failed open must not spoil
  // a later one.
  Workbook wb;
  EXPECT_FALSE(wb.open(overflow));
  EXPECT_TRUE(wb.error().contains(overflow)) << wb.error().toStdString();
  EXPECT_TRUE(wb.error().contains(QStringLiteral("工作表已损坏"))) << wb.error().toStdString();

  // The limits are 1048576 rows and 16384 columns, the latter being XFD: 24 * 676 + 6 * 26 + 4 =
  // 16384, so XFE is 16385. Two cases step over the edge without writing it: a row with no number
  // after row 1048576 counts on to 1048577, and a cell with no reference after XFD1 counts on to
  // column 16385. The last case has a cell outside any row.
  const char* damaged[] = {
      "<row r=\"1048577\"><c><v>1</v></c></row>",
      "<row r=\"0\"><c><v>1</v></c></row>",
      "<row r=\"-3\"><c><v>1</v></c></row>",
      "<row r=\"99999999999999999999\"><c><v>1</v></c></row>",
      "<row r=\"1048576\"><c><v>1</v></c></row><row><c><v>2</v></c></row>",
      "<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>",
      "<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>",
      "<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>",
      "<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>",
      "<c><v>1</v></c>",
  };
  for (const char* rows : damaged) {
    SCOPED_TRACE(rows);
    const QString path = dir.path("damaged.xlsx");
    // Every round reuses one path, so the file of the round before is removed first.
    QFile::remove(path);
    ASSERT_TRUE(WriteSheet(path, Sheet(rows)));
    Workbook bad;
    EXPECT_FALSE(bad.open(path));
    EXPECT_TRUE(bad.error().contains(path)) << bad.error().toStdString();
    EXPECT_TRUE(bad.error().contains(QStringLiteral("工作表已损坏"))) << bad.error().toStdString();
  }

  // The last row and column themselves are fine.
  const QString last = dir.path("last.xlsx");
  // XFC is column 16383 and the second cell has no reference, so it counts on to 16384, the last
  // column allowed. This is the largest step that must still succeed; one further is damage above.
  ASSERT_TRUE(WriteSheet(last, Sheet("<row r=\"1048576\"><c r=\"XFC1048576\"><v>7</v></c><c><v>8</v></c></row>")));
  ASSERT_TRUE(wb.open(last)) << wb.error().toStdString();
  EXPECT_EQ(wb.rowCount(), 1048576);
  EXPECT_EQ(wb.columnCount(), 16384);
  EXPECT_EQ(wb.cellText(1048576, 16383), "7");
  EXPECT_EQ(wb.cellText(1048576, 16384), "8");
  EXPECT_EQ(wb.cellText(1048576, 1), "");
}

// Cells are kept by the ones present: a value in the last column costs one cell, and cells written
// out of column order are found all the same (of two with one reference the later counts).
TEST(Workbook, CellsAreKeptSparsely) {
  Workbook wb;
  QElapsedTimer clock;
  // Started before open so that the whole reading is timed, not just the lookups.
  clock.start();
  ASSERT_TRUE(wb.open(Data("wide_last_column.xlsx"))) << wb.error().toStdString();
  // Far above what the 5,000 cells take even under sanitizers; a sheet as wide as its last column
  // took minutes and gigabytes.
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_EQ(wb.rowCount(), 5000);
  EXPECT_EQ(wb.columnCount(), 16384);
  for (int row : {1, 2500, 5000}) {
    EXPECT_EQ(wb.cellText(row, 16384), "1") << row;
    EXPECT_EQ(wb.cellText(row, 16383), "") << row;
    EXPECT_EQ(wb.cellText(row, 1), "") << row;
  }
  // One row past the last one, in the only column that has values, so a lookup that slips to a
  // neighbouring row would show "1".
  EXPECT_EQ(wb.cellText(5001, 16384), "");

  test::TempDir dir;
  const QString path = dir.path("order.xlsx");
  // The cells of row 1 come in the order C, A, E, C. Column C is given 3 and then 4, so 4 is
  // expected. Row 2 is not written at all but still counts, as row 3 makes the sheet three rows
  // high, and E sets its width to 5.
  ASSERT_TRUE(WriteSheet(path, Sheet("<row r=\"1\"><c r=\"C1\"><v>3</v></c><c r=\"A1\"><v>1</v></c>"
                                     "<c r=\"E1\"><v>5</v></c><c r=\"C1\"><v>4</v></c></row>"
                                     "<row r=\"3\"><c r=\"B3\"><v>6</v></c></row>")));
  // Opening over the wide sheet must replace it entirely: were anything left of it, the counts
  // below would stay at 5000 and 16384 and not drop to 3 and 5.
  ASSERT_TRUE(wb.open(path)) << wb.error().toStdString();
  const QStringList row1{"1", "", "4", "", "5", ""};
  for (int c = 1; c <= 6; ++c) EXPECT_EQ(wb.cellText(1, c), row1[c - 1]) << c;
  EXPECT_EQ(wb.cellText(2, 1), "");
  EXPECT_EQ(wb.cellText(3, 2), "6");
  EXPECT_EQ(wb.rowCount(), 3);
  EXPECT_EQ(wb.columnCount(), 5);
}

TEST(Workbook, FormatComesFromTheContentNotTheName) {
  test::TempDir dir;
  // Each sample is stored under the other format's extension, so a choice made by name would send
  // both to the wrong reader.
  test::WriteBytes(dir.path("really_xlsx.xls"), test::ReadBytes(Data("cells.xlsx")));
  test::WriteBytes(dir.path("really_xls.xlsx"), test::ReadBytes(Data("cells.xls")));
  Workbook a, b;
  ASSERT_TRUE(a.open(dir.path("really_xlsx.xls")));
  ASSERT_TRUE(b.open(dir.path("really_xls.xlsx")));
  EXPECT_EQ(a.format(), Workbook::Format::Xlsx);
  EXPECT_EQ(b.format(), Workbook::Format::Xls);
  EXPECT_EQ(a.cellText(1, 2), b.cellText(1, 2));
}


// The cells of an open workbook as "A1=n:2.5 B1=t:text ...": kind (number, text, boolean, error) and
// the cell's text.
QString Dump(const Workbook& wb) {
  QStringList out;
  for (int r = 1; r <= wb.rowCount(); ++r) {
    for (int c = 1; c <= wb.columnCount(); ++c) {
      const Workbook::Cell cell = wb.cell(r, c);
      // Empty cells are left out, so an expected string also states which cells must not exist.
      if (cell.kind == Workbook::Cell::Kind::Empty) continue;
      QString ref;
      // Turns a column number into letters from the right. There is no zero digit, hence the n -
      // 1. For 28: 27 % 26 = 1 gives B, then n = 27 / 26 = 1 gives A in front, making AB.
      for (int n = c; n > 0; n = (n - 1) / 26) ref.prepend(QChar(u'A' + (n - 1) % 26));
      // The kind's numeric value picks the letter, so the string must follow the order in which
      // the enumerators are declared, with Empty first. Reordering them or putting a new one in
      // between changes the letters in every expected string.
      const char kind = "-ntbe"[static_cast<int>(cell.kind)];
      out << ref + QString::number(r) + u'=' + QLatin1Char(kind) + u':' + wb.cellText(r, c);
    }
  }
  return out.join(u' ');
}

// The sheet and shared-string XML as spreadsheet programs and hand-made files write it; each value
// was checked against openpyxl reading the same part.
TEST(Workbook, XlsxSheetConstructs) {
  const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  struct {
    const char* name;
    // Sheets built with Sheet() use the default namespace; the first case spells out a whole
    // document with the x: prefix to show that elements are matched whatever their prefix.
    QByteArray sheet;
    // A null value means that no shared-strings part is written. When present, entries are counted
    // from 0 and phonetic runs are dropped from their text: a run, its reading and a second run
    // give one entry of the two runs joined.
    QByteArray shared;
    // What Dump must return. In the self-closing case A1 and B1 hold nothing and are absent, the
    // cell without a reference lands in C1, and E1 with an empty value is an empty text. The next
    // cell, F1, asks for shared string 5 of a table with one entry and is absent as well, yet it
    // still takes up its column, so the last two are G1 and H1.
    const char* cells;
  } cases[] = {
      {"namespace prefixes",
       "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
       "<x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>a</x:t></x:is></x:c><x:c r=\"B1\"><x:v>2.5</x:v></x:c>"
       "<x:c r=\"C1\" t=\"s\"><x:v>0</x:v></x:c></x:row></x:sheetData></x:worksheet>",
       "<x:sst xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:si><x:t>s0</x:t></x:si></x:sst>",
       "A1=t:a B1=n:2.5 C1=t:s0"},
      {"entities and character references",
       Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a&amp;b&lt;c&gt;&quot;d&apos;</t></is></c>"
             "<c r=\"B1\" t=\"inlineStr\"><is><t>&#26729;&#x53f7;&#x1D11E;</t></is></c>"
             "<c r=\"&#67;1\"><v>&#49;&#x32;.5</v></c><c r=\"D1\" t=\"str\"><v>x &amp;amp; y</v></c></row>"),
       QByteArray(), "A1=t:a&b<c>\"d' B1=t:桩号\xF0\x9D\x84\x9E C1=n:12.5 D1=t:x &amp; y"},
      {"CDATA, comments and processing instructions",
       Sheet("<!-- before --><row r=\"1\"><?pi data?><c r=\"A1\"><v><![CDATA[12]]>.<!-- x -->5<?y?></v></c>"
             "<c r=\"B1\" t=\"str\"><v><![CDATA[<a> & ]]]></v></c></row>"),
       QByteArray(), "A1=n:12.5 B1=t:<a> & ]"},
      {"rich text, phonetic runs, preserved blanks and line ends",
       Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>黄</t></r><r><t xml:space=\"preserve\"> 海\r\n</t></r>"
             "<rPh sb=\"0\" eb=\"1\"><t>huang</t></rPh><phoneticPr fontId=\"1\"/></is></c>"
             "<c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>0</v></c></row>"),
       "<sst " + ns + " count=\"2\"><si><t>plain</t></si><si><r><t>高</t></r><rPh sb=\"0\" eb=\"1\"><t>gao</t></rPh><r><t>程</t></r></si></sst>",
       "A1=t:黄 海\n B1=t:高程 C1=t:plain"},
      {"booleans, errors, formulas and dates",
       Sheet("<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c><c r=\"C1\" t=\"b\"><v> 1 </v></c>"
             "<c r=\"D1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c><c r=\"E1\"><f>SUM(A2:A3)</f><v>7</v></c>"
             "<c r=\"F1\" t=\"str\"><f>\"k\"&amp;1</f><v>k1</v></c><c r=\"G1\" t=\"n\"><v>-3E2</v></c>"
             "<c r=\"H1\" t=\"d\"><v>2024-01-02</v></c><c r=\"I1\"><v>abc</v></c></row>"),
       QByteArray(), "A1=b:True B1=b:False C1=b:True D1=e: E1=n:7 F1=t:k1 G1=n:-300 H1=t:2024-01-02 I1=t:abc"},
      {"rows and cells without references, lower-case references",
       Sheet("<row><c><v>1</v></c><c r=\"c1\"><v>3</v></c><c><v>4</v></c></row><row r=\"4\"><c><v>5</v></c></row>"
             "<row><c r=\"B5\"><v>6</v></c><c><v>7</v></c></row>"),
       QByteArray(), "A1=n:1 C1=n:3 D1=n:4 A4=n:5 B5=n:6 C5=n:7"},
      {"self-closing cells and values, missing values, shared index outside the table",
       Sheet("<row r=\"1\"><c r=\"A1\"/><c r=\"B1\" t=\"s\"/><c><v>7</v></c><c r=\"E1\"><v/></c><c t=\"s\"><v>5</v></c>"
             "<c t=\"inlineStr\"><is/></c><c t=\"str\"><v></v></c></row>"),
       "<sst " + ns + "><si><t/></si></sst>", "C1=n:7 E1=t: G1=t: H1=t:"},
      {"attributes in any order and quote, white space inside tags",
       Sheet("<row  spans='1:2'\r\n r = '2' ><c t='str' s=\"3\" r='B2' ><v >ab</v ></c ><c\ts=\"1\"\nr=\"C2\"/>"
             "<c r=\"D2\" t=\"inlineStr\"><is><t xml:space='preserve'>  x  </t></is></c></row >"),
       QByteArray(), "B2=t:ab D2=t:  x  "},
      {"byte order mark, declaration, document type without entities",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<!DOCTYPE worksheet>\r\n" +
           Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>") + "\r\n<!-- after -->\r\n",
       QByteArray(), "A1=n:1"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.path("constructs.xlsx");
    QFile::remove(path);
    ASSERT_TRUE(WriteSheet(path, c.sheet, c.shared));
    Workbook wb;
    ASSERT_TRUE(wb.open(path)) << wb.error().toStdString();
    // Comparing the whole summary catches surplus cells, shifted positions and wrong kinds, not
    // only wrong texts.
    EXPECT_EQ(Dump(wb), QString::fromUtf8(c.cells));
  }
}

// Whatever is not well formed, or names a row or column outside the sheet, is the "damaged" message
// naming the file: never a crash, a hang or a read past the part.
TEST(Workbook, MalformedXlsxXmlIsDamage) {
  // A valid row, used where the fault lies elsewhere: before or after the sheet's root, or in the
  // shared strings. It refers to no shared string, so a damaged table must fail the open even when
  // no cell needs it.
  const QByteArray good = "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
  const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  struct Case {
    const char* name;
    QByteArray sheet;
    // The default is null, so a case that gives only a name and a sheet is written without a
    // shared-strings part.
    QByteArray shared = QByteArray();
  };
  // Most cases differ from a valid sheet by a single fault. Some sit right at a limit: 0x110000 is
  // one past the last Unicode code point, 0xD800 is the first surrogate, and the bytes C0 AF spell
  // "/" in two bytes where one is required. chopped(14) takes off the 12 characters of the root's
  // end tag and the "a>" before it, so the part stops in the middle of a tag.
  const Case cases[] = {
      {"unterminated end tag", Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c</row>")},
      {"unterminated start tag", Sheet("<row r=\"1\"<c r=\"A1\"><v>1</v></c></row>")},
      {"document cut short", Sheet(good).chopped(14)},
      {"attribute without quotes", Sheet("<row r=1><c><v>1</v></c></row>")},
      {"attribute without value", Sheet("<row r><c><v>1</v></c></row>")},
      {"attribute given twice", Sheet("<row r=\"1\" r=\"2\"><c><v>1</v></c></row>")},
      {"attributes without blank between", Sheet("<row r=\"1\"><c r=\"A1\"t=\"n\"><v>1</v></c></row>")},
      {"'<' in an attribute", Sheet("<row r=\"1\"><c r=\"A<1\"><v>1</v></c></row>")},
      {"mismatched end tag", Sheet("<row r=\"1\"><c r=\"A1\"><v>1</x></c></row>")},
      {"end tag of another prefix", "<x:worksheet xmlns:x=\"u\"><x:sheetData></sheetData></x:worksheet>"},
      {"unknown entity", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&nbsp;</v></c></row>")},
      {"entity without semicolon", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a &amp b</v></c></row>")},
      {"character reference to NUL", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&#0;</v></c></row>")},
      {"character reference to a surrogate", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&#xD800;</v></c></row>")},
      {"character reference beyond Unicode", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&#x110000;</v></c></row>")},
      {"huge character reference", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&#99999999999999999999;</v></c></row>")},
      {"upper-case X in a reference", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&#X41;</v></c></row>")},
      {"control character", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a\x01</v></c></row>")},
      {"byte that is not UTF-8", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>\xB5\xC0</v></c></row>")},
      {"overlong UTF-8", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>\xC0\xAF</v></c></row>")},
      {"cut UTF-8 at the end", Sheet(good) + "\xE6\xA1"},
      {"']]>' in content", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a]]>b</v></c></row>")},
      {"element inside a value", Sheet("<row r=\"1\"><c r=\"A1\"><v>1<b/></v></c></row>")},
      {"element inside a text run", Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a<b>x</b></t></is></c></row>")},
      {"text after the root", Sheet(good) + "x"},
      {"second root", Sheet(good) + "<worksheet/>"},
      {"text before the root", "x" + Sheet(good)},
      {"declaration not at the start", "<!-- x --><?xml version=\"1.0\"?>" + Sheet(good)},
      {"comment without end", Sheet(good).left(40) + "<!-- never closed"},
      {"CDATA without end", Sheet("<row r=\"1\"><c r=\"A1\"><v><![CDATA[1</v></c></row>")},
      {"processing instruction without end", Sheet("<row r=\"1\"><?pi </row>")},
      {"unknown markup", Sheet("<row r=\"1\"><!ELEMENT x></row>")},
      {"bad element name", Sheet("<row r=\"1\"><1c/></row>")},
      {"two colons in a name", Sheet("<row r=\"1\"><a:b:c/></row>")},
      {"empty prefix", Sheet("<row r=\"1\"><:c/></row>")},
      {"blank before '/>'", Sheet("<row r=\"1\"><c r=\"A1\"/ ></row>")},
      {"nesting too deep", Sheet(QByteArray("<x>").repeated(300) + QByteArray("</x>").repeated(300))},
      {"empty sheet part", ""},
      {"only a declaration", "<?xml version=\"1.0\"?>"},
      {"row 0", Sheet("<row r=\"0\"><c><v>1</v></c></row>")},
      {"row 1048577", Sheet("<row r=\"1048577\"><c><v>1</v></c></row>")},
      {"row number with blanks inside", Sheet("<row r=\"1 2\"><c><v>1</v></c></row>")},
      {"huge column letters", Sheet("<row r=\"1\"><c r=\"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ1\"><v>1</v></c></row>")},
      {"huge row digits in a reference", Sheet("<row r=\"1\"><c r=\"A99999999999999999999999\"><v>1</v></c></row>")},
      {"reference without row", Sheet("<row r=\"1\"><c r=\"AB\"><v>1</v></c></row>")},
      {"reference without column", Sheet("<row r=\"1\"><c r=\"12\"><v>1</v></c></row>")},
      {"damaged shared strings", Sheet(good), "<sst " + ns + "><si><t>a</t></si><si><t>b</si></sst>"},
      {"shared strings cut short", Sheet(good), "<sst " + ns + "><si><t>a</t></si><si><t>b</t>"},
  };
  test::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.path("malformed.xlsx");
    QFile::remove(path);
    ASSERT_TRUE(WriteSheet(path, c.sheet, c.shared));
    Workbook wb;
    EXPECT_FALSE(wb.open(path));
    EXPECT_TRUE(wb.error().contains(path)) << wb.error().toStdString();
    EXPECT_TRUE(wb.error().contains(QStringLiteral("工作表已损坏"))) << wb.error().toStdString();
    // Rows read before the damage was met must not remain visible.
    EXPECT_EQ(wb.rowCount(), 0);
  }
}

// The scanner on parts cut at every length, each in a buffer of exactly that size (the sanitizer
// sees any read past it): every cut part is damage, and the whole one reads.
TEST(Workbook, XlsxScannerStopsAtTheEndOfEveryCutPart) {
  // Takes the place of the workbook as receiver of the scanned cells. It keeps none of them and
  // only counts the calls.
  struct Cells : xlsx::SheetCells {
    int count = 0;
    void cell(int, int, Workbook::Cell&&) override { ++count; }
  };
  // A small part that packs in many constructs, so that the cuts fall inside each of them: byte
  // order mark, declaration, document type with an entity, prefixed names, rich and phonetic text,
  // both kinds of quote, a comment and CDATA. It has four cells.
  const QByteArray sheet =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY e \"x\">]><x:worksheet xmlns:x=\"u\"><x:sheetData>"
      "<x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:r><x:t>a&amp;&#x41;</x:t></x:r><x:rPh><x:t>p</x:t></x:rPh></x:is>"
      "</x:c><x:c t='s'><x:v>0</x:v></x:c><x:c><!--c--><x:v><![CDATA[1.5]]></x:v></x:c><x:c t=\"b\"/></x:row>"
      "</x:sheetData></x:worksheet>";
  const QByteArray shared = "<sst><si><r><t>s</t></r><rPh><t>p</t></rPh></si></sst>";
  // Filled once from the whole table and then lent to every sheet scan below, where the t='s' cell
  // looks up entry 0. The phonetic "p" must not appear in it.
  std::vector<QString> strings;
  QString why;
  ASSERT_TRUE(xlsx::ScanSharedStrings(shared.constData(), static_cast<size_t>(shared.size()), strings, why))
      << why.toStdString();
  ASSERT_EQ(strings, std::vector<QString>{"s"});
  // The first n bytes of a part in a buffer of exactly n bytes.
  auto cut = [](const QByteArray& part, qsizetype n) {
    std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(std::max<qsizetype>(n, 1))]);
    std::memcpy(bytes.get(), part.constData(), static_cast<size_t>(n));
    return bytes;
  };
  // The bound is inclusive: the last round, n equal to the size, is the one complete part and the
  // only one that may succeed.
  for (qsizetype n = 0; n <= sheet.size(); ++n) {
    const auto part = cut(sheet, n);
    Cells cells;
    // Emptied each round, since the check below takes any text in it as a sign that this very scan
    // failed.
    why.clear();
    const bool ok = xlsx::ScanSheet(part.get(), static_cast<size_t>(n), strings, cells, why);
    EXPECT_EQ(ok, n == sheet.size()) << n;
    EXPECT_EQ(ok, why.isEmpty()) << n;
    // Only a successful scan pins the number, 4, which includes the self-closing boolean cell that
    // has no value. After a failure the count is compared with itself, so cells handed over before
    // the cut was reached are allowed.
    EXPECT_EQ(cells.count, ok ? 4 : cells.count);
  }
  for (qsizetype n = 0; n <= shared.size(); ++n) {
    const auto part = cut(shared, n);
    // A new list each round, so that no entries carry over from one cut to the next.
    std::vector<QString> read;
    EXPECT_EQ(xlsx::ScanSharedStrings(part.get(), static_cast<size_t>(n), read, why), n == shared.size()) << n;
  }
}

// A number cell under a date or time format is told from one under a number format, alike in both
// formats: its text stays the number it holds (45296), the readers of sections refuse it. The
// formats given by number (the built-in dates, the Chinese ones Chinese spreadsheets write) and by
// code (letters of dates and times outside quotes, escapes and brackets).
TEST(Workbook, NumbersShownAsDatesOrTimesAreTold) {
  // Entries such as "#14" give a format by its number, while "#,##0.00_);(#,##0.00)" is a code
  // despite its leading sign. The near misses matter most: the m in quotes or behind a backslash,
  // the d inside [Red] and the E of an exponent must not make a date, whereas [h]:mm is a time
  // through the letters after its bracket.
  const struct {
    const char* format;
    bool date;
  } formats[] = {
      {"", false},           {"0.00", false},          {"#2", false},
      {"#14", true},         {"#22", true},            {"#31", true},
      {"#45", true},         {"#49", false},           {"yyyy-mm-dd", true},
      {"h:mm", true},        {"[h]:mm", true},         {"yyyy\"年\"m\"月\"d\"日\"", true},
      {"[$-804]mmm", true},  {"0.00\"m\"", false},     {"0.00\\m", false},
      {"[Red]0.00", false},  {"#,##0.00_);(#,##0.00)", false},  {"0.00E+00", false},
  };
  test::FormattedRow row;
  // Every format gets the same value in one row, so column c belongs to formats[c - 1] and only
  // the format can account for a difference.
  for (const auto& f : formats) row.append({"45296", QString::fromUtf8(f.format)});
  test::TempDir dir;
  for (const char* name : {"dates.xls", "dates.xlsx"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(test::WriteFormattedWorkbook(dir.path(name), {row, {{QStringLiteral("日期")}}}));
    Workbook wb;
    ASSERT_TRUE(wb.open(dir.path(name))) << wb.error().toStdString();
    for (int c = 1; c <= static_cast<int>(std::size(formats)); ++c) {
      SCOPED_TRACE(formats[c - 1].format);
      EXPECT_EQ(wb.isDate(1, c), formats[c - 1].date);
      // The flag on the cell and the isDate query must agree.
      EXPECT_EQ(wb.cell(1, c).date, formats[c - 1].date);
      EXPECT_EQ(wb.cellText(1, c), "45296");
    }
    EXPECT_FALSE(wb.isDate(2, 1));  // a text
    EXPECT_FALSE(wb.isDate(3, 1));  // no cell
  }
  // An .xlsx date cell (t="d") is a date whatever its style; a sheet without styles has none.
  const QString path = dir.path("d.xlsx");
  // B1 names style 3 although the package has no styles part, so the index leads to no format and
  // the cell must stay an ordinary number.
  ASSERT_TRUE(WriteSheet(path, Sheet("<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2024-01-03T00:00:00</v></c>"
                                     "<c r=\"B1\" s=\"3\"><v>81.5</v></c></row>")));
  Workbook wb;
  ASSERT_TRUE(wb.open(path)) << wb.error().toStdString();
  EXPECT_TRUE(wb.isDate(1, 1));
  EXPECT_FALSE(wb.isDate(1, 2));
  EXPECT_EQ(wb.cellText(1, 2), "81.5");
}

}  // namespace
}  // namespace velmora
