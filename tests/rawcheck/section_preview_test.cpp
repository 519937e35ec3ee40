// The levelling preview: positions, axes, labels, the widened canvas and the two warnings.
#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "check_support.h"
#include "rawcheck/section_preview.h"
#include "rawcheck/ui/check_canvas.h"

namespace velmora::test {
namespace {

using ::testing::ElementsAre;

// The example section as the checker leaves it: distances from the first point, readings in metres.
struct PreviewRun : CheckFixture {
  // The two heights put the instrument line at 88.88 + 1.35 = 90.23, and a point's elevation is
  // that minus its reading: 2.63 gives 87.60, and the centre's 1.35 gives back 88.88.
  PreviewRun() {
    state.check.CentreStakeElevation = 88.88f;
    state.check.InstrumentReading = 1.35f;
    state.current.CurrentStationText = QStringLiteral("0+000");
    setSection({0, 26, 52, 65, 88}, {2.63, 2.5, 1.35, 3.6, 2.96}, 3);
  }
  // Replaces the whole section, so a second call leaves no points behind. `readings` must be at
  // least as long as `d`, whose length drives the loop. `centre` counts from 1: 3 means the point
  // at 52.
  void setSection(const std::vector<double>& d, const std::vector<double>& readings, int centre) {
    ShownSection& s = state.check.Shown;
    s = ShownSection{};
    for (size_t i = 0; i < d.size(); ++i) {
      s.distances.push_back({d[i], false});
      s.values.push_back({readings[i], false});
      s.codes.emplace_back();
    }
    s.centreIndex = centre;
  }
  bool draw() { return DrawLevellingSectionPreview(state, ui, canvas, PreviewOf(state)); }
  // Returns the first match in recorded order, or null. A text such as " 10 ", which labels ticks
  // on both sides of the centre, finds the first one recorded.
  const CanvasPrimitive* textAt(const QString& t) const {
    for (const CanvasPrimitive* p : canvas.texts()) {
      if (p->text == t) return p;
    }
    return nullptr;
  }
  // Compares end points in the order they were recorded, so the same line drawn the other way
  // round does not match. The tolerance absorbs the rounding of the float heights.
  bool hasLine(double x1, double y1, double x2, double y2) const {
    for (const CanvasPrimitive& p : canvas.primitives()) {
      if (p.kind == CanvasPrimitive::Line && std::abs(p.x1 - x1) < 1e-4 && std::abs(p.y1 - y1) < 1e-4 &&
          std::abs(p.x2 - x2) < 1e-4 && std::abs(p.y2 - y2) < 1e-4) {
        return true;
      }
    }
    return false;
  }
};

TEST(LevellingPreview, ExampleSectionAtOneThousandAndTwoHundred) {
  PreviewRun r;
  ASSERT_TRUE(r.draw());
  EXPECT_TRUE(r.ui.messages().empty());
  EXPECT_DOUBLE_EQ(r.state.check.HorizontalScaleFactor, 100);
  EXPECT_DOUBLE_EQ(r.state.check.VerticalScaleFactor, 20);
  // Ground line through y = 13.0, 13.65, 19.4, 8.15, 11.35 (base 85).
  const auto& p = r.canvas.primitives();
  // Five points make four segments, read by index below, so the ground line has to be recorded
  // before anything else. The assert stops the test before a short list is indexed.
  ASSERT_GE(p.size(), 4u);
  // Heights are stretched by 100 / 20 = 5: the first point is (87.60 - 85) * 5 = 13.0.
  EXPECT_NEAR(p[0].y1, 13.0, 1e-4);
  EXPECT_NEAR(p[1].y1, 13.65, 1e-4);
  EXPECT_NEAR(p[2].y1, 19.4, 1e-4);
  EXPECT_NEAR(p[3].y1, 8.15, 1e-4);
  EXPECT_NEAR(p[3].y2, 11.35, 1e-4);
  EXPECT_NEAR(p[3].x2, 88, 1e-6);
  // Centre label and mark.
  const CanvasPrimitive* label = r.textAt(QStringLiteral("88.88"));
  ASSERT_NE(label, nullptr);
  // The label stands 3 units right of the centre point and 5 above it: 52 + 3 and 19.4 + 5.
  EXPECT_NEAR(label->x1, 55, 1e-4);
  EXPECT_NEAR(label->y1, 24.4, 1e-4);
  EXPECT_TRUE(r.hasLine(52, 21.4, 53.5, 22.9));
  // Distance axis from x = 2 to 82; elevation axis up to y = 20.
  EXPECT_TRUE(r.hasLine(2, 0, 82, 0));
  EXPECT_TRUE(r.hasLine(0, 0, 0, 20));
  // The order counts: centre label, ticks from the centre leftwards, ticks to the right, then
  // elevations upwards. With 52 m on the left and 36 m on the right, whole tens end at 50 and 30.
  QStringList texts = r.canvasTexts();
  EXPECT_THAT(texts, ElementsAre(QStringLiteral("88.88"), QStringLiteral(" 0 "), QStringLiteral(" 10 "),
                                 QStringLiteral(" 20 "), QStringLiteral(" 30 "), QStringLiteral(" 40 "),
                                 QStringLiteral(" 50 "), QStringLiteral(" 10 "), QStringLiteral(" 20 "),
                                 QStringLiteral(" 30 "), QStringLiteral(" 85 "), QStringLiteral(" 87 "),
                                 QStringLiteral(" 89 ")));
  const CanvasPrimitive* zero = r.textAt(QStringLiteral(" 0 "));
  EXPECT_NEAR(zero->x1, 50, 1e-4);  // the centre's tick label sits 2 units left of it
  const CanvasPrimitive* top = r.textAt(QStringLiteral(" 89 "));
  EXPECT_NEAR(top->x1, -8, 1e-9);
  EXPECT_NEAR(top->y1, 22, 1e-4);
  EXPECT_FALSE(r.canvas.scrollEnabled());
  EXPECT_EQ(r.canvas.canvasWidthTwips(), 8250);
  EXPECT_EQ(r.state.check.PreviousSectionName, QStringLiteral("0+000"));
}

TEST(LevellingPreview, AWideSectionWidensTheCanvasAndEnablesTheScrollBar) {
  PreviewRun r;
  r.setSection({0, 75, 150}, {1, 1.35, 1.5}, 2);
  ASSERT_TRUE(r.draw());
  // (150 + 20 units of margin) * 56.7 = 9639 twips; the scroll range is what exceeds the 8250 of
  // the example's canvas, 1389.
  EXPECT_EQ(r.canvas.canvasWidthTwips(), 9639);
  EXPECT_EQ(r.canvas.scrollMinimum(), 0);
  EXPECT_EQ(r.canvas.scrollMaximum(), 1389);
  EXPECT_TRUE(r.canvas.scrollEnabled());
  // One unit is 56.7 twips, the unit of the width test.
  EXPECT_DOUBLE_EQ(r.canvas.twipsPerUnitX(), 56.7);
}

TEST(LevellingPreview, WarningsStopTheDrawingButNotTheRun) {
  PreviewRun wide;
  wide.state.check.PreviewScaleH = 500;
  wide.setSection({0, 100, 170}, {1, 1.35, 1.5}, 2);
  EXPECT_FALSE(wide.draw());
  EXPECT_THAT(wide.messages(), ElementsAre(QStringLiteral("Velmora|如果出现异常，则为距离比例设置不当")));
  EXPECT_TRUE(wide.canvas.primitives().empty());
  // The canvas is already widened when the drawing is refused, so its width changes although
  // nothing is recorded on it.
  EXPECT_GT(wide.canvas.canvasWidthTwips(), 20000);

  // At 1:100 a top more than 11.1 m above the base is refused; at 1:200 it is drawn.
  PreviewRun tall;
  tall.state.check.PreviewScaleV = 100;
  // The reading -9 lifts the middle point to 90.23 + 9 = 99.23, while its neighbours stay at
  // 88.88. Above a base of 87 that is 12.23 m, over the 11.1 m limit.
  tall.setSection({0, 10, 20}, {1.35, -9, 1.35}, 1);
  EXPECT_FALSE(tall.draw());
  EXPECT_THAT(tall.messages(),
              ElementsAre(QStringLiteral("图形检查数据提示|竖向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。")));
  // A refused drawing leaves the section name unset; a successful one stores the current station
  // there.
  EXPECT_EQ(tall.state.check.PreviousSectionName, QString());
  tall.state.check.PreviewScaleV = 200;
  EXPECT_TRUE(tall.draw());
}

TEST(LevellingPreview, AScaleOfZeroDrawsNothingAndSaysSo) {
  PreviewRun r;
  r.state.check.PreviewScaleH = 0;
  EXPECT_FALSE(r.draw());
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_EQ(r.ui.messages()[0].title, QStringLiteral("图形检查数据提示"));
  EXPECT_TRUE(r.canvas.primitives().empty());
}

TEST(LevellingPreview, OnePointAndAFlatSectionGetAFourMetreRange) {
  PreviewRun r;
  r.setSection({0}, {1.35}, 1);
  ASSERT_TRUE(r.draw());
  // No line back to the origin; a tick labelled 0 at the origin; the axis 10 m to the right.
  EXPECT_TRUE(r.hasLine(0, 0, 10, 0));
  EXPECT_FALSE(r.hasLine(0, 0, 0, 0));
  EXPECT_THAT(r.canvasTexts(), ElementsAre(QStringLiteral("88.88"), QStringLiteral(" 0 "), QStringLiteral(" 10 "),
                                           QStringLiteral(" 87 "), QStringLiteral(" 89 "), QStringLiteral(" 91 ")));
}

TEST(LevellingPreview, TheLaddersPickTheirSteps) {
  struct Row {
    double r;
    int distance;
  };
  // The fractional rows pin values between the whole-number ones: 5 gives 5 and 6 gives 10, but
  // 5.5 gives 1.
  for (const Row& row : {Row{1, 1}, Row{2, 2}, Row{3, 2}, Row{3.5, 5}, Row{5, 5}, Row{5.5, 1}, Row{6, 10},
                         Row{9.5, 1}, Row{19, 10}, Row{20, 20}, Row{49, 20}, Row{49.5, 1}, Row{50, 100}}) {
    EXPECT_EQ(LevellingDistanceStep(row.r), row.distance) << row.r;
  }
  // The 7 plays the distance step. No other row expects it, so a result of 7 shows that the
  // argument was passed through.
  EXPECT_EQ(LevellingElevationStep(1, 7), 1);
  EXPECT_EQ(LevellingElevationStep(2.5, 7), 2);
  EXPECT_EQ(LevellingElevationStep(4, 7), 4);
  EXPECT_EQ(LevellingElevationStep(9, 7), 5);
  EXPECT_EQ(LevellingElevationStep(10, 7), 10);
  EXPECT_EQ(LevellingElevationStep(25, 7), 20);
  EXPECT_EQ(LevellingElevationStep(0.5, 7), 7);  // 1:50 takes the distance step as metres
}

TEST(LevellingPreview, RendersOntoAnImage) {
  PreviewRun r;
  ASSERT_TRUE(r.draw());
  QImage image(550, 280, QImage::Format_RGB32);
  image.fill(QColor(255, 192, 192));
  {
    // The inner block ends the painter before the pixels are read. At 15 twips to a pixel, the
    // 8250 twip canvas fills the 550 pixel width.
    QPainter painter(&image);
    PaintCanvasRecord(painter, r.canvas, 1.0 / 15.0);
  }
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    // The pink background has a grey value of about 213, so it is not counted; only dark strokes
    // and text fall below 100.
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
  }
  EXPECT_GT(dark, 200);
  if (const QByteArray out = qgetenv("VELMORA_PREVIEW_PNG"); !out.isEmpty()) image.save(QString::fromLocal8Bit(out));
}

}  // namespace
}  // namespace velmora::test
