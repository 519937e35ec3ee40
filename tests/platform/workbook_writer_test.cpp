#include "platform/workbook_writer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include "support/test_files.h"

namespace velmora {
namespace {

QString Data(const char* name) { return test::DataPath(VELMORA_TEST_DATA, name); }

// The .xls bytes are fixed: a small sheet with every kind of cell is compared with its expected
// file whole. Numbers in the forms the tools print and in rarer ones, texts that only look like
// numbers, Chinese labels, an empty label, a label cut at 255 characters, columns and rows left
// empty, cells set out of order and a cell set twice (the last setting wins).
TEST(WorkbookWriter, XlsBytesOfEveryKindOfCell) {
  WorkbookWriter book(WorkbookWriter::Format::Xls);
  const QStringList row1{"1.5",    " -2.25 ", "+7",     "0.1",  "1e3",   "-.5E-2", "12345678901234567890.25", "3.",
                         "1.5m",   "1e",      "- 1",    ".",    "",      " ",      QStringLiteral("里程"),      "0+000",
                         "1e400",  "-0",      "００１", "1\t2", "1.5 x", "NaN",    "999999999999999999999"};
  for (int c = 0; c < row1.size(); ++c) ASSERT_TRUE(book.setCell(1, c + 1, row1[c]));
  ASSERT_TRUE(book.setCell(2, 1, QStringLiteral("中桩 K0+100 左侧")));
  ASSERT_TRUE(book.setCell(2, 4, QString(300, QChar(u'测'))));
  ASSERT_TRUE(book.setCell(4, 2, QString(140, '7')));  // a number longer than the reader's stack buffer
  ASSERT_TRUE(book.setCell(3, 3, "12.345"));           // out of order: the cells are sorted on saving
  ASSERT_TRUE(book.setCell(2, 1, "-8.125"));           // set again
  const test::TempDir dir;
  ASSERT_TRUE(book.save(dir.path("cells.xls")));
  EXPECT_TRUE(test::FilesEqual(dir.path("cells.xls"), Data("written_cells.xls")));
}

// A sheet of more than a megabyte of cells, written in order: the spool and the workbook stream
// both pass their one-megabyte blocks several times. Its expected bytes are known by their hash.
TEST(WorkbookWriter, XlsBytesOfALargeSheet) {
  WorkbookWriter book(WorkbookWriter::Format::Xls);
  for (int row = 1; row <= 30000; ++row) {
    ASSERT_TRUE(book.setCell(row, 1, QString::number(row / 1000) + '+' + QString::number(row % 1000).rightJustified(3, '0')));
    ASSERT_TRUE(book.setCell(row, 2, QString::number(row * 0.125 - 900, 'f', 3)));
    ASSERT_TRUE(book.setCell(row, 3, QString::number(row % 97 * 1.01, 'f', 2)));
    if (row % 3 == 0) {
      ASSERT_TRUE(book.setCell(row, 5, QStringLiteral("左%1").arg(row)));
    }
  }
  const test::TempDir dir;
  ASSERT_TRUE(book.save(dir.path("large.xls")));
  const QByteArray bytes = test::ReadBytes(dir.path("large.xls"));
  EXPECT_EQ(bytes.size(), 2071040);
  EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), "29b18107160e6a7aada3a91007d1876ae916c0ac81f499da9366fcc764b66be9");
}

}  // namespace
}  // namespace velmora
