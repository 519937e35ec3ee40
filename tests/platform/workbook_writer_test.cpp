#include "platform/workbook_writer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstring>
#include <iterator>
#include <random>

#include "platform/file_size_limit.h"
#include "platform/numtext.h"

#include "support/test_files.h"

namespace velmora {
namespace {

QString Data(const char* name) { return test::DataPath(VELMORA_TEST_DATA, name); }

// A workbook is put in place the way every text output is: a new file gets the permissions a new
// file gets here, a replaced one keeps its own, a target that is a symbolic link replaces the file
// the link leads to (the link stays a link), and a save that fails (a full disk) leaves the earlier
// file as it was and no file beside it.
TEST(WorkbookWriter, PutInPlaceAsEveryOutputIs) {
  for (const auto format : {WorkbookWriter::Format::Xls, WorkbookWriter::Format::Xlsx}) {
    SCOPED_TRACE(format == WorkbookWriter::Format::Xls ? "xls" : "xlsx");
    test::TempDir dir;
    const QString path = dir.path(QStringLiteral("book"));
    const QString link = dir.path(QStringLiteral("link"));
    const auto save = [&](const QString& to, const QString& text) {
      WorkbookWriter book(format);
      book.setCell(1, 1, text);
      return book.save(to);
    };
    const auto mode = [](const QString& p) {
      struct stat st {};
      ::lstat(QFile::encodeName(p).constData(), &st);
      return st.st_mode & 07777;
    };
    const auto entries = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden); };

    ASSERT_TRUE(save(path, QStringLiteral("new")));
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    EXPECT_EQ(mode(path), 0666 & ~umaskNow);

    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(save(path, QStringLiteral("again")));
    EXPECT_EQ(mode(path), 0640u);

    ASSERT_TRUE(QFile::link(path, link));
    const QByteArray before = test::ReadBytes(path);
    ASSERT_TRUE(save(link, QStringLiteral("through the link, a longer text")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_NE(test::ReadBytes(path), before);
    EXPECT_EQ(mode(path), 0640u);

    const QByteArray earlier = test::ReadBytes(path);
    {
      test::FileSizeLimit full(64);
      EXPECT_FALSE(save(path, QStringLiteral("on a full disk")));
    }
    EXPECT_EQ(test::ReadBytes(path), earlier);
    EXPECT_EQ(entries(), (QStringList{"book", "link"}));
  }
}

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

// A cell's number is read in one pass for plain decimals; it must say exactly what StrictNumber says
// of any text, to the bit (the sign of zero included): "1e400" stays a text cell, never a cell of 0.
TEST(WorkbookWriter, CellNumberAgreesWithTheGeneralReading) {
  auto check = [](const QString& text) {
    double value = 0;
    const bool number = CellNumber(text, value);
    const std::optional<double> strict = StrictNumber(text);
    ASSERT_EQ(number, strict.has_value()) << text.toStdString();
    if (!number) return;
    const double expected = *strict;
    ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text.toStdString() << ' ' << value << ' ' << expected;
  };
  const char* awkward[] = {"", " ", "0", "-0", "+0", "-0.000", "5.", ".5", "+.5", "-.", ".", "+", "-", "--1", "+-1",
                           " 1 ", "1 2", "1  ", "  -3.25  ", "1e", "1e3", "1E-3", "1e+", "1.5e", "1 e3", "1.2.3",
                           "0.1", "0.3", "2.675", "1.005", "9007199254740991", "9007199254740992", "9007199254740993",
                           "1234567890123456789", "12345678901234567890", "9999999999999999999", "99999999999999999999",
                           "0.0000000000000000001", "0.00000000000000000001", "1234567890.123456789",
                           "123456789.0123456789", "00000000000000000000001", "1\t", "\t1", "1x", "x1", "1,5",
                           "1e400", "-1e400", "1e-400"};
  for (const char* text : awkward) check(QString::fromLatin1(text));
  for (const QString& text : {QStringLiteral("１"), QStringLiteral("1米"), QStringLiteral("里程1"), QString(130, '7'),
                              QString(130, ' ') + "1.5", "1.5" + QString(130, ' ')})
    check(text);
  // Random texts over the characters a number is made of, and a few that end or spoil one.
  const char16_t alphabet[] = u"0123456789012345678901234567890123456789 .+-eE. x\t\u4E2D\uFF11";
  std::mt19937 random(68);
  std::uniform_int_distribution<int> length(0, 24), pick(0, static_cast<int>(std::size(alphabet)) - 2);
  for (int k = 0; k < 200000; ++k) {
    QString text;
    for (int n = length(random); n > 0; --n) text += QChar(alphabet[pick(random)]);
    check(text);
  }
  // Random numbers in the plain form and about its bounds: blanks, a sign, up to 22 digits around
  // an optional point, now and then an exponent.
  std::uniform_int_distribution<int> few(0, 3), many(0, 22), digit(0, 9), sign(0, 2);
  for (int k = 0; k < 200000; ++k) {
    QString text(few(random), ' ');
    if (const int s = sign(random); s > 0) text += s == 1 ? '+' : '-';
    for (int n = many(random); n > 0; --n) text += QChar(u'0' + digit(random));
    if (few(random) > 0) text += '.';
    for (int n = many(random); n > 0; --n) text += QChar(u'0' + digit(random));
    if (few(random) == 0) text += "e" + QString::number(digit(random) - 4);
    text += QString(few(random), ' ');
    check(text);
  }
}

}  // namespace
}  // namespace velmora
