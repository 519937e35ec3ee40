#include "platform/workbook.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QFile>

#include <zip.h>

#include "platform/numtext.h"

namespace velmora {
namespace {

QString Data(const char* name) { return test::DataPath(VELMORA_TEST_DATA, name); }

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
    // libfreexl reports .xls booleans as integers, so only .xlsx tells True from 1.
    const bool xls = wb.format() == Workbook::Format::Xls;
    EXPECT_EQ(wb.cellText(3, 2), xls ? "1" : "True");
    EXPECT_EQ(wb.cellText(3, 3), xls ? "0" : "False");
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
  const QList<QPair<const char*, QByteArray>> members{
      {"xl/workbook.xml",
       "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
       "<sheet name=\"a\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", sheet}};
  test::TempDir dir;
  const QString path = dir.path("numbers.xlsx");
  zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
  ASSERT_NE(zf, nullptr);
  for (const auto& [name, bytes] : members) {
    ASSERT_EQ(zipOpenNewFileInZip64(zf, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0), ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zf, bytes.constData(), static_cast<unsigned>(bytes.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);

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
