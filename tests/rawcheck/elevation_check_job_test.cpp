// The distance/elevation window's job function: the refusals of its boxes in the window's order, with
// their words, titles and the box each puts the focus in, and what the boxes make of a job.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "check_support.h"
#include "rawcheck/check_numbers.h"
#include "rawcheck/elevation_check_job.h"

namespace velmora::test {
namespace {

ElevationCheckBoxes Defaults() { return ElevationBoxes(QStringLiteral("book.txt"), "QWG"); }

// Each box gone wrong alone, then with every box after it in the window's order gone wrong too: the
// refusal is always the first box's, with its own words, title and the box to focus.
TEST(ElevationCheckJob, RefusesTheFirstBoxInTheWindowsOrder) {
  struct Case {
    const char* name;
    std::function<void(ElevationCheckBoxes&)> spoil;
    const char16_t* text;
    const char16_t* title;
    const char* box;
  };
  const Case cases[] = {
      {"scale up", [](ElevationCheckBoxes& b) { b.ScaleVText = QStringLiteral("2O0"); }, u"纵向比例不是数字：2O0", u"输入错误", "Text2"},
      {"scale across", [](ElevationCheckBoxes& b) { b.ScaleHText = QStringLiteral("0"); },
       u"横向比例必须是1到100000之间的整数，请重新输入！", u"输入错误", "Text3"},
      {"tolerance", [](ElevationCheckBoxes& b) { b.DepthToleranceText = QStringLiteral("1O"); }, u"加减限差不是数字：1O", u"输入错误",
       "Text10"},
      {"distance limit", [](ElevationCheckBoxes& b) { b.DistanceLimitText = QStringLiteral("5OO"); },
       u"最大间距= 应输入数字，请重新输入！", u"输入错误", "Text6"},
      {"distance lower limit", [](ElevationCheckBoxes& b) { b.DistanceLowerLimitText.clear(); },
       u"最小间距= 应输入数字，请重新输入！", u"输入错误", "Text7"},
      {"elevation limit", [](ElevationCheckBoxes& b) { b.ElevationUpperLimitText = QStringLiteral("abc"); },
       u"最大高程= 应输入数字，请重新输入！", u"输入错误", "Text8"},
      {"elevation lower limit", [](ElevationCheckBoxes& b) { b.ElevationLowerLimitText = QStringLiteral("1e400"); },
       u"最小高程= 应输入数字，请重新输入！", u"输入错误", "Text9"},
      {"end", [](ElevationCheckBoxes& b) { b.EndStationText.clear(); }, u"请输入终点桩号", u"输入错误", "Text5"},
      {"file", [](ElevationCheckBoxes& b) { b.DataFileName.clear(); }, u"请输入文件名", u"输入错误", "Text14"},
      {"start station", [](ElevationCheckBoxes& b) { b.StartStationText = QStringLiteral("0100"); },
       u"起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：0100", u"输入错误", "Text4"},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].name);
    ElevationCheckBoxes alone = Defaults();
    cases[k].spoil(alone);
    // This box and every box after it gone wrong.
    ElevationCheckBoxes after = Defaults();
    for (size_t i = k; i < std::size(cases); ++i) cases[i].spoil(after);
    for (const ElevationCheckBoxes& boxes : {alone, after}) {
      const Made<ElevationCheckJob> made = MakeElevationCheckJob(boxes);
      ASSERT_FALSE(made);
      EXPECT_EQ(made.refusal().text, QString::fromUtf16(cases[k].text));
      EXPECT_EQ(made.refusal().title, QString::fromUtf16(cases[k].title));
      EXPECT_EQ(made.refusal().box, QLatin1String(cases[k].box));
    }
  }
}

TEST(ElevationCheckJob, TheBoxesMakeTheJob) {
  ElevationCheckBoxes b = Defaults();
  b.StartStationText = QStringLiteral("0-050");
  b.EndStationText = QStringLiteral("1+200");
  b.ScaleVText = QStringLiteral("250");
  b.ScaleHText = QStringLiteral(" 800 ");
  b.DepthToleranceText = QString();  // a blank tolerance is 0
  b.DistanceLimitText = QStringLiteral("400.25");
  b.DistanceLowerLimitText = QStringLiteral("-120");
  b.ElevationUpperLimitText = QStringLiteral("1500.5");
  b.ElevationLowerLimitText = QStringLiteral("-2.5");
  b.DistanceModeCode = DistanceMode::Intervals;
  b.WaterDepthMode = QStringLiteral("zhijieJS");
  b.required[ReqDitchBottom] = true;
  const Made<ElevationCheckJob> made = MakeElevationCheckJob(b);
  ASSERT_TRUE(made) << made.refusal().text.toStdString();
  const ElevationCheckJob& j = made.job();
  EXPECT_DOUBLE_EQ(j.StartStationValue, -50);
  EXPECT_DOUBLE_EQ(j.EndStationValue, 1200);
  EXPECT_EQ(j.StartStationText, QStringLiteral("0-050"));
  EXPECT_EQ(j.PreviewScaleV, 250);
  EXPECT_EQ(j.PreviewScaleH, 800);
  EXPECT_DOUBLE_EQ(j.DepthTolerance, 0);
  EXPECT_FLOAT_EQ(j.DistanceLimit, 400.25f);
  EXPECT_FLOAT_EQ(j.DistanceLowerLimit, -120);
  EXPECT_EQ(j.ElevationUpperLimit, 1500);  // half to even, as the limits were always rounded
  EXPECT_EQ(j.ElevationLowerLimit, -2);
  EXPECT_EQ(j.DistanceModeCode, DistanceMode::Intervals);
  EXPECT_EQ(j.WaterDepthMode, WaterDepthHandling::Direct);
  EXPECT_TRUE(j.RequiredCodes[ReqDitchBottom]);
  EXPECT_FALSE(j.RequiredCodes[ReqLeftGround]);
  EXPECT_FALSE(j.goingBack());

  // nky has no interval form: its distances are cumulative whatever the option.
  b.MethodCode = QStringLiteral("nky");
  EXPECT_EQ(MakeElevationCheckJob(b).job().DistanceModeCode, DistanceMode::Cumulative);

  // The words of the boxes: the layout's into the job's layout (none for a word outside the table),
  // the water option's into what the point-code check does with depths (only zhijieJS and
  // AutoFindSMG take them).
  for (const auto& [word, layout] :
       {std::pair{"QWG", std::optional(ElevationLayout::Qwg)}, std::pair{"QYG", std::optional(ElevationLayout::Qyg)},
        std::pair{"waixian_sx", std::optional(ElevationLayout::WaixianSx)},
        std::pair{"begindouhao", std::optional(ElevationLayout::BeginComma)},
        std::pair{"nkyhd", std::optional(ElevationLayout::NkyHd)},
        std::pair{"Excel2007", std::optional(ElevationLayout::Excel2007)},
        std::pair{"RTK_JG", std::optional(ElevationLayout::RtkJg)}, std::pair{"qwg", std::optional<ElevationLayout>()}}) {
    b.MethodCode = QString::fromLatin1(word);
    EXPECT_EQ(MakeElevationCheckJob(b).job().MethodCode, layout) << word;
  }
  for (const auto& [word, handling] :
       {std::pair{"zhijieJS", WaterDepthHandling::Direct}, std::pair{"AutoFindSMG", WaterDepthHandling::FromSurface},
        std::pair{"nothink", WaterDepthHandling::Ignored}, std::pair{"saveWaterDeep", WaterDepthHandling::Ignored},
        std::pair{"", WaterDepthHandling::Ignored}}) {
    b.WaterDepthMode = QString::fromLatin1(word);
    EXPECT_EQ(MakeElevationCheckJob(b).job().WaterDepthMode, handling) << word;
  }
  b.MethodCode = QStringLiteral("QWG");
  b.WaterDepthMode = QStringLiteral("zhijieJS");

  // A reversed range holds no section: said before the file is opened.
  b.StartStationText = QStringLiteral("2+000");
  const Made<ElevationCheckJob> reversed = MakeElevationCheckJob(b);
  ASSERT_FALSE(reversed);
  EXPECT_EQ(reversed.refusal().text, NoSectionMessage(QStringLiteral("book.txt"), QStringLiteral("2+000"), QStringLiteral("1+200")));
  EXPECT_EQ(reversed.refusal().title, QStringLiteral("检查结束"));
}

// Numbered sections: 上一个 steps the start box one section back (digits), 重 画 reads it again (a
// number text), neither before the first section; OK takes it as typed.
TEST(ElevationCheckJob, ANumberedRestartStepsItsStartBox) {
  const struct {
    ElevationCheckPress press;
    const char* start;
    const char* text;
    double value;
    bool atFirst;
  } cases[] = {
      {ElevationCheckPress::Confirm, "4", "4", 4, false},   {ElevationCheckPress::Previous, "4", "3", 3, false},
      {ElevationCheckPress::Previous, "1", "1", 1, true},   {ElevationCheckPress::Redraw, "4", " 4", 4, false},
      {ElevationCheckPress::Redraw, "0", " 1", 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    ElevationCheckBoxes b = Defaults();
    b.press = c.press;
    b.StationKindCode = StationKind::Numbered;
    b.StartStationText = QLatin1String(c.start);
    b.EndStationText = QStringLiteral("500");
    const Made<ElevationCheckJob> made = MakeElevationCheckJob(b);
    ASSERT_TRUE(made) << made.refusal().text.toStdString();
    EXPECT_EQ(made.job().StartStationText, QLatin1String(c.text));
    EXPECT_DOUBLE_EQ(made.job().StartStationValue, c.value);
    EXPECT_EQ(made.job().restartsAtFirst, c.atFirst);
    EXPECT_EQ(made.job().goingBack(), c.press != ElevationCheckPress::Confirm);
  }
  // A typo in the box is refused, never read as its leading digits.
  ElevationCheckBoxes typo = Defaults();
  typo.press = ElevationCheckPress::Previous;
  typo.StationKindCode = StationKind::Numbered;
  typo.StartStationText = QStringLiteral("1O");
  EXPECT_FALSE(MakeElevationCheckJob(typo));
}

// The declared boxes are the ones the job function refuses by: each at its bounds taken, one past
// refused naming it.
TEST(ElevationCheckJob, TheDeclaredBoxesAreTheRefusedOnes) {
  const std::vector<BoundedBox<ElevationCheckBoxes>> declared = ElevationCheckBoundedBoxes();
  ASSERT_EQ(declared.size(), 4u);
  for (const BoundedBox<ElevationCheckBoxes>& d : declared) {
    SCOPED_TRACE(d.bounds.label.toStdString());
    ElevationCheckBoxes b = Defaults();
    if (d.bounds.station) {
      b.*d.text = QStringLiteral("1+2+3");
      const Made<ElevationCheckJob> made = MakeElevationCheckJob(b);
      ASSERT_FALSE(made);
      EXPECT_TRUE(made.refusal().text.startsWith(d.bounds.label));
      continue;
    }
    for (const double v : {d.bounds.lowest, d.bounds.highest}) {
      b.*d.text = QString::number(v);
      EXPECT_TRUE(MakeElevationCheckJob(b));
    }
    b.*d.text = QString::number(d.bounds.highest + 1);
    const Made<ElevationCheckJob> made = MakeElevationCheckJob(b);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.refusal().text, BoundsRefusal(d.bounds));
  }
}

}  // namespace
}  // namespace velmora::test
