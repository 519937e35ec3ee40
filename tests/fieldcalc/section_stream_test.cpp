// Records read ahead (cut on bytes, read on workers) against the same records read one after the
// other from the file: every record, field, kept token and message alike, whatever the batches.
#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/section_reader.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/ui_port.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

// One record as text: its status, fields and kept tokens, so that two reads compare as strings.
QString Describe(ReadStatus status, const QString& error, const SectionRecord& r, const RecordTokens& t,
                 const QStringList& labels, const QString& extra) {
  QString s = QString::number(static_cast<int>(status)) + QLatin1Char('|') + error + QLatin1Char('|') + r.station +
              QLatin1Char('|') + QString::number(static_cast<int>(r.kind)) + r.markerToken + QLatin1Char('|') +
              QString::number(r.centreIndex) + QLatin1Char('|');
  for (const SectionPoint& p : r.points) {
    s += QString::number(p.distance, 'g', 9) + QLatin1Char('/') + QString::number(p.elevation, 'g', 9) +
         QLatin1Char('/') + p.code + QLatin1Char(';');
  }
  s += QLatin1Char('|') + r.trailer.keyword + QLatin1Char('=') + r.trailer.values.join(QLatin1Char(';')) +
       QLatin1Char('|') + r.parameters.join(QLatin1Char(';')) + QLatin1Char('|') + t.count + QLatin1Char('|') +
       t.centre + QLatin1Char('|') + t.keyword + QLatin1Char('|') + labels.join(QLatin1Char(';')) + QLatin1Char('|') +
       extra;
  return s;
}

using MakeReader = std::function<SectionRecordReader(TextReader*)>;

// The records of `bytes` read one after the other, to the end or the first record refused (a run
// ends there); `extra` tokens read after each measured record.
QStringList ReadInOrder(const QByteArray& bytes, const MakeReader& make, int extra) {
  TextReader in;
  in.openBytes(bytes);
  SectionRecordReader reader = make(&in);
  reader.setKeepTokens(true);
  reader.setKeepElevationTexts(false);
  QStringList out;
  SectionRecord r;
  for (;;) {
    const ReadStatus status = reader.read(r);
    if (status == ReadStatus::End) break;
    QString token;
    if (extra > 0 && status == ReadStatus::Record && !r.isMarker()) {
      if (!reader.readToken(token)) token = QStringLiteral("<none>");
    }
    out << Describe(status, reader.error(), r, reader.tokens(), reader.tokens().labels, token);
    if (status == ReadStatus::Error) break;
  }
  return out;
}

QStringList ReadAhead(const QString& path, const MakeReader& make, int extra, const Parallelism& parallelism,
                      qsizetype chunk) {
  SectionRecordReader format = make(nullptr);
  format.setKeepTokens(true);
  format.setKeepElevationTexts(false);
  format.setKeepLabelBytes(true);
  SectionStream stream(format, parallelism, extra);
  EXPECT_TRUE(stream.open(path, chunk));
  QStringList out;
  while (ParsedSection* p = stream.next()) {
    QStringList labels;
    QString label;
    for (qsizetype i = 0; i < static_cast<qsizetype>(p->labelSpans.size()); ++i) {
      p->label(i, label);
      labels << label;
    }
    // The labels that may carry a code are those that do not end in a digit (or are not ASCII).
    for (qsizetype i = 0; i < labels.size(); ++i) {
      const bool coded = std::find(p->codedLabels.begin(), p->codedLabels.end(), i) != p->codedLabels.end();
      const bool digit = !labels[i].isEmpty() && labels[i].back().isDigit() && labels[i].back().unicode() < 0x80;
      if (!coded) {
        EXPECT_TRUE(digit) << labels[i].toStdString();
      }
    }
    const QString token = extra > 0 && p->status == ReadStatus::Record && !p->record.isMarker()
                              ? (p->hasExtra ? p->extra : QStringLiteral("<none>"))
                              : QString();
    out << Describe(p->status, p->error, p->record, p->tokens, labels, token);
    if (p->status == ReadStatus::Error) break;
  }
  return out;
}

struct Batches {
  unsigned threads;
  size_t batch;
};

void ExpectSameAsInOrder(const QByteArray& bytes, const MakeReader& make, int extra = 0,
                         std::initializer_list<Batches> batches = {{1, 64}, {3, 1}},
                         qsizetype chunk = kSectionCutterChunk) {
  TempDir dir;
  const QString path = dir.path(QStringLiteral("records.txt"));
  WriteBytes(path, bytes);
  const QStringList expected = ReadInOrder(bytes, make, extra);
  for (const Batches b : batches) {
    EXPECT_EQ(ReadAhead(path, make, extra, Parallelism{b.threads, b.batch}, chunk), expected) << bytes.left(200).toStdString();
  }
}

SectionRecordReader Ccl(TextReader* in) {
  return in ? SectionRecordReader::ForCcl(*in, StandardTrailerKeywords(), 300)
            : SectionRecordReader::ForCcl(StandardTrailerKeywords(), 300);
}

// Tokens of every length up to a few words, GBK bytes (high bit set) among them, each ended by
// every kind of separator: the cut finds the first separator wherever it falls in a word.
TEST(SectionStream, CutsTokensAtTheFirstSeparatorWhereverItFalls) {
  // With blanks before it or none (the cut of a short value straight from its bytes), with a blank
  // inside or none, with signs and quotes inside.
  const std::string fillers[] = {"12.5 \xb5\xe3" "ABCDEFGHIJKLMNOPQRSTU-+/", "1.5\xb5\xe3" "ABCDEFGHIJKLMNOPQRSTU-+/",
                                 "0+0-5+\"a\"\xb5\xe3" "ABCD+-E\"FGHIJ", "1+-.++ +ABCDEFGHIJKLM"};
  const std::string separators[] = {",", "\r\n", "\n", "\r"};
  for (const std::string& filler : fillers) {
    for (const std::string blanks : {"  ", ""}) {
      for (size_t length = 0; length <= 20; ++length) {
        for (const std::string& separator : separators) {
          const std::string value = filler.substr(0, length);
          const std::string data = blanks + value + separator + "9,\"a,b\"x,";
          std::string_view token;
          size_t pos = 0;
          ASSERT_EQ(CutToken(data, pos, token, true), TokenCut::Token);
          // Blanks around a value are dropped (the first filler has one after "12.5").
          std::string want = value;
          while (!want.empty() && want.back() == ' ') want.pop_back();
          EXPECT_EQ(std::string(token), want) << length << " bytes before " << (separator[0] == ',' ? "," : "a line end");
          EXPECT_EQ(pos, blanks.size() + length + separator.size());
          ASSERT_EQ(CutToken(data, pos, token, true), TokenCut::Token);
          EXPECT_EQ(token, "9");
          ASSERT_EQ(CutToken(data, pos, token, true), TokenCut::Token);
          EXPECT_EQ(token, "a,b");  // a quoted comma is no separator
          EXPECT_EQ(CutToken(data, pos, token, true), TokenCut::End);
          // Without its separator, a value at the end of what was read may go on.
          const std::string cut = blanks + value;
          pos = 0;
          EXPECT_EQ(CutToken(cut, pos, token, false), TokenCut::NeedMore) << length;
        }
      }
    }
  }
  // A CR that ends what was read may be the first half of a CR LF: more is read to tell, unless
  // the file ends there.
  const struct {
    std::string data;
    size_t from;
  } ends[] = {{"1234567\r", 0}, {"12\r", 0}, {"1,2345678\r", 2}};
  for (const auto& e : ends) {
    std::string_view token;
    size_t pos = e.from;
    EXPECT_EQ(CutToken(e.data, pos, token, false), TokenCut::NeedMore) << e.data;
    pos = e.from;
    ASSERT_EQ(CutToken(e.data, pos, token, true), TokenCut::Token) << e.data;
    EXPECT_EQ(std::string(token), e.data.substr(e.from, e.data.size() - 1 - e.from));
    EXPECT_EQ(pos, e.data.size());
  }
}

TEST(SectionStream, CutsStandardRecordsAsTheReaderReadsThem) {
  const char* cases[] = {
      // Line ends of every kind, empty lines between records, blanks around values.
      "0+000,3,2,0hz,88.8,26,89.23,55hy,89.66,SZY,88.88,1.35\r\n\r\n0+050, 2 ,1, 0 ,1,5,2,qwg,a,b\n"
      "0+100,2,1,0,1,5,2,RTK,0,0\r0+150,2,1,0,1,5,2,DHD,1,2,3,4\r\n",
      // Records that run over several lines or share one; a keyword outside the table has no values.
      "0+000,2,1,\n0,1,\n5,2,SZY,1,2,0+050,1,1,0,7,ABC\n0+100,1,1,0,7,QWG,x,y\n",
      // Quoted values holding commas and line ends; a label in GBK; a five-character code.
      "\"0+000\",2,1,\"0,5\",1,\"5\r\nA\",2,QWG,\"a,b\",c\n0+050,2,1,左0,1,5ABCDE,2,QWG,0,0\n",
      // Markers in the place of the count, and a count ending in a letter.
      "0+000,P\n0+010,pp\n0+020,2,1,0,1,5,2,QWG,0,0\n0+030,2a,1\n",
      // Counts refused: zero, beyond the bound, not whole, not a number; a centre outside.
      "0+000,2,1,0,1,5,2,QWG,0,0\n0+010,0,1\n",
      "0+000,301,1\n",
      "0+000,2.5,1,0,1,5,2\n",
      "0+000,2,3,0,1,5,2,QWG,0,0\n",
      "0+000,2,x,0,1,5,2,QWG,0,0\n",
      // The file ends inside a record, after blanks, without a last line end, or with a lone CR.
      "0+000,2,1,0,1,5",
      "0+000,2,1,0,1,5,2,QWG,0,0\n   ",
      "0+000,2,1,0,1,5,2,QWG,0,0",
      "0+000,2,1,0,1,5,2,QWG,0,0\r",
      "",
      "\n\n  \n",
  };
  for (const char* c : cases) ExpectSameAsInOrder(EncodeGbk(QString::fromUtf8(c)), Ccl);
}

TEST(SectionStream, CutsGeneralRecordsAndTheValueAfterEach) {
  const MakeReader general = [](TextReader* in) {
    return in ? SectionRecordReader::ForGeneral(*in, 2, 200) : SectionRecordReader::ForGeneral(2, 200);
  };
  ExpectSameAsInOrder(EncodeGbk(QStringLiteral("0+000,2,1,0,1,5,2,p1,p2\n0+010,1,1,0,1,,\n0+020,P\n")), general);
  // The automatic elevation shift reads its correction after each record.
  ExpectSameAsInOrder(EncodeGbk(QStringLiteral("0+000,2,1,0,1,5,2,SZY,1,2,-0.5\n0+010,1,1,0,1,QWG,a,b,0.25\n"
                                               "0+020,P\n0+030,1,1,0,1,SZY,1,2")),
                      Ccl, 1);
}

TEST(SectionStream, CutsRecordsAcrossTheReadingChunks) {
  // The file read a few bytes at a time: reads end inside stations, labels, quoted values and
  // between the CR and LF of a line end, and each record must still be cut whole.
  const QByteArray bytes = EncodeGbk(QStringLiteral(
      "0+000,3,2,0hz,88.8,26,89.23,55hy,89.66,SZY,88.88,1.35\r\n\r\n"
      "\"0+010\",2,1,\"0,5\",1,\"5\r\nA\",2,QWG,\"a,b\",c\r"
      "0+020,2,1,左0,1,5,2,qwg,左,b\n0+030,P\r\n  \r\n0+040,1,1,0,7,ABC\r\n"
      "0+050,2,1,0,1,5,2,RTK,0,0"));
  for (const qsizetype chunk : {1, 2, 3, 7, 64}) ExpectSameAsInOrder(bytes, Ccl, 0, {{2, 1}}, chunk);
}

// A value past the readers' bound, in a station's place or in a record's middle, whole in the bytes
// read or still running on (20 MiB without a line end, past the record bound too): the records before
// it come, then the stream ends and tells the line where the value began.
TEST(SectionStream, AValuePastTheBoundEndsTheStreamNamingItsLine) {
  const QByteArray first = "0+000,1,1,0,88.8,QWG,0,0\r\n";
  const QByteArray past(kTextBound + 16, '1');
  const struct Case {
    const char* name;
    QByteArray bytes;
    qint64 line;
  } cases[] = {
      {"station", first + past + "\r\n0+010,1,1,0,7,QWG,0,0\r\n", 2},
      {"elevation", first + "\r\n0+010,1,1,0,\r\n" + past + "\r\n,QWG,0,0\r\n", 4},
      {"without an end", first + QByteArray(20 << 20, '2'), 2},
      {"within the bound", first + QByteArray(kTextBound, '3') + "\r\n", 0},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = dir.path(QStringLiteral("long.ccl"));
    WriteBytes(path, c.bytes);
    SectionStream stream(Ccl(nullptr), Parallelism{2, 4});
    ASSERT_TRUE(stream.open(path));
    ParsedSection* p = stream.next();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->record.station, QStringLiteral("0+000"));
    int more = 0;
    while (stream.next()) ++more;
    EXPECT_EQ(stream.overlong(), c.line != 0);
    EXPECT_EQ(stream.overlongLine(), c.line);
    if (c.line != 0) {
      EXPECT_EQ(more, 0);
    }
  }
}

TEST(SectionStream, LongRunsComeWholeAndInOrder) {
  // More records than the stream holds ready at once, so the caller takes them in several runs and
  // hands their storage back: records of three points and of one alternate (a reused record keeping
  // an earlier one's points or labels shows), and the last is one the reader refuses.
  QString text;
  for (int i = 0; i < 3000; ++i) {
    text += i % 2 ? QStringLiteral("%1+%2,1,1,左%2,7,ABC\n").arg(i / 1000).arg(i % 1000)
                  : QStringLiteral("%1+%2,3,2,0hz,1,%2,2,5a,3,SZY,1,%2\n").arg(i / 1000).arg(i % 1000);
  }
  text += QStringLiteral("3+000,2,x\n");
  ExpectSameAsInOrder(EncodeGbk(text), Ccl, 0, {{3, 1}, {2, 64}});
}

// A label's code and number as the reader gives them, against the splitter on the label's text:
// codes of one to four characters in either case, "PP", an exponent or a sign before a code, labels
// in GBK and a five-character fault. Records with codes and without alternate, on one worker and on
// several, so that a point's code storage left by an earlier record never shows in a later one.
TEST(SectionStream, ReadsCodesAsTheSplitterCutsThem) {
  const char* labels[] = {"5",    "5dx", "5DX", "5.25hz", "-3.5Pp", "12J", "7abc", "7abcd", "0.5左",
                          "1e2dx", "+5dx", "-0k", "5#",     "8qwer",  "9 a", "4左右", "3.0ZJ"};
  const char* codes[] = {"", "", "DX", "", "PP", "HZ", "", "J", "", "ABC"};  // plain records between
  QString text;
  QStringList expectedCodes;
  QList<double> expectedDistances;
  constexpr double kRefused = -999;
  // The last label is refused (a code of five characters leaves "5abcde" no number), which ends
  // the reading.
  std::vector<const char*> all;
  for (int round = 0; round < 3; ++round) all.insert(all.end(), std::begin(labels), std::end(labels));
  all.push_back("5abcde");
  for (const char* l : all) {
    const QString label = QString::fromUtf8(l);
    text += QStringLiteral("0+%1,1,1,\"%2\",7,SZY,1,2\n").arg(expectedCodes.size()).arg(label);
    QString cut = label, cls;
    bool flag = false;
    int length = 0;
    CutFeatureCode(cut, length, cls, flag, true);
    expectedCodes << (cls == QLatin1String("shuzi") ? QString() : cls);
    expectedDistances << StrictNumber(cut).value_or(kRefused);
    // A record of plain points, or of coded ones, between the labels.
    const QString code = QString::fromLatin1(codes[static_cast<size_t>(expectedCodes.size()) % std::size(codes)]);
    text += QStringLiteral("0+%1,3,1,1%2,7,2,7,3%2,7,SZY,1,2\n").arg(expectedCodes.size()).arg(code);
    expectedCodes << code + QLatin1Char(',') + QString() + QLatin1Char(',') + code;
    expectedDistances << 1;
  }
  const qsizetype refused = expectedDistances.size() - 2;
  ASSERT_EQ(expectedDistances.indexOf(kRefused), refused);
  const QByteArray bytes = EncodeGbk(text);
  const auto check = [&](const QStringList& read) {
    ASSERT_EQ(read.size(), refused + 1);
    EXPECT_TRUE(read.back().startsWith(QString::number(static_cast<int>(ReadStatus::Error)) + QLatin1Char('|')))
        << read.back().toStdString();
    for (qsizetype i = 0; i < refused; ++i) {
      const QString& r = read[i];
      SCOPED_TRACE(r.toStdString());
      const QStringList points = r.section(QLatin1Char('|'), 5, 5).split(QLatin1Char(';'), Qt::SkipEmptyParts);
      QStringList codesRead;
      for (const QString& p : points) codesRead << p.section(QLatin1Char('/'), 2);
      EXPECT_EQ(codesRead.join(QLatin1Char(',')), expectedCodes[i]);
      EXPECT_EQ(points.value(0).section(QLatin1Char('/'), 0, 0).toDouble(), static_cast<float>(expectedDistances[i]));
    }
  };
  check(ReadInOrder(bytes, Ccl, 0));
  ExpectSameAsInOrder(bytes, Ccl, 0, {{1, 1}, {3, 2}});
}

TEST(SectionStream, EndingEarlyStopsTheReading) {
  QByteArray bytes;
  for (int i = 0; i < 5000; ++i) bytes += "0+000,2,1,0,1,5,2,QWG,0,0\n";
  TempDir dir;
  const QString path = dir.path(QStringLiteral("records.txt"));
  WriteBytes(path, bytes);
  {
    SectionStream stream(SectionRecordReader::ForCcl(StandardTrailerKeywords(), 300), Parallelism{0, 1});
    ASSERT_TRUE(stream.open(path));
    ASSERT_NE(stream.next(), nullptr);
  }  // destroyed with thousands of records not taken: it must not wait for them
  SectionStream missing(SectionRecordReader::ForCcl(StandardTrailerKeywords(), 300), Parallelism{});
  EXPECT_FALSE(missing.open(dir.path(QStringLiteral("none.txt"))));
  EXPECT_EQ(missing.next(), nullptr);
}

TEST(SectionStream, FinishingStepRunsOnTheWorkerAndTravelsWithItsRecord) {
  // Every record the workers read, the one refused at the end too, comes with what the step made of
  // it on its worker, whichever batch and worker it fell to, and records reused from run to run
  // keep the step's storage.
  struct Seen : ParsedSection::Made {
    QString station;
    ReadStatus status = ReadStatus::End;
    unsigned worker = 0;
    int uses = 0;  // the records this storage went with
  };
  QByteArray bytes;
  for (int i = 0; i < 1500; ++i) bytes += QByteArray::number(i) + ",2,1,0,1,5,2,QWG,0,0\n";
  bytes += "x,2,y\n";
  TempDir dir;
  const QString path = dir.path(QStringLiteral("records.txt"));
  WriteBytes(path, bytes);
  for (const auto& [threads, batch] : {std::pair<unsigned, size_t>{1, 64}, {3, 1}, {2, 5}}) {
    SectionStream stream(SectionRecordReader::ForCcl(StandardTrailerKeywords(), 300),
                         Parallelism{threads, batch}, 0, [](ParsedSection& p, unsigned worker) {
                           Seen& seen = p.made<Seen>();
                           seen.station = p.record.station;
                           seen.status = p.status;
                           seen.worker = worker;
                           ++seen.uses;
                         });
    ASSERT_TRUE(stream.open(path));
    int count = 0;
    int reused = 0;
    while (ParsedSection* p = stream.next()) {
      const Seen& seen = p->made<Seen>();
      EXPECT_EQ(seen.station, p->record.station) << threads << " workers, record " << count;
      EXPECT_EQ(seen.status, p->status);
      EXPECT_LT(seen.worker, threads);
      if (seen.uses > 1) ++reused;
      ++count;
    }
    EXPECT_EQ(count, 1501);
    EXPECT_GT(reused, 0) << threads << " workers";
  }
}

// A stream given up while its workers still format records drops them and joins its workers before
// anything of the stream goes: the step's own state (owned by the step) is never used after it, and
// no step runs once the stream is gone. Far more workers than processors, so that they lag.
TEST(SectionStream, GivenUpWhileWorkersFormatNothingOutlivesIt) {
  QByteArray bytes;
  for (int i = 0; i < 3000; ++i) bytes += QByteArray::number(i) + ",2,1,0,1,5,2,QWG,0,0\n";
  TempDir dir;
  const QString path = dir.path(QStringLiteral("records.txt"));
  WriteBytes(path, bytes);
  auto calls = std::make_shared<std::atomic<int>>(0);
  for (const auto& [threads, batch] : {std::pair<unsigned, size_t>{24, 1}, {3, 2}}) {
    for (int taken : {0, 1, 5, 40}) {
      {
        SectionStream stream(SectionRecordReader::ForCcl(StandardTrailerKeywords(), 300),
                             Parallelism{threads, batch}, 0,
                             [calls, scratch = std::vector<std::string>(threads)](
                                 ParsedSection& p, unsigned worker) mutable {
                               scratch[worker].assign(512, 'x');  // freed memory would be caught here
                               scratch[worker] += p.record.station.toStdString();
                               ++*calls;
                             });
        ASSERT_TRUE(stream.open(path));
        for (int i = 0; i < taken; ++i) ASSERT_NE(stream.next(), nullptr);
      }
      const int after = calls->load();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      EXPECT_EQ(calls->load(), after) << "a step ran after its stream was gone";
      EXPECT_LT(after, 3000 * 4);
    }
  }
}

}  // namespace
}  // namespace velmora::test
