#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/file_size_limit.h"
#include "platform/replacing_file.h"
#include "support/commit_faults.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace velmora {
using test::TempDir;
using test::WriteBytes;
namespace {

QStringList Tokens(const QByteArray& bytes) {
  TextReader r;
  r.openBytes(bytes);
  QStringList out;
  QString t;
  while (r.readToken(t)) out << t;
  EXPECT_TRUE(r.atEnd());
  EXPECT_FALSE(r.readToken(t));
  EXPECT_TRUE(t.isEmpty());
  return out;
}

TEST(TokenReader, ValuesSeparatedByCommasAndLineEnds) {
  const QStringList expected{"0+000", "88.88", "135", "0", "135", ""};
  EXPECT_EQ(Tokens("0+000, 88.88 ,135\r\n0,135\r\n\r\n"), expected);
  EXPECT_EQ(Tokens("0+000, 88.88 ,135\n0,135\n\n"), expected);
  EXPECT_EQ(Tokens("0+000, 88.88 ,135\r0,135\r\r"), expected);
  EXPECT_EQ(Tokens("\"a,b\",c\n"), (QStringList{"a,b", "c"}));
  EXPECT_EQ(Tokens("  \"x y\"  junk, z"), (QStringList{"x y", "z"}));
  EXPECT_EQ(Tokens("a,,b"), (QStringList{"a", "", "b"}));
  EXPECT_EQ(Tokens("last"), (QStringList{"last"}));
  EXPECT_EQ(Tokens(""), QStringList{});
  EXPECT_EQ(Tokens("\"unterminated"), (QStringList{"unterminated"}));
  EXPECT_EQ(Tokens("a\tb ,c"), (QStringList{"a\tb", "c"}));
}

// A value, a line or a record past its bound is refused the moment the bound is passed: the reads
// before it give their values, the read that meets it and every read after it give nothing, the
// reader holds at most the bound and two chunks (however long the value runs on), and the line where
// the value began is told (line ends LF, CR LF and CR alike).
TEST(TokenReader, OverlongValuesLinesAndRecordsAreRefusedAtTheBound) {
  constexpr qsizetype kBound = 64, kRecord = 256, kChunk = 16;
  const QByteArray huge(200000, 'x');
  enum class Read { Tokens, Lines, Record };
  const struct Case {
    const char* name;
    QByteArray bytes;
    Read read;
    QStringList before;  // what is read before the refusal
    qint64 line;         // 0: nothing refused
  } cases[] = {
      {"token", "a,b\r\nc\n" + huge + ",d\n", Read::Tokens, {"a", "b", "c"}, 3},
      {"token without an end", "a\r" + huge, Read::Tokens, {"a"}, 2},
      {"quoted token", "p\n \"" + huge + "\",q", Read::Tokens, {"p"}, 2},
      {"token at the bound", "a," + QByteArray(kBound, 'y') + ",b", Read::Tokens, {"a", QString(kBound, u'y'), "b"}, 0},
      {"line", "one\rtwo\r\n" + huge + "\r\nthree", Read::Lines, {"one", "two"}, 3},
      {"line at the bound", QByteArray(kBound, 'y') + "\n", Read::Lines, {QString(kBound, u'y')}, 0},
      // One byte past the bound, its end read with the bytes that pass it: refused all the same.
      {"token a byte past the bound", "a," + QByteArray(kBound + 1, 'y') + ",b", Read::Tokens, {"a"}, 1},
      {"line a byte past the bound", "one\n" + QByteArray(kBound + 1, 'y') + "\n", Read::Lines, {"one"}, 2},
      {"record", "k\n" + huge.left(100000).replace('x', ',') , Read::Record, {}, 2},
      {"record within its bound", "k\n" + QByteArray(kRecord, ','), Read::Record, {}, 0},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.path(QStringLiteral("long.txt"));
    WriteBytes(path, c.bytes);
    TextReader r;
    ASSERT_TRUE(r.open(path));
    r.setChunk(kChunk);
    r.setBounds(kBound, kRecord);
    QStringList read;
    qsizetype held = 0;
    QString v;
    switch (c.read) {
      case Read::Tokens:
        while (r.readToken(v)) {
          read << v;
          held = std::max(held, r.held());
        }
        break;
      case Read::Lines:
        while (r.readLine(v)) {
          read << v;
          held = std::max(held, r.held());
        }
        break;
      case Read::Record:
        // A cutter that holds the record after the first line until the file ends.
        ASSERT_TRUE(r.readLine(v));
        while (r.readMore()) held = std::max(held, r.held());
        break;
    }
    held = std::max(held, r.held());
    EXPECT_EQ(read, c.before);
    EXPECT_EQ(r.overlong(), c.line != 0);
    EXPECT_EQ(r.overlongLine(), c.line);
    EXPECT_LE(held, 4 * ((c.read == Read::Record ? kRecord : kBound) + 2 * kChunk)) << "held " << held;
    if (c.line != 0) {
      EXPECT_TRUE(r.atEnd());
      EXPECT_FALSE(r.readToken(v));
      EXPECT_TRUE(v.isEmpty());
      EXPECT_FALSE(r.readLine(v));
    }
  }
  // The program's own bounds: a line of 3 MiB is refused having held little more than one.
  QByteArray big = "first\r\n" + QByteArray(3 << 20, 'z');
  const QString path = dir.path(QStringLiteral("big.txt"));
  WriteBytes(path, big);
  TextReader r;
  ASSERT_TRUE(r.open(path));
  QString v;
  ASSERT_TRUE(r.readLine(v));
  EXPECT_FALSE(r.readLine(v));
  EXPECT_TRUE(r.overlong());
  EXPECT_EQ(r.overlongLine(), 2);
}

// A file ending in the DOS end byte 0x1A (one or more) is read up to it, by tokens, by lines and in
// chunks of any size; the byte is no value, dosEnd() and its line tell the caller. A 0x1A inside the
// data is data.
TEST(TokenReader, FinalDosEndByteEndsTheDataAndIsTold) {
  struct Case {
    QByteArray bytes;
    QStringList values;
    qint64 line;  // 0: no end byte
  };
  const Case cases[] = {
      {"0+100,5\r\n0,8\r\n\x1a", {"0+100", "5", "0", "8"}, 3},
      {"0+100,5\r\n0,8\x1a\x1a", {"0+100", "5", "0", "8"}, 2},
      {"\x1a", {}, 1},
      {"a\x1a,b\r\n", {"a\x1a", "b"}, 0},
  };
  for (const Case& c : cases) {
    for (qsizetype chunk : {qsizetype{1}, qsizetype{2}, qsizetype{1} << 20}) {
      SCOPED_TRACE(c.bytes.toStdString() + " chunk " + std::to_string(chunk));
      TextReader r;
      r.setChunk(chunk);
      r.openBytes(c.bytes);
      QStringList values;
      QString v;
      while (r.readToken(v)) values << v;
      EXPECT_EQ(values, c.values);
      EXPECT_EQ(r.dosEnd(), c.line != 0);
      EXPECT_EQ(r.stopped(), c.line != 0);
      EXPECT_EQ(r.dosEndLine(), c.line);
      EXPECT_FALSE(r.overlong());
      TextReader lines;
      lines.setChunk(chunk);
      lines.openBytes(c.bytes);
      int count = 0;
      while (lines.readLine(v)) {
        EXPECT_FALSE(v.contains(QChar(0x1a)) && c.line != 0) << v.toStdString();
        ++count;
      }
      EXPECT_EQ(lines.dosEnd(), c.line != 0);
    }
  }
}

// The line a file cut short ends on, which its refusals name: that of its last byte of data, a final
// line end (LF, CR LF or CR) closing that line, DOS end bytes not counted; the same wherever the
// reading stands, and the reading goes on where it stood. The message names the file and the line.
TEST(TokenReader, LastLineIsWhereTheDataEnds) {
  struct Case {
    QByteArray bytes;
    qint64 line;
  };
  const Case cases[] = {
      {"", 1},
      {"0+100,5", 1},
      {"0+100,5\r\n", 1},
      {"0+100,5\r\n0,8\r\n", 2},
      {"0+100,5\n0,8", 2},
      {"0+100,5\r0,8\r", 2},
      {"0+100,5\r\n\r\n\r\n", 3},
      {"0+100,5\r\n0,8\r\n\x1a", 2},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    TextReader r;
    r.openBytes(c.bytes);
    QString first;
    r.readToken(first);
    EXPECT_EQ(r.lastLine(), c.line);
    QString second;
    if (c.bytes.startsWith("0+100")) {
      ASSERT_TRUE(r.readToken(second));
      EXPECT_EQ(second, QStringLiteral("5"));
    }
    const QString path = dir.path("cut.txt");
    WriteBytes(path, c.bytes);
    EXPECT_EQ(FileEndsMessage(path), QStringLiteral("文件 %1 在第 %2 行结束。").arg(QDir::toNativeSeparators(path)).arg(c.line));
  }
}

TEST(TokenReader, MixesWithLineReads) {
  TextReader r;
  r.openBytes("1,2,rest of line\r\nnext\r\n3\n");
  QString v;
  ASSERT_TRUE(r.readToken(v));
  EXPECT_EQ(v, "1");
  ASSERT_TRUE(r.readLine(v));
  EXPECT_EQ(v, "2,rest of line");
  ASSERT_TRUE(r.readLine(v));
  EXPECT_EQ(v, "next");
  ASSERT_TRUE(r.readToken(v));
  EXPECT_EQ(v, "3");
  EXPECT_FALSE(r.readLine(v));
  EXPECT_TRUE(r.atEnd());
}

TEST(TokenReader, StreamsAcrossChunkBoundaries) {
  // Values straddle the reader's 1 MiB chunks; Chinese text must decode across them too.
  TempDir dir;
  QByteArray bytes;
  const QByteArray word = EncodeGbk(u"黄海");
  int count = 0;
  while (bytes.size() < (3 << 20)) {
    bytes += QByteArray::number(count++) + word + ",";
    if (count % 7 == 0) bytes += "\r\n";
  }
  WriteBytes(dir.path("big.txt"), bytes);
  TextReader r;
  ASSERT_TRUE(r.open(dir.path("big.txt")));
  QString t;
  int seen = 0;
  while (r.readToken(t)) {
    if (t.isEmpty()) continue;  // the value between a trailing comma and its line end
    ASSERT_EQ(t, QString::number(seen) + QStringLiteral("黄海")) << seen;
    ++seen;
  }
  EXPECT_EQ(seen, count);
}

// A line as long as the reader allows (kTextBound), across several chunks.
TEST(TokenReader, LongLineAcrossChunks) {
  TextReader r;
  QByteArray line(kTextBound, 'x');
  r.openBytes(line + "\r\nend");
  r.setChunk(kTextBound / 5);
  QString v;
  ASSERT_TRUE(r.readLine(v));
  EXPECT_EQ(v.size(), line.size());
  ASSERT_TRUE(r.readToken(v));
  EXPECT_EQ(v, "end");
}

// The byte tokens are the text tokens' GBK bytes, also where a value ends in a CR that is the last
// byte of a 1 MiB chunk (its LF comes with the next chunk, and the value must survive that read).
TEST(TokenReader, ByteTokensAcrossChunkEnds) {
  constexpr int kChunk = 1 << 20;
  QByteArray bytes;
  const QByteArray word = EncodeGbk(u"高程");
  int i = 0;
  while (bytes.size() < kChunk - 64) {
    bytes += QByteArray::number(i) + (i % 3 ? "," : "\r\n");
    ++i;
  }
  bytes += "\r\n";
  bytes += QByteArray(kChunk - 1 - 6 - bytes.size(), 'x') + ",12.5p\r\n\"a\"\"b\",";
  ASSERT_EQ(bytes.indexOf("12.5p") + 5, kChunk - 1);
  bytes += word + ",-.25,";
  for (const bool doubled : {false, true}) {
    TextReader text;
    TextReader raw;
    text.openBytes(bytes);
    raw.openBytes(bytes);
    text.setDoubledQuotes(doubled);
    raw.setDoubledQuotes(doubled);
    QString t;
    std::string_view b;
    int count = 0;
    while (text.readToken(t)) {
      ASSERT_TRUE(raw.readToken(b)) << count;
      ASSERT_EQ(QByteArray(b.data(), static_cast<qsizetype>(b.size())), EncodeGbk(t)) << count;
      ++count;
    }
    EXPECT_FALSE(raw.readToken(b));
    EXPECT_TRUE(b.empty());
    EXPECT_GT(count, 1000);
  }
  TextReader raw;
  raw.openBytes(bytes);
  std::string_view b;
  while (raw.readToken(b) && b != "12.5p") {
  }
  ASSERT_TRUE(raw.readToken(b));
  EXPECT_EQ(b, "a");  // without doubled quotes the rest after the closing quote is dropped
  ASSERT_TRUE(raw.readToken(b));
  EXPECT_EQ(b, word.toStdString());
  ASSERT_TRUE(raw.readToken(b));
  EXPECT_EQ(LeadingNumber(b), -0.25);
}

// The values of a file are the same whatever its chunks: the quick road of a value whose separator
// is buffered and the road across chunks (a CR as the last buffered byte, a value cut in two, blanks
// and quotes before a value) give the same values and leave the reader at the same place.
TEST(TokenReader, EveryChunkSizeReadsTheSameValues) {
  struct Case {
    QByteArray bytes;
    QStringList values;
  };
  const Case cases[] = {
      {"0+100, 20 , 10 ,4.5D,101.25,SZY, 1.5\r\n", {"0+100", "20", "10", "4.5D", "101.25", "SZY", "1.5"}},
      {"a\rb\r\nc\n\nd", {"a", "b", "c", "", "d"}},
      {",,\r\r\n", {"", "", "", ""}},
      {"  x  ,\"q,r\" tail,y  \r\n\"\",z", {"x", "q,r", "y", "", "z"}},
      {"12345678901234567890,x\r", {"12345678901234567890", "x"}},
      // The data's end ends the last line: a comma before it is followed by an empty value, as
      // before a line end (a last point "2,N,E," without its elevation or its CR LF).
      {"1,2,\r\n3,4,", {"1", "2", "", "3", "4", ""}},
      {"a, ", {"a", ""}},
      {"\"q\" x,", {"q", ""}},
      {EncodeGbk(u"高程,中线 \r\n") + "7", {QStringLiteral("高程"), QStringLiteral("中线"), "7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    EXPECT_EQ(Tokens(c.bytes), c.values);
    for (qsizetype chunk = 1; chunk <= c.bytes.size(); ++chunk) {
      TextReader r;
      r.openBytes(c.bytes);
      r.setChunk(chunk);
      QStringList values;
      QString t;
      while (r.readToken(t)) values << t;
      EXPECT_EQ(values, c.values) << "chunk " << chunk;
      EXPECT_EQ(r.offset(), c.bytes.size()) << "chunk " << chunk;
    }
  }
}

// Lines end at a CR, an LF or a CR LF, whatever the chunks: a line cut in two, a CR as the last
// buffered byte with its LF in the next chunk, a lone CR before an LF-ended line, an empty line and
// a last line without its end read the same at every chunk size, as text and as bytes.
TEST(TokenReader, EveryChunkSizeReadsTheSameLines) {
  struct Case {
    QByteArray bytes;
    QStringList lines;
  };
  const Case cases[] = {
      {"P1,dx,1.5,2.5,3\r\nP2,dx,4,5,6\r\n", {"P1,dx,1.5,2.5,3", "P2,dx,4,5,6"}},
      {"a\rb\r\nc\n\nd", {"a", "b", "c", "", "d"}},
      {"\r\n\r\r\n\n", {"", "", "", ""}},
      {"x\r", {"x"}},
      {"no end", {"no end"}},
      {"one\rtwo\n", {"one", "two"}},
      {EncodeGbk(u"高程,中线 \r\n点") + "7\n", {QStringLiteral("高程,中线 "), QStringLiteral("点7")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    for (qsizetype chunk = 1; chunk <= c.bytes.size() + 1; ++chunk) {
      TextReader text, raw;
      text.openBytes(c.bytes);
      raw.openBytes(c.bytes);
      text.setChunk(chunk);
      raw.setChunk(chunk);
      QStringList lines;
      QString t;
      std::string_view b;
      while (text.readLine(t)) {
        lines << t;
        ASSERT_TRUE(raw.readLine(b)) << "chunk " << chunk;
        EXPECT_EQ(QByteArray(b.data(), static_cast<qsizetype>(b.size())), EncodeGbk(t)) << "chunk " << chunk;
      }
      EXPECT_FALSE(raw.readLine(b)) << "chunk " << chunk;
      EXPECT_EQ(lines, c.lines) << "chunk " << chunk;
      EXPECT_EQ(text.offset(), c.bytes.size()) << "chunk " << chunk;
    }
  }
}

// A caller that cuts records on the bytes itself sees the file's bytes as they stand, across the
// reader's chunks, and can read again from any place offset() gave once the chunk that held it is gone.
TEST(TokenReader, BufferedBytesOffsetsAndSeek) {
  TempDir dir;
  QByteArray bytes;
  for (int i = 0; bytes.size() < (5 << 19); ++i) bytes += QByteArray::number(i) + (i % 5 ? "," : "\r\n");
  WriteBytes(dir.path("book.txt"), bytes);
  TextReader r;
  ASSERT_TRUE(r.open(dir.path("book.txt")));
  // Pieces of up to 1000 bytes taken from the buffer make up the file, each at its offset.
  QByteArray pieces;
  for (;;) {
    std::string_view b = r.buffered();
    while (b.size() < 1000 && r.readMore()) b = r.buffered();
    if (b.empty()) break;
    ASSERT_EQ(r.offset(), pieces.size());
    const size_t n = std::min<size_t>(b.size(), 1000);
    pieces.append(b.data(), static_cast<qsizetype>(n));
    r.skip(n);
  }
  EXPECT_EQ(pieces, bytes);
  EXPECT_TRUE(r.atEnd());

  // Token by token from the start: every 997th token's place, read again after a seek back to it.
  ASSERT_TRUE(r.seek(0));
  std::vector<std::pair<qint64, std::string>> kept;
  std::string_view token;
  for (int i = 0;; ++i) {
    const qint64 at = r.offset();
    if (!r.readToken(token)) break;
    if (i % 997 == 0) kept.emplace_back(at, std::string(token));
  }
  ASSERT_GT(kept.size(), 100u);
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    ASSERT_TRUE(r.seek(it->first));
    ASSERT_TRUE(r.readToken(token));
    EXPECT_EQ(token, it->second) << it->first;
  }
  EXPECT_TRUE(r.seek(bytes.size()));
  EXPECT_TRUE(r.atEnd());
  r.close();
  EXPECT_FALSE(r.seek(0));
}

TEST(TokenReader, MissingFileAndFolderDoNotOpen) {
  TempDir dir;
  TextReader r;
  EXPECT_FALSE(r.open(dir.path("nothing.txt")));
  EXPECT_FALSE(r.open(dir.path()));
  QString v;
  EXPECT_FALSE(r.readToken(v));
  EXPECT_TRUE(r.atEnd());
}

TEST(Gbk, RoundTripAndUnmappableCharacters) {
  const QString text = QStringLiteral("1956年黄海高程系（米）");
  const QByteArray bytes = EncodeGbk(text);
  EXPECT_EQ(bytes.toHex(), "31393536c4eabbc6baa3b8dfb3cccfb5a3a8c3d7a3a9");
  EXPECT_EQ(DecodeGbk(bytes), text);
  EXPECT_EQ(EncodeGbk(u"a\u20A9b"), "a?b");                    // Won sign: not in GBK
  EXPECT_EQ(EncodeGbk(QString::fromUtf8("x\xF0\x9F\x98\x80y")), "x?y");  // one "?" for a pair
  EXPECT_EQ(DecodeGbk(QByteArray("\xFF")), QString(QChar(0xFFFD)));
  EXPECT_EQ(DecodeGbk(QByteArray("\xC4")), QString(QChar(0xFFFD)));  // lead byte at the end
}

// The decoding table is the platform's converter written into the source: each pair must read as
// the converter reads it alone, and each character must be written as the first pair that reads as
// it. The table's file must be what the converter gives now; VELMORA_UPDATE_GOLDENS=1 rewrites it.
TEST(Gbk, EveryPairAsTheConverterReadsItAlone) {
  QStringDecoder alone("GBK", QStringDecoder::Flag::Stateless);
  QHash<char16_t, QByteArray> first;
  QByteArray table =
      "// Each GBK pair's character as the platform's converter reads it alone, 0 where it reads none:\n"
      "// entry (lead - 0x81) * 192 + (trail - 0x40), then the single byte 0x80's character. Written by the\n"
      "// test Gbk.EveryPairAsTheConverterReadsItAlone with VELMORA_UPDATE_GOLDENS=1; not edited by hand.\n";
  int entries = 0;
  const auto entry = [&](char16_t c, bool last) {
    table += "0x" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0') + ',';
    if (++entries % 12 == 0 || last) table += '\n';
  };
  int defined = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFF; ++trail) {
      if (trail == 0x7F || trail == 0xFF) {
        entry(0, false);
        continue;
      }
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const QByteArray pair(bytes, 2);
      QString want = alone.decode(pair);
      if (alone.hasError()) {
        alone.resetState();
        want = QString(QChar(0xFFFD));
      }
      if (want.size() != 1 || want[0].isSurrogate()) want = QString(QChar(0xFFFD));
      ASSERT_EQ(DecodeGbk(pair), want) << lead << " " << trail;
      entry(want[0].unicode() == 0xFFFD ? 0 : want[0].unicode(), false);
      if (want[0].unicode() == 0xFFFD) continue;
      ++defined;
      if (!first.contains(want[0].unicode())) first.insert(want[0].unicode(), pair);
    }
  }
  QString euro = alone.decode(QByteArrayView("\x80", 1));
  if (alone.hasError() || euro.size() != 1) euro = QString(QChar(0x20AC));
  EXPECT_EQ(DecodeGbk(QByteArray("\x80")), euro);
  entry(euro[0].unicode(), true);
  EXPECT_GT(defined, 21000);
  for (auto it = first.cbegin(); it != first.cend(); ++it) {
    if (it.key() == u'\u20AC') continue;  // the euro sign is the single byte 0x80
    ASSERT_EQ(EncodeGbk(QString(QChar(it.key()))), it.value()) << int(it.key());
  }
  const QString path = QStringLiteral(VELMORA_TEST_DATA_ROOT) + QStringLiteral("/../src/platform/gbk_decode_table.inc");
  if (test::UpdatingGoldens() && test::ReadBytes(path) != table) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(table);
  }
  EXPECT_TRUE(test::SameBytes(test::ReadBytes(path), table)) << "the table differs from the converter";
}

TEST(TextWriter, WritesGbkWithCrLfAndWholeOrNothing) {
  TempDir dir;
  const QString path = dir.path("out.txt");
  {
    TextWriter w;
    ASSERT_TRUE(w.open(path));
    w.writeLine(u"桩号,ZH");
    w.write(u"a");
    w.writeLine();
    ASSERT_TRUE(w.commit());
  }
  EXPECT_EQ(test::ReadBytes(path), EncodeGbk(u"桩号,ZH") + "\r\na\r\n");
  {
    TextWriter w;
    ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
    w.writeLine(u"half");
    // Dropped without commit: the earlier file stays and no temporary is left.
  }
  EXPECT_EQ(test::ReadBytes(path), EncodeGbk(u"桩号,ZH") + "\r\na\r\n");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
  {
    TextWriter w;
    ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
    w.writeLine(u"new");
    ASSERT_TRUE(w.commit());
  }
  EXPECT_EQ(test::ReadBytes(path), "new\r\n");
  TextWriter bad;
  EXPECT_FALSE(bad.open(dir.path("no/such/folder/x.txt")));
}

// Several megabytes through every path of the writer (numbers, GBK lines, large byte runs): on the
// caller's thread, buffer after buffer, until enough is written to start the writing thread
// (Road::Lines), or, once a block of more than a megabyte has started it, handed to it with the
// lines after it (Road::Blocks). The file holds exactly these bytes, in order, and the earlier file
// stays as it was until the commit.
enum class Road { Lines, Blocks };
QByteArray WriteLarge(TextWriter& w, int lines, Road road) {
  QByteArray expected;
  const QByteArray bytes(900 * 1024, 'b');
  for (int i = 0; i < lines; ++i) {
    w.writeInteger(i);
    w.writeLine(u",桩号");
    expected += QByteArray::number(i) + EncodeGbk(u",桩号") + "\r\n";
    if (i % 20000 == 7) {
      if (road == Road::Lines) {
        w.writeBytes(bytes);
        expected += bytes;
      } else {
        QByteArray block(1200 * 1024, static_cast<char>('c' + i % 7));
        expected += block;
        w.writeBlock(block, block.size());
      }
    }
  }
  return expected;
}

TEST(TextWriter, LargeWholeOrNothingOutputsArriveWholeOrNotAtAll) {
  for (const Road road : {Road::Lines, Road::Blocks}) {
    SCOPED_TRACE(static_cast<int>(road));
    TempDir dir;
    const QString path = dir.path("big.txt");
    WriteBytes(path, "earlier");
    TextWriter w;
    ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
    const QByteArray expected = WriteLarge(w, 200000, road);
    ASSERT_GT(expected.size(), 5 << 20);
    EXPECT_FALSE(w.failed());
    EXPECT_EQ(test::ReadBytes(path), "earlier");
    ASSERT_TRUE(w.commit());
    EXPECT_TRUE(test::ReadBytes(path) == expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"big.txt"});

    // Dropped with blocks still waiting (discard, or the writer going out of scope): the earlier file
    // stays and no temporary is left; the writer then writes the next file as before.
    ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
    WriteLarge(w, 200000, road);
    w.discard();
    {
      TextWriter dropped;
      ASSERT_TRUE(dropped.open(path, TextWriter::Mode::WholeOrNothing));
      WriteLarge(dropped, 200000, road);
    }
    EXPECT_TRUE(test::ReadBytes(path) == expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"big.txt"});
    ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
    w.writeLine(u"new");
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(test::ReadBytes(path), "new\r\n");
  }
}

// Synced ahead, an output is still put in place only by its commit, with what was written after the
// sync; given up, it leaves the earlier file; a write that failed before the sync fails the commit.
TEST(TextWriter, AnOutputSyncedAheadIsPutInPlaceOnlyByItsCommit) {
  TempDir dir;
  const QString path = dir.path("out.txt");
  struct Case {
    int lines;
    Road road;
  };
  for (const Case c : {Case{200000, Road::Blocks}, Case{200000, Road::Lines}, Case{100, Road::Lines}}) {
    const int lines = c.lines;
    SCOPED_TRACE(lines);
    SCOPED_TRACE(static_cast<int>(c.road));
    WriteBytes(path, "earlier");
    TextWriter w;
    ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
    QByteArray expected = WriteLarge(w, lines, c.road);
    w.syncAhead();
    EXPECT_EQ(test::ReadBytes(path), "earlier");
    w.writeLine(u"after");
    expected += "after\r\n";
    ASSERT_TRUE(w.commit());
    EXPECT_TRUE(test::ReadBytes(path) == expected);

    ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
    WriteLarge(w, lines, c.road);
    w.syncAhead();
    w.discard();
    EXPECT_TRUE(test::ReadBytes(path) == expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});

    ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
    bool committed = true;
    {
      test::FileSizeLimit limit(lines > 100 ? 2 << 20 : 100);
      WriteLarge(w, lines, c.road);
      w.syncAhead();
      committed = w.commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_TRUE(test::ReadBytes(path) == expected);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
  }
}

// Blocks handed over one at a time (a drawing's, a point file's rows), each too small to start the
// writing thread, are written on the caller's thread while a thread of their own syncs the file
// every few megabytes: committed (alone or with others), the file holds every block in order;
// dropped, or past a file-size limit, the earlier file stays and nothing is left beside it.
TEST(TextWriter, BlocksWrittenOnTheCallersThreadArriveWholeOrNotAtAll) {
  TempDir dir;
  const QString path = dir.path("drawing.dxf");
  const auto writeBlocks = [](TextWriter& w) {
    QByteArray expected;
    for (int i = 0; i < 40; ++i) {  // 8 MB in all
      QByteArray block(200 * 1024, static_cast<char>('a' + i % 26));
      expected += block;
      w.writeBlock(block, block.size());
    }
    return expected;
  };
  enum class End { Commit, CommitAll, Discard, PastSizeLimit };
  QByteArray stored = "earlier";
  WriteBytes(path, stored);
  for (const End end : {End::Commit, End::CommitAll, End::Discard, End::PastSizeLimit}) {
    SCOPED_TRACE(static_cast<int>(end));
    TextWriter w;
    ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
    bool committed = false;
    QByteArray written;
    {
      std::optional<test::FileSizeLimit> limit;
      if (end == End::PastSizeLimit) limit.emplace(5 << 20);
      written = writeBlocks(w);
      EXPECT_TRUE(test::ReadBytes(path) == stored);
      if (end == End::Commit || end == End::PastSizeLimit) committed = w.commit();
      if (end == End::CommitAll) committed = CommitAll({&w});
      if (end == End::Discard) w.discard();
    }
    const bool kept = end == End::Commit || end == End::CommitAll;
    EXPECT_EQ(committed, kept);
    if (kept) stored = written;
    EXPECT_TRUE(test::ReadBytes(path) == stored);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"drawing.dxf"});
  }
}

// A write that fails (here past a file-size limit, on the writing thread for a large output) makes
// the commit fail: the earlier file stays whole and no temporary is left.
TEST(TextWriter, AFailedWriteFailsTheCommitAndKeepsTheEarlierFile) {
  TempDir dir;
  const QString path = dir.path("out.txt");
  struct Case {
    int lines;
    rlim_t limit;
  };
  for (const Case c : {Case{200000, 2 << 20}, Case{200000, 5 << 20}, Case{100, 100}, Case{-200000, 2 << 20},
                       Case{-100, 100}}) {
    for (const Road road : {Road::Lines, Road::Blocks}) {
      SCOPED_TRACE(static_cast<int>(road));
      // A negative count: the same under a hidden name instead of unnamed.
      test::ScopedCommitFaults staging;
      staging.unnamed = c.lines > 0;
      SCOPED_TRACE(c.lines);
      SCOPED_TRACE(c.limit);
      WriteBytes(path, "earlier");
      TextWriter w;
      ASSERT_TRUE(w.open(path, TextWriter::Mode::WholeOrNothing));
      bool committed = true;
      {
        test::FileSizeLimit limit(c.limit);
        WriteLarge(w, std::abs(c.lines), road);
        committed = w.commit();
      }
      EXPECT_FALSE(committed);
      EXPECT_TRUE(w.failed());
      EXPECT_EQ(test::ReadBytes(path), "earlier");
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});
    }
  }
  // A device (here one that is always full) is no file to write: refused before a byte is written,
  // never a success.
  TextWriter full;
  EXPECT_FALSE(full.open(QStringLiteral("/dev/full")));
  EXPECT_FALSE(full.open(QStringLiteral("/dev/full"), TextWriter::Mode::WholeOrNothing));
  EXPECT_FALSE(full.commit());
}

// What the output replaces, whether it is written unnamed or under a hidden name beside its target:
// the replaced file keeps its permissions, a link keeps leading to the file it replaced, a folder
// or a file that may not be written is refused, and nothing is left beside the target however the
// output ends.
TEST(TextWriter, AWholeOrNothingOutputReplacesOnlyItsTarget) {
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    test::ScopedCommitFaults staging;
    staging.unnamed = unnamed;
    TempDir dir;
    const QString path = dir.path("out.txt");
    const auto write = [&](const QString& to, const QByteArray& bytes, bool keep) {
      TextWriter w;
      if (!w.open(to, TextWriter::Mode::WholeOrNothing)) return false;
      w.writeBytes(bytes);
      if (bytes.size() > 3) w.syncAhead();  // synced ahead, and then not again
      return keep ? w.commit() : (w.discard(), true);
    };
    const auto mode = [](const QString& p) {
      struct stat st {};
      ::lstat(QFile::encodeName(p).constData(), &st);
      return st.st_mode & 07777;
    };

    // A new file: the permissions a new file gets here.
    ASSERT_TRUE(write(path, "new", true));
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    EXPECT_EQ(mode(path), 0666 & ~umaskNow);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.txt"});

    // Replaced: the earlier file's permissions stay.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(write(path, "again", true));
    EXPECT_EQ(test::ReadBytes(path), "again");
    EXPECT_EQ(mode(path), 0640u);

    // Through a link: the file it leads to is replaced, the link stays a link.
    const QString link = dir.path("link.txt");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(write(link, "linked", true));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(test::ReadBytes(path), "linked");
    EXPECT_EQ(mode(path), 0640u);

    // Given up, after a sync or not: the file stays.
    ASSERT_TRUE(write(path, "dropped", false));
    ASSERT_TRUE(write(link, "no", false));
    EXPECT_EQ(test::ReadBytes(path), "linked");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
              (QStringList{"link.txt", "out.txt"}));

    // A folder, and a file that may not be written (only where the rights are checked: not for root).
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    EXPECT_FALSE(write(dir.path("sub"), "x", true));
    if (::geteuid() != 0) {
      ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0440), 0);
      EXPECT_FALSE(write(path, "refused", true));
      EXPECT_EQ(test::ReadBytes(path), "linked");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
              (QStringList{"link.txt", "out.txt"}));
  }
}

// Parked, an output is stored and closed under a hidden name beside its target (no descriptor held,
// the target untouched) until its commit puts it in place or it is given up; one that cannot be
// stored is given up at once. Unnamed or under a hidden name from the start, the same.
TEST(ReplacingFile, AParkedOutputWaitsClosedForItsCommit) {
  // The files beside the target that are not it, and whether this process holds one of them open.
  const auto hidden = [](const TempDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".velmora-"));
  };
  const auto heldOpen = [](const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
      if (fd.symLinkTarget() == canonical) return true;
    }
    return false;
  };
  for (const bool unnamed : {true, false}) {
    SCOPED_TRACE(unnamed);
    test::ScopedCommitFaults staging;
    staging.unnamed = unnamed;
    TempDir dir;
    const QString path = dir.path("out.txt");
    enum class End { Commit, Cancel, Destroyed };
    for (const End end : {End::Commit, End::Cancel, End::Destroyed}) {
      SCOPED_TRACE(static_cast<int>(end));
      WriteBytes(path, "earlier");
      {
        ReplacingFile f;
        ASSERT_TRUE(f.open(path));
        f.device().write("parked\r\n");
        ASSERT_TRUE(f.park());
        EXPECT_TRUE(f.park());  // once parked, parked
        EXPECT_EQ(test::ReadBytes(path), "earlier");
        const QStringList beside = hidden(dir);
        ASSERT_EQ(beside.size(), 1);
        EXPECT_EQ(test::ReadBytes(dir.path(beside[0])), "parked\r\n");
        EXPECT_FALSE(heldOpen(dir.path(beside[0])));
        if (end == End::Commit) {
          EXPECT_TRUE(f.commit());
        } else if (end == End::Cancel) {
          f.cancel();
        }
      }
      EXPECT_EQ(test::ReadBytes(path), end == End::Commit ? QByteArray("parked\r\n") : QByteArray("earlier"));
      EXPECT_EQ(hidden(dir), QStringList());
    }
    // Not stored (a file-size limit, as on a full disk): given up, nothing beside the target.
    ReplacingFile f;
    ASSERT_TRUE(f.open(path));
    f.device().write(QByteArray(4096, 'x'));
    bool parked = true;
    {
      test::FileSizeLimit limit(100);
      parked = f.park();
    }
    EXPECT_FALSE(parked);
    EXPECT_FALSE(f.commit());
    EXPECT_EQ(hidden(dir), QStringList());
  }
}

TEST(TextUtil, TrimAndPaths) {
  EXPECT_EQ(TrimBlanks(u"  a b  "), "a b");
  EXPECT_EQ(TrimBlanks(u"\ta\t"), "\ta\t");
  EXPECT_EQ(TrimBlanks(u"\u3000a "), QStringLiteral(u"\u3000a"));
  EXPECT_EQ(TrimBlanks(u"\r\n"), "\r\n");
  EXPECT_EQ(FileNameOf(u"C:\\data\\原始.txt"), QStringLiteral("原始.txt"));
  EXPECT_EQ(FileNameOf(u"/tmp/x/y.ccl"), "y.ccl");
  EXPECT_EQ(FolderOf(u"/tmp/x/y.ccl"), "/tmp/x/");
  EXPECT_EQ(FolderOf(u"C:\\a/b\\c.txt"), "C:\\a/b\\");
  EXPECT_EQ(FolderOf(u"c.txt"), "");
  EXPECT_TRUE(HasExtension(u"a.CCL", u".ccl"));
  EXPECT_FALSE(HasExtension(u"a.ccl.txt", u".ccl"));
  EXPECT_EQ(CutExtension(u"a.TXT", {".dat", ".txt"}), "a");
  EXPECT_EQ(CutExtension(u"a.xls", {".dat", ".txt"}), "a.xls");
}

TEST(TextUtil, SameFileComparesCanonicalPaths) {
  TempDir dir;
  test::WriteBytes(dir.path("in.txt"), "x");
  EXPECT_TRUE(SameFile(dir.path("in.txt"), dir.path() + "/./in.txt"));
  EXPECT_TRUE(SameFile(dir.path("in.txt"), dir.path() + "\\in.txt"));
  EXPECT_TRUE(SameFile(dir.path("new.txt"), dir.path() + "/sub/../new.txt"));
  EXPECT_FALSE(SameFile(dir.path("in.txt"), dir.path("in.ccl")));
  EXPECT_FALSE(SameFile("", ""));
}

TEST(TextUtil, SameFileSeesLinksAsTheirFile) {
  TempDir dir;
  test::WriteBytes(dir.path("in.txt"), "x");
  test::WriteBytes(dir.path("other.txt"), "x");
  ASSERT_TRUE(QFile::link(dir.path("in.txt"), dir.path("soft.txt")));
  ASSERT_EQ(::link(QFile::encodeName(dir.path("in.txt")).constData(), QFile::encodeName(dir.path("hard.txt")).constData()), 0);
  EXPECT_TRUE(SameFile(dir.path("in.txt"), dir.path("soft.txt")));
  EXPECT_TRUE(SameFile(dir.path("hard.txt"), dir.path("in.txt")));
  EXPECT_TRUE(SameFile(dir.path("hard.txt"), dir.path("soft.txt")));
  EXPECT_FALSE(SameFile(dir.path("hard.txt"), dir.path("other.txt")));
}

TEST(TextUtil, ShortExcerptCutsLongTextsForMessages) {
  EXPECT_EQ(ShortExcerpt(u"0+100"), "0+100");
  const QString line(10 * 1024 * 1024, QLatin1Char('9'));
  const QString cut = ShortExcerpt(line);
  EXPECT_EQ(cut.size(), 40);
  EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
  EXPECT_EQ(ShortExcerpt(u"\u4e00\u4e8c\u4e09", 2), QString::fromUtf8("\u4e00\u2026"));
  // A character outside the BMP is never cut in half.
  const QString wide = QString::fromUtf8("ab\U0001F600cd");
  EXPECT_EQ(ShortExcerpt(wide, 4), QString::fromUtf8("ab\u2026"));
}

}  // namespace
}  // namespace velmora
