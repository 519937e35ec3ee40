// The field computation and check windows whose controls are declared (platform/box_controls.h), every
// control set to a value of its own: boxes() holds, field by field, the values written here by hand.
#include <gtest/gtest.h>

#include <optional>

#include "fieldcalc/ui/gaochazg.h"
#include "fieldcalc/ui/jisuan.h"
#include "rawcheck/ui/form2.h"

#include "opened_window.h"

namespace velmora {
namespace {

TEST(WindowBoxes, LevellingComputation) {
  Opened o("jisuan");
  o.set({}, {"Option11", "Option9", "Option6", "Option13"},
        {{"Text3", "b.txt"}, {"Text4", "b.ccl"}, {"Text1", "3"}, {"Text2", "12"}});
  LevelSectionsBoxes b = static_cast<jisuan*>(o.w)->boxes();
  EXPECT_EQ(b.RawFileName, u"b.txt"_qs);
  EXPECT_EQ(b.SaveFileName, u"b.ccl"_qs);
  EXPECT_EQ(b.StartStationText, u"3"_qs);
  EXPECT_EQ(b.EndStationText, u"12"_qs);
  EXPECT_EQ(b.StationKindCode, StationKind::Numbered);
  EXPECT_EQ(b.DistanceModeCode, DistanceMode::Intervals);
  EXPECT_EQ(b.ReadingUnitCode, ReadingUnit::Centimetre);
  EXPECT_EQ(b.OutputFormatCode, SecondFormat::Kss);
  // The other choice of each group: standard stations, distances from the centre, millimetres, 名称待定.
  o.set({}, {"Option10", "Option8", "Option7", "Option16"}, {});
  b = static_cast<jisuan*>(o.w)->boxes();
  EXPECT_EQ(b.StationKindCode, StationKind::Standard);
  EXPECT_EQ(b.DistanceModeCode, DistanceMode::Cumulative);
  EXPECT_EQ(b.ReadingUnitCode, ReadingUnit::Millimetre);
  EXPECT_EQ(b.OutputFormatCode, std::nullopt);
  for (const auto& [option, format] : {std::pair{"Option2", SecondFormat::Cgh}, {"Option3", SecondFormat::Hsy},
                                       {"Option4", SecondFormat::Cgl}, {"Option1", SecondFormat::Czj},
                                       {"Option12", SecondFormat::Nky}, {"Option14", SecondFormat::Nkl},
                                       {"Option15", SecondFormat::Tyxhd}}) {
    o.set({}, {option}, {});
    EXPECT_EQ(static_cast<jisuan*>(o.w)->boxes().OutputFormatCode, format) << option;
  }
}

TEST(WindowBoxes, HeightDifferences) {
  Opened o("gaochazg");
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
  o.set({{"Check1", true}, {"Check2", false}, {"Check3", false}, {"Check4", true}, {"Check5", true}, {"Check6", false},
         {"Check7", true}, {"Check8", false}, {"Check9", true}},
        {"Option4", "Option7", "Option5"},
        {{"Text16", "c.txt"}, {"Text10", "2"}, {"Text11", "9"}, {"Text2", "500"}, {"Text3", "100"}, {"Text4", "120"},
         {"Text5", "20"}, {"Text6", "40"}, {"Text7", "-20"}, {"Text8", "400"}, {"Text9", "-200"}, {"Text12", "4"},
         {"Text13", "0.5"}});
  LevellingCheckBoxes b = static_cast<form2*>(o.w)->boxes(LevellingCheckPress::Previous);
  EXPECT_EQ(b.press, LevellingCheckPress::Previous);
  EXPECT_EQ(b.DataFileName, u"c.txt"_qs);
  EXPECT_EQ(b.StartStationText, u"2"_qs);
  EXPECT_EQ(b.EndStationText, u"9"_qs);
  EXPECT_EQ(b.ScaleHText, u"500"_qs);
  EXPECT_EQ(b.ScaleVText, u"100"_qs);
  EXPECT_EQ(b.BacksightLimitText, u"120"_qs);
  EXPECT_EQ(b.BacksightLowerLimitText, u"20"_qs);
  EXPECT_EQ(b.HeightDiffLimitText, u"40"_qs);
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
  EXPECT_EQ(b.ReadingUnitCode, ReadingUnit::Metre);
  EXPECT_FALSE(b.virtualStake);
  EXPECT_TRUE(b.required[ReqDitchBottom]);
  o.set({}, {"Option2"}, {});
  EXPECT_EQ(static_cast<form2*>(o.w)->boxes(LevellingCheckPress::Confirm).ReadingUnitCode, ReadingUnit::Centimetre);
  o.set({}, {"Option1"}, {});
  EXPECT_EQ(static_cast<form2*>(o.w)->boxes(LevellingCheckPress::Confirm).ReadingUnitCode, ReadingUnit::Metre);
}

}  // namespace
}  // namespace velmora
