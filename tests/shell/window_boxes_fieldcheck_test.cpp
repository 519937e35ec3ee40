// The field computation and check windows whose controls are declared (platform/box_controls.h), every
// control set to a value of its own: boxes() holds, field by field, the values written here by hand.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <utility>

#include "fieldcalc/ui/gaochazg.h"
#include "fieldcalc/ui/jisuan.h"
#include "rawcheck/ui/form2.h"
#include "rawcheck/ui/zj_zhpic.h"
#include "resultcheck/ui/zjhdmsj.h"

#include "opened_window.h"

namespace velmora {
namespace {

// The first o.set() picks one button from each of four groups and the second picks another from
// each, so the four coded fields are each read with two values. The format group has more choices,
// and the loop at the end goes through them one at a time. Each boxes() call has to follow the
// set() whose result it reads.
TEST(WindowBoxes, LevellingComputation) {
  Opened o("jisuan");
  o.set({}, {"Option11", "Option9", "Option6", "Option13"},
        {{"Text3", "b.txt"}, {"Text4", "b.ccl"}, {"Text1", "3"}, {"Text2", "12"}});
  // The cast is unchecked, so the window name given to Opened and the type named here have to
  // agree. b is an object of its own and not a view of the controls, which is why it is assigned
  // again after the next set().
  LevelSectionsBoxes b = static_cast<jisuan*>(o.w)->boxes();
  EXPECT_EQ(b.RawFileName, u"b.txt"_qs);
  EXPECT_EQ(b.SaveFileName, u"b.ccl"_qs);
  EXPECT_EQ(b.StartStationText, u"3"_qs);
  EXPECT_EQ(b.EndStationText, u"12"_qs);
  EXPECT_EQ(b.StationKindCode, StationKind::Numbered);
  EXPECT_EQ(b.DistanceModeCode, DistanceMode::Intervals);
  EXPECT_EQ(b.ReadingUnitCode, ReadingUnit::Centimetre);
  // OutputFormatCode can be empty, and an empty optional is unequal to any format, so this also
  // proves that a format was held.
  EXPECT_EQ(b.OutputFormatCode, SecondFormat::Kss);
  // The other choice of each group: standard stations, distances from the centre, millimetres, 名称待定.
  o.set({}, {"Option10", "Option8", "Option7", "Option16"}, {});
  b = static_cast<jisuan*>(o.w)->boxes();
  EXPECT_EQ(b.StationKindCode, StationKind::Standard);
  EXPECT_EQ(b.DistanceModeCode, DistanceMode::Cumulative);
  EXPECT_EQ(b.ReadingUnitCode, ReadingUnit::Millimetre);
  EXPECT_EQ(b.OutputFormatCode, std::nullopt);
  // Only the first element spells out std::pair. The list takes its element type from it, a pair
  // of const char* and SecondFormat, and the other braces are converted to that type; without it
  // the type could not be deduced.
  for (const auto& [option, format] : {std::pair{"Option2", SecondFormat::Cgh}, {"Option3", SecondFormat::Hsy},
                                       {"Option4", SecondFormat::Cgl}, {"Option1", SecondFormat::Czj},
                                       {"Option12", SecondFormat::Nky}, {"Option14", SecondFormat::Nkl},
                                       {"Option15", SecondFormat::Tyxhd}}) {
    // Only a format button is set on each pass. The seven formats all differ, so an option without
    // effect would leave the field as the pass before had it, and the comparison would fail.
    o.set({}, {option}, {});
    EXPECT_EQ(static_cast<jisuan*>(o.w)->boxes().OutputFormatCode, format) << option;
  }
}

TEST(WindowBoxes, HeightDifferences) {
  Opened o("gaochazg");
  // The box numbers do not carry over from the levelling computation: there Text1 and Text2 are
  // the stations, here they are the raw file and the start station. A station such as 0+040 comes
  // back as typed, plus sign included.
  o.set({}, {"Option2"}, {{"Text1", "h.txt"}, {"Text4", "h2.txt"}, {"Text2", "0+040"}, {"Text3", "0+090"}});
  HeightDiffBoxes b = static_cast<gaochazg*>(o.w)->boxes();
  EXPECT_EQ(b.RawFileName, u"h.txt"_qs);
  EXPECT_EQ(b.SaveFileName, u"h2.txt"_qs);
  EXPECT_EQ(b.StartStationText, u"0+040"_qs);
  EXPECT_EQ(b.EndStationText, u"0+090"_qs);
  EXPECT_EQ(b.ReadingUnitCode, ReadingUnit::Centimetre);
  o.set({}, {"Option1"}, {});
  EXPECT_EQ(static_cast<gaochazg*>(o.w)->boxes().ReadingUnitCode, ReadingUnit::Millimetre);
  o.set({}, {"Option3"}, {});
  EXPECT_EQ(static_cast<gaochazg*>(o.w)->boxes().ReadingUnitCode, ReadingUnit::Metre);
}

TEST(WindowBoxes, LevellingCheck) {
  Opened o("form2");
  // Check4 is virtualStake although it stands among the switches for the required points, and
  // Check3 is the ditch bottom. The second set() flips just these two, which shows the field that
  // each one drives.
  o.set({{"Check1", true}, {"Check2", false}, {"Check3", false}, {"Check4", true}, {"Check5", true}, {"Check6", false},
         {"Check7", true}, {"Check8", false}, {"Check9", true}},
        {"Option4", "Option7", "Option5"},
        {{"Text16", "c.txt"}, {"Text10", "2"}, {"Text11", "9"}, {"Text2", "500"}, {"Text3", "100"}, {"Text4", "120"},
         {"Text5", "20"}, {"Text6", "40"}, {"Text7", "-20"}, {"Text8", "400"}, {"Text9", "-200"}, {"Text12", "4"},
         {"Text13", "0.5"}});
  // The press is not read from a control: the caller passes it in, and boxes() hands it back in
  // b.press beside the fields.
  LevellingCheckBoxes b = static_cast<form2*>(o.w)->boxes(LevellingCheckPress::Previous);
  EXPECT_EQ(b.press, LevellingCheckPress::Previous);
  EXPECT_EQ(b.DataFileName, u"c.txt"_qs);
  EXPECT_EQ(b.StartStationText, u"2"_qs);
  EXPECT_EQ(b.EndStationText, u"9"_qs);
  // In this window Text2 is the horizontal scale and Text3 the vertical one. The elevation and
  // result windows below have them the other way round, so the pairs cannot be copied from one
  // test to another.
  EXPECT_EQ(b.ScaleHText, u"500"_qs);
  EXPECT_EQ(b.ScaleVText, u"100"_qs);
  EXPECT_EQ(b.BacksightLimitText, u"120"_qs);
  EXPECT_EQ(b.BacksightLowerLimitText, u"20"_qs);
  EXPECT_EQ(b.HeightDiffLimitText, u"40"_qs);
  // The limits are still text at this stage, sign included. Text5 is "20" and Text7 is "-20", so
  // these two lower limits differ by the sign alone.
  EXPECT_EQ(b.HeightDiffLowerLimitText, u"-20"_qs);
  EXPECT_EQ(b.DistanceLimitText, u"400"_qs);
  EXPECT_EQ(b.DistanceLowerLimitText, u"-200"_qs);
  EXPECT_EQ(b.InstrumentReadingLimitText, u"4"_qs);
  EXPECT_EQ(b.InstrumentReadingLowerLimitText, u"0.5"_qs);
  EXPECT_EQ(b.StationKindCode, StationKind::Numbered);
  EXPECT_EQ(b.DistanceModeCode, DistanceMode::Intervals);
  EXPECT_EQ(b.ReadingUnitCode, ReadingUnit::Millimetre);
  EXPECT_TRUE(b.virtualStake);
  EXPECT_TRUE(b.required[ReqLeftDikeTop]);
  EXPECT_FALSE(b.required[ReqRightDikeTop]);
  EXPECT_FALSE(b.required[ReqDitchBottom]);
  EXPECT_TRUE(b.required[ReqLeftGround]);
  EXPECT_FALSE(b.required[ReqRightGround]);
  EXPECT_TRUE(b.required[ReqLeftSlopeToe]);
  EXPECT_FALSE(b.required[ReqRightSlopeToe]);
  EXPECT_TRUE(b.required[ReqWaterSurface]);
  // The other choices; "***" keeps the unit the settings held (metres in a new settings file).
  o.set({{"Check4", false}, {"Check3", true}}, {"Option3", "Option6", "Option8"}, {});
  b = static_cast<form2*>(o.w)->boxes(LevellingCheckPress::Confirm);
  EXPECT_EQ(b.StationKindCode, StationKind::Standard);
  EXPECT_EQ(b.DistanceModeCode, DistanceMode::Cumulative);
  // The earlier boxes() read Millimetre, yet Metre is expected: reading the boxes does not change
  // the unit that "***" falls back to.
  EXPECT_EQ(b.ReadingUnitCode, ReadingUnit::Metre);
  EXPECT_FALSE(b.virtualStake);
  EXPECT_TRUE(b.required[ReqDitchBottom]);
  o.set({}, {"Option2"}, {});
  EXPECT_EQ(static_cast<form2*>(o.w)->boxes(LevellingCheckPress::Confirm).ReadingUnitCode, ReadingUnit::Centimetre);
  o.set({}, {"Option1"}, {});
  EXPECT_EQ(static_cast<form2*>(o.w)->boxes(LevellingCheckPress::Confirm).ReadingUnitCode, ReadingUnit::Metre);
}

TEST(WindowBoxes, ElevationCheck) {
  Opened o("zj_zhpic");
  // On and off alternate from Check1 to Check7, so exchanging two neighbours in the declaration
  // would put a true where a false is expected.
  o.set({{"Check1", true}, {"Check2", false}, {"Check3", true}, {"Check4", false}, {"Check5", true}, {"Check6", false},
         {"Check7", true}},
        {"Option2", "Option4", "Option12", "Option16"},
        {{"Text14", "e.txt"}, {"Text4", "4"}, {"Text5", "8"}, {"Text2", "250"}, {"Text3", "750"}, {"Text10", "0.3"},
         {"Text6", "60"}, {"Text7", "-70"}, {"Text8", "95"}, {"Text9", "12"}});
  auto* w = static_cast<zj_zhpic*>(o.w);
  ElevationCheckBoxes b = w->boxes(ElevationCheckPress::Redraw);
  EXPECT_EQ(b.press, ElevationCheckPress::Redraw);
  EXPECT_EQ(b.DataFileName, u"e.txt"_qs);
  EXPECT_EQ(b.StartStationText, u"4"_qs);
  EXPECT_EQ(b.EndStationText, u"8"_qs);
  EXPECT_EQ(b.ScaleVText, u"250"_qs);
  EXPECT_EQ(b.ScaleHText, u"750"_qs);
  EXPECT_EQ(b.DepthToleranceText, u"0.3"_qs);
  EXPECT_EQ(b.DistanceLimitText, u"60"_qs);
  EXPECT_EQ(b.DistanceLowerLimitText, u"-70"_qs);
  EXPECT_EQ(b.ElevationUpperLimitText, u"95"_qs);
  EXPECT_EQ(b.ElevationLowerLimitText, u"12"_qs);
  EXPECT_EQ(b.StationKindCode, StationKind::Numbered);
  EXPECT_EQ(b.DistanceModeCode, DistanceMode::Intervals);
  EXPECT_EQ(b.MethodCode, u"KSS"_qs);
  EXPECT_EQ(b.WaterDepthMode, u"AutoFindSMG"_qs);
  EXPECT_TRUE(b.required[ReqLeftDikeTop]);
  EXPECT_FALSE(b.required[ReqRightDikeTop]);
  EXPECT_TRUE(b.required[ReqLeftGround]);
  EXPECT_FALSE(b.required[ReqRightGround]);
  EXPECT_TRUE(b.required[ReqLeftSlopeToe]);
  EXPECT_FALSE(b.required[ReqRightSlopeToe]);
  EXPECT_TRUE(b.required[ReqDitchBottom]);
  // Each layout by its word; the "名称待定" options keep the word read last (boxes() alone holds none).
  const std::pair<const char*, const char*> layouts[] = {
      {"Option5", "QWG"},     {"Option6", "QYG"},       {"Option9", "waixian"},         {"Option10", "waixian_sx"},
      {"Option11", "begin"},  {"Option19", "begindouhao"}, {"Option8", "nky"},          {"Option20", "nkyhd"},
      {"Option13", "Excel2003"}, {"Option14", "Excel2007"}, {"Option7", "RTK_JG"}};
  for (const auto& [option, word] : layouts) {
    o.set({}, {option}, {});
    EXPECT_EQ(w->boxes(ElevationCheckPress::Confirm).MethodCode, QString::fromLatin1(word)) << option;
  }
  o.set({}, {"Option1", "Option3", "Option15"}, {});
  b = w->boxes(ElevationCheckPress::Confirm);
  EXPECT_EQ(b.StationKindCode, StationKind::Standard);
  EXPECT_EQ(b.DistanceModeCode, DistanceMode::Cumulative);
  EXPECT_EQ(b.WaterDepthMode, u"zhijieJS"_qs);
  o.set({}, {"Option17"}, {});
  EXPECT_EQ(w->boxes(ElevationCheckPress::Confirm).WaterDepthMode, u"nothink"_qs);
  // 名称待定 keeps what the window held from its settings (QWG, 不考虑水深 in a new settings file).
  o.set({}, {"Option21", "Option18"}, {});
  b = w->boxes(ElevationCheckPress::Confirm);
  // The last layout read in the loop was RTK_JG, from Option7, yet QWG is expected: a word that
  // boxes() returned earlier is not stored as the one to fall back on.
  EXPECT_EQ(b.MethodCode, u"QWG"_qs);
  EXPECT_EQ(b.WaterDepthMode, u"nothink"_qs);
}

TEST(WindowBoxes, ResultCheck) {
  Opened o("zjhdmsj");
  o.set({{"Check1", true}, {"Check2", false}, {"Check3", true}, {"Check4", false}, {"Check5", true}, {"Check6", false},
         {"Check7", true}, {"Check8", false}},
        {"Option1", "Option6"},
        {{"Text14", "r.hsy"}, {"Text4", "0+010"}, {"Text5", "0+090"}, {"Text2", "150"}, {"Text3", "900"}, {"Text7", "3"},
         {"Text6", "40"}, {"Text8", "120"}, {"Text9", "15"}});
  auto* w = static_cast<zjhdmsj*>(o.w);
  ResultCheckBoxes b = w->boxes();
  EXPECT_EQ(b.DataFileName, u"r.hsy"_qs);
  EXPECT_EQ(b.StartStationText, u"0+010"_qs);
  EXPECT_EQ(b.EndStationText, u"0+090"_qs);
  EXPECT_EQ(b.ScaleVText, u"150"_qs);
  EXPECT_EQ(b.ScaleHText, u"900"_qs);
  EXPECT_EQ(b.ParameterCountText, u"3"_qs);
  EXPECT_EQ(b.DistanceLimitText, u"40"_qs);
  EXPECT_EQ(b.ElevationMaxText, u"120"_qs);
  EXPECT_EQ(b.ElevationMinText, u"15"_qs);
  EXPECT_EQ(b.ResultLayoutCode, u"hsy"_qs);
  EXPECT_TRUE(b.standardStations);
  // std::array compares element by element, so one line covers the seven switches. Its length is
  // part of its type, so if the number of required points changes, the comparison stops compiling
  // until this list is brought up to date.
  const std::array<bool, 7> required{true, false, true, false, true, false, true};
  EXPECT_EQ(b.required, required);
  EXPECT_FALSE(b.autoScale);
  for (const auto& [option, word] : {std::pair{"Option3", "ccl"}, {"Option4", "cgh"}, {"Option7", "zdy"},
                                     {"Option8", "shd"}, {"Option9", "nky"}}) {
    o.set({}, {option}, {});
    EXPECT_EQ(w->boxes().ResultLayoutCode, QString::fromLatin1(word)) << option;
  }
  // Check8 is autoScale: it is the one switch changed here, and the field goes from false to true
  // with it. Option2 likewise takes standardStations from true to false.
  o.set({{"Check8", true}}, {"Option2"}, {});
  b = w->boxes();
  EXPECT_FALSE(b.standardStations);
  EXPECT_TRUE(b.autoScale);
}

}  // namespace
}  // namespace velmora
