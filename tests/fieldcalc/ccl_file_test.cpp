#include "fieldcalc/ccl_file.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/section_text.h"
#include "fieldcalc/section_text_inline.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"
#include "section_fixtures.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include <bit>
#include <cstdint>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::Marker;
using test::ScriptedUi;
using test::Section;

const QString kAcceptance =
    QStringLiteral("0+000, 5 , 3 ,0,87.60,26,87.73,52,88.88,65,86.63,88,87.27,SZY, 88.88, 1.35\r\n");

SectionRecord AcceptanceRecord() {
  return Section(QStringLiteral("0+000"), 3,
                 {{0, 87.6f, {}}, {26, 87.73f, {}}, {52, 88.88f, {}}, {65, 86.63f, {}}, {88, 87.27f, {}}},
                 {QStringLiteral("SZY"), {QStringLiteral("88.88"), QStringLiteral("1.35")}});
}

void ExpectSame(const SectionRecord& a, const SectionRecord& b) {
  EXPECT_EQ(a.station, b.station);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.markerToken, b.markerToken);
  EXPECT_EQ(a.centreIndex, b.centreIndex);
  ASSERT_EQ(a.pointCount(), b.pointCount()) << a.station.toStdString();
  for (int i = 0; i < a.pointCount(); ++i) {
    EXPECT_FLOAT_EQ(a.points[i].distance, b.points[i].distance) << i;
    EXPECT_FLOAT_EQ(a.points[i].elevation, b.points[i].elevation) << i;
    EXPECT_EQ(a.points[i].code, b.points[i].code) << i;
  }
  EXPECT_EQ(a.trailer.keyword, b.trailer.keyword);
  EXPECT_EQ(a.trailer.values, b.trailer.values);
  EXPECT_EQ(a.parameters, b.parameters);
}

std::vector<SectionRecord> ReadAll(const QString& text, ReadStatus& last, QString& error, int bound = 300,
                                   const TrailerKeywords& keywords = StandardTrailerKeywords()) {
  return test::ReadRecords(
      text, [&](TextReader& in) { return SectionRecordReader::ForCcl(in, keywords, bound); }, last, error);
}

TEST(CclFile, AcceptanceRecordWritesAndReadsBack) {
  EXPECT_EQ(CclRecordText(AcceptanceRecord()), kAcceptance);
  ReadStatus last;
  QString error;
  const auto records = ReadAll(kAcceptance, last, error);
  EXPECT_EQ(last, ReadStatus::End);
  ASSERT_EQ(records.size(), 1u);
  ExpectSame(records[0], AcceptanceRecord());
  EXPECT_EQ(CclRecordText(records[0]), kAcceptance);
}

TEST(CclFile, LabelForms) {
  struct {
    float distance;
    const char* code;
    LabelForm form;
    const char* label;
  } cases[] = {
      {26, "", LabelForm::Levelling, "26"},         {26, "HY", LabelForm::Levelling, " 26HY"},
      {0.5f, "", LabelForm::Levelling, "0.5"},      {0.5f, "HY", LabelForm::Levelling, " .5HY"},
      {26.25f, "", LabelForm::Levelling, "26.25"},  {26.254f, "", LabelForm::Levelling, "26.25"},
      {0.005f, "", LabelForm::Levelling, "0.01"},   {0, "DX", LabelForm::Levelling, " 0DX"},
      {55, "HY", LabelForm::Short, " 55HY"},        {0.5f, "", LabelForm::Short, " .5"},
      {30.5f, "DX", LabelForm::Compact, "30.5DX"},  {0.5f, "", LabelForm::Compact, ".5"},
      {18.204f, "", LabelForm::Compact, "18.2"},    {0, "ZDM", LabelForm::Compact, "0ZDM"},
      {25.32f, "", LabelForm::Masked, "25.32"},     {5, "", LabelForm::Masked, "5.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LabelText({c.distance, 0, QString::fromLatin1(c.code)}, c.form), QString::fromLatin1(c.label))
        << c.distance << c.code;
  }
}

// A count is written from its digits: the same characters as the number texts give the whole number,
// at the ends of the range as well.
TEST(CclFile, CountsAsTheNumberTextsWriteThem) {
  for (const int count : {0, 1, 7, 9, 10, 12, 99, 100, 4096, 99999, 1000000, 2147483647, -1, -12, -100000,
                          -2147483647 - 1}) {
    QByteArray bare, bareNumber, digits, integer;
    AppendCount(bare, count, CountForm::Bare);
    AppendBareNumber(bareNumber, count);
    AppendCount(digits, count, CountForm::Digits);
    AppendInteger(integer, count);
    EXPECT_EQ(bare, bareNumber) << count;
    EXPECT_EQ(digits, integer) << count;
    EXPECT_EQ(CountText(count, CountForm::Bare), QString::fromLatin1(bareNumber)) << count;
  }
}

// A trailer value's number: the usual texts are read on their bytes, every text that is one number
// as a whole to the bit as the leading number reads it (signs of zero, a point at either end, blanks,
// an exponent, long digits, a text longer than the quick reading takes); any other text ("2.5hz",
// "1.5高") is no number, 0, never its leading digits.
TEST(CclFile, TrailerNumbersReadWhole) {
  const QString texts[] = {"88.88",  "1.35",  "-0",     "-0.00",         "0",      "12.",   ".5",   "-.5",
                           "-",      ".",     "",       " 1.5",          "1.5 ",   "+2",    "1e3",  "2.5hz",
                           "0.1",    "1.005", "9007199254740991",        "9007199254740993",  "0.9007199254740991",
                           "0.000000000000000001",  "1234567890123456789",       "12345678901234567890",
                           "0.0000000000000000001", "000000000000000000000001.25", "1.5高", "１２"};
  for (const QString& text : texts) {
    const MethodTrailer trailer{QStringLiteral("SZY"), {text}};
    const double got = TrailerNumber(trailer, 0);
    const double expected = StrictNumber(text) ? LeadingNumber(text) : 0.0;
    EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected)) << text.toStdString();
  }
  const MethodTrailer two{QStringLiteral("SZY"), {QStringLiteral("1"), QStringLiteral("2")}};
  EXPECT_EQ(TrailerNumber(two, 2), 0.0);
  EXPECT_EQ(TrailerNumber(two, -1), 0.0);
}

// The constant shapes the lines' quick road folds into its code write as the masks they stand for
// do: the same quick road as the elevation, trailer, label and usual distance masks, and told apart
// from masks of other decimals or digits.
TEST(CclFile, ConstantShapesHaveTheMasksQuickRoad) {
  EXPECT_TRUE(SameQuickRoad(kElevationShape, ElevationMask().shape()));
  EXPECT_TRUE(SameQuickRoad(kDistanceShape, LabelMask().shape()));
  const struct {
    const char* mask;
    bool elevation;  // the quick road of kElevationShape
    bool distance;   // of kDistanceShape
  } cases[] = {{"####0.00", true, false},  {"###0.00", true, false},  {"##0.00", true, false},
               {"0.00", true, false},      {"####0.0#", false, true}, {"0.0#", false, true},
               {"####0.000", false, false}, {"00.00", false, false},  {"####0", false, false},
               {"K0.00", false, false},    {"0.##", false, false},    {"####0.0", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(SameQuickRoad(kElevationShape, NumberMask(c.mask).shape()), c.elevation) << c.mask;
    EXPECT_EQ(SameQuickRoad(kDistanceShape, NumberMask(c.mask).shape()), c.distance) << c.mask;
  }
}

// The .ccl records of the computations differ only in their style: one writer serves them all.
TEST(CclFile, StylesOfTheComputations) {
  const MethodTrailer zero{QStringLiteral("QWG"), {QStringLiteral("0"), QStringLiteral("0")}};
  const SectionRecord distElev =
      Section(QStringLiteral("0+100"), 3,
              {{0, 81.2f, "ZDM"}, {18.2f, 81.95f, {}}, {30.5f, 82.45f, "DX"}, {42.8f, 82.1f, {}}, {61, 81.3f, "YDM"}},
              zero);
  EXPECT_EQ(CclRecordText(distElev, {CountForm::Digits, LabelForm::Compact, TrailerForm::AsRead}),
            "0+100,5,3,0ZDM,81.20,18.2,81.95,30.5DX,82.45,42.8,82.10,61YDM,81.30,QWG,0,0\r\n");
  EXPECT_EQ(CclRecordText(distElev, {CountForm::Bare, LabelForm::Compact, TrailerForm::BareNumbers}),
            "0+100, 5 , 3 ,0ZDM,81.20,18.2,81.95,30.5DX,82.45,42.8,82.10,61YDM,81.30,QWG, 0 , 0 \r\n");

  const SectionRecord workbook =
      Section(QStringLiteral("0+000"), 2, {{0, 81.32f, {}}, {25.32f, 82.65f, {}}, {40.32f, 81.45f, {}}},
              {QStringLiteral("RTK"), {QStringLiteral("0"), QStringLiteral("0")}});
  EXPECT_EQ(CclRecordText(workbook, {CountForm::Digits, LabelForm::Masked, TrailerForm::AsRead}),
            "0+000,3,2,0.0,81.32,25.32,82.65,40.32,81.45,RTK,0,0\r\n");

  SectionRecord qjg = distElev;
  qjg.trailer = {QStringLiteral("QJG"), {QStringLiteral("88.880"), QStringLiteral("-.5")}};
  EXPECT_TRUE(CclRecordText(qjg, {CountForm::Bare, LabelForm::Compact, TrailerForm::AsRead}).endsWith(",QJG,88.880,-.5\r\n"));

  SectionRecord sjjgc = AcceptanceRecord();
  sjjgc.trailer = {QStringLiteral("SJJGC"), {QStringLiteral("88.88"), QStringLiteral("1.505")}};
  EXPECT_TRUE(CclRecordText(sjjgc).endsWith(",87.27,SJJGC,88.88, 1.51\r\n")) << CclRecordText(sjjgc).toStdString();

  SectionRecord noKeyword = AcceptanceRecord();
  noKeyword.trailer = {};
  EXPECT_TRUE(CclRecordText(noKeyword).endsWith(",87.27,\r\n"));

  EXPECT_EQ(CclRecordText(Marker("0+100", "0pp", RecordKind::Structure), {.markerSeparator = ","}), "0+100,0pp\r\n");
  EXPECT_EQ(CclRecordText(Marker("0+100", "0pp", RecordKind::Structure)), "0+100, 0pp\r\n");
}

// A whole levelling result file: coded labels, both levelling trailers, both markers, a one-point
// section and a Chinese station, written byte for byte, read back and written again unchanged.
TEST(CclFile, LevellingFileRoundTrip) {
  const QString golden = test::DataPath(VELMORA_TEST_DATA, "levelling.ccl");
  const std::vector<SectionRecord> records = {
      AcceptanceRecord(),
      Section(QStringLiteral("0+050J"), 3,
              {{0, 90.1f, "HZ"}, {0.5f, 89.5f, {}}, {12.25f, -3.25f, "DX"}, {30, 88, "HY"}},
              {QStringLiteral("SJJGC"), {QStringLiteral("90.1"), QStringLiteral("1.505")}}),
      Marker("0+075", "0pp", RecordKind::Structure),
      Marker("0+080", "88.5p", RecordKind::AddedPoint),
      Section(QStringLiteral("河口断面"), 1, {{0, 76.3f, {}}},
              {QStringLiteral("SZY"), {QStringLiteral("76.3"), QStringLiteral("0")}}),
  };
  test::TempDir dir;
  const QString out = dir.path("out.ccl");
  {
    TextWriter w;
    ASSERT_TRUE(w.open(out));
    for (const SectionRecord& r : records) WriteCclRecord(w, r);
    ASSERT_TRUE(w.commit());
  }
  EXPECT_TRUE(test::FilesEqual(out, golden));

  TextReader in;
  ASSERT_TRUE(in.open(golden));
  SectionRecordReader reader = SectionRecordReader::ForCcl(in, StandardTrailerKeywords(), 200);
  const QString again = dir.path("again.ccl");
  TextWriter w;
  ASSERT_TRUE(w.open(again));
  SectionRecord r;
  size_t n = 0;
  while (reader.read(r) == ReadStatus::Record) {
    ASSERT_LT(n, records.size());
    EXPECT_EQ(r.station, records[n].station);
    EXPECT_EQ(r.kind, records[n].kind);
    EXPECT_EQ(r.pointCount(), records[n].pointCount());
    WriteCclRecord(w, r);
    ++n;
  }
  EXPECT_EQ(n, records.size());
  EXPECT_TRUE(reader.error().isEmpty());
  ASSERT_TRUE(w.commit());
  EXPECT_TRUE(test::FilesEqual(again, golden));
}

// The kept tokens are the current record's only, whatever the records before held (their strings are
// reused), a copy taken earlier keeps its texts, and a record cut short keeps the points it read.
TEST(CclReader, KeptTokensAreTheCurrentRecordsOnly) {
  const QByteArray text = EncodeGbk(QStringLiteral(
      "A,3,1,1hz,10,2,20,3,30,SZY,1,2\r\nB,2,1,5,50,6dx,60,SZY,1,2\r\n中,3,1,7,70"));
  for (const bool elevations : {true, false}) {
    TextReader in;
    in.openBytes(text);
    SectionRecordReader reader = SectionRecordReader::ForCcl(in, StandardTrailerKeywords(), 200);
    reader.setKeepTokens(true);
    reader.setKeepElevationTexts(elevations);
    const RecordTokens& tk = reader.tokens();
    const QStringList none;
    SectionRecord r;

    ASSERT_EQ(reader.read(r), ReadStatus::Record);
    EXPECT_EQ(tk.labels, (QStringList{"1hz", "2", "3"}));
    EXPECT_EQ(tk.elevations, (elevations ? QStringList{"10", "20", "30"} : none));
    const QStringList firstLabels = tk.labels;

    ASSERT_EQ(reader.read(r), ReadStatus::Record);
    EXPECT_EQ(tk.count, QStringLiteral("2"));
    EXPECT_EQ(tk.labels, (QStringList{"5", "6dx"}));
    EXPECT_EQ(tk.elevations, (elevations ? QStringList{"50", "60"} : none));
    EXPECT_EQ(firstLabels, (QStringList{"1hz", "2", "3"}));

    ASSERT_EQ(reader.read(r), ReadStatus::Error);
    EXPECT_EQ(reader.fault(), ReadFault::CutShort);
    EXPECT_EQ(r.station, QStringLiteral("中"));
    EXPECT_EQ(tk.labels, QStringList{"7"});
    EXPECT_EQ(tk.elevations, (elevations ? QStringList{"70"} : none));
    EXPECT_TRUE(tk.keyword.isEmpty());
  }
}

TEST(CclReader, RecordsAreDelimitedByCountsAndKeywords) {
  // Line ends are only separators; upper-cased keywords; DHD carries four values; a keyword outside
  // the table carries none, so the next token is the next record's station.
  const QString text = QStringLiteral(
      "0+000,2,1,0hz,1.5\r\n10.25YDX , 2.5 ,dhd,1,2,3,4\r\n"
      "0+010, 1 , 1 ,0,3.00,ZDY,\r\n"
      "0+020, 1 , 1 ,0,4.00,RTK_GL,5,6\r\n");
  ReadStatus last;
  QString error;
  const auto r = ReadAll(text, last, error);
  EXPECT_EQ(last, ReadStatus::End);
  ASSERT_EQ(r.size(), 3u);
  ExpectSame(r[0], Section("0+000", 1, {{0, 1.5f, "HZ"}, {10.25f, 2.5f, "YDX"}},
                           {"DHD", {"1", "2", "3", "4"}}));
  ExpectSame(r[1], Section("0+010", 1, {{0, 3, {}}}, {"ZDY", {}}));
  ExpectSame(r[2], Section("0+020", 1, {{0, 4, {}}}, {"RTK_GL", {"5", "6"}}));
}

TEST(CclReader, KeywordTableIsTheCallersChoice) {
  const QString text = QStringLiteral("0+000, 1 , 1 ,0,3.00,QZG,7,8\r\n0+010, 1 , 1 ,0,4.00,RTZ,1,2\r\n");
  TrailerKeywords more = StandardTrailerKeywords();
  more.insert(QStringLiteral("QZG"), 2);
  more.insert(QStringLiteral("RTZ"), 2);
  ReadStatus last;
  QString error;
  auto r = ReadAll(text, last, error, 300, more);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].trailer.values, QStringList({"7", "8"}));
  EXPECT_EQ(r[1].station, "0+010");
  EXPECT_EQ(last, ReadStatus::End);

  // Without QZG in its table a reader takes the values for the next record and loses step: "7" is
  // taken as a station, "8" as its count and "0+010" where its centre index belongs.
  r = ReadAll(text, last, error);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].trailer.keyword, "QZG");
  EXPECT_TRUE(r[0].trailer.values.isEmpty());
  EXPECT_EQ(last, ReadStatus::Error);
  EXPECT_TRUE(error.startsWith(QStringLiteral("断面 7 "))) << error.toStdString();
}

TEST(CclReader, MarkerRecordsHaveNoFurtherFields) {
  const QString text = QStringLiteral("0+075, 0pp\r\n0+080,88.5P\r\n0+090, pp\r\n0+100, 1 , 1 ,0,3.00,SZY, 3.00, 1.00\r\n");
  ReadStatus last;
  QString error;
  const auto r = ReadAll(text, last, error);
  ASSERT_EQ(r.size(), 4u);
  ExpectSame(r[0], Marker("0+075", "0pp", RecordKind::Structure));
  ExpectSame(r[1], Marker("0+080", "88.5P", RecordKind::AddedPoint));
  ExpectSame(r[2], Marker("0+090", "pp", RecordKind::Structure));
  EXPECT_EQ(r[3].station, "0+100");
  EXPECT_EQ(r[3].kind, RecordKind::Measured);
}

TEST(CclReader, EmptyLinesBetweenRecordsArePassedOver) {
  const QString text = QStringLiteral("\r\n0+000, 1 , 1 ,0,3.00,SZY, 3.00, 1.00\r\n\r\n  \r\n");
  ReadStatus last;
  QString error;
  EXPECT_EQ(ReadAll(text, last, error).size(), 1u);
  EXPECT_EQ(last, ReadStatus::End);
  EXPECT_EQ(ReadAll(QString(), last, error).size(), 0u);
  EXPECT_EQ(last, ReadStatus::End);
}

// Faulty records end with a message naming the station, never with a crash or an access out of range.
TEST(CclReader, FaultyRecordsNameTheStation) {
  struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"0+000, 5 , 3 ,0,87.60,26", "文件在该断面中间结束"},          // ends inside the points
      {"0+000, 5 , 3 ,0,87.60,26,87.73,52,88.88,65,86.63,88,87.27", "文件在该断面中间结束"},  // before the keyword
      {"0+000, 1 , 1 ,0,87.60,SZY, 88.88", "文件在该断面中间结束"},  // inside the trailer
      {"0+000", "文件在该断面中间结束"},                               // the station alone
      {"0+000, 301 , 3 ,0,87.60", "超过了上限 300"},
      {"0+000, 0 , 1 ,SZY,1,2", "不是 1 到 300 之间的整数"},
      {"0+000, -3 , 1 ,SZY,1,2", "不是 1 到 300 之间的整数"},
      {"0+000, 2.5 , 1 ,0,1,2,3,SZY,1,2", "不是 1 到 300 之间的整数"},
      {"0+000, 1e9 , 1 ,0,1", "超过了上限 300"},
      {"0+000, 2 , 3 ,0,1,2,3,SZY,1,2", "中桩序号 3 不在 1 到 2 之间"},
      {"0+000, 2 , 0 ,0,1,2,3,SZY,1,2", "中桩序号 0 不在 1 到 2 之间"},
      {"0+000, 2 , 0+010 ,0,1,2,3,SZY,1,2", "中桩序号位置不是数字"},
      {"0+000, 0+010 , 1 ,0,1", "点数位置不是数字"},
      {"0+000, abc , 1 ,0,1", "点数位置不是数字"},
      // A count or centre with a typo in it is no number, not its leading digits.
      {"0+000, 2 , 2x ,0,1,2,3,SZY,1,2", "中桩序号位置不是数字"},
      {"0+000, 2O2 , 1 ,0,1,2,3,SZY,1,2", "点数位置不是数字"},
      {"0+000, 2 , 1e400 ,0,1,2,3,SZY,1,2", "中桩序号位置不是数字"},
      // An empty count or centre is named as empty, not as nothing after a colon.
      {"0+000,  , 1 ,0,1", "点数位置为空"},
      {"0+000, 2 ,,0,1,2,3,SZY,1,2", "中桩序号位置为空"},
  };
  for (const auto& c : cases) {
    ReadStatus last;
    QString error;
    const auto r = ReadAll(QString::fromUtf8(c.text), last, error);
    EXPECT_TRUE(r.empty()) << c.text;
    EXPECT_EQ(last, ReadStatus::Error) << c.text;
    EXPECT_TRUE(error.contains(QStringLiteral("0+000"))) << c.text << " -> " << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << c.text << " -> " << error.toStdString();
  }
  // The bound is the reader's: 300 points pass a bound of 300.
  QString text = QStringLiteral("0+300, 300 , 1 ");
  for (int i = 0; i < 300; ++i) text += QStringLiteral(",%1,1.00").arg(i);
  text += QStringLiteral(",SZY,1,2\r\n");
  ReadStatus last;
  QString error;
  EXPECT_EQ(ReadAll(text, last, error, 300).size(), 1u);
  EXPECT_EQ(last, ReadStatus::End);
  EXPECT_EQ(ReadAll(text, last, error, 200).size(), 0u);
  EXPECT_TRUE(error.contains(QStringLiteral("断面 0+300 的点数 300 超过了上限 200"))) << error.toStdString();
}

}  // namespace
}  // namespace velmora
