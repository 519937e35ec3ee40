#include "drawing/drawing_records.h"
#include "drawing/dxf_test_util.h"
#include "drawing/dxf_value.h"
#include "drawing/dxf_writer.h"
#include "platform/file_size_limit.h"
#include "platform/numtext.h"
#include "platform/ordered_run.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace velmora {
using test::EzdxfReadsBack;
using test::MatchesGolden;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
namespace {

DrawingRunState ViewOf(DxfValue x, DxfValue y, DxfValue h) {
  DrawingRunState run;
  run.ViewCenterX = x;
  run.ViewCenterY = y;
  run.ViewHeight = h;
  return run;
}

QStringList LinesOf(const QString& path) {
  QString all = DecodeGbk(ReadBytes(path));
  EXPECT_TRUE(all.endsWith(QLatin1String("\r\n")));
  all.chop(2);
  return all.split(QLatin1String("\r\n"));
}

qsizetype LinesUpToEntities(const QStringList& lines) {
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == QLatin1String(" 2") && lines[i + 1] == QLatin1String("ENTITIES")) return i + 2;
  }
  return -1;
}

TEST(DxfDocument, FullFormIs746LinesBeforeTheEntitiesAndCarriesTheView) {
  TempDir dir;
  const QString path = dir.path(QStringLiteral("empty.dxf"));
  ASSERT_TRUE(test::WriteDrawing(path, ViewOf(297.5, -0.5, 420), [](DxfWriter&) {}));
  EXPECT_TRUE(MatchesGolden(path, QStringLiteral("empty_full.dxf")));
  const QStringList lines = LinesOf(path);
  EXPECT_EQ(LinesUpToEntities(lines), 746);
  // The code page of the texts directly after the version.
  EXPECT_EQ(lines.mid(4, 8), (QStringList{"9", "$ACADVER", "1", "AC1006", "9", "$DWGCODEPAGE", "3", "ANSI_936"}));
  EXPECT_EQ(lines.mid(lines.size() - 8),
            (QStringList{" 0", "SECTION", " 2", "ENTITIES", "0", "ENDSEC", "0", "EOF"}));
  // The view values: a blank before a non-negative value, none before a minus, one after each.
  const qsizetype vport = lines.indexOf(QStringLiteral("*Active"));
  ASSERT_GT(vport, 0);
  EXPECT_EQ(lines.mid(vport + 11, 4), (QStringList{"12", " 297.5 ", "22", "-.5 "}));
  const qsizetype height = lines.indexOf(QStringLiteral("40"), vport);
  EXPECT_EQ(lines[height + 1], " 420 ");
  EXPECT_TRUE(EzdxfReadsBack(path));
}

TEST(DxfDocument, ShortFormHasNoViewAndTheSameTables) {
  TempDir dir;
  const QString shortPath = dir.path(QStringLiteral("short.dxf"));
  {
    DxfWriter dxf;
    ASSERT_TRUE(dxf.open(shortPath));
    dxf.WriteDxfHeaderShort();
    dxf.WriteDxfTables();
    dxf.BeginDxfEntities();
    ASSERT_TRUE(dxf.EndDxfFile());
  }
  EXPECT_TRUE(MatchesGolden(shortPath, QStringLiteral("empty_short.dxf")));
  const QStringList shortLines = LinesOf(shortPath);
  EXPECT_EQ(LinesUpToEntities(shortLines), 658);
  // The version comes first as in the full header: readers take the code page only from a drawing
  // that names its version.
  EXPECT_EQ(shortLines.mid(4, 8), (QStringList{"9", "$ACADVER", "1", "AC1006", "9", "$DWGCODEPAGE", "3", "ANSI_936"}));
  EXPECT_FALSE(shortLines.contains(QStringLiteral("VPORT")));
  EXPECT_FALSE(shortLines.contains(QStringLiteral("$INSBASE")));

  const QString fullPath = dir.path(QStringLiteral("full.dxf"));
  ASSERT_TRUE(test::WriteDrawing(fullPath, ViewOf(0, 0, 1), [](DxfWriter&) {}));
  const QStringList fullLines = LinesOf(fullPath);
  const auto fromLinetypes = [](const QStringList& l) { return l.mid(l.indexOf(QStringLiteral("LTYPE")) - 3); };
  EXPECT_EQ(fromLinetypes(shortLines), fromLinetypes(fullLines));
  EXPECT_TRUE(EzdxfReadsBack(shortPath));
}

TEST(DxfDocument, TablesDeclareLinetypesLayersAndStyles) {
  DxfRecorder rec;
  DxfWriter dxf(rec);
  dxf.WriteDxfTables();
  const QStringList lines = rec.lines();

  // Layers: the count, 41 entries, "竖线" frozen and green, the Chinese names in GBK.
  const qsizetype layerTable = lines.indexOf(QStringLiteral("LAYER"));
  EXPECT_EQ(lines.mid(layerTable + 1, 2), (QStringList{"70", "41"}));
  EXPECT_EQ(lines.count(QStringLiteral("LAYER")), 1 + 41);  // the table and its entries
  const qsizetype frozen = lines.indexOf(QStringLiteral("竖线"));
  EXPECT_EQ(lines.mid(frozen - 2, 8), (QStringList{"LAYER", "2", "竖线", "70", "1", "62", "3", "6"}));
  EXPECT_TRUE(rec.bytes().contains(EncodeGbk(u"中桩横线")));

  // Styles: "Hztxt" twice, width "0.80" first and "1" second.
  QStringList hztxtWidths;
  for (qsizetype i = 0; i + 6 < lines.size(); ++i) {
    if (lines[i] == QLatin1String("Hztxt")) hztxtWidths << lines[i + 6];
  }
  EXPECT_EQ(hztxtWidths, (QStringList{"0.80", "1"}));

  // Line types: each pattern length is the sum of the magnitudes of its elements.
  const qsizetype linetypeTable = lines.indexOf(QStringLiteral("LTYPE"));
  for (qsizetype i = lines.indexOf(QStringLiteral("LTYPE"), linetypeTable + 1); i >= 0 && i < layerTable;
       i = lines.indexOf(QStringLiteral("LTYPE"), i + 1)) {
    const qsizetype count = lines.indexOf(QStringLiteral("73"), i);
    const int elements = static_cast<int>(lines[count + 1].toDouble());
    double sum = 0;
    for (int k = 0; k < elements; ++k) sum += std::fabs(lines[count + 5 + 2 * k].toDouble());
    EXPECT_DOUBLE_EQ(sum, lines[count + 3].toDouble()) << lines[i + 2].toStdString();
  }
}

struct FormCase {
  DxfValue value;
  const char* bare;
  const char* numberText;
};

TEST(DxfValue, WritesEachKindInItsPrecision) {
  const FormCase cases[] = {
      {0.5, " .5 ", " .5"},
      {-0.5, "-.5 ", "-.5"},
      {-3, "-3 ", "-3"},
      {12.5, " 12.5 ", " 12.5"},
      {0, " 0 ", " 0"},
      {1.0f / 3.0f, " .3333333 ", " .3333333"},
      {1.0 / 3.0, " .333333333333333 ", " .333333333333333"},
      {100.1f, " 100.1 ", " 100.1"},
      {static_cast<double>(100.1f), " 100.099998474121 ", " 100.099998474121"},
      {12345678.0f, " 1.234568E+07 ", " 1.234568E+07"},
      {1e-5, " 1E-05 ", " 1E-05"},
      {QStringLiteral("K0+100"), "K0+100", "K0+100"},
  };
  for (const FormCase& c : cases) {
    EXPECT_EQ(c.value.bare(), QString::fromUtf8(c.bare)) << c.bare;
    EXPECT_EQ(c.value.numberText(), QString::fromUtf8(c.numberText)) << c.bare;
  }
  EXPECT_EQ(DxfValue(3).masked(u"####0.0#"), "3.0");
  EXPECT_EQ(DxfValue(QStringLiteral("12.6")).masked(u"####0"), "13");
  EXPECT_EQ(DxfValue(QStringLiteral("左岸")).masked(u"####0"), "左岸");
}

TEST(DxfValue, ArithmeticFollowsTheKindsOfItsOperands) {
  using K = DxfValue::Kind;
  struct Case {
    DxfValue result;
    K kind;
    const char* bare;
  };
  const DxfValue x0 = 100.1f;
  const Case cases[] = {
      {x0 + 10, K::Single, " 110.1 "},                      // single and a small whole number
      {x0 - 45, K::Single, " 55.1 "},
      {x0 + 100000, K::Double, " 100100.099998474 "},       // a large whole number widens
      {x0 + 8.2, K::Double, " 108.299998474121 "},          // a literal with a fraction is a double
      {DxfValue(100.1) + 10, K::Double, " 110.1 "},
      {DxfValue(0.1) + DxfValue(0.2), K::Double, " .3 "},
      {DxfValue(0.1f) + DxfValue(0.2f), K::Single, " .3 "},
      {DxfValue(7) + 5, K::Integer, " 12 "},
      {DxfValue(3) * 10, K::Integer, " 30 "},
      {DxfValue(5).half(), K::Single, " 2.5 "},
      {DxfValue(1.5).half(), K::Double, " .75 "},
      {DxfValue(QStringLiteral("12.5")) + 1, K::Double, " 13.5 "},
      {DxfValue(QStringLiteral("12abc")) + 1, K::Double, " 1 "},  // a text is a number only as a whole
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.kind(), c.kind) << c.bare;
    EXPECT_EQ(c.result.bare(), QString::fromUtf8(c.bare));
  }
}

// One entity of each writer; the expected file was checked line by line against the layouts.
void DrawOneOfEach(DxfWriter& dxf) {
  dxf.WriteDxfLine(QStringLiteral("0"), -45, 10.5f, 205.25, 10);
  dxf.WriteDxfText(QStringLiteral("dm"), 1, 2, 2.5, 87.35, QStringLiteral("ZDZ"), 0, 0);
  dxf.WriteDxfText(QStringLiteral("dm"), 1, 2, 2.5, QStringLiteral("地面线"), QStringLiteral("Hztxt"), 0, 0);
  dxf.WriteDxfTextNarrow(QStringLiteral("tq"), 3, 4, 2, QStringLiteral("纵 1:"), QStringLiteral("Hztxt"), 0, 0);
  dxf.WriteDxfText80(QStringLiteral("zbc"), 5, 6, 5.5, QStringLiteral("（"), QStringLiteral("Hztxt"), -90, 0);
  dxf.WriteDxfText100(QStringLiteral("文件名"), 7, 8, 5, QStringLiteral("~"), QStringLiteral("Hztxt"), 90, 0);
  dxf.WriteDxfTextHz(QStringLiteral("beizhu"), 9, 10, 3, QStringLiteral("注"), QStringLiteral("ZDZ"), 0, 0);
  dxf.WriteDxfAlignedTextNarrow(QStringLiteral("页码"), 11, 12, 4, QStringLiteral(" 3"), QStringLiteral("ZDZ"), 0, 1);
  dxf.WriteDxfAlignedText(QStringLiteral("0"), 13, 14, 4, QStringLiteral("中"), QStringLiteral("Hztxt"), 0, 1);
  dxf.WriteDxfNumberText(QStringLiteral("0"), 15, 16, 2, 3, QStringLiteral("ZDZ"), 0, 0);
  dxf.WriteDxfNumberText2(QStringLiteral("0"), 15, 17, 2, 3.456, QStringLiteral("ZDZ"), 0, 0);
  dxf.WriteDxfNumberText3(QStringLiteral("0"), 15, 18, 2, -0.004, QStringLiteral("ZDZ"), 0, 0);
  dxf.WriteDxfIntegerText(QStringLiteral("0"), 17, 18, 2, 12.6, QStringLiteral("ZDZ"), 0, 0);
  dxf.WriteDxfText3D(QStringLiteral("tq"), 99, 99, 3.5, 0, QStringLiteral("设计"), QStringLiteral("Hztxt"), 1, 60, -7.5);
  dxf.WriteDxfCircle(QStringLiteral("sx"), 20, -0.25, 1.5);
  dxf.WriteDxfArc(QStringLiteral("sx"), 20, -0.25, 1.5, 0, 180);
  dxf.WriteDxfPolylineHeader(QStringLiteral("DM1"), 0, 0);
  dxf.WriteDxfVertex(QStringLiteral("DM1"), 0, 87.5, 0, 0);
  dxf.WriteDxfVertex(QStringLiteral("DM1"), 12.4f, 86.1f, 0, 0);
  dxf.WriteDxfVertex(QStringLiteral("DM1"), 30.25, 88, 0.3, 0.3);
  dxf.WriteDxfSeqend(QStringLiteral("DM1"));
  dxf.WriteDxfRectangle(QStringLiteral("内廓线"), 0.5f, 0.5f, 100, 200, 10, 5);
  dxf.WriteDxfWideSegmentClosed(QStringLiteral("hwg"), 0.8, 0.8, -1, -2, 3, 4);
  dxf.WriteDxfWideSegment(QStringLiteral("hwg"), 0.4, 0, 5, 6, 7.5, 8);
  dxf.WriteDxfTriangle(QStringLiteral("sx"), 0, 0, 4, 3);
}

TEST(DxfEntities, EveryWriterMatchesTheExpectedDrawing) {
  TempDir dir;
  const QString path = dir.path(QStringLiteral("entities.dxf"));
  ASSERT_TRUE(test::WriteDrawing(path, ViewOf(100, 50, 120), DrawOneOfEach));
  EXPECT_TRUE(MatchesGolden(path, QStringLiteral("entities.dxf")));
  EXPECT_TRUE(EzdxfReadsBack(path));
}

TEST(DxfEntities, ValueFormsOfTheWriters) {
  DxfRecorder rec;
  DxfWriter dxf(rec);
  // V form on a line (blank after), S form on an arc (none after); negative values have no blank
  // before them.
  dxf.WriteDxfLine(QStringLiteral("0"), -1.5, 2, 0.25, -0.75);
  dxf.WriteDxfArc(QStringLiteral("0"), -1.5, 2, 0.25, 0, 90);
  const QStringList lines = rec.lines();
  EXPECT_EQ(lines.mid(0, 12), (QStringList{"0", "LINE", "8", "0", "10", "-1.5 ", "20", " 2 ", "11", " .25 ", "21",
                                           "-.75 "}));
  EXPECT_EQ(lines.mid(16, 6), (QStringList{"10", "-1.5", "20", " 2", "30", "0"}));
  rec.clear();

  dxf.WriteDxfNumberText(QStringLiteral("0"), 0, 0, 2, 3, QStringLiteral("ZDZ"), 0, 0);
  dxf.WriteDxfNumberText(QStringLiteral("0"), 0, 0, 2, 3.456, QStringLiteral("ZDZ"), 0, 0);
  dxf.WriteDxfIntegerText(QStringLiteral("0"), 0, 0, 2, 12.6, QStringLiteral("ZDZ"), 0, 0);
  dxf.WriteDxfTextHz(QStringLiteral("0"), 0, 0, 2, QStringLiteral("字"), QStringLiteral("ZDZ"), 0, 0);
  dxf.WriteDxfRectangle(QStringLiteral("0"), 0, 0, 100, 200, 10, 5);
  dxf.WriteDxfTriangle(QStringLiteral("0"), 0, 0, 4, 3);
  dxf.WriteDxfText3D(QStringLiteral("0"), 1, 2, 3, 0, QStringLiteral("a"), QStringLiteral("ZDZ"), 2, 60, 70);
  const QStringList expected{
      "TEXT 8=0 10=0 20=0 40=2 1=3.0 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=0 10=0 20=0 40=2 1=3.46 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=0 10=0 20=0 40=2 1=13 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=0 10=0 20=0 40=2 1=字 41=1 50=0 7=Hztxt 72=0",
      "POLYLINE 8=0 66=1 70=1",
      "VERTEX 8=0 10=100 20=200 40=0 41=0",
      "VERTEX 8=0 10=110 20=200 40=0 41=0",
      "VERTEX 8=0 10=110 20=205 40=0 41=0",
      "VERTEX 8=0 10=100 20=205 40=0 41=0",
      "SEQEND 8=0",
      "POLYLINE 8=0 66=1 70=1",
      "VERTEX 8=0 10=0 20=0",
      "VERTEX 8=0 10=2 20=3",
      "VERTEX 8=0 10=-2 20=3",
      "SEQEND 8=0",
      "TEXT 8=0 10=60 20=70 30=0 40=3 41=0.85 50=0 1=a 7=ZDZ 72=2 73=2 11=60 21=70 31=0",
  };
  EXPECT_EQ(rec.entities(), expected);
}

// A polyline of fewer than two vertices is no line: readers drop it or stop at it, so it is left out
// whole, also when the lines before it have filled a block; longer ones are written as they come.
TEST(DxfEntities, NoPolylineOfFewerThanTwoVertices) {
  for (const bool toFile : {false, true}) {
    SCOPED_TRACE(toFile);
    TempDir dir;
    DxfRecorder rec;
    std::optional<DxfWriter> writer;
    if (toFile) {
      writer.emplace();
      ASSERT_TRUE(writer->open(dir.path(QStringLiteral("p.dxf"))));
    } else {
      writer.emplace(rec);
    }
    DxfWriter& dxf = *writer;
    dxf.BeginDxfEntities();
    for (int vertices = 0; vertices <= 3; ++vertices) {
      const int filler = toFile && vertices == 1 ? 25000 : 0;  // a block is handed over meanwhile
      for (int i = 0; i < filler; ++i) dxf.WriteDxfLine(QStringLiteral("0"), i, 0, i, 1);
      dxf.WriteDxfPolylineHeader(QStringLiteral("DM"), 0, 0);
      for (int v = 0; v < vertices; ++v) dxf.WriteDxfVertex(QStringLiteral("DM"), vertices, v, 0, 0);
      dxf.WriteDxfSeqend(QStringLiteral("DM"));
    }
    dxf.WriteDxfLine(QStringLiteral("0"), 1, 2, 3, 4);
    ASSERT_TRUE(dxf.EndDxfFile());
    const QStringList all = toFile ? test::EntityTextsOfFile(dir.path(QStringLiteral("p.dxf"))) : rec.entities();
    QStringList dm;
    for (const QString& e : all) {
      if (e.contains(u"8=DM"_qs)) dm << e;
    }
    EXPECT_EQ(dm, (QStringList{"POLYLINE 8=DM 66=1 40=0 41=0", "VERTEX 8=DM 10=2 20=0 40=0 41=0",
                               "VERTEX 8=DM 10=2 20=1 40=0 41=0", "SEQEND 8=DM", "POLYLINE 8=DM 66=1 40=0 41=0",
                               "VERTEX 8=DM 10=3 20=0 40=0 41=0", "VERTEX 8=DM 10=3 20=1 40=0 41=0",
                               "VERTEX 8=DM 10=3 20=2 40=0 41=0", "SEQEND 8=DM"}));
    EXPECT_EQ(all.size(), (toFile ? 25000 : 0) + 9 + 1);
    EXPECT_EQ(all.last(), "LINE 8=0 10=1 20=2 11=3 21=4");
  }
}

// What the writer writes must stay exactly what the number texts give, whatever came before: values
// met again (in another form, or in the other precision with the same bits), lengths up to the
// longest texts.
// A line from characters formatted once (DxfBareNumber) writes the same bytes as one from the values.
TEST(DxfEntities, RepeatedNumbersAreWrittenAsTheFormatterWritesThem) {
  std::vector<DxfValue> values;
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> coordinate(-5000, 5000);
  std::uniform_int_distribution<int> exponent(-320, 308);
  std::uniform_int_distribution<int> wholeBits(0, 62);
  for (int i = 0; i < 35000; ++i) {
    const double x = coordinate(rng);
    switch (i % 7) {
      case 0: values.emplace_back(x); break;
      case 1: values.emplace_back(static_cast<float>(x)); break;
      case 2: values.emplace_back(static_cast<long long>(x * 1000)); break;
      case 3: values.emplace_back(std::ldexp(x, exponent(rng))); break;  // exponent forms, tiny and huge
      case 4: values.emplace_back(std::round(x * 100) / 100); break;     // two decimals, often again
      case 5: values.emplace_back(static_cast<long long>(std::ldexp(x / 5000, wholeBits(rng)))); break;
      default: values.emplace_back(static_cast<float>(std::ldexp(x, exponent(rng) / 8))); break;
    }
  }
  for (double x : {0.0, -0.0, 1e-5, -1.2345678901234e-300, 1.7976931348623157e308, 123456789012345.0,
                   -0.000123456789012345, 99999.995, 0.5, -2.5}) {
    values.emplace_back(x);
    values.emplace_back(static_cast<float>(x));
  }
  // Whole numbers on both sides of the longest that is written without an exponent.
  for (long long n : {0LL, 999999999999999LL, -999999999999999LL, 1000000000000000LL, -1000000000000000LL,
                      1000000000000001LL, std::numeric_limits<long long>::max(),
                      std::numeric_limits<long long>::min()}) {
    values.emplace_back(n);
  }
  const std::vector<DxfValue> once = values;
  values.insert(values.end(), once.rbegin(), once.rend());  // every value again, in reverse order

  DxfRecorder rec;
  DxfWriter dxf(rec);
  const QString layer = QStringLiteral("0");
  const QString style = QStringLiteral("ZDZ");
  for (const DxfValue& v : values) {
    dxf.WriteDxfCircle(layer, v, v, 1);                                 // V form
    dxf.WriteDxfArc(layer, v, 0, 1, 0, 0);                              // S form
    dxf.WriteDxfNumberText(layer, 0, 0, 1, v, style, 0, 0);             // "####0.0#"
    dxf.WriteDxfIntegerText(layer, 0, 0, 1, v, style, 0, 0);            // "####0"
  }
  ASSERT_TRUE(dxf.EndDxfFile());
  const QStringList lines = rec.lines();
  // Circle: 10 lines, the centre x at 5; arc: 16 lines, the centre x at 5; number texts: 20 lines,
  // the text at 11.
  constexpr qsizetype kPerValue = 10 + 16 + 20 + 20;
  ASSERT_EQ(lines.size(), kPerValue * static_cast<qsizetype>(values.size()) + 4);
  int wrong = 0;
  for (size_t i = 0; i < values.size() && wrong < 5; ++i) {
    const DxfValue& v = values[i];
    const qsizetype at = kPerValue * static_cast<qsizetype>(i);
    const QString bare = BareNumber(v.number(), v.precision());
    const QString text = NumberText(v.number(), v.precision());
    const QString decimals = FormatMask(v.number(), u"####0.0#", v.precision());
    const QString whole = FormatMask(v.number(), u"####0", v.precision());
    const QStringList got{lines[at + 5], lines[at + 7], lines[at + 10 + 5], lines[at + 26 + 11],
                          lines[at + 46 + 11]};
    const QStringList want{bare, bare, text, decimals, whole};
    if (got != want) {
      ++wrong;
      ADD_FAILURE() << "value " << i << " (" << v.number() << "): " << got.join(u'|').toStdString() << " != "
                    << want.join(u'|').toStdString();
    }
  }

  DxfRecorder byValue, byChars;
  DxfWriter valueLines(byValue);
  DxfWriter charLines(byChars, 4096);  // in blocks: lines across a block's end too
  for (size_t i = 0; i < values.size(); ++i) {
    const DxfValue& v = values[i];
    const DxfValue& w = values[values.size() - 1 - i];
    valueLines.WriteDxfLine(layer, v, w, w, v);
    charLines.WriteDxfLine(layer, DxfBareNumber(v), DxfBareNumber(w), DxfBareNumber(w), DxfBareNumber(v));
  }
  ASSERT_TRUE(valueLines.EndDxfFile());
  ASSERT_TRUE(charLines.EndDxfFile());
  EXPECT_TRUE(byValue.bytes() == byChars.bytes());
}

TEST(DxfStream, AnEarlierDrawingSurvivesARunThatStopsEarly) {
  TempDir dir;
  const QString path = dir.path(QStringLiteral("图.dxf"));
  WriteBytes(path, "earlier drawing");
  {
    DxfWriter dxf;
    ASSERT_TRUE(dxf.open(path));
    dxf.WriteDxfHeader();
    dxf.WriteDxfTablesWithView(ViewOf(1, 1, 1));
    dxf.BeginDxfEntities();
    dxf.WriteDxfLine(QStringLiteral("0"), 0, 0, 1, 1);
    dxf.close();  // the run's Abort
    EXPECT_FALSE(dxf.isOpen());
    EXPECT_FALSE(dxf.EndDxfFile());
  }
  {
    DxfWriter dxf;
    ASSERT_TRUE(dxf.open(path));
    dxf.WriteDxfHeader();  // the run ends by an error: the writer goes out of scope
  }
  EXPECT_EQ(ReadBytes(path), QByteArray("earlier drawing"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"图.dxf"});

  ASSERT_TRUE(test::WriteDrawing(path, ViewOf(1, 1, 1), [](DxfWriter&) {}));
  EXPECT_TRUE(ReadBytes(path).endsWith("0\r\nEOF\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"图.dxf"});

  DxfWriter nowhere;
  EXPECT_FALSE(nowhere.open(dir.path(QStringLiteral("no such folder/x.dxf"))));
  EXPECT_FALSE(nowhere.isOpen());
}

// A drawing of several megabytes (its blocks are being written while it is drawn) that stops early,
// or whose file cannot take its bytes, keeps the earlier drawing of that name and leaves no partial
// file; one that ends well arrives whole.
TEST(DxfStream, ALargeDrawingArrivesWholeOrLeavesTheEarlierOne) {
  TempDir dir;
  const QString path = dir.path(QStringLiteral("图.dxf"));
  const auto draw = [&](DxfWriter& dxf) {
    EXPECT_TRUE(dxf.open(path));
    dxf.WriteDxfHeader();
    dxf.WriteDxfTablesWithView(ViewOf(1, 1, 1));
    dxf.BeginDxfEntities();
    for (int i = 0; i < 100000; ++i) dxf.WriteDxfLine(QStringLiteral("地面"), i, i * 0.5, i + 1, -i);
  };
  WriteBytes(path, "earlier drawing");
  {
    DxfWriter dxf;
    draw(dxf);
    dxf.close();
  }
  {
    DxfWriter dxf;
    draw(dxf);  // out of scope without an end
  }
  {
    DxfWriter dxf;
    bool ended = true;
    {
      test::FileSizeLimit limit(3 << 20);
      draw(dxf);
      ended = dxf.EndDxfFile();
    }
    EXPECT_FALSE(ended);
  }
  EXPECT_EQ(ReadBytes(path), QByteArray("earlier drawing"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"图.dxf"});

  DxfWriter dxf;
  draw(dxf);
  ASSERT_TRUE(dxf.EndDxfFile());
  const QStringList lines = LinesOf(path);
  ASSERT_GT(ReadBytes(path).size(), 6 << 20);
  const QStringList entities = DxfEntityTexts(lines);
  ASSERT_EQ(entities.size(), 100000);
  EXPECT_EQ(entities[76543], "LINE 8=地面 10=76543 20=38271.5 11=76544 21=-76543");
  EXPECT_EQ(lines.last(), "EOF");
}

// A drawing of some fifty megabytes spliced from pieces of a megabyte, each larger than the writer's
// buffer (which goes out first when a piece does not fit beside what waits), arrives whole, and one
// whose file cannot take the bytes past forty megabytes fails and keeps the earlier drawing.
TEST(DxfStream, ADrawingOutgrowingItsFirstBlocksArrivesWholeOrNotAtAll) {
  TempDir dir;
  const QString path = dir.path(QStringLiteral("大.dxf"));
  WriteBytes(path, "earlier drawing");
  QByteArray block;
  for (int i = 0; i < 5000; ++i) block += "  1\r\n" + QByteArray(200, char('a' + i % 26)) + "\r\n";
  const auto draw = [&](DxfWriter& dxf, QByteArray* all) {
    EXPECT_TRUE(dxf.open(path));
    for (int part = 0; part < 50; ++part) {
      const QByteArray head = "999\r\npart " + QByteArray::number(part) + "\r\n";
      dxf.WriteDxfBytes(head.constData(), head.size());
      dxf.WriteDxfBytes(block.constData(), block.size());
      if (all) *all += head + block;
    }
  };
  {
    DxfWriter dxf;
    test::FileSizeLimit limit(40 << 20);
    draw(dxf, nullptr);
    EXPECT_FALSE(dxf.EndDxfFile());
  }
  EXPECT_EQ(ReadBytes(path), QByteArray("earlier drawing"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"大.dxf"});

  QByteArray all;
  DxfWriter dxf;
  draw(dxf, &all);
  ASSERT_GT(all.size(), 48 << 20);  // 50 parts of a megabyte
  ASSERT_TRUE(dxf.EndDxfFile());
  EXPECT_TRUE(ReadBytes(path) == all + "0\r\nENDSEC\r\n0\r\nEOF\r\n");
}

TEST(DxfStream, LargeDrawingsGoOutInBlocksAndArriveWhole) {
  DxfRecorder rec;
  DxfWriter dxf(rec);
  dxf.BeginDxfEntities();
  for (int i = 0; i < 20000; ++i) dxf.WriteDxfLine(QStringLiteral("地面"), i, i * 0.5, i + 1, -i);
  dxf.WriteDxfLine(QStringLiteral("0"), 1, 2, 3, 4);
  ASSERT_TRUE(dxf.EndDxfFile());
  EXPECT_TRUE(rec.finished());
  const QStringList entities = rec.entities();
  ASSERT_EQ(entities.size(), 20001);
  EXPECT_EQ(entities[12345], "LINE 8=地面 10=12345 20=6172.5 11=12346 21=-12345");
  EXPECT_EQ(entities.last(), "LINE 8=0 10=1 20=2 11=3 21=4");
}

// Writers of one thread pass the line buffer on: a drawing written after
// a large one, or while another is open, holds exactly the bytes it holds when written alone.
TEST(DxfStream, WritersOneAfterAnotherAndSideBySideWriteTheSameBytes) {
  TempDir dir;
  const auto draw = [](DxfWriter& dxf, int lines, double shift) {
    dxf.WriteDxfHeader();
    dxf.WriteDxfTablesWithView(ViewOf(1, 1, 1));
    dxf.BeginDxfEntities();
    for (int i = 0; i < lines; ++i) dxf.WriteDxfLine(QStringLiteral("地面"), i + shift, i * 0.5f, i / 3.0, -i);
  };
  const auto write = [&](const QString& name, int lines, double shift) {
    DxfWriter dxf;
    EXPECT_TRUE(dxf.open(dir.path(name)));
    draw(dxf, lines, shift);
    EXPECT_TRUE(dxf.EndDxfFile());
    return ReadBytes(dir.path(name));
  };
  const QByteArray small = write(QStringLiteral("a.dxf"), 50, 0.25);
  const QByteArray large = write(QStringLiteral("b.dxf"), 60000, 0.75);
  EXPECT_EQ(write(QStringLiteral("c.dxf"), 50, 0.25), small);
  {
    DxfWriter outer;
    ASSERT_TRUE(outer.open(dir.path(QStringLiteral("d.dxf"))));
    draw(outer, 60000, 0.75);
    EXPECT_EQ(write(QStringLiteral("e.dxf"), 50, 0.25), small);
    ASSERT_TRUE(outer.EndDxfFile());
  }
  EXPECT_EQ(ReadBytes(dir.path(QStringLiteral("d.dxf"))), large);
  EXPECT_EQ(write(QStringLiteral("f.dxf"), 50, 0.25), small);
}

// A drawing whose parts are drawn on several threads into memory and spliced in order holds the very
// bytes of the drawing written by one writer, polylines and texts included.
TEST(DxfStream, PartsDrawnOnWorkersAndSplicedInOrderWriteTheSameBytes) {
  TempDir dir;
  const auto part = [](DxfWriter& dxf, int n) {
    dxf.WriteDxfLine(QStringLiteral("地面"), n, n * 0.5f, n / 3.0, -n);
    dxf.WriteDxfPolylineHeader(QStringLiteral("0"), 0, 0);
    for (int v = 0; v < n % 4; ++v) dxf.WriteDxfVertex(QStringLiteral("0"), n + v, v * 0.25, 0, 0);
    dxf.WriteDxfSeqend(QStringLiteral("0"));
    dxf.WriteDxfNumberText(QStringLiteral("0"), n, 1, 2.5, n * 0.01, QStringLiteral("Hztxt"), 0, 1);
    dxf.WriteDxfTextHz(QStringLiteral("注记"), n, 2, 3, QStringLiteral("桩号%1").arg(n), QString(), 90, 0);
  };
  const int parts = 3000;
  DxfWriter one;
  ASSERT_TRUE(one.open(dir.path(QStringLiteral("one.dxf"))));
  one.WriteDxfHeaderShort();
  one.BeginDxfEntities();
  for (int n = 0; n < parts; ++n) part(one, n);
  ASSERT_TRUE(one.EndDxfFile());

  DxfWriter spliced;
  ASSERT_TRUE(spliced.open(dir.path(QStringLiteral("spliced.dxf"))));
  spliced.WriteDxfHeaderShort();
  spliced.BeginDxfEntities();
  {
    struct Memory {
      DxfRecorder rec;
      DxfWriter dxf{rec};
    };
    // Each made on its worker's thread, as the runs make them.
    std::vector<std::unique_ptr<Memory>> memories(3);
    OrderedRun<int, QByteArray> run(
        [&](int& n, QByteArray& out, unsigned worker) {
          if (!memories[worker]) memories[worker] = std::make_unique<Memory>();
          Memory& m = *memories[worker];
          m.rec.clear();
          part(m.dxf, n);
          out = m.rec.bytes();
        },
        [&](QByteArray& bytes) { spliced.WriteDxfBytes(bytes.constData(), bytes.size()); }, Parallelism{3, 7});
    for (int n = 0; n < parts; ++n) {
      run.slot() = n;
      run.commit();
    }
    run.finish();
  }
  ASSERT_TRUE(spliced.EndDxfFile());
  EXPECT_EQ(ReadBytes(dir.path(QStringLiteral("spliced.dxf"))), ReadBytes(dir.path(QStringLiteral("one.dxf"))));
}

TEST(Ezdxf, IsAvailable) {
  if (test::EzdxfPython().isEmpty()) {
    GTEST_SKIP() << "python3 with ezdxf (Debian package python3-ezdxf, installed by ./test.sh) was not found: "
                    "the drawings written by the tests were not read back by an independent reader";
  }
  SUCCEED();
}

}  // namespace
}  // namespace velmora
