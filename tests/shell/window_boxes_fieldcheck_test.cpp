// The field computation and check windows whose controls are declared (platform/box_controls.h), every
// control set to a value of its own: boxes() holds, field by field, the values written here by hand.
#include <gtest/gtest.h>

#include <optional>

#include "fieldcalc/ui/gaochazg.h"
#include "fieldcalc/ui/jisuan.h"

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

}  // namespace
}  // namespace velmora
