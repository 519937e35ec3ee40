// The previews' geometry: one drawing unit (56.7 twips) for the drawing, the width and height tests
// and the widening, so whatever a preview draws lies on its canvas, reachable with the scroll bars;
// and axis labels thinned so that they never overlap.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "check_support.h"
#include "rawcheck/section_preview.h"

namespace velmora::test {
namespace {

enum class Kind { Levelling, LineFormat, Elevation, PointCode };

bool Draw(Kind kind, AppState& state, ScriptedUi& ui, CanvasRecord& canvas, RecordingWindow& window) {
  PreviewState preview = PreviewOf(state);
  switch (kind) {
    case Kind::Levelling: return DrawLevellingSectionPreview(state, ui, canvas, preview);
    case Kind::LineFormat: return DrawLineFormatSectionPreview(state, ui, canvas, preview);
    case Kind::Elevation: return DrawElevationSectionPreview(state, ui, canvas, preview);
    case Kind::PointCode:
      return DrawPointCodeSectionPreview(state, ui, canvas, window, preview) == PreviewOutcome::Drawn;
  }
  return false;
}

// Every primitive's extent lies on the canvas (texts by their top-left corner and a label's size).
void ExpectAllOnCanvas(const CanvasRecord& c) {
  const double w = c.canvasWidthTwips();
  const double h = c.canvasHeightTwips();
  for (const CanvasPrimitive& p : c.primitives()) {
    std::vector<std::pair<double, double>> corners = {{p.x1, p.y1}};
    if (p.kind == CanvasPrimitive::Line) corners.push_back({p.x2, p.y2});
    if (p.kind == CanvasPrimitive::Circle) corners = {{p.x1 - p.x2, p.y1 + p.x2}, {p.x1 + p.x2, p.y1 - p.x2}};
    if (p.kind == CanvasPrimitive::Text) corners.push_back({p.x1, p.y1 - kPreviewLabelHeight});
    for (const auto& [x, y] : corners) {
      EXPECT_GE(c.toTwipsX(x), 0) << p.text.toStdString();
      EXPECT_LE(c.toTwipsX(x), w) << p.text.toStdString();
      EXPECT_GE(c.toTwipsY(y), 0) << p.text.toStdString();
      EXPECT_LE(c.toTwipsY(y), h) << p.text.toStdString();
    }
  }
}

struct GeometryCase {
  const char* name;
  Kind kind;
  double width;   // metres from the first point to the last
  double relief;  // metres from the lowest point to the highest
  int scaleH, scaleV;
  int canvasWidth, scrollMax;  // scrollMax 0: the scroll bar disabled
  bool taller;                 // the canvas grows upwards, with a vertical scroll range
};

class PreviewGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PreviewGeometry, TheWholeSectionIsOnTheCanvasOrWithinScroll) {
  const GeometryCase& g = GetParam();
  const bool levelling = g.kind == Kind::Levelling;
  // Three points: the first, the centre in the middle, the last; the middle one highest.
  PreviewFixture f({0, g.width / 2, g.width}, {80, 80 + g.relief, 80}, 2);
  f.state.check.PreviewScaleH = g.scaleH;
  f.state.check.PreviewScaleV = g.scaleV;
  if (levelling) {
    // Readings below a stake at 80 m plus a backsight reading of 0.
    f.state.check.CentreStakeElevation = 80;
    f.state.check.InstrumentReading = 0;
    f.state.check.Shown.values = {{0, false}, {-g.relief, false}, {0, false}};
  }
  CanvasRecord& canvas = levelling ? f.canvas : f.wide;
  ASSERT_TRUE(Draw(g.kind, f.state, f.ui, canvas, f.window)) << f.messages().join(u'\n').toStdString();
  EXPECT_TRUE(f.ui.messages().empty());
  EXPECT_EQ(canvas.canvasWidthTwips(), g.canvasWidth);
  EXPECT_EQ(canvas.scrollMaximum(), g.scrollMax);
  EXPECT_EQ(canvas.scrollEnabled(), g.scrollMax > 0);
  EXPECT_EQ(canvas.verticalScrollMaximum() > 0, g.taller);
  EXPECT_EQ(canvas.verticalScrollMaximum(), std::max(0, canvas.canvasHeightTwips() - canvas.viewHeightTwips()));
  // One unit is 56.7 twips both ways.
  EXPECT_NEAR(canvas.twipsPerUnitX(), kTwipsPerPreviewMm, 1e-9);
  EXPECT_NEAR(canvas.twipsPerUnitY(), kTwipsPerPreviewMm, 1e-9);
  ExpectAllOnCanvas(canvas);
  // The last point with room to spare on the right.
  const double last = g.width * 1000 / g.scaleH;
  EXPECT_LE(canvas.toTwipsX(last) + 10 * kTwipsPerPreviewMm, canvas.canvasWidthTwips() + 1);
}

const GeometryCase kGeometry[] = {
    {"LevellingNarrow", Kind::Levelling, 88, 2, 1000, 200, 8250, 0, false},
    // 150 m at 1:1000: widened to 170 units (9639 twips), the scroll bar over 1389.
    {"LevellingWide", Kind::Levelling, 150, 2, 1000, 200, 9639, 1389, false},
    // A section ending between 125.5 and 145.5 m does not run off the right edge.
    {"LevellingNearTheEdge", Kind::Levelling, 140, 2, 1000, 200, 9072, 822, false},
    // -60 ... 82 m at 1:1000: 142 units, inside the 9495-twip canvas with its margin.
    {"LineFormatFits", Kind::LineFormat, 142, 2, 1000, 200, 9495, 0, false},
    // Between 150 and 171 m the canvas is widened (it was cut at x = 150 before).
    {"LineFormatJustWider", Kind::LineFormat, 160, 2, 1000, 200, 10206, 466, false},
    {"LineFormatAtFiveHundred", Kind::LineFormat, 150, 2, 500, 200, 18144, 8404, false},
    {"ElevationWide", Kind::Elevation, 250, 3, 1000, 200, 15309, 5569, false},
    // 20 m of relief at 1:200 is 100 units: drawn on a taller canvas with a vertical scroll range.
    {"ElevationTall", Kind::Elevation, 60, 20, 1000, 200, 9495, 0, true},
    {"LevellingTall", Kind::Levelling, 60, 12, 1000, 200, 8250, 0, true},
    {"PointCodeTall", Kind::PointCode, 40, 40, 1000, 500, 9495, 0, true},
};
INSTANTIATE_TEST_SUITE_P(Table, PreviewGeometry, ::testing::ValuesIn(kGeometry),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewGeometryFit, AFittedPointCodeSectionLiesWhollyInTheBox) {
  // "图形填充" fits the scales to the 9495 x 4330 canvas in its 9740 x 4330 view: the whole section,
  // its labels and its spare room lie in the box, with no scroll range either way (wide sections left
  // their right end to the scroll bar, every section its top).
  struct Case {
    double width, relief;
  } cases[] = {{40, 4}, {86, 4}, {150, 4}, {400, 4}, {40, 30}, {400, 45}, {3, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " m wide, " + std::to_string(c.relief) + " m relief");
    PreviewFixture f({0, c.width / 3, c.width}, {80, 80 + c.relief, 81}, 2);
    f.state.check.CheckOptionFlag = true;
    ASSERT_TRUE(Draw(Kind::PointCode, f.state, f.ui, f.wide, f.window)) << f.messages().join(u'\n').toStdString();
    ExpectAllOnCanvas(f.wide);
    EXPECT_EQ(f.wide.canvasWidthTwips(), 9495);
    EXPECT_EQ(f.wide.canvasHeightTwips(), 4330);
    EXPECT_EQ(f.wide.scrollMaximum(), 0);
    EXPECT_FALSE(f.wide.scrollEnabled());
    EXPECT_EQ(f.wide.verticalScrollMaximum(), 0);
    const double last = c.width * 1000 / f.state.check.PreviewScaleH;
    EXPECT_LE(f.wide.toTwipsX(last), f.wide.canvasWidthTwips());
    EXPECT_EQ(f.window.scaleH, QString::number(f.state.check.PreviewScaleH));
    EXPECT_EQ(f.window.scaleV, QString::number(f.state.check.PreviewScaleV));
  }
}

TEST(PreviewGeometryWarnings, EveryPreviewRefusesASectionTallerThanOneAndAHalfViews) {
  // An axis from 79 to 2500 m: refused by the elevation preview too, nothing drawn.
  for (const Kind kind : {Kind::LineFormat, Kind::Elevation, Kind::PointCode}) {
    PreviewFixture f({0, 10, 20}, {79, 2500, 80}, 2);
    f.ui.answer(Answer::Ok);  // the point-code preview asks before a relief of more than 50 m
    EXPECT_FALSE(Draw(kind, f.state, f.ui, f.wide, f.window));
    ASSERT_FALSE(f.ui.messages().empty());
    EXPECT_EQ(f.ui.messages().back().text, PreviewHeightWarning());
    EXPECT_TRUE(f.wide.primitives().empty());
  }
}

// Labels keep apart: the elevation labels by their height, the distance labels by their width.
void ExpectLabelsApart(const CanvasRecord& c) {
  std::vector<double> ys;
  std::vector<std::pair<double, qsizetype>> xs;  // left edge, digits
  for (const CanvasPrimitive* t : c.texts()) {
    if (t->x1 == -8) ys.push_back(t->y1);
    if (t->y1 == 0) xs.push_back({t->x1, t->text.trimmed().size()});
  }
  ASSERT_GE(ys.size(), 2u);
  std::sort(ys.begin(), ys.end());
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_GE(ys[i] - ys[i - 1], kPreviewLabelHeight - 1e-9);
  ASSERT_GE(xs.size(), 2u);
  std::sort(xs.begin(), xs.end());
  for (size_t i = 1; i < xs.size(); ++i) {
    EXPECT_GE(xs[i].first - xs[i - 1].first, (xs[i - 1].second + 1) * kPreviewDigitWidth - 1e-9) << i;
  }
}

TEST(PreviewLabels, StepLadderLabelsAreThinnedToNeverOverlap) {
  // 1:1000 / 1:600: the line-format ladder puts metre labels 1.67 units apart.
  PreviewFixture tight({0, 40, 80}, {80, 95, 82}, 2);
  tight.state.check.PreviewScaleV = 600;
  ASSERT_TRUE(DrawLineFormatSectionPreview(tight.state, tight.ui, tight.wide, PreviewOf(tight.state)));
  ExpectLabelsApart(tight.wide);
  // The base keeps its label, ticks stay at every metre.
  EXPECT_TRUE(tight.texts().contains(QStringLiteral(" 79 ")));
  int ticks = 0;
  for (const CanvasPrimitive& p : tight.wide.primitives()) ticks += p.kind == CanvasPrimitive::Line && p.x2 == -1.5;
  EXPECT_GE(ticks, 17);
  // 1:11000 across: ten-metre ticks 0.9 units apart on the distance axis.
  PreviewFixture wide({0, 200, 400}, {80, 81, 82}, 2);
  wide.state.check.PreviewScaleH = 11000;
  ASSERT_TRUE(DrawLineFormatSectionPreview(wide.state, wide.ui, wide.wide, PreviewOf(wide.state)));
  ExpectLabelsApart(wide.wide);
}

TEST(PreviewLabels, LabelEveryKeepsEnoughTicksBetweenLabels) {
  EXPECT_EQ(LabelEvery(3.175, 10), 1);
  EXPECT_EQ(LabelEvery(3.175, 3.175), 1);
  EXPECT_EQ(LabelEvery(3.175, 1.67), 2);
  EXPECT_EQ(LabelEvery(3.175, 1), 4);
  EXPECT_EQ(LabelEvery(3.175, 0), 1);
}

}  // namespace
}  // namespace velmora::test
