// The one-step section engine: modes, water depths, code checks and their messages, the centre.
#include <gtest/gtest.h>

#include "platform/text_writer.h"
#include "rtk_support.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

// Titles and texts are compared literally throughout these tests. This title belongs to the
// missing-header stop of mode mid and to the repeated-code question; the principal-error box and
// the end check of mode auto have titles of their own.
const QString kCodesTitle = QStringLiteral("RTK坐标数据格式改算提示");
// Shared by two boxes: the notice of a code that is not defined and the question about a very
// large depth.
const QString kDepthTitle = QStringLiteral("DERuda改算错误提示！");

// One engine call with everything it touches: the state it reads and changes, scripted answers, a
// port that records window calls and a stage that records sections instead of writing files. The
// constructor gives a plain baseline (left to right along a straight line, no angle correction,
// depths ignored), so a test sets just what it is about. Answers must be queued before run(),
// since the questions come up inside it.
struct EngineRun {
  EngineRun() {
    state.rtk.RtkDirectionMode = RtkDirection::LeftStraight;
    state.rtk.RtkOffsetCorrection = false;
    state.rtk.WaterDepthMode = WaterDepthHandling::Ignored;
    state.rtk.DepthMode = 10;
    state.rtk.RtkOffsetLimit = 1;
    state.rtk.RtkCheckFlag = true;
    state.rtk.RtkYesNoOption = true;
  }
  // Most tests leave the report null, so the engine has to accept a run without one.
  RtkSectionOutcome run(TextWriter* report = nullptr) {
    return ProcessRtkSection(state, ui, port, report, stage);
  }
  // For tests that expect exactly one written section. The size check does not end the test when
  // it fails, and back() needs at least one entry, so call this after a run that wrote.
  const RecordingStage::Written& only() const {
    EXPECT_EQ(stage.sections.size(), 1u);
    return stage.sections.back();
  }
  AppState state;
  ScriptedUi ui;
  RecordingRtkPort port;
  RecordingStage stage;
};

// A section along an east-west line (northing 1000): hz at 2000, a plain point at 2005, dx at 2010,
// hy at 2020, listed in the order each case needs.
TEST(RtkEngine, EveryModeGivesTheSameSection) {
  struct Case {
    const char* mode;
    // The list refers to an array that lives as long as the cases array it is braced into. A Case
    // copied out of this function would be left pointing at nothing.
    std::initializer_list<RtkPoint> points;
  };
  const RtkPoint hz{"1", "hz", 1000, 2000, "10.00"}, a{"2", "", 1000, 2005, "9.00"},
      dx{"3", "dx", 1000, 2010, "8.00"}, hy{"4", "hy", 1000, 2020, "9.50"};
  // The same four points in the orders the modes accept. Wherever the measuring starts, the result
  // must run from hz at 0.0 to hy at 20.0, so a right-to-left mode has to be turned round before
  // it is staged.
  const Case cases[] = {
      {"z_y_zhixian", {a, hz, dx, hy}},  // hz moved to slot 1
      {"y_z_zhixian", {a, hz, dx, hy}},  // hy moved to slot 1, distances negative
      {"auto", {a, hy, dx, hz}},         // both ends moved
      {"z_y_zhexian", {hz, a, dx, hy}},
      {"y_z_zhexian", {hy, dx, a, hz}},
  };
  for (const Case& c : cases) {
    EngineRun r;
    // The mode goes in as its word, so the mapping from word to enum is tested together with the
    // engine.
    r.state.rtk.RtkDirectionMode = *RtkDirectionOf(QString::fromLatin1(c.mode));
    SetRtkSection(r.state, "0+100", c.points);
    EXPECT_EQ(r.run(), RtkSectionOutcome::Written) << c.mode;
    EXPECT_FALSE(r.state.rtk.RtkErrorFlag);
    const auto& w = r.only();
    EXPECT_EQ(w.labels, (QStringList{"0.0hz", "5.0", "10.0dx", "20.0hy"})) << c.mode;
    EXPECT_EQ(w.names, (QStringList{"1", "2", "3", "4"})) << c.mode;
    // k counts slots from 1 while the label list counts from 0: slot 3 is labels[2], the dx point.
    EXPECT_EQ(w.k, 3) << c.mode;
    EXPECT_EQ(r.state.current.PointCount, 1);  // left for the next section
    EXPECT_TRUE(r.state.rtk.LeftEndCode);
    EXPECT_TRUE(r.state.rtk.RightEndCode);
  }
}

// Six points go in and five come out. Distances are taken from the header at easting 2010 to both
// sides and then re-based on the left end: hz lies 10 m to the left and becomes 0.0, the header
// becomes 10.0, and hy, 10 m to the right, becomes 20.0.
TEST(RtkEngine, MidModeBuildsBothSidesFromTheHeader) {
  EngineRun r;
  r.state.rtk.RtkDirectionMode = RtkDirection::Mid;
  SetRtkSection(r.state, "0+100", {{"0+100", "n", 1000, 2010, "8.10"},
                                   {"2", "", 1000, 2005, "9.00"},
                                   {"p", "", 1010, 2010, "7.00"},  // at right angles: left out
                                   {"3", "dx", 1000, 2010, "8.00"},  // on the centre: kept once
                                   {"1", "hz", 1000, 2000, "10.00"},
                                   {"4", "hy", 1000, 2020, "9.50"}});
  EXPECT_EQ(r.run(), RtkSectionOutcome::Written);
  const auto& w = r.only();
  EXPECT_EQ(w.n, 5);
  EXPECT_EQ(w.labels, (QStringList{"0.0hz", "5.0", "10.0dx", "10.0n", "20.0hy"}));
  EXPECT_EQ(w.names, (QStringList{"1", "2", "3", "0+100", "4"}));
  // The dx point and the header share the distance 10.0; the centre is the dx in slot 3, not the
  // header in slot 4.
  EXPECT_EQ(w.k, 3);
  // A bridge point NDQ is not the header; without a point coded n the section stops.
  EngineRun none;
  none.state.rtk.RtkDirectionMode = RtkDirection::Mid;
  // Slot 2 holds the NDQ point, so an index left over from before would pass for a header if the
  // engine did not search afresh.
  none.state.rtk.RtkMidIndex = 2;  // an earlier section's index is not used
  // Set to something other than zero so that the reset made by the stop can be seen.
  none.state.check.ProcessedCount = 7;
  SetRtkSection(none.state, "0+200", {{"1", "hz", 1000, 2000, "1"}, {"2", "NDQ", 1000, 2005, "1"},
                                      {"3", "hy", 1000, 2010, "1"}});
  EXPECT_EQ(none.run(), RtkSectionOutcome::Stopped);
  ASSERT_EQ(none.ui.messages().size(), 1u);
  EXPECT_EQ(none.ui.messages()[0].text, "0+200 从中桩向两侧改算没发现题头n ");
  EXPECT_EQ(none.ui.messages()[0].icon, Icon::Critical);
  EXPECT_EQ(none.ui.messages()[0].title, kCodesTitle);
  EXPECT_TRUE(none.state.rtk.RtkErrorFlag);
  EXPECT_EQ(none.state.check.ProcessedCount, 0);
  EXPECT_TRUE(none.stage.sections.empty());
}

TEST(RtkEngine, OffsetAngleCorrection) {
  // A point 10 m from point 1 at 5 degrees off the base line: corrected above a 1 degree limit only.
  const double rad = 5 * 3.1415926 / 180;
  struct Case {
    const char* flag;
    double limit;
    double angle;
    const char* label;
  } cases[] = {{"y", 1, rad, "9.96"}, {"y", 6, rad, "10.0"}, {"n", 1, rad, "10.0"}, {"y", 1, rad / 10, "10.0"}};
  // The base line runs due east from hz to hy and the middle point is 10 m from hz. Corrected, its
  // distance is the projection 10 * cos(5°) = 9.96; uncorrected it stays 10.0, as when the limit
  // is 6 degrees or the switch is off.
  for (const Case& c : cases) {
    EngineRun r;
    r.state.rtk.RtkOffsetCorrection = QString::fromLatin1(c.flag) == u"y";
    r.state.rtk.RtkOffsetLimit = c.limit;
    SetRtkSection(r.state, "0+100", {{"1", "hz", 1000, 2000, "1"},
                                     {"2", "", 1000 + 10 * std::sin(c.angle), 2000 + 10 * std::cos(c.angle), "1"},
                                     {"3", "hy", 1000, 2030, "1"}});
    r.run();
    EXPECT_EQ(r.only().labels[1], c.label) << c.flag << c.limit;
  }
}

// Coinciding ends: no line to measure along (straight modes) or to turn towards (mode mid): the
// section is refused naming both points and nothing is written; the polyline modes go on.
TEST(RtkEngine, CoincidingEndsAreRefused) {
  for (const RtkDirection mode : {RtkDirection::LeftStraight, RtkDirection::RightStraight, RtkDirection::Mid}) {
    EngineRun r;
    r.state.rtk.RtkDirectionMode = mode;
    r.state.rtk.RtkOffsetCorrection = true;
    // The middle point is coded n so that mode mid finds its header and gets as far as the
    // comparison of the ends; without it the section would stop with the missing-header message
    // instead.
    SetRtkSection(r.state, "0+100", {{"1", "", 1000, 2000, "1"}, {"2", "n", 1006, 2008, "1"}, {"3", "", 1000, 2000, "1"}});
    EXPECT_EQ(r.run(), RtkSectionOutcome::Stopped);
    EXPECT_TRUE(r.stage.sections.empty());
    ASSERT_FALSE(r.ui.messages().empty());
    EXPECT_EQ(r.ui.messages().back().text, QStringLiteral("0+100 断面首点1与末点3坐标相同，无法确定断面方向，请检查数据！"));
  }
  // The same coordinates in a polyline mode: the middle point is 6 m north and 8 m east of the
  // ends, so each leg is 10 m long and no line between the ends is needed.
  EngineRun r;
  r.state.rtk.RtkDirectionMode = RtkDirection::LeftPolyline;
  SetRtkSection(r.state, "0+100", {{"1", "", 1000, 2000, "1"}, {"2", "", 1006, 2008, "1"}, {"3", "", 1000, 2000, "1"}});
  EXPECT_EQ(r.run(), RtkSectionOutcome::Written);
}

// Water-depth modes on one section: a point coded s-1.2 at 101.50.
TEST(RtkEngine, WaterDepthModes) {
  struct Case {
    const char* mode;
    const char* code;
    double elevation;
    int messages;
  } cases[] = {{"zhijieJS", "s", 100.3, 0}, {"saveWaterDeep", "s-1.2", 101.5, 0}, {"bukaolvDeep", "", 101.5, 1}};
  // One point, three treatments. The first takes the depth off the elevation, 101.50 - 1.2 =
  // 100.3, and leaves the bare s. The second keeps code and elevation as measured. The third keeps
  // the elevation, clears the code and tells the user so.
  for (const Case& c : cases) {
    TempDir dir;
    EngineRun r;
    r.state.rtk.WaterDepthMode = *WaterDepthOf(c.mode);
    SetRtkSection(r.state, "0+100", {{"1", "hz", 1000, 2000, "102.00"}, {"w1", "s-1.2", 1000, 2005, "101.50"},
                                     {"2", "hy", 1000, 2010, "102.10"}});
    TextWriter report;
    ASSERT_TRUE(report.open(dir.path("r.txt")));
    EXPECT_EQ(r.run(&report), RtkSectionOutcome::Written) << c.mode;
    report.commit();
    // The report line is the same in all three modes: it carries the code and elevation as they
    // were read, before any depth is applied, and puts the easting ahead of the northing.
    EXPECT_EQ(ReadGbk(dir.path("r.txt")), "w1,s-1.2,2005.000,1000.000,101.50\n") << c.mode;
    const auto& w = r.only();
    EXPECT_EQ(w.codes[1], c.code) << c.mode;
    EXPECT_DOUBLE_EQ(w.elevations[1], c.elevation) << c.mode;
    EXPECT_EQ(r.state.rtk.UndefinedCodeCount, 1);
    ASSERT_EQ(static_cast<int>(r.ui.messages().size()), c.messages);
    if (c.messages) {
      EXPECT_EQ(r.ui.messages()[0].text, "0+100---发现非定义代码： s-1.2\r\r该代码在保存数据成果时已经自动清除。");
      EXPECT_EQ(r.ui.messages()[0].icon, Icon::Information);
      EXPECT_EQ(r.ui.messages()[0].title, kDepthTitle);
    }
  }
  // zhijieJS on an end point: hz-0.3 is reported, becomes hz and counts as the left end.
  EngineRun r;
  r.state.rtk.WaterDepthMode = WaterDepthHandling::Direct;
  // The end point is listed second on purpose. It can move to the front and measure 0.0 only if
  // the depth is stripped from its code before the ends are looked for. Its elevation becomes 5.00
  // - 0.3 = 4.7.
  SetRtkSection(r.state, "0+100", {{"2", "", 1000, 2005, "5.00"}, {"1", "hz-0.3", 1000, 2000, "5.00"},
                                   {"3", "hy", 1000, 2010, "5.00"}});
  r.run();
  EXPECT_EQ(r.only().labels[0], "0.0hz");
  EXPECT_DOUBLE_EQ(r.only().elevations[0], 4.7);
}

// In this mode depths are counted from the level of the point coded s, in either case, and not
// from the point's own elevation: -2.3 below 100.50 gives 98.2, although the point itself carries
// 0.
TEST(RtkEngine, WaterSurfaceFromS) {
  EngineRun r;
  r.state.rtk.WaterDepthMode = WaterDepthHandling::FromSurface;
  SetRtkSection(r.state, "0+100", {{"1", "hz", 1000, 2000, "102.00"}, {"s1", "S", 1000, 2002, "100.50"},
                                   {"w", "-2.3", 1000, 2004, "0"}, {"x", "abc", 1000, 2006, "7"},
                                   {"2", "hy", 1000, 2010, "102.10"}});
  EXPECT_EQ(r.run(), RtkSectionOutcome::Written);
  const auto& w = r.only();
  EXPECT_DOUBLE_EQ(w.elevations[2], 98.2);
  EXPECT_EQ(w.codes[2], "");
  EXPECT_DOUBLE_EQ(w.elevations[3], 100.5);  // no sign: the water level itself
  EXPECT_EQ(w.codes[3], "");  // still undefined: cleared, as the summary tells
  EXPECT_EQ(w.labels[3], "6.0");
  // Both -2.3 and abc count as undefined, even though the first one yielded a depth.
  EXPECT_EQ(r.state.rtk.UndefinedCodeCount, 2);
}

TEST(RtkEngine, WaterSurfaceQuestions) {
  const QString hint = QStringLiteral("RTK坐标数据格式改算提示！");
  struct Case {
    std::initializer_list<RtkPoint> points;
    std::vector<QString> texts;
  };
  const RtkPoint hz{"1", "hz", 1000, 2000, "5"}, hy{"2", "hy", 1000, 2010, "5"};
  // The three doubtful surfaces: none at all, more than two, and two that differ by 0.20 m. The
  // second case also spreads over 0.20 m, yet the single expected message shows that the count
  // question stands alone.
  const Case cases[] = {
      {{hz, hy}, {"0+100\r\r横断面没有水面s代码，将不进行水深计算，继续运行?"}},
      {{hz, {"a", "s", 1000, 2001, "3.00"}, {"b", "S", 1000, 2002, "3.05"}, {"c", "s", 1000, 2003, "3.20"}, hy},
       {"0+100\r\r 横断面水面代码输入超过2个，继续运行?"}},
      {{hz, {"a", "s", 1000, 2001, "3.00"}, {"b", "S", 1000, 2002, "3.2"}, hy},
       {"0+100\r\r 3--- 3.2\r\r这个横断面两个水位差超过10cm，继续运行?"}},
  };
  for (const Case& c : cases) {
    EngineRun ok;
    ok.state.rtk.WaterDepthMode = WaterDepthHandling::FromSurface;
    SetRtkSection(ok.state, "0+100", c.points);
    ok.ui.answer(Answer::Ok);
    EXPECT_EQ(ok.run(), RtkSectionOutcome::Written);
    ASSERT_EQ(ok.ui.messages().size(), 1u);
    EXPECT_EQ(ok.ui.messages()[0].text, c.texts[0]);
    EXPECT_EQ(ok.ui.messages()[0].title, hint);
    EXPECT_EQ(ok.ui.messages()[0].buttons, Buttons::OkCancel);
    // Going on after a question is still counted as a warning.
    EXPECT_EQ(ok.state.rtk.RtkWarningCount, 1);

    // Cancel differs from a plain stop: a second box confirms it, the window is unloaded through
    // the port, and the outcome is StoppedAndClosed so that the caller can tell the two apart.
    EngineRun cancel;
    cancel.state.rtk.WaterDepthMode = WaterDepthHandling::FromSurface;
    SetRtkSection(cancel.state, "0+100", c.points);
    cancel.ui.answer(Answer::Cancel);
    EXPECT_EQ(cancel.run(), RtkSectionOutcome::StoppedAndClosed);
    ASSERT_EQ(cancel.ui.messages().size(), 2u);
    EXPECT_EQ(cancel.ui.messages()[1].text, "已终止运行，请修改数据代码!");
    EXPECT_EQ(cancel.port.calls, QStringList{"unloadWindow"});
    EXPECT_TRUE(cancel.stage.sections.empty());
  }
  // Levels within 0.1 m ask nothing.
  EngineRun r;
  r.state.rtk.WaterDepthMode = WaterDepthHandling::FromSurface;
  SetRtkSection(r.state, "0+100", {hz, {"a", "s", 1000, 2001, "3.00"}, {"b", "S", 1000, 2002, "3.08"}, hy});
  EXPECT_EQ(r.run(), RtkSectionOutcome::Written);
  EXPECT_TRUE(r.ui.messages().empty());
}

TEST(RtkEngine, DepthBeyondTheTolerance) {
  // A depth of exactly 10, the value EngineRun puts in DepthMode, asks nothing with either sign;
  // the 12 below does.
  for (const char* code : {"s+10", "s-10"}) {
    EngineRun r;
    r.state.rtk.WaterDepthMode = WaterDepthHandling::Direct;
    SetRtkSection(r.state, "0+100", {{"1", "hz", 1000, 2000, "5"}, {"w", code, 1000, 2001, "5"}, {"2", "hy", 1000, 2010, "5"}});
    EXPECT_EQ(r.run(), RtkSectionOutcome::Written);
    EXPECT_TRUE(r.ui.messages().empty()) << code;
  }
  EngineRun ok;
  ok.state.rtk.WaterDepthMode = WaterDepthHandling::Direct;
  SetRtkSection(ok.state, "0+100", {{"1", "hz", 1000, 2000, "5"}, {"w9", "s+12", 1000, 2001, "5"}, {"2", "hy", 1000, 2010, "5"}});
  ok.ui.answer(Answer::Ok);
  EXPECT_EQ(ok.run(), RtkSectionOutcome::Written);
  ASSERT_EQ(ok.ui.messages().size(), 1u);
  EXPECT_EQ(ok.ui.messages()[0].text, "w9\r\r12 水深值很大，确定数据正确继续计算。");
  EXPECT_EQ(ok.ui.messages()[0].title, kDepthTitle);
  EXPECT_EQ(ok.state.rtk.RtkWarningCount, 1);
  // A plus sign raises the point: 5 + 12 = 17.
  EXPECT_DOUBLE_EQ(ok.only().elevations[1], 17);

  EngineRun cancel;
  cancel.state.rtk.WaterDepthMode = WaterDepthHandling::Direct;
  SetRtkSection(cancel.state, "0+100", {{"1", "hz", 1000, 2000, "5"}, {"w9", "s+12", 1000, 2001, "5"}, {"2", "hy", 1000, 2010, "5"}});
  cancel.ui.answer(Answer::Cancel);
  EXPECT_EQ(cancel.run(), RtkSectionOutcome::StoppedAndClosed);
  ASSERT_EQ(cancel.ui.messages().size(), 2u);
  EXPECT_EQ(cancel.ui.messages()[1].text, "已终止程序运行，请注意修改数据代码!");
  EXPECT_EQ(cancel.port.calls, QStringList{"unloadWindow"});
}

// Codes are counted without regard to case, so hz and HZ make two. A question answered No lets the
// run go on but adds an error: one error is tolerated, two stop the section.
TEST(RtkEngine, RepeatedCodesAndPrincipalErrors) {
  const RtkPoint hz{"1", "hz", 1000, 2000, "5"}, hz2{"5", "HZ", 1000, 2001, "5"}, dx{"2", "dx", 1000, 2005, "5"},
      dx2{"6", "dx", 1000, 2006, "5"}, hy{"3", "hy", 1000, 2010, "5"};
  // One repeated code answered No passes.
  EngineRun one;
  SetRtkSection(one.state, "0+100", {hz, hz2, dx, hy});
  one.ui.answer(Answer::No);
  EXPECT_EQ(one.run(), RtkSectionOutcome::Written);
  EXPECT_EQ(one.ui.messages()[0].text, "0+100 有  2 个hz字符定义，请检查数据！");
  EXPECT_EQ(one.ui.messages()[0].buttons, Buttons::YesNo);
  EXPECT_EQ(one.ui.messages()[0].title, kCodesTitle);
  // Yes stops at once.
  EngineRun yes;
  SetRtkSection(yes.state, "0+100", {hz, hz2, dx, hy});
  yes.ui.answer(Answer::Yes);
  EXPECT_EQ(yes.run(), RtkSectionOutcome::Stopped);
  // Yes stops the section but leaves the window open, so no port call is recorded.
  EXPECT_TRUE(yes.port.calls.isEmpty());
  // Two answered No: the principal-error box and the stop.
  EngineRun two;
  // Not zero beforehand, so the check after the run proves that the stop clears the count.
  two.state.check.ProcessedCount = 4;
  SetRtkSection(two.state, "0+100", {hz, hz2, dx, dx2, hy});
  two.ui.answer(Answer::No).answer(Answer::No);
  EXPECT_EQ(two.run(), RtkSectionOutcome::Stopped);
  ASSERT_EQ(two.ui.messages().size(), 3u);
  EXPECT_EQ(two.ui.messages()[1].text, "0+100 有  2 个 dx 字符定义，请检查数据！");
  EXPECT_EQ(two.ui.messages()[2].text, "0+100 有原则错误  2 ，改算未成功，请检查数据！");
  EXPECT_EQ(two.ui.messages()[2].icon, Icon::Critical);
  EXPECT_EQ(two.ui.messages()[2].title, "RTK坐标格式数据检查");
  EXPECT_EQ(two.state.check.ProcessedCount, 0);
  EXPECT_TRUE(two.state.rtk.RtkErrorFlag);
  EXPECT_TRUE(two.stage.sections.empty());
}

// A missing end raises one question even when both are missing, with the texts joined. Yes stops
// there; No does not rescue the section, as it does for a single repeated code, but leads on to
// the principal-error box.
TEST(RtkEngine, AutoModeNeedsBothEnds) {
  EngineRun yes;
  yes.state.rtk.RtkDirectionMode = RtkDirection::Auto;
  SetRtkSection(yes.state, "0+100", {{"1", "hz", 1000, 2000, "5"}, {"2", "", 1000, 2005, "5"}});
  yes.ui.answer(Answer::Yes);
  EXPECT_EQ(yes.run(), RtkSectionOutcome::Stopped);
  ASSERT_EQ(yes.ui.messages().size(), 1u);
  EXPECT_EQ(yes.ui.messages()[0].text, "0+100 断面 : 没有右端点符号 hy 输入！\r\n请结束改算，检查数据！ ");
  EXPECT_EQ(yes.ui.messages()[0].title, "DERuda自动判字符定义！");

  EngineRun no;
  no.state.rtk.RtkDirectionMode = RtkDirection::Auto;
  SetRtkSection(no.state, "0+100", {{"1", "", 1000, 2000, "5"}, {"2", "", 1000, 2005, "5"}});
  no.ui.answer(Answer::No);
  EXPECT_EQ(no.run(), RtkSectionOutcome::Stopped);
  ASSERT_EQ(no.ui.messages().size(), 2u);
  EXPECT_EQ(no.ui.messages()[0].text,
            "0+100 断面 : 没有左端点符号 hz 输入！没有右端点符号 hy 输入！\r\n请结束改算，检查数据！ ");
  // The one question adds enough to the error count to pass the single error that is tolerated:
  // the box reports 3.
  EXPECT_EQ(no.ui.messages()[1].text, "0+100 有原则错误  3 ，改算未成功，请检查数据！");
}

TEST(RtkEngine, HeaderStandsForTheCentre) {
  // The section has no dx point, so the header n may take that part. This needs both switches on:
  // the label then changes from 5.0n to 5.0dx and k becomes 2, the header's slot. In the other
  // rows the label is kept and k is 1.
  struct Case {
    bool check;
    bool yesNo;
    const char* headerCode;
    QStringList labels;
    int k;
  } cases[] = {
      {true, true, "n", {"0.0hz", "5.0dx", "10.0hy"}, 2},
      {true, true, "N", {"0.0hz", "5.0dx", "10.0hy"}, 2},      // "N" is rewritten n first
      {true, false, "n", {"0.0hz", "5.0n", "10.0hy"}, 1},      // switch off: the header keeps its label
      {false, true, "n", {"0.0hz", "5.0n", "10.0hy"}, 1},      // single-section mode
      {true, true, "ZN", {"0.0hz", "5.0ZN", "10.0hy"}, 1},     // a canal point is not the header
  };
  for (const Case& c : cases) {
    EngineRun r;
    r.state.rtk.RtkCheckFlag = c.check;
    r.state.rtk.RtkYesNoOption = c.yesNo;
    SetRtkSection(r.state, "0+100", {{"1", "hz", 1000, 2000, "5"}, {"0+100", c.headerCode, 1000, 2005, "5"},
                                     {"3", "hy", 1000, 2010, "5"}});
    EXPECT_EQ(r.run(), RtkSectionOutcome::Written);
    EXPECT_EQ(r.only().labels, c.labels) << c.check << c.yesNo << c.headerCode;
    EXPECT_EQ(r.only().k, c.k) << c.check << c.yesNo << c.headerCode;
  }
}

TEST(RtkEngine, BoundsAndWriterFailure) {
  EngineRun big;
  big.state.current.CurrentStationText = "0+300";
  // Point slots count from 1, so the loop fills 1 to 301, one more than the engine takes.
  big.state.rtkPoints.resize(301);
  for (int i = 1; i <= 301; ++i) {
    big.state.rtkPoints.RtkNorthings[i] = "1000";
    big.state.rtkPoints.RtkEastings[i] = QString::number(2000 + i);
    big.state.rtkPoints.RtkElevations[i] = QString("5");
  }
  big.state.current.PointCount = 301;
  EXPECT_EQ(big.run(), RtkSectionOutcome::Stopped);
  ASSERT_EQ(big.ui.messages().size(), 1u);
  EXPECT_TRUE(big.ui.messages()[0].text.startsWith("0+300 "));
  // 300 points pass.
  big.ui = ScriptedUi();
  // The count alone decides: the 301 filled slots stay as they are and the run starts from the
  // state the refusal left behind.
  big.state.current.PointCount = 300;
  EXPECT_EQ(big.run(), RtkSectionOutcome::Written);
  // A writer stage that cannot go on stops the run.
  EngineRun r;
  // The points themselves are fine here, so both the stop and the error flag come from the stage's
  // refusal.
  r.stage.accept = false;
  SetRtkSection(r.state, "0+100", {{"1", "hz", 1000, 2000, "5"}, {"3", "hy", 1000, 2010, "5"}});
  EXPECT_EQ(r.run(), RtkSectionOutcome::Stopped);
  EXPECT_TRUE(r.state.rtk.RtkErrorFlag);
}

}  // namespace
}  // namespace velmora::test
