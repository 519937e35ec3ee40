// The preview's arithmetic: scales, divisors, surface width and scroll range, ticks and labels, and
// the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "resultcheck/preview_canvas.h"
#include "resultcheck/section_preview.h"
#include "support/qt_print.h"

namespace velmora::test {
namespace {

PreviewInput Section(std::vector<double> d, std::vector<double> e, int k, bool autoScale, long v = 0, long h = 0) {
  PreviewInput in;
  in.distances = std::move(d);
  in.elevations = std::move(e);
  in.centreIndex = k;
  in.station = QStringLiteral("0+100");
  in.autoScale = autoScale;
  in.scaleV = v;
  in.scaleH = h;
  return in;
}

bool HasText(const PreviewPlan& p, double x, double y, const QString& text) {
  return std::any_of(p.texts.begin(), p.texts.end(), [&](const PreviewText& t) {
    return std::abs(t.x - x) < 1e-6 && std::abs(t.y - y) < 1e-6 && t.text == text;
  });
}

QStringList TextsAt(const PreviewPlan& p, double y) {
  QStringList out;
  for (const PreviewText& t : p.texts) {
    if (std::abs(t.y - y) < 1e-9) out << t.text;
  }
  return out;
}

TEST(SectionPreview, TypedScalesWiderThanTheBox) {
  // 500/2000, a section 280 m wide: 140 mm long, the surface (140 + 20) * 56.7 twips.
  const PreviewPlan p = PlanSectionPreview(Section({0, 140, 280}, {95, 97, 96}, 2, false, 500, 2000));
  ASSERT_TRUE(p.drawn());
  EXPECT_FLOAT_EQ(p.heightLimit, 50);
  EXPECT_FLOAT_EQ(p.offsetLimit, 200);
  EXPECT_DOUBLE_EQ(p.surfaceWidth, 9072);
  EXPECT_EQ(p.scrollMaximum, 1172);
  EXPECT_EQ(p.scroll, ScrollState::Enabled);
  EXPECT_EQ(p.distanceStep, 2);
  EXPECT_EQ(p.elevationStep, 5);
  // Distance labels every 20 m up to 280, at (x - 3, -1).
  QStringList labels;
  for (int m = 0; m <= 280; m += 20) labels << QStringLiteral(" %1 ").arg(m);
  EXPECT_EQ(TextsAt(p, -1), labels);
  EXPECT_TRUE(HasText(p, 140 - 3, -1, QStringLiteral(" 280 ")));
}

TEST(SectionPreview, ScrollRangeAndHorizontalRefusal) {
  const PreviewPlan wide = PlanSectionPreview(Section({0, 300}, {10, 11}, 1, false, 200, 1000));
  ASSERT_TRUE(wide.drawn());
  EXPECT_DOUBLE_EQ(wide.surfaceWidth, 18144);
  EXPECT_EQ(wide.scrollMaximum, 10244);
  EXPECT_EQ(wide.distanceStep, 1);
  EXPECT_EQ(wide.elevationStep, 2);

  const PreviewPlan tooWide = PlanSectionPreview(Section({0, 400}, {10, 11}, 1, false, 200, 1000));
  EXPECT_FALSE(tooWide.drawn());
  EXPECT_EQ(tooWide.message, QStringLiteral("横向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。"));
  EXPECT_EQ(tooWide.messageTitle, QString());
  EXPECT_TRUE(tooWide.lines.empty());

  const PreviewPlan narrow = PlanSectionPreview(Section({0, 100}, {10, 11}, 1, false, 200, 1000));
  EXPECT_EQ(narrow.scroll, ScrollState::Disabled);
  EXPECT_DOUBLE_EQ(narrow.surfaceWidth, 7900);
}

TEST(SectionPreview, AutoScaleAndMargins) {
  // 100 m wide, elevations 5 m apart: margin 10.
  const PreviewPlan p = PlanSectionPreview(Section({0, 50, 100}, {90, 95, 92}, 2, true));
  ASSERT_TRUE(p.drawn());
  EXPECT_EQ(p.scaleH, 789);
  EXPECT_EQ(p.scaleV, 358);
  EXPECT_EQ(p.distanceStep, 1);
  EXPECT_EQ(p.elevationStep, 4);
  // 50 m gets the margin 5, 50.5 m the margin 10.
  EXPECT_EQ(PlanSectionPreview(Section({0, 50}, {90, 95}, 1, true)).scaleH, 394);    // 55 m
  EXPECT_EQ(PlanSectionPreview(Section({0, 50.5}, {90, 95}, 1, true)).scaleH, 434);  // 60.5 m
}

// The auto scale reckons with the datum 2 to 3 m below the lowest point: a flat section, or one of a
// few centimetres or decimetres of relief, is drawn, and everything drawn stays under the surface's
// top (90) with the station text over the centre point.
TEST(SectionPreview, AutoScaleFitsFlatSections) {
  const PreviewPlan flat = PlanSectionPreview(Section({0, 10, 20}, {50, 50, 50}, 2, true));
  ASSERT_TRUE(flat.drawn()) << flat.message.toStdString();
  EXPECT_EQ(flat.datum, 48);
  EXPECT_EQ(flat.scaleV, 54);  // the axis's 4 m over 75 units
  // The station over the centre point, 2 m above the datum.
  EXPECT_EQ(TextsAt(flat, 2 * 100 / static_cast<double>(flat.heightLimit) + 15), QStringList{QStringLiteral("0+100")});
  struct Case {
    double relief;
    long scaleV;
  } cases[] = {{0.01, 54}, {0.3, 54}, {0.41, 54}, {0.6, 54}, {0.9, 64}, {1, 71}, {5, 358}, {50, 3588}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relief);
    const PreviewPlan p = PlanSectionPreview(Section({0, 10, 20}, {95.2, 95.2 + c.relief, 95.2}, 2, true));
    ASSERT_TRUE(p.drawn()) << p.message.toStdString();
    EXPECT_EQ(p.scaleV, c.scaleV);
    double top = 0;
    for (const PreviewLine& l : p.lines) top = std::max({top, l.y1, l.y2});
    for (const PreviewText& t : p.texts) top = std::max(top, t.y);
    EXPECT_LE(top, 90);
  }
}

TEST(SectionPreview, DatumSpanAndElevationLabels) {
  // Lowest 12.3: datum 10; highest 13.0: span 3 raised to 4; step 2 (V 200): labels 10, 12, 14.
  const PreviewPlan p = PlanSectionPreview(Section({0, 5, 10}, {12.3, 13.0, 12.5}, 2, false, 200, 1000));
  ASSERT_TRUE(p.drawn());
  EXPECT_EQ(p.datum, 10);
  QStringList labels;
  for (const PreviewText& t : p.texts) {
    if (t.x == -8) labels << t.text;
  }
  EXPECT_EQ(labels, (QStringList{QStringLiteral(" 10 "), QStringLiteral(" 12 "), QStringLiteral(" 14 ")}));
  // The centre point: its number below it, its elevation and the station above the marker.
  const double xk = 5, yk = (13.0 - 10) * 100 / 20;
  EXPECT_TRUE(HasText(p, xk, yk - 1, QStringLiteral("2")));
  EXPECT_TRUE(HasText(p, 0, (12.3 - 10) * 100 / 20 + 4, QStringLiteral("1")));
  EXPECT_TRUE(HasText(p, xk - 3.5, yk + 6, QStringLiteral("13")));
  EXPECT_TRUE(HasText(p, xk, yk + 15, QStringLiteral("0+100")));
}

TEST(SectionPreview, VerticalRefusalAndReclamationNumbers) {
  const PreviewPlan high = PlanSectionPreview(Section({0, 10}, {10, 40}, 1, false, 200, 1000));
  EXPECT_FALSE(high.drawn());
  EXPECT_EQ(high.message, QStringLiteral("竖向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。"));
  EXPECT_EQ(high.messageTitle, QStringLiteral("图形检查数据提示"));
  EXPECT_EQ(high.messageIcon, Icon::Critical);

  PreviewInput nky = Section({0, 5, 10}, {12.3, 13.0, 12.5}, 2, false, 200, 1000);
  nky.pointNumbers = false;
  const PreviewPlan p = PlanSectionPreview(nky);
  ASSERT_TRUE(p.drawn());
  EXPECT_FALSE(HasText(p, 0, (12.3 - 10) * 100 / 20 + 4, QStringLiteral("1")));
  EXPECT_TRUE(HasText(p, 5, 15 + 15, QStringLiteral("0+100")));
}

TEST(SectionPreview, ScaleZeroIsRefused) {
  struct Case {
    const char* what;
    PreviewInput in;
  } cases[] = {
      {"width below 1 m, auto scale", Section({0, 0.5}, {50, 51}, 1, true)},
      {"width above 20000 m, auto scale", Section({0, 20001}, {50, 51}, 1, true)},
      {"typed 0", Section({0, 10}, {50, 51}, 1, false, 0, 1000)},
      // A damaged elevation: no scale fits a relief of 4e71 m (nor an infinite one).
      {"relief beyond any scale, auto scale", Section({0, 10}, {95, 3.98734e71}, 1, true)},
      {"infinite relief, auto scale", Section({0, 10}, {95, std::numeric_limits<double>::infinity()}, 1, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PreviewPlan p = PlanSectionPreview(c.in);
    EXPECT_FALSE(p.drawn());
    EXPECT_TRUE(p.message.startsWith(QStringLiteral("比例尺为0")));
    EXPECT_TRUE(p.lines.empty());
  }
}

// Under a typed scale large enough to pass the height test, a damaged elevation would need an axis
// of countless ticks: the section is refused as too tall, nothing is planned.
TEST(SectionPreview, AxesOfCountlessTicksAreRefused) {
  const PreviewPlan tall = PlanSectionPreview(Section({0, 10}, {95, 1e13}, 1, false, 1000000000000000L, 1000));
  EXPECT_FALSE(tall.drawn());
  EXPECT_EQ(tall.message, QStringLiteral("竖向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。"));
  EXPECT_TRUE(tall.lines.empty());
  EXPECT_TRUE(tall.texts.empty());
  // Up to the bound of ticks the section is drawn.
  EXPECT_TRUE(PlanSectionPreview(Section({0, 10}, {95, 4e5}, 1, false, 40000000, 1000)).drawn());
}

// Draws onto a recording canvas: reset, range, enabled state, then lines and texts.
TEST(SectionPreview, DrawsThroughTheCanvas) {
  struct Recorder : ResultPreviewCanvas {
    QStringList calls;
    void resetSurface(double w) override { calls << QStringLiteral("reset %1").arg(w); }
    void setScrollRange(int m) override { calls << QStringLiteral("range %1").arg(m); }
    void setScrollEnabled(bool e) override { calls << QStringLiteral("enabled %1").arg(e); }
    void line(double, double, double, double) override { calls << QStringLiteral("line"); }
    void text(double, double, const QString& t) override { calls << QStringLiteral("text ") + t; }
  } canvas;
  const PreviewPlan p = PlanSectionPreview(Section({0, 140, 280}, {95, 97, 96}, 2, false, 500, 2000));
  DrawSectionPreview(p, canvas);
  ASSERT_GE(canvas.calls.size(), 4);
  EXPECT_EQ(canvas.calls.mid(0, 3),
            (QStringList{QStringLiteral("reset 9072"), QStringLiteral("range 1172"), QStringLiteral("enabled 1")}));
  EXPECT_EQ(canvas.calls.size(), static_cast<qsizetype>(3 + p.lines.size() + p.texts.size()));
}

}  // namespace
}  // namespace velmora::test
