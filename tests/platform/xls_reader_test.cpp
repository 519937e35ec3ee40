// The .xls reader: the BIFF8 records of the workbook stream (on bytes, as a fuzz target calls it)
// and whole files.
#include "platform/biff_reader.h"
#include "platform/workbook.h"
#include "platform/workbook_writer.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>
#include <map>

#include "platform/numtext.h"

namespace velmora {
namespace {

using Kind = Workbook::Cell::Kind;

const QString kDamaged = QStringLiteral("文件已损坏，或不是可读取的 Excel 97-2003 工作簿。");

QString Data(const char* name) { return test::DataPath(VELMORA_TEST_DATA, name); }

// --- Building streams ------------------------------------------------------------------------------

void Put16(QByteArray& b, unsigned v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(QByteArray& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutDouble(QByteArray& b, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  Put32(b, static_cast<uint32_t>(bits));
  Put32(b, static_cast<uint32_t>(bits >> 32));
}
QByteArray Rec(unsigned type, const QByteArray& body) {
  QByteArray b;
  Put16(b, type);
  Put16(b, static_cast<unsigned>(body.size()));
  return b + body;
}
QByteArray Bof(unsigned kind, unsigned version = 0x0600) {
  QByteArray b;
  Put16(b, version);
  Put16(b, kind);
  Put16(b, 0x0DBB);
  Put16(b, 0x07CC);
  Put32(b, 0);
  Put32(b, 6);
  return Rec(0x0809, b);
}
QByteArray Eof() { return Rec(0x000A, {}); }
// Row, column (from 0) and format of a cell record.
QByteArray At(int row, int column) {
  QByteArray b;
  Put16(b, static_cast<unsigned>(row));
  Put16(b, static_cast<unsigned>(column));
  Put16(b, 15);
  return b;
}
// Characters as 8-bit (when every one fits) or 16-bit.
bool Fits8(const QString& s) {
  for (QChar c : s) {
    if (c.unicode() > 0xFF) return false;
  }
  return true;
}
QByteArray Chars(const QString& s, bool wide) {
  QByteArray b;
  for (QChar c : s) {
    if (wide) Put16(b, c.unicode());
    else b.append(static_cast<char>(c.unicode()));
  }
  return b;
}
// A string with a 16-bit count, as LABEL and STRING hold it.
QByteArray String16(const QString& s) {
  QByteArray b;
  Put16(b, static_cast<unsigned>(s.size()));
  const bool wide = !Fits8(s);
  b.append(static_cast<char>(wide ? 1 : 0));
  return b + Chars(s, wide);
}
QByteArray Number(int row, int column, double v) {
  QByteArray b = At(row, column);
  PutDouble(b, v);
  return Rec(0x0203, b);
}
QByteArray Label(int row, int column, const QString& s) { return Rec(0x0204, At(row, column) + String16(s)); }
QByteArray LabelSst(int row, int column, uint32_t index) {
  QByteArray b = At(row, column);
  Put32(b, index);
  return Rec(0x00FD, b);
}
QByteArray Rk(int row, int column, uint32_t rk) {
  QByteArray b = At(row, column);
  Put32(b, rk);
  return Rec(0x027E, b);
}
QByteArray BoolErr(int row, int column, int value, bool error) {
  QByteArray b = At(row, column);
  b.append(static_cast<char>(value));
  b.append(static_cast<char>(error ? 1 : 0));
  return Rec(0x0205, b);
}
// A FORMULA record with its cached result (8 bytes) and a one-token formula.
QByteArray Formula(int row, int column, const QByteArray& result) {
  QByteArray b = At(row, column) + result;
  Put16(b, 0);
  Put32(b, 0);
  Put16(b, 1);
  b.append('\x17');
  return Rec(0x0006, b);
}
QByteArray SpecialResult(int type, int value) {
  QByteArray b;
  b.append(static_cast<char>(type));
  b.append('\0');
  b.append(static_cast<char>(value));
  b.append(3, '\0');
  Put16(b, 0xFFFF);
  return b;
}
QByteArray NumberResult(double v) {
  QByteArray b;
  PutDouble(b, v);
  return b;
}

// One shared string: its text, rich-text runs and phonetic bytes (filled with junk to skip).
struct SstString {
  QString text;
  int runs = 0;
  int phonetic = 0;
};

// The SST and its CONTINUE records, each body at most `limit` bytes, split as Excel splits them:
// a string header is never cut; characters carried into the next record start with an option byte
// (8-bit characters there when the rest of the string allows it); runs and phonetic bytes are cut
// anywhere.
QByteArray Sst(const QList<SstString>& strings, int limit = 8224, uint32_t count = 0xFFFFFFFF) {
  QList<QByteArray> bodies{QByteArray()};
  Put32(bodies.back(), static_cast<uint32_t>(strings.size()));
  Put32(bodies.back(), count == 0xFFFFFFFF ? static_cast<uint32_t>(strings.size()) : count);
  auto room = [&] { return limit - static_cast<int>(bodies.back().size()); };
  for (const SstString& s : strings) {
    QByteArray header;
    Put16(header, static_cast<unsigned>(s.text.size()));
    bool wide = !Fits8(s.text);
    header.append(static_cast<char>((wide ? 1 : 0) | (s.runs ? 8 : 0) | (s.phonetic ? 4 : 0)));
    if (s.runs) Put16(header, static_cast<unsigned>(s.runs));
    if (s.phonetic) Put32(header, static_cast<uint32_t>(s.phonetic));
    if (room() < header.size()) bodies.append(QByteArray());
    bodies.back() += header;
    qsizetype at = 0;
    while (at < s.text.size()) {
      const int width = wide ? 2 : 1;
      if (room() < width) {
        bodies.append(QByteArray());
        wide = !Fits8(s.text.mid(at));
        bodies.back().append(static_cast<char>(wide ? 1 : 0));
        continue;
      }
      const qsizetype n = std::min<qsizetype>(room() / (wide ? 2 : 1), s.text.size() - at);
      bodies.back() += Chars(s.text.mid(at, n), wide);
      at += n;
    }
    QByteArray tail(4 * s.runs + s.phonetic, '\x5A');
    while (!tail.isEmpty()) {
      if (room() == 0) bodies.append(QByteArray());
      const int n = std::min<int>(room(), static_cast<int>(tail.size()));
      bodies.back() += tail.left(n);
      tail.remove(0, n);
    }
  }
  QByteArray out = Rec(0x00FC, bodies.front());
  for (qsizetype i = 1; i < bodies.size(); ++i) out += Rec(0x003C, bodies[i]);
  return out;
}

QByteArray BoundSheet(uint32_t at, int type = 0) {
  QByteArray b;
  Put32(b, at);
  b.append('\0');
  b.append(static_cast<char>(type));
  b.append('\x02');
  b.append('\0');
  b.append("S1");
  return Rec(0x0085, b);
}

// A workbook stream: globals (BOF, `globals`, BOUNDSHEET pointing at the sheet, EOF), then the
// sheet (BOF, `cells`, EOF).
QByteArray Stream(const QByteArray& globals, const QByteArray& cells) {
  const QByteArray head = Bof(0x0005) + globals;
  const uint32_t sheetAt = static_cast<uint32_t>(head.size() + BoundSheet(0).size() + Eof().size());
  return head + BoundSheet(sheetAt) + Eof() + Bof(0x0010) + cells + Eof();
}

struct Read {
  BiffStatus status = BiffStatus::Damaged;
  std::map<std::pair<int, int>, Workbook::Cell> cells;
  const Workbook::Cell& at(int row, int column) const {
    static const Workbook::Cell none;
    const auto it = cells.find({row, column});
    return it == cells.end() ? none : it->second;
  }
};
Read ReadStream(const QByteArray& stream) {
  Read r;
  r.status = ReadBiffWorkbookStream(stream, [&](int row, int column, Workbook::Cell&& cell) {
    r.cells[{row, column}] = std::move(cell);
  });
  return r;
}

QString Repeat(const QString& s, int times) { return s.repeated(times); }

// --- The byte-buffer reader --------------------------------------------------------------------------

// Every cell record the program reads, in a stream that also holds what it must step over.
TEST(BiffReader, CellRecords) {
  QByteArray rString = At(4, 0) + String16(QStringLiteral("富文本"));
  Put16(rString, 1);
  rString += QByteArray(4, '\0');  // one formatting run
  QByteArray mulRk = At(5, 2).left(4);
  for (uint32_t rk : {0x00000002u /*0*/, 0x0000000Au /*2*/, 0xFFFFFFFEu /*-1*/}) {
    Put16(mulRk, 15);
    Put32(mulRk, rk);
  }
  Put16(mulRk, 4);
  QByteArray chart = Bof(0x0020) + Number(0, 0, 99) + Eof();  // an embedded chart's substream
  const QByteArray cells =
      LabelSst(0, 0, 1) + Number(0, 1, -25.32) + Label(0, 2, QStringLiteral("K0+050")) +
      Rk(1, 0, 0x3FF00000u) /*1.0*/ + Rk(1, 1, 0x3FF00001u) /*0.01*/ + Rk(1, 2, (1234u << 2) | 3u) /*12.34*/ +
      Rk(1, 3, static_cast<uint32_t>(-3) << 2 | 2u) /*-3*/ + BoolErr(2, 0, 1, false) + BoolErr(2, 1, 0, false) +
      BoolErr(2, 2, 0x07, true) + Formula(3, 0, NumberResult(81.45)) +
      Formula(3, 1, SpecialResult(0, 0)) + Rec(0x04BC, QByteArray(10, '\0')) + Rec(0x0207, String16(QStringLiteral("结果"))) +
      Formula(3, 2, SpecialResult(1, 1)) + Formula(3, 3, SpecialResult(2, 0x2A)) +
      Formula(3, 4, SpecialResult(3, 0)) + Rec(0x00D6, rString) + chart + Rec(0x00BD, mulRk) +
      Rec(0x0201, At(6, 0)) /*BLANK*/ + Rec(0x0207, String16("orphan")) + Label(7, 255, QString::fromLatin1("\xB1\xB0"));
  const Read r = ReadStream(Stream(Sst({{"a"}, {QStringLiteral("桩号")}}), cells));
  ASSERT_EQ(r.status, BiffStatus::Ok);

  struct Expected {
    int row, column;
    Kind kind;
    double number;
    QString text;
  } expected[] = {
      {1, 1, Kind::Text, 0, QStringLiteral("桩号")},
      {1, 2, Kind::Number, -25.32, {}},
      {1, 3, Kind::Text, 0, "K0+050"},
      {2, 1, Kind::Number, 1, {}},
      {2, 2, Kind::Number, 0.01, {}},
      {2, 3, Kind::Number, 12.34, {}},
      {2, 4, Kind::Number, -3, {}},
      {3, 1, Kind::Boolean, 1, {}},
      {3, 2, Kind::Boolean, 0, {}},
      {3, 3, Kind::Error, 0, {}},
      {4, 1, Kind::Number, 81.45, {}},
      {4, 2, Kind::Text, 0, QStringLiteral("结果")},
      {4, 3, Kind::Boolean, 1, {}},
      {4, 4, Kind::Error, 0, {}},
      {4, 5, Kind::Text, 0, ""},
      {5, 1, Kind::Text, 0, QStringLiteral("富文本")},
      {6, 3, Kind::Number, 0, {}},
      {6, 4, Kind::Number, 2, {}},
      {6, 5, Kind::Number, -1, {}},
      {8, 256, Kind::Text, 0, QString::fromUtf8("±°")},  // 8-bit characters are Latin-1
  };
  EXPECT_EQ(r.cells.size(), std::size(expected));
  for (const auto& e : expected) {
    SCOPED_TRACE(testing::Message() << e.row << "," << e.column);
    const Workbook::Cell& c = r.at(e.row, e.column);
    EXPECT_EQ(c.kind, e.kind);
    if (e.kind == Kind::Text) {
      EXPECT_EQ(c.text, e.text);
    } else if (e.kind == Kind::Number || e.kind == Kind::Boolean) {
      EXPECT_EQ(c.number, e.number);
    }
  }
}

// Shared strings split over CONTINUE records however the split falls: in the characters (with a
// change between 16- and 8-bit characters), between strings, in the runs and phonetic data.
TEST(BiffReader, SharedStringsAcrossContinueRecords) {
  const QList<SstString> strings{
      {Repeat(QStringLiteral("断面"), 3000) + Repeat("0+000 ", 2000)},  // 18,000 bytes of characters
      {""},
      {QStringLiteral("黄海高程"), 3, 20},
      {Repeat("x", 9000), 2, 0},
      {QStringLiteral("末"), 0, 7},
  };
  QByteArray cells;
  for (int i = 0; i < strings.size(); ++i) cells += LabelSst(i, 0, static_cast<uint32_t>(i));
  for (int limit : {8224, 101, 10, 7}) {
    SCOPED_TRACE(limit);
    const QByteArray sst = Sst(strings, limit);
    ASSERT_GT(sst.count(QByteArray::fromHex("3c00")), 1);
    const Read r = ReadStream(Stream(sst, cells));
    ASSERT_EQ(r.status, BiffStatus::Ok);
    for (int i = 0; i < strings.size(); ++i) EXPECT_EQ(r.at(i + 1, 1).text, strings[i].text) << i;
  }
}

// Damaged streams give Damaged (and nothing read outside the buffer: the test runs under ASan).
TEST(BiffReader, DamagedStreams) {
  const QByteArray sst = Sst({{"a"}, {"b"}});
  const QByteArray good = Stream(sst, LabelSst(0, 0, 1) + Number(0, 1, 2));
  ASSERT_EQ(ReadStream(good).status, BiffStatus::Ok);
  QByteArray hugeCount = Sst({{"a"}}, 8224, 0xFFFFFFF0u);
  QByteArray longLength = good;
  longLength[2 + 0] = '\xFF';  // the BOF's length, past the end of the stream
  longLength[3] = '\x7F';
  QByteArray wideCut;  // a 16-bit character cut between SST and CONTINUE
  {
    QByteArray body;
    Put32(body, 1);
    Put32(body, 1);
    Put16(body, 2);
    body.append('\x01');
    body.append('\x41');
    QByteArray rest;
    rest.append('\x01');
    rest.append(3, '\0');
    wideCut = Rec(0x00FC, body) + Rec(0x003C, rest);
  }
  QByteArray badMulRk = At(0, 1).left(4);
  Put16(badMulRk, 15);
  Put32(badMulRk, 2);
  Put16(badMulRk, 5);  // last column 5 for one value in column 1
  QByteArray oneSheet = Bof(0x0005) + BoundSheet(0xFFFFFF00u) + Eof();
  QByteArray intoGlobals = Bof(0x0005) + BoundSheet(0) + Eof() + Bof(0x0010) + Eof();
  QByteArray noSheetEof = good.left(good.size() - 4);
  QByteArray boundShort = Bof(0x0005) + Rec(0x0085, QByteArray(5, '\0')) + Eof();
  QByteArray boundName = Bof(0x0005) + Rec(0x0085, QByteArray::fromHex("000000000000ff00") + "abc") + Eof();
  QByteArray labelLong = Rec(0x0204, At(0, 0) + QByteArray::fromHex("0a000041"));  // 10 characters, 1 there
  QByteArray formulaTokens = Formula(0, 0, NumberResult(1));
  formulaTokens[4 + 20] = '\x40';  // 64 bytes of tokens in a record holding one

  const struct {
    const char* name;
    QByteArray stream;
  } cases[] = {
      {"empty", QByteArray()},
      {"record header cut", good.left(good.size() - 2)},
      {"record body cut", good.left(good.size() - 9)},
      {"length beyond the stream", longLength},
      {"no globals EOF", Bof(0x0005) + BoundSheet(30)},
      {"no sheet EOF", noSheetEof},
      {"SST count huge", Stream(hugeCount, {})},
      {"SST count beyond its strings", Stream(Sst({{"a"}}, 8224, 2), {})},
      {"SST shorter than its counts", Stream(Rec(0x00FC, QByteArray(6, '\0')), {})},
      {"16-bit character cut", Stream(wideCut, {})},
      {"string index beyond the SST", Stream(sst, LabelSst(0, 0, 2))},
      {"BOUNDSHEET offset outside", oneSheet},
      {"BOUNDSHEET offset at the globals", intoGlobals},
      {"BOUNDSHEET too short", boundShort},
      {"BOUNDSHEET name beyond it", boundName},
      {"BIFF5", Bof(0x0005, 0x0500) + BoundSheet(0) + Eof()},
      {"not a BOF first", Eof() + good},
      {"encrypted", Stream(Rec(0x002F, QByteArray(6, '\0')), {})},
      {"cell record too short", Stream({}, Rec(0x0203, At(0, 0) + QByteArray(7, '\0')))},
      {"column beyond the sheet", Stream({}, Number(0, 16384, 1))},
      {"MULRK columns disagree", Stream({}, Rec(0x00BD, badMulRk))},
      {"LABEL longer than its record", Stream({}, labelLong)},
      {"formula beyond its record", Stream({}, formulaTokens)},
      {"formula result of no kind", Stream({}, Formula(0, 0, SpecialResult(9, 0)))},
      {"STRING shorter than its text", Stream({}, Formula(0, 0, SpecialResult(0, 0)) + Rec(0x0207, QByteArray(2, '\x05')))},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadStream(c.stream).status, BiffStatus::Damaged) << c.name;

  // Every cut of a good stream is damaged, and no byte changed anywhere makes the reader stray.
  for (qsizetype n = 0; n < good.size(); ++n) EXPECT_EQ(ReadStream(good.left(n)).status, BiffStatus::Damaged) << n;
  QRandomGenerator random(20240611);
  for (int i = 0; i < 3000; ++i) {
    QByteArray changed = good;
    for (int k = 0; k < 3; ++k) changed[random.bounded(static_cast<int>(changed.size()))] = static_cast<char>(random.bounded(256));
    ReadStream(changed);
  }
}

TEST(BiffReader, AWorkbookWithoutWorksheets) {
  EXPECT_EQ(ReadStream(Bof(0x0005) + Eof()).status, BiffStatus::NoWorksheet);
  // A chart sheet is not a worksheet: the first worksheet in tab order is read.
  const QByteArray sheet = Bof(0x0010) + Number(0, 0, 7) + Eof();
  QByteArray head = Bof(0x0005);
  const uint32_t at = static_cast<uint32_t>(head.size() + 2 * BoundSheet(0).size() + Eof().size());
  const Read r = ReadStream(head + BoundSheet(at + 1000, 2) + BoundSheet(at) + Eof() + sheet);
  ASSERT_EQ(r.status, BiffStatus::Ok);
  EXPECT_EQ(r.at(1, 1).number, 7);
  EXPECT_EQ(ReadStream(Bof(0x0005) + BoundSheet(0, 2) + Eof()).status, BiffStatus::NoWorksheet);
}

// --- Whole files -----------------------------------------------------------------------------------

// The fixtures read exactly the expected cells (data/xls_cells_before.txt), booleans as booleans
// (not the numbers 1 and 0).
TEST(XlsFiles, FixturesReadAsBefore) {
  QFile before(Data("xls_cells_before.txt"));
  ASSERT_TRUE(before.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = before.readAll().split('\n');
  Workbook wb;
  QString file;
  int cellsExpected = 0;
  auto countCells = [&wb] {
    int n = 0;
    for (int r = 1; r <= wb.rowCount(); ++r)
      for (int c = 1; c <= wb.columnCount(); ++c) n += wb.cell(r, c).kind != Kind::Empty;
    return n;
  };
  int files = 0;
  for (const QByteArray& line : lines) {
    if (line.isEmpty()) continue;
    const QList<QByteArray> f = line.split(' ');
    if (f[0] == "file") {
      if (!file.isEmpty()) {
        EXPECT_EQ(countCells(), cellsExpected) << file.toStdString();
      }
      file = QString::fromUtf8(f[1]);
      cellsExpected = 0;
      ++files;
      ASSERT_TRUE(wb.open(QStringLiteral(VELMORA_TEST_DATA_ROOT "/") + file)) << wb.error().toStdString();
      EXPECT_EQ(wb.rowCount(), f[2].toInt()) << file.toStdString();
      EXPECT_EQ(wb.columnCount(), f[3].toInt()) << file.toStdString();
      continue;
    }
    ++cellsExpected;
    const int row = f[0].toInt(), column = f[1].toInt();
    const QByteArray value = line.mid(f[0].size() + f[1].size() + f[2].size() + 3);
    SCOPED_TRACE(testing::Message() << file.toStdString() << " " << row << "," << column);
    const Workbook::Cell cell = wb.cell(row, column);
    const Workbook::Cell* c = &cell;
    ASSERT_NE(c->kind, Kind::Empty);
    if (f[2] == "text") {
      EXPECT_EQ(c->kind, Kind::Text);
      EXPECT_EQ(c->text, QString::fromUtf8(value));
    } else {
      ASSERT_EQ(f[2], "number");
      const bool boolean = file.endsWith("cells.xls") && row == 3 && (column == 2 || column == 3);
      EXPECT_EQ(c->kind, boolean ? Kind::Boolean : Kind::Number);
      char text[64];
      std::snprintf(text, sizeof text, "%.17g", c->number);
      EXPECT_EQ(QByteArray(text), value);
    }
  }
  EXPECT_EQ(countCells(), cellsExpected) << file.toStdString();
  EXPECT_EQ(files, 3);
}

// Files that made the earlier reader read and write memory it did not own, or lose memory: the
// damaged message, nothing else (this test also runs with leak detection).
TEST(XlsFiles, DamagedFilesGiveTheDamagedMessage) {
  for (const char* name : {"damaged_biff.xls", "damaged_biff_heap.xls", "damaged_biff_leak.xls"}) {
    Workbook wb;
    EXPECT_FALSE(wb.open(Data(name))) << name;
    EXPECT_EQ(wb.error(), QStringLiteral("无法读取工作簿文件：%1\r%2").arg(Data(name), kDamaged));
    EXPECT_EQ(wb.rowCount(), 0);
  }
}

#if defined(__SANITIZE_ADDRESS__)
// The suite runs with leak detection off: the test above runs again in a process of its own with it on.
TEST(XlsFiles, DamagedFilesLoseNoMemory) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("ASAN_OPTIONS", "detect_leaks=1");
  env.insert("G_SLICE", "always-malloc");  // glib objects from malloc, where the leak check sees them
  p.setProcessEnvironment(env);
  p.start(QFile::symLinkTarget("/proc/self/exe"), {"--gtest_filter=XlsFiles.DamagedFilesGiveTheDamagedMessage"});
  ASSERT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  const QByteArray out = p.readAllStandardOutput();
  EXPECT_TRUE(out.contains("[       OK ] XlsFiles.DamagedFilesGiveTheDamagedMessage")) << out.toStdString();
  EXPECT_FALSE(out.contains("[  FAILED  ]")) << out.toStdString();
}
#endif

// What the .xls writer saves reads back cell for cell.
TEST(XlsFiles, WrittenWorkbooksReadBack) {
  test::TempDir dir;
  WorkbookWriter writer(WorkbookWriter::Format::Xls);
  std::map<std::pair<int, int>, QString> texts;
  auto set = [&](int row, int column, const QString& text) {
    ASSERT_TRUE(writer.setCell(row, column, text));
    texts[{row, column}] = text;
  };
  const QStringList samples{"0+000", "-25.32", "81.32", "0.00", "1234567.891", "1E-05", "K1+234.5",
                            QStringLiteral("黄海高程"), QStringLiteral("中文桩号 ±0.5°"), "", "1-2",
                            Repeat(QStringLiteral("长"), 255)};
  for (int row = 1; row <= 400; ++row) {
    for (int column = 1; column <= samples.size(); ++column) set(row, column, samples[(row + column) % samples.size()]);
  }
  set(65536, 256, "9.75");
  set(2, 200, QStringLiteral("右"));
  const QString path = dir.path("back.xls");
  ASSERT_TRUE(writer.save(path)) << writer.error().toStdString();

  Workbook wb;
  ASSERT_TRUE(wb.open(path)) << wb.error().toStdString();
  EXPECT_EQ(wb.rowCount(), 65536);
  EXPECT_EQ(wb.columnCount(), 256);
  for (const auto& [at, text] : texts) {
    const QString expected = IsNumberText(text) ? PlainNumberLeadingZero(LeadingNumber(text)) : text;
    ASSERT_EQ(wb.cellText(at.first, at.second), expected) << at.first << "," << at.second;
    EXPECT_EQ(wb.cell(at.first, at.second).kind, IsNumberText(text) ? Kind::Number : Kind::Text);
  }
}

}  // namespace
}  // namespace velmora
