#include "drawing/section_data_table.h"

#include <vector>

#include <gtest/gtest.h>

#include "drawing/dxf_test_util.h"
#include "drawing/dxf_writer.h"
#include "app/app_state.h"
#include "support/test_files.h"

namespace velmora {
using test::EzdxfReadsBack;
using test::MatchesGolden;
using test::TempDir;
namespace {

struct Pt {
  float distance;
  float elevation;
  QString code;
};

// One section and the columns a driver forms from it (offsets and readings in the driver's
// precisions: single offsets, double readings b + a - elevation).
struct Section {
  std::vector<DxfValue> distances{DxfValue()}, offsets{DxfValue()}, elevations{DxfValue()}, readings{DxfValue()};
  std::vector<QString> codes{QString()};
  Section(const std::vector<Pt>& points, int centre, double a, double b) {
    const float dc = points.empty() ? 0 : points[static_cast<std::size_t>(centre - 1)].distance;
    for (const Pt& p : points) {
      distances.emplace_back(p.distance);
      offsets.emplace_back(p.distance - dc);
      elevations.emplace_back(p.elevation);
      readings.emplace_back(b + a - p.elevation);
      codes.push_back(p.code);
    }
  }
  SectionTableColumns columns() const { return {distances, offsets, elevations, readings, codes}; }
};

// Page origin (100, 200), table at left x 20 and bottom y 30: X0 = 120, Y0 = 230.
struct TableRun {
  AppState state;
  DxfRecorder rec;
  DxfWriter dxf{rec};
  TableRun() {
    state.run.PageOriginX = 100;
    state.run.PageOriginY = 200;
    state.drawing.PaperHeight = 297;  // a page of A3 across: its inner frame's top at 487
    state.current.CurrentStationText = QStringLiteral("0+100");
  }
  QStringList draw(SectionLayout layout, const QString& method, const Section& s, int n, int centre,
                   DxfValue a = 1.35, DxfValue b = 100.5) {
    state.job.SourceLayoutCode = layout;
    state.job.MethodCode = method;
    state.current.PointCount = n;
    state.current.CentreIndex = centre;
    rec.clear();
    DrawSectionDataTable(dxf, state, 20, 30, s.columns(), a, b);
    return rec.entities();
  }
};

QString Field(const QString& entity, const QString& code) {
  for (const QString& f : entity.split(QLatin1Char(' '))) {
    if (f.startsWith(code + QLatin1Char('='))) return f.mid(code.size() + 1);
  }
  return QStringLiteral("<none>");
}

// The texts of one column (entities at x), in order.
QStringList Column(const QStringList& entities, const QString& x) {
  QStringList out;
  for (const QString& e : entities) {
    if (Field(e, QStringLiteral("10")) == x) out << e;
  }
  return out;
}

const std::vector<Pt> kThree{{0, 101.25f, ""}, {5.5f, 100.5f, "S"}, {12, 99.75f, "V"}};

TEST(SectionDataTable, LevellingTableWholeAsWritten) {
  TableRun r;
  const Section s(kThree, 2, 1.35, 100.5);
  // N = 3: height 2, pitch 3, table height 14: top line at 244, rows at 241, 238, 235.
  const QStringList expected{
      "TEXT 8=sj 10=146 20=253 40=2 1=0+100 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=sj 10=133 20=249.5 40=1.8 1=H0= 41=0.85 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=138 20=249.5 40=1.8 1=100.5 41=1.00 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=152 20=249.5 40=1.8 1=i= 41=0.85 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=156 20=249.5 40=1.8 1=1.35 41=1.00 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=133 20=246.5 40=1.8 1=T= 41=0.85 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=138 20=246.5 40=1.8 1=3 41=1.00 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=152 20=246.5 40=1.8 1=R= 41=0.85 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=156 20=246.5 40=1.8 1=2 41=1.00 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=123 20=244.2 40=2 1=序号 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=sj 10=131 20=244.2 40=2 1=距离 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=sj 10=143 20=244.2 40=2 1=间距 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=sj 10=156 20=244.2 40=2 1=高差 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=sj 10=169 20=244.2 40=2 1=高程 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=sj 10=178 20=244.2 40=2 1=备注 41=0.80 50=0 7=Hztxt 72=0",
      // Row 1: no code, no remark.
      "TEXT 8=sj 10=123 20=241 40=2 1=1 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=129 20=241 40=2 1=0.0 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=142 20=241 40=2 1=-5.5 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=154 20=241 40=2 1=0.6 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=165 20=241 40=2 1=101.25 41=1.02 50=0 7=ZDZ 72=0",
      // Row 2: the water's edge, named in the remark at height 2 + 0.2.
      "TEXT 8=sj 10=123 20=238 40=2 1=2 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=129 20=238 40=2 1=5.5 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=142 20=238 40=2 1=0.0 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=154 20=238 40=2 1=1.35 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=165 20=238 40=2 1=100.5 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=177 20=238 40=2.2 1=水边 41=0.80 50=0 7=Hztxt 72=0",
      // Row 3: "V" has no remark in this table.
      "TEXT 8=sj 10=123 20=235 40=2 1=3 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=129 20=235 40=2 1=12.0 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=142 20=235 40=2 1=6.5 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=154 20=235 40=2 1=2.1 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=sj 10=165 20=235 40=2 1=99.75 41=1.02 50=0 7=ZDZ 72=0",
  };
  EXPECT_EQ(r.draw(SectionLayout::Ccl, "SZY", s, 3, 2), expected);
  EXPECT_EQ(r.state.job.MethodCode, "SZY");
  EXPECT_EQ(r.state.run.TextAnchorX.bare(), " 165 ");  // the last text written
  EXPECT_EQ(r.state.run.TextAnchorY.bare(), " 235 ");
  EXPECT_EQ(r.state.current.SectionPointTotal, 1);  // the lookup of "S"
  EXPECT_EQ(r.state.current.FeatureCodeValue, "水边");
}

// The true and false elevation table: trailer 82.21 (true) then 100.00 (false); a point at 80.23
// shows 98.02 under "假高" and 80.23 under "真高".
TEST(SectionDataTable, TrueAndFalseElevationTable) {
  TableRun r;
  r.state.current.MethodKeywordB = QStringLiteral("82.21");
  r.state.current.MethodKeywordA = QStringLiteral("100.00");
  const Section s({{0, 80.23f, ""}, {4.5f, 81.5f, "V"}}, 1, 0, 0);
  const QStringList e = r.draw(SectionLayout::Ccl, "QJG", s, 2, 1);
  // Header: the station narrow, the number of the first value, the text of the second as read.
  EXPECT_EQ(e[0], "TEXT 8=sj 10=146 20=250 40=2 1=0+100 41=0.85 50=0 7=Hztxt 72=0");
  EXPECT_EQ(e[1], "TEXT 8=sj 10=133 20=246.5 40=1.8 1=真高= 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(e[2], "TEXT 8=sj 10=139 20=246.5 40=1.8 1=82.21 41=1.00 50=0 7=ZDZ 72=0");
  EXPECT_EQ(e[3], "TEXT 8=sj 10=152 20=246.5 40=1.8 1=假高= 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(e[4], "TEXT 8=sj 10=158 20=246.5 40=1.8 1=100.00 41=1.00 50=0 7=ZDZ 72=0");
  EXPECT_EQ(e[6], "TEXT 8=sj 10=140 20=243.5 40=1.8 1=2 41=1.00 50=0 7=ZDZ 72=0");
  EXPECT_EQ(e[8], "TEXT 8=sj 10=158 20=243.5 40=1.8 1=1 41=1.00 50=0 7=ZDZ 72=0");
  EXPECT_EQ(Field(e[9], "10"), "123.5");  // "序号"
  // N = 2: top line at 241, rows at 238 and 235; false elevation at 155, true elevation at 167.
  EXPECT_EQ(Column(e, "155"), (QStringList{"TEXT 8=sj 10=155 20=238 40=2 1=98.02 41=1.02 50=0 7=ZDZ 72=0",
                                           "TEXT 8=sj 10=155 20=235 40=2 1=99.29 41=1.02 50=0 7=ZDZ 72=0"}));
  EXPECT_EQ(Field(Column(e, "167")[0], "1"), "80.23");
  // Distances and offsets as bare numbers; the empty code gets an empty remark, "V" none.
  EXPECT_EQ(Field(Column(e, "130")[1], "1"), "4.5");
  EXPECT_EQ(Column(e, "180"), (QStringList{"TEXT 8=sj 10=180 20=241.2 40=2 1=备注 41=0.80 50=0 7=Hztxt 72=0",
                                           "TEXT 8=sj 10=180 20=238 40=2.5 1= 41=0.80 50=0 7=Hztxt 72=0"}));
}

TEST(SectionDataTable, RowSizesFollowThePointCount) {
  struct Case {
    const char* method;
    int n;
    const char* height;
    double pitch;
  };
  for (const Case& c : {Case{"SZY", 11, "2", 3}, Case{"SZY", 12, "1.8", 2.6}, Case{"SZY", 50, "1.8", 2.6},
                        Case{"SZY", 51, "1.5", 1.7}, Case{"RTK", 11, "2", 3}, Case{"RTK", 45, "1.9", 2.9},
                        Case{"RTK", 46, "1.6", 2.6}}) {
    std::vector<Pt> pts;
    for (int i = 0; i < c.n; ++i) pts.push_back({static_cast<float>(i), 100, ""});
    TableRun r;
    const QStringList e = r.draw(SectionLayout::Ccl, c.method, Section(pts, 1, 0, 0), c.n, 1);
    const QStringList numbers = Column(e, "123");  // the point numbers (and the first title)
    ASSERT_EQ(numbers.size(), c.n + 1) << c.method << c.n;
    const QString first = numbers[1], last = numbers.last();
    EXPECT_EQ(Field(first, "40"), c.height) << c.method << c.n;
    // The last row stands 5 mm above the bottom edge; row K one pitch per row above it.
    EXPECT_NEAR(Field(last, "20").toDouble(), 235, 1e-9) << c.method << c.n;
    EXPECT_NEAR(Field(first, "20").toDouble() - Field(numbers[2], "20").toDouble(), c.pitch, 1e-9);
    EXPECT_NEAR(Field(first, "20").toDouble(), 235 + c.pitch * (c.n - 1), 1e-9);
  }
}

TEST(SectionDataTable, VariantByLayoutAndKeyword) {
  struct Case {
    SectionLayout layout;
    const char* method;
    const char* methodAfter;
    const char* lastTitle;  // "" when no table is drawn
    const char* titleLayer;
  };
  using L = SectionLayout;
  const Case cases[] = {
      {L::Ccl, "SZY", "SZY", "备注", "sj"},        {L::Ccl, "RTK", "RTK", "备注", "sj"},
      {L::Ccl, "DHD", "DHD", "备注", "sj"},        {L::Ccl, "QWG", "QWG", "备注", "sj"},
      {L::Ccl, "QYG", "QYG", "备注", "sj"},        {L::Ccl, "QJG", "QJG", "备注", "sj"},
      {L::Ccl, "QJJGC", "QJJGC", "备注", "sj"},    {L::Ccl, "SJJGC", "SJJGC", "备注", "sj"},
      {L::Ccl, "SZY_GL", "SZY_GL", "备注", "sj"},  {L::Ccl, "RTK_GL", "RTK_GL", "备注", "sj"},
      {L::Ccl, "ZDY", "ZDY", "备注", "0"},         {L::Cgh, "n", "cgh", "备注", "0"},
      {L::General, "n", "zdy", "备注", "0"},           {L::Nky, "n", "nky", "备注", "sj"},
      {L::NkyHd, "n", "nky", "备注", "sj"},        {L::Begin, "n", "begin", "备注", "sj"},
      {L::Hsy, "SZY", "hsy", "", ""},              {L::Cgl, "SZY", "cgl", "", ""},
      {L::Ccl, "QZG", "QZG", "", ""},              {L::Ccl, "RTZ", "RTZ", "", ""},
      {L::Ccl, "szy", "szy", "", ""},              {L::Ccl, "n", "n", "", ""},
  };
  const Section s(kThree, 2, 0, 0);
  for (const Case& c : cases) {
    TableRun r;
    const QStringList e = r.draw(c.layout, c.method, s, 3, 2);
    EXPECT_EQ(r.state.job.MethodCode, c.methodAfter) << static_cast<int>(c.layout) << c.method;
    if (QLatin1String(c.lastTitle).isEmpty()) {
      EXPECT_TRUE(e.isEmpty()) << static_cast<int>(c.layout) << c.method;
      continue;
    }
    const QStringList titles = e.filter(QStringLiteral("1=备注"));
    ASSERT_EQ(titles.size(), 1) << static_cast<int>(c.layout) << c.method;
    EXPECT_EQ(Field(titles[0], "8"), c.titleLayer) << static_cast<int>(c.layout) << c.method;
  }
}

// Intervals of the QJJGC and SJJGC tables: each point's spacing from its neighbour on the centre
// side, signed like the offsets; SJJGC rounds them to 0.01 with halves going up.
TEST(SectionDataTable, IntervalsAndTheirRounding) {
  TableRun r;
  const Section s({{0, 10, ""}, {0.125f, 10, ""}, {0.25f, 10, ""}, {2.5f, 10, ""}}, 2, 0, 0);
  const QStringList e = r.draw(SectionLayout::Ccl, "SJJGC", s, 4, 2);
  QStringList intervals;
  for (const QString& t : Column(e, "142")) intervals << Field(t, "1");
  EXPECT_EQ(intervals, (QStringList{"-.12", "0", ".13", "2.25"}));
  // K as a bare number in this table.
  EXPECT_EQ(Field(Column(e, "123")[1], "1"), "1");
  EXPECT_EQ(Field(Column(e, "123")[1], "41"), "1.00");

  // QJJGC with the centre stake first: t(1) = 0, every other row the spacing from its left neighbour.
  const Section q({{0, 10, ""}, {1.5f, 10, ""}, {4, 10, ""}}, 1, 0, 0);
  QStringList qIntervals;
  for (const QString& t : Column(r.draw(SectionLayout::Ccl, "QJJGC", q, 3, 1), "143")) qIntervals << Field(t, "1");
  EXPECT_EQ(qIntervals, (QStringList{"0.0", "1.5", "2.5"}));
}

// The remark column: which codes get a remark, which an empty one, and which none.
TEST(SectionDataTable, RemarksByTableAndCode) {
  struct Case {
    const char* method;
    const char* remarkX;
  };
  const Case tables[] = {{"SZY", "177"}, {"RTK", "173"},   {"QYG", "173"},    {"QJG", "180"},   {"ZDY", "169"},
                         {"QJJGC", "172"}, {"SJJGC", "177"}, {"SZY_GL", "177"}, {"RTK_GL", "178"}};
  const QStringList skipsV{"SZY", "QJG", "SJJGC", "SZY_GL", "RTK_GL"};
  const QStringList emptyCodeNoRemark{"SZY", "RTK"};
  // Codes: none, "V", a named code, a code known without a name, an undefined one.
  const Section s({{0, 10, ""}, {1, 10, "V"}, {2, 10, "S"}, {3, 10, "KQ"}, {4, 10, "QQQ"}}, 1, 0, 0);
  for (const Case& c : tables) {
    TableRun r;
    const QStringList remarks = Column(r.draw(SectionLayout::Ccl, c.method, s, 5, 1), c.remarkX);
    QStringList expected;
    if (!emptyCodeNoRemark.contains(c.method)) expected << "";
    if (!skipsV.contains(c.method)) expected << "";
    expected << "水边" << "" << "";
    QStringList rows;  // the title may stand at the same x
    for (const QString& t : remarks) {
      if (Field(t, "1") != "备注") rows << Field(t, "1");
    }
    EXPECT_EQ(rows, expected) << c.method;
  }
}

TEST(SectionDataTable, NoPointsGivesHeaderAndTitlesOnTheLowestLine) {
  TableRun r;
  const Section s({}, 1, 0, 0);
  const QStringList e = r.draw(SectionLayout::Ccl, "RTK", s, 0, 0);
  ASSERT_EQ(e.size(), 5 + 5);  // station, four header items, five titles
  EXPECT_EQ(Field(e[0], "20"), "240.5");  // top line at 230 + 5
  EXPECT_EQ(Field(e[5], "20"), "235");
}

// Sound behaviour beyond the fixed bounds: the interval table is sized by the section, and a column
// shorter than the point count reads as 0 rather than past its end.
TEST(SectionDataTable, LongSectionsAndShortColumnsStayInsideTheirStorage) {
  std::vector<Pt> pts;
  for (int i = 0; i < 250; ++i) pts.push_back({0.5f * static_cast<float>(i), 100, ""});
  TableRun r;
  r.state.drawing.PaperHeight = 1189;  // A0 upright: the whole table inside the frame
  const QStringList e = r.draw(SectionLayout::Ccl, "SJJGC", Section(pts, 100, 0, 0), 250, 100);
  const QStringList intervals = Column(e, "142");
  ASSERT_EQ(intervals.size(), 250);
  EXPECT_EQ(Field(intervals[0], "1"), "-.5");
  EXPECT_EQ(Field(intervals[99], "1"), "0");
  EXPECT_EQ(Field(intervals[249], "1"), ".5");
  EXPECT_EQ(Field(intervals[249], "20"), "235");

  const Section shortOne({{0, 10, "S"}, {1, 11, ""}}, 1, 0, 0);
  const QStringList q = r.draw(SectionLayout::Ccl, "QJJGC", shortOne, 4, 6);  // N and C beyond the columns
  EXPECT_EQ(Column(q, "121").size(), 1 + 4);
  EXPECT_EQ(Field(Column(q, "157").last(), "1"), "0.0");
}

// All nine tables on one sheet, the bytes fixed and read back by ezdxf.
// A table taller than the room above its slot (drawn on after the slot question) is cut at the inner
// frame's top, 10 mm under the page's: no text of it reaches above; the rows below are as written.
// 300 points: 515 mm of rows from the slot's bottom at 230, on a page whose frame ends at 487.
TEST(SectionDataTable, ATableTallerThanItsPageIsCutAtTheFrameTop) {
  std::vector<Pt> pts;
  for (int i = 0; i < 300; ++i) pts.push_back({static_cast<float>(i), 100, i % 2 ? "S" : ""});
  for (const char* method : {"SZY", "RTK", "QJG"}) {
    TableRun r;
    const QStringList e = r.draw(SectionLayout::Ccl, method, Section(pts, 150, 0, 0), 300, 150);
    ASSERT_FALSE(e.isEmpty()) << method;
    double highest = -1e300;
    for (const QString& t : e) highest = std::max(highest, Field(t, "20").toDouble() + Field(t, "40").toDouble());
    EXPECT_LE(highest, 487) << method;
    EXPECT_GT(highest, 484) << method;
    // The last rows stand as in a table that fits: the last at 5 mm above the slot's bottom.
    const QStringList numbers = Column(e, "123");
    ASSERT_FALSE(numbers.isEmpty()) << method;
    EXPECT_EQ(Field(numbers.last(), "1"), "300") << method;
    EXPECT_NEAR(Field(numbers.last(), "20").toDouble(), 235, 1e-9) << method;
    EXPECT_LT(numbers.size(), 300) << method;
  }
}

TEST(SectionDataTable, AllNineTablesOnOneSheet) {
  TempDir dir;
  const QString path = dir.path(QStringLiteral("section_data_table.dxf"));
  DrawingRunState view;
  view.ViewCenterX = 150;
  view.ViewCenterY = 200;
  view.ViewHeight = 420;
  AppState state;
  state.run.PageOriginX = 0;
  state.run.PageOriginY = 0;
  state.drawing.PaperHeight = 297;
  state.current.CurrentStationText = QStringLiteral("K1+234.5");
  state.current.MethodKeywordB = QStringLiteral("82.21");
  state.current.MethodKeywordA = QStringLiteral("100.00");
  const Section s({{0, 99.37f, "HZ"}, {3.2f, 98.71f, "S"}, {7.85f, 97.065f, "V"}, {12.4f, 98.1f, ""},
                   {20.05f, 100.233f, "ZZZ"}},
                  3, 1.426, 97.065);
  const char* methods[] = {"SZY", "RTK", "QYG", "QJG", "ZDY", "QJJGC", "SJJGC", "SZY_GL", "RTK_GL"};
  ASSERT_TRUE(test::WriteDrawing(path, view, [&](DxfWriter& dxf) {
    int slot = 0;
    for (const char* m : methods) {
      state.job.SourceLayoutCode = SectionLayout::Ccl;
      state.job.MethodCode = QString::fromLatin1(m);
      state.current.PointCount = 5;
      state.current.CentreIndex = 3;
      DrawSectionDataTable(dxf, state, slot % 3 * 100, slot / 3 * 40, s.columns(), 1.426, 97.065);
      ++slot;
    }
  }));
  EXPECT_TRUE(MatchesGolden(path, QStringLiteral("section_data_table.dxf")));
  EXPECT_TRUE(EzdxfReadsBack(path));
}

}  // namespace
}  // namespace velmora
