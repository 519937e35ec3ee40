#include "platform/workbook.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <zip.h>

#include "platform/numtext.h"

namespace velmora {
namespace {

QString Data(const char* name) { return test::DataPath(VELMORA_TEST_DATA, name); }

// Writes a one-sheet .xlsx whose sheet is `sheet`.
bool WriteSheet(const QString& path, const QByteArray& sheet) {
  const QList<QPair<const char*, QByteArray>> members{
      {"xl/workbook.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
       "<sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet}};
  zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
  if (!zf) return false;
  bool ok = true;
  for (const auto& [name, bytes] : members) {
    ok = ok && zipOpenNewFileInZip64(zf, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0) == ZIP_OK &&
         zipWriteInFileInZip(zf, bytes.constData(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
         zipCloseFileInZip(zf) == ZIP_OK;
  }
  return zipClose(zf, nullptr) == ZIP_OK && ok;
}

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
    EXPECT_EQ(wb.format(), QString(name).endsWith("xls") ? Workbook::Format::Xls : Workbook::Format::Xlsx);
    EXPECT_EQ(wb.rowCount(), 3);
    EXPECT_EQ(wb.columnCount(), 11);
    const QStringList row1{"0+000", "-25.32", "81.32", "0", "82.65", "15", "81.45", "", "", "", ""};
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(wb.cellText(1, c), row1[c - 1]) << c;
    EXPECT_EQ(wb.cellText(2, 2), "-3");
    EXPECT_EQ(wb.cellText(2, 11), "81");
    EXPECT_EQ(wb.cellText(3, 1), "中文桩号");
    EXPECT_EQ(wb.cellText(3, 2), "True");
    EXPECT_EQ(wb.cellText(3, 3), "False");
    EXPECT_EQ(wb.cellText(3, 4), "1234567.891");
    EXPECT_EQ(wb.cellText(3, 5), "0.1");
    EXPECT_EQ(wb.cellText(3, 6), "1E-05");
    EXPECT_EQ(wb.cellText(3, 7), "1.23456789012346E+17");
    EXPECT_TRUE(wb.isEmpty(1, 8));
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
  EXPECT_EQ(wb.cellText(3, 1), "");
  EXPECT_EQ(wb.cellText(4, 3), "inline");
  EXPECT_EQ(wb.cellText(4, 27), "0.0015");
  EXPECT_EQ(wb.rowCount(), 4);
  EXPECT_EQ(wb.columnCount(), 27);
}

// Number cells are read from their bytes when they are plain; whatever their form, the value (or the
// text kept when it is no number) is the one QString::toDouble gives.
TEST(Workbook, NumberCellsReadAsToDoubleReadsThem) {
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
    const double d = values[i].trimmed().toDouble(&ok);
    const QString expected = ok ? PlainNumberLeadingZero(d) : values[i];
    EXPECT_EQ(wb.cellText(i + 1, 1), expected) << values[i].toStdString();
  }
}

TEST(Workbook, BadFilesGiveAMessageNamingTheFile) {
  test::TempDir dir;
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
  Workbook wb;
  EXPECT_FALSE(wb.open(overflow));
  EXPECT_TRUE(wb.error().contains(overflow)) << wb.error().toStdString();
  EXPECT_TRUE(wb.error().contains(QStringLiteral("工作表已损坏"))) << wb.error().toStdString();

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
    QFile::remove(path);
    ASSERT_TRUE(WriteSheet(path, Sheet(rows)));
    Workbook bad;
    EXPECT_FALSE(bad.open(path));
    EXPECT_TRUE(bad.error().contains(path)) << bad.error().toStdString();
    EXPECT_TRUE(bad.error().contains(QStringLiteral("工作表已损坏"))) << bad.error().toStdString();
  }

  // The last row and column themselves are fine.
  const QString last = dir.path("last.xlsx");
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
  EXPECT_EQ(wb.cellText(5001, 16384), "");

  test::TempDir dir;
  const QString path = dir.path("order.xlsx");
  ASSERT_TRUE(WriteSheet(path, Sheet("<row r=\"1\"><c r=\"C1\"><v>3</v></c><c r=\"A1\"><v>1</v></c>"
                                     "<c r=\"E1\"><v>5</v></c><c r=\"C1\"><v>4</v></c></row>"
                                     "<row r=\"3\"><c r=\"B3\"><v>6</v></c></row>")));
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
  test::WriteBytes(dir.path("really_xlsx.xls"), test::ReadBytes(Data("cells.xlsx")));
  test::WriteBytes(dir.path("really_xls.xlsx"), test::ReadBytes(Data("cells.xls")));
  Workbook a, b;
  ASSERT_TRUE(a.open(dir.path("really_xlsx.xls")));
  ASSERT_TRUE(b.open(dir.path("really_xls.xlsx")));
  EXPECT_EQ(a.format(), Workbook::Format::Xlsx);
  EXPECT_EQ(b.format(), Workbook::Format::Xls);
  EXPECT_EQ(a.cellText(1, 2), b.cellText(1, 2));
}

}  // namespace
}  // namespace velmora
