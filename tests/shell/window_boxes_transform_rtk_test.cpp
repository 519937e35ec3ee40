// The result transformations, the large-section report and the RTK windows, each with every declared
// control set to a value of its own: its boxes() holds, field by field, the values written here by hand
// (not read from the declaration, so a declaration that maps a control to the wrong field fails here).
#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "largesection/ui/dhdxx.h"
#include "rtkcheck/ui/gswqz.h"
#include "rtkcheck/ui/rtkhebingshuju.h"
#include "rtkcheck/ui/rtksjcheck.h"
#include "rtksections/ui/rtkgsybc.h"
#include "rtksections/ui/rtkybc.h"
#include "transform/ui/duoduanmianhb.h"
#include "transform/ui/hbhdm.h"
#include "transform/ui/yszy.h"
#include "transform/ui/zh.h"

#include "opened_window.h"

namespace velmora {
namespace {

// Each test opens one window by name, puts its controls into a chosen state through Opened::set,
// reads the window back with boxes() or Boxes(), and compares the resulting struct with literals.
// A window is kept open for its whole test, and later set calls move it from one state to the
// next. Text boxes get values that differ from one another, so two crossed fields cannot pass.
// Yes/no fields are mostly seen in both states, and the remaining choices of an enum or code are
// stepped through in small tables.
TEST(WindowBoxes, ResultSwap) {
  Opened o("zh");
  // The box numbers do not follow the order of the fields: Text5 is the input and Text1 the
  // parameter count. If Text1 and Text2 were crossed, StartStationText would come back as 3
  // instead of 2.
  o.set({{"Check1", false}}, {"Option4", "Option2"},
        {{"Text5", "in.cgh"}, {"Text4", "out.cgh"}, {"Text2", "2"}, {"Text3", "40"}, {"Text1", "3"}});
  const ResultSwapBoxes b = o.as<zh>().boxes();
  EXPECT_EQ(b.InputFileName, u"in.cgh"_qs);
  EXPECT_EQ(b.SaveFileName, u"out.cgh"_qs);
  EXPECT_EQ(b.StartStationText, u"2"_qs);
  EXPECT_EQ(b.EndStationText, u"40"_qs);
  EXPECT_EQ(b.ParameterCountText, u"3"_qs);
  EXPECT_EQ(b.SourceLayoutCodeP, u"cgh"_qs);
  EXPECT_FALSE(b.standardStations);
  EXPECT_FALSE(b.exchangeCodes);
  // The general file, standard stations, the codes exchanged.
  o.set({{"Check1", true}}, {"Option5", "Option1"}, {});
  // All three fields checked here had the opposite or another value in the first state, so a field
  // that is stuck at one value fails in one of the two.
  const ResultSwapBoxes general = o.as<zh>().boxes();
  EXPECT_EQ(general.SourceLayoutCodeP, u"txt"_qs);
  EXPECT_TRUE(general.standardStations);
  EXPECT_TRUE(general.exchangeCodes);
}

// Two options are set together because the three flags depend on the pair. Option2 with Option4
// gives falseElevation alone, and the table below holds the other three combinations.
TEST(WindowBoxes, RawSwap) {
  Opened o("yszy");
  o.set({}, {"Option2", "Option4"}, {{"Text1", "raw.txt"}, {"Text2", "swapped.txt"}, {"Text3", "1+200"}, {"Text4", "3+400"}});
  const RawSwapBoxes b = o.as<yszy>().boxes();
  EXPECT_EQ(b.InputFileName, u"raw.txt"_qs);
  EXPECT_EQ(b.SaveFileName, u"swapped.txt"_qs);
  // The stations must arrive as the typed text, 1+200 and not the number 1200; boxes() hands over
  // what the control holds.
  EXPECT_EQ(b.StartStationText, u"1+200"_qs);
  EXPECT_EQ(b.EndStationText, u"3+400"_qs);
  EXPECT_FALSE(b.levellingBook);
  EXPECT_FALSE(b.centreElevation);
  EXPECT_TRUE(b.falseElevation);
  // Each of the four books.
  const struct {
    // An initializer_list only points at its elements. They stay alive here because the array is
    // brace-initialised in place, which ties them to books; a list copied out to something
    // longer-lived would dangle.
    std::initializer_list<const char*> options;
    bool levelling, centre, falseElevation;
  } books[] = {{{"Option2", "Option3"}, false, true, false}, {{"Option2", "Option5"}, false, false, false},
                {{"Option1", "Option5"}, true, false, false}};
  // Read the rows against each other: with Option2 kept, going from Option3 to Option5 clears
  // centre, and with Option5 kept, going from Option2 to Option1 raises levelling. At most one of
  // the three flags is true in any row.
  for (const auto& book : books) {
    o.set({}, book.options, {});
    const RawSwapBoxes r = o.as<yszy>().boxes();
    EXPECT_EQ(r.levellingBook, book.levelling) << *book.options.begin();
    EXPECT_EQ(r.centreElevation, book.centre) << *book.options.begin();
    EXPECT_EQ(r.falseElevation, book.falseElevation) << *book.options.begin();
  }
}

TEST(WindowBoxes, SectionMerge) {
  Opened o("hbhdm");
  // 标准数据成果 cleared first: it fills the parameter boxes with 0, which the texts then replace.
  o.set({{"Check1", false}, {"Check2", false}, {"Check3", false}}, {"Option4"},
        {{"Text6", "a.txt"}, {"Text7", "b.txt"}, {"Text8", "ab.txt"}, {"Text1", "0+010"}, {"Text2", "0+090"},
         {"Text3", "4"}, {"Text4", "2"}, {"Text5", "3"}});
  // The files sit in Text6 to Text8 and the numbers in Text1 to Text5. The counts 4, 2 and 3
  // differ on purpose: with the main and sub counts crossed, MainParameterCountText would read 3
  // rather than 2.
  const MergeBoxes b = o.as<hbhdm>().boxes();
  EXPECT_EQ(b.MergeMainFileName, u"a.txt"_qs);
  EXPECT_EQ(b.MergeSubFileName, u"b.txt"_qs);
  EXPECT_EQ(b.MergedFileName, u"ab.txt"_qs);
  EXPECT_EQ(b.StartStationText, u"0+010"_qs);
  EXPECT_EQ(b.EndStationText, u"0+090"_qs);
  EXPECT_EQ(b.MergeSectionCountText, u"4"_qs);
  EXPECT_EQ(b.MainParameterCountText, u"2"_qs);
  EXPECT_EQ(b.SubParameterCountText, u"3"_qs);
  EXPECT_FALSE(b.MergeModeFlag);
  EXPECT_FALSE(b.designCopy);
  EXPECT_FALSE(b.standardStations);
  // Option4 is the fifth side, checked here, which is why the table below lists only four. A side
  // added to the window needs a row there.
  EXPECT_EQ(b.side, MergeSide::Right);
  // Each side of the five.
  const std::pair<const char*, MergeSide> sides[] = {{"Option1", MergeSide::SameCentre}, {"Option2", MergeSide::TwoCentres},
                                                     {"Option3", MergeSide::Left}, {"Option5", MergeSide::RightAtZero}};
  for (const auto& [option, side] : sides) {
    o.set({}, {option}, {});
    EXPECT_EQ(o.as<hbhdm>().boxes().side, side) << option;
  }
  // These three flags were all read as false above, so after this step each has been seen in both
  // states.
  o.set({{"Check1", true}, {"Check2", true}, {"Check3", true}}, {}, {});
  const MergeBoxes ticked = o.as<hbhdm>().boxes();
  EXPECT_TRUE(ticked.MergeModeFlag);
  EXPECT_TRUE(ticked.designCopy);
  EXPECT_TRUE(ticked.standardStations);
}

TEST(WindowBoxes, AppendToOneFile) {
  Opened o("duoduanmianhb");
  o.set({}, {"Option4"}, {{"Text1", "0+100.hdm"}, {"Text2", "all.hdm"}});
  const AppendBoxes b = o.as<duoduanmianhb>().boxes();
  EXPECT_EQ(b.InputFileName, u"0+100.hdm"_qs);
  EXPECT_EQ(b.SaveFileName, u"all.hdm"_qs);
  // The form is an optional, and an empty one is unequal to every AppendForm. This check therefore
  // also proves that a form was chosen at all.
  EXPECT_EQ(b.form, AppendForm::BeginBlocks);
  // The file kinds copy the lines; the placeholder forms choose none.
  for (const char* option : {"Option1", "Option2", "Option3", "Option5", "Option6"}) {
    o.set({}, {option}, {});
    EXPECT_EQ(o.as<duoduanmianhb>().boxes().form, AppendForm::Lines) << option;
  }
  // No form is a result of its own here, distinct from Lines. Code that uses the struct has to
  // test for it before reading the value.
  for (const char* option : {"Option7", "Option8"}) {
    o.set({}, {option}, {});
    EXPECT_EQ(o.as<duoduanmianhb>().boxes().form, std::nullopt) << option;
  }
}

TEST(WindowBoxes, LargeSectionReport) {
  Opened o("dhdxx");
  o.set({{"Check9", false}, {"Check1", true}, {"Check2", false}, {"Check3", true}, {"Check4", false}, {"Check5", true},
         {"Check6", false}, {"Check7", true}, {"Check8", false}},
        {"Option2"},
        {{"Text1", "big.txt"}, {"Text2", "big.csv"}, {"Text3", "2"}, {"Text4", "3"}, {"Text5", "17"}});
  // Text3 is the parameter count and comes before the stations in Text4 and Text5, so 2, 3 and 17
  // would show up in the wrong fields if the boxes were taken in the order of the struct.
  const LargeSectionReportBoxes b = o.as<dhdxx>().boxes();
  EXPECT_EQ(b.SourceFileText, u"big.txt"_qs);
  EXPECT_EQ(b.ReportFileText, u"big.csv"_qs);
  EXPECT_FALSE(b.standardStations);
  EXPECT_EQ(b.StartStationText, u"3"_qs);
  EXPECT_EQ(b.EndStationText, u"17"_qs);
  EXPECT_EQ(b.ParameterCountText, u"2"_qs);
  EXPECT_FALSE(b.standardFile);
  // Check1 to Check8 become elements 0 to 7. The states alternate, so a mapping shifted by one
  // place would get every compared neighbour wrong. The extra parentheses keep the commas inside
  // the braces from splitting the macro's arguments.
  EXPECT_EQ(b.columns, (std::array<bool, 8>{true, false, true, false, true, false, true, false}));
  // The columns the other way, standard stations, the placeholder station forms numbered.
  o.set({{"Check9", true}, {"Check1", false}, {"Check2", true}, {"Check3", false}, {"Check4", true}, {"Check5", false},
         {"Check6", true}, {"Check7", false}, {"Check8", true}},
        {"Option1"}, {});
  const LargeSectionReportBoxes other = o.as<dhdxx>().boxes();
  EXPECT_TRUE(other.standardStations);
  EXPECT_TRUE(other.standardFile);
  EXPECT_EQ(other.columns, (std::array<bool, 8>{false, true, false, true, false, true, false, true}));
  // The window comes here from Option1, where standardStations was just read as true, so the false
  // has to come from these options.
  for (const char* option : {"Option3", "Option4"}) {
    o.set({}, {option}, {});
    EXPECT_FALSE(o.as<dhdxx>().boxes().standardStations) << option;
  }
}

TEST(WindowBoxes, RtkCodeList) {
  Opened o("gswqz");
  // The fourth argument selects a combo box entry by its index. Option and index change together
  // in each of the three states, so category and depth mode are checked as pairs: hsy with
  // zhijieJS, jsy with AutoFindSMG, bjy with bukaolvDeep.
  o.set({}, {"Option1", "Option20"}, {{"Text1", "list.txt"}, {"Text2", "list.ccl"}, {"Text3", "2.5"}}, {{"Combo1", 2}});
  const RtkConversionBoxes b = o.as<gswqz>().Boxes();
  EXPECT_EQ(b.InputFileName, u"list.txt"_qs);
  EXPECT_EQ(b.SaveFileName, u"list.ccl"_qs);
  EXPECT_EQ(b.DepthToleranceText, u"2.5"_qs);
  EXPECT_EQ(b.saving, RtkListSaving::Appending);
  EXPECT_EQ(b.category, u"hsy"_qs);
  EXPECT_EQ(b.WaterDepthMode, u"zhijieJS"_qs);
  o.set({}, {"Option2", "Option19"}, {}, {{"Combo1", 0}});
  const RtkConversionBoxes single = o.as<gswqz>().Boxes();
  EXPECT_EQ(single.saving, RtkListSaving::Single);
  EXPECT_EQ(single.category, u"jsy"_qs);
  EXPECT_EQ(single.WaterDepthMode, u"AutoFindSMG"_qs);
  o.set({}, {"Option21"}, {}, {{"Combo1", 7}});  // 北京公路院横断（*.cgl）
  const RtkConversionBoxes ignored = o.as<gswqz>().Boxes();
  EXPECT_EQ(ignored.category, u"bjy"_qs);
  EXPECT_EQ(ignored.WaterDepthMode, u"bukaolvDeep"_qs);
}

TEST(WindowBoxes, RtkMerge) {
  Opened o("RTKhebingshuju");
  o.set({}, {}, {{"Text1", "left.dat"}, {"Text2", "middle.dat"}, {"Text3", "right.dat"}, {"Text4", "all.dat"}});
  // Four file names are all this window yields, and they differ only by their text. Crossing Text2
  // and Text3 would put right.dat into SecondFileName.
  const RtkMergeBoxes b = o.as<RTKhebingshuju>().boxes();
  EXPECT_EQ(b.InputFileName, u"left.dat"_qs);
  EXPECT_EQ(b.SecondFileName, u"middle.dat"_qs);
  EXPECT_EQ(b.ThirdFileName, u"right.dat"_qs);
  EXPECT_EQ(b.DataFileName, u"all.dat"_qs);
}

TEST(WindowBoxes, RtkExtraction) {
  Opened o("Rtkybc");
  // Six options are set in one call, and six fields are read from options: saving, layout,
  // direction, category, target and vertical. The second state below changes all six, so none of
  // them can be a constant.
  o.set({}, {"Option2", "Option3", "Option10", "Option11", "Option16", "Option20"},
        {{"Text1", "0+100.ism"}, {"Text2", "one.txt"}, {"Text3", "2.5"}, {"Text4", "500"}});
  const RtkExtractBoxes b = o.as<Rtkybc>().Boxes();
  EXPECT_EQ(b.InputFileName, u"0+100.ism"_qs);
  EXPECT_EQ(b.SaveFileName, u"one.txt"_qs);
  EXPECT_EQ(b.OffsetLimitText, u"2.5"_qs);
  EXPECT_EQ(b.ScaleText, u"500"_qs);
  EXPECT_EQ(b.saveMode, RtkSaving::FilePerSection);
  EXPECT_EQ(b.layout, RtkCoordinateLayout::Zhd);
  EXPECT_EQ(b.direction, RtkDirection::RightPolyline);
  EXPECT_EQ(b.category, u"cgl"_qs);
  EXPECT_EQ(b.target, RtkTarget::Djgd);
  EXPECT_TRUE(b.vertical);
  o.set({}, {"Option1", "Option4", "Option5", "Option22", "Option15", "Option7"}, {});
  const RtkExtractBoxes other = o.as<Rtkybc>().Boxes();
  EXPECT_EQ(other.saveMode, RtkSaving::AppendToOneFile);
  EXPECT_EQ(other.layout, RtkCoordinateLayout::Cass);
  EXPECT_EQ(other.direction, RtkDirection::LeftStraight);
  EXPECT_EQ(other.category, u"gsy"_qs);
  EXPECT_EQ(other.target, RtkTarget::Ccl);
  EXPECT_FALSE(other.vertical);
  // The other modes and categories.
  const std::pair<const char*, RtkDirection> modes[] = {{"Option6", RtkDirection::RightStraight}, {"Option9", RtkDirection::LeftPolyline},
                                                        {"Option17", RtkDirection::Auto}, {"Option18", RtkDirection::Custom}};
  for (const auto& [option, mode] : modes) {
    o.set({}, {option}, {});
    EXPECT_EQ(o.as<Rtkybc>().Boxes().direction, mode) << option;
  }
  // The category is a string code, not an enum. The table keeps plain pointers to UTF-16 literals,
  // and fromUtf16 reads each up to its terminating null to build the QString for the comparison.
  const std::pair<const char*, const char16_t*> categories[] = {{"Option21", u"jsy"}, {"Option14", u"dhd"}, {"Option8", u"hsy"}, {"Option19", u"zdy1"}};
  for (const auto& [option, category] : categories) {
    o.set({}, {option}, {});
    EXPECT_EQ(o.as<Rtkybc>().Boxes().category, QString::fromUtf16(category)) << option;
  }
}

TEST(WindowBoxes, RtkOneStep) {
  Opened o("RTKgsybc");
  o.set({{"Check1", false}, {"Check2", false}, {"Check3", true}}, {"Option17", "Option15", "Option13", "Option32"},
        {{"Text1", "road.dat"}, {"Text2", "road(点距高代).txt"}, {"Text3", "2"}, {"Text4", "1+200"}, {"Text5", "7"}},
        {{"Combo1", 2}});
  // Combo1 at index 2 must give ssy here, although the same index went with hsy in gswqz. An index
  // means something only within its own window, so these numbers cannot be carried from one test
  // to another.
  const RtkOneStepBoxes b = o.as<RTKgsybc>().Boxes();
  EXPECT_EQ(b.InputFileName, u"road.dat"_qs);
  EXPECT_EQ(b.SaveFileName, u"road(点距高代).txt"_qs);
  EXPECT_EQ(b.OffsetLimitText, u"2"_qs);
  EXPECT_EQ(b.StartStationText, u"1+200"_qs);
  EXPECT_EQ(b.DepthToleranceText, u"7"_qs);
  EXPECT_EQ(b.target, RtkTarget::Djgd);
  EXPECT_TRUE(b.vertical);
  EXPECT_EQ(b.direction, RtkDirection::RightPolyline);
  EXPECT_FALSE(b.offsetCorrection);
  EXPECT_FALSE(b.headerMode);
  EXPECT_TRUE(b.headerIsCentre);
  EXPECT_EQ(b.WaterDepthMode, u"saveWaterDeep"_qs);
  EXPECT_EQ(b.category, u"ssy"_qs);
  // Every check box is reversed against the first state and index 13 replaces 2, so each flag, the
  // direction, the target and both string codes must change.
  o.set({{"Check1", true}, {"Check2", true}, {"Check3", false}}, {"Option18", "Option14", "Option4", "Option31"}, {}, {{"Combo1", 13}});
  const RtkOneStepBoxes other = o.as<RTKgsybc>().Boxes();
  EXPECT_EQ(other.target, RtkTarget::Zd);
  EXPECT_FALSE(other.vertical);
  EXPECT_EQ(other.direction, RtkDirection::RightStraight);
  EXPECT_TRUE(other.offsetCorrection);
  EXPECT_TRUE(other.headerMode);
  EXPECT_FALSE(other.headerIsCentre);
  EXPECT_EQ(other.WaterDepthMode, u"zhijieJS"_qs);
  EXPECT_EQ(other.category, u"gzzy"_qs);
  const std::pair<const char*, RtkDirection> modes[] = {{"Option3", RtkDirection::LeftStraight}, {"Option12", RtkDirection::LeftPolyline},
                                                        {"Option5", RtkDirection::Auto}, {"Option20", RtkDirection::Mid}};
  for (const auto& [option, mode] : modes) {
    o.set({}, {option}, {});
    EXPECT_EQ(o.as<RTKgsybc>().Boxes().direction, mode) << option;
  }
  // With Option32 and Option31 used above, this step and the next bring the depth options to four,
  // each with its own mode string.
  o.set({}, {"Option16", "Option33"}, {});
  EXPECT_EQ(o.as<RTKgsybc>().Boxes().target, RtkTarget::Ccl);
  EXPECT_EQ(o.as<RTKgsybc>().Boxes().WaterDepthMode, u"bukaolvDeep"_qs);
  o.set({}, {"Option19", "Option34"}, {});
  // The target can be empty too. The depth mode is still filled in this state, so the lack of a
  // target does not blank the rest of the struct.
  EXPECT_EQ(o.as<RTKgsybc>().Boxes().target, std::nullopt);
  EXPECT_EQ(o.as<RTKgsybc>().Boxes().WaterDepthMode, u"AutoFindSMG"_qs);
}

TEST(WindowBoxes, RtkCheck) {
  Opened o("RTKsjcheck");
  o.set({{"Check1", true}, {"Check2", false}, {"Check3", true}, {"Check4", false}, {"Check5", true}, {"Check7", false},
         {"Check8", true}},
        {"Option4"},
        {{"Text1", "road.dat"}, {"Text2", "3"}, {"Text3", "12"}, {"Text4", "0.8"}, {"Text5", "500"}, {"Text6", "4"}});
  // Unlike the other windows, this one takes the button pressed as an argument. Each call in this
  // test passes Confirm, so the expectations hold for that press alone.
  const RtkCheckBoxes b = o.as<RTKsjcheck>().Boxes(RtkCheckPress::Confirm);
  EXPECT_EQ(b.DataFileName, u"road.dat"_qs);
  EXPECT_EQ(b.StartStationText, u"3"_qs);
  EXPECT_EQ(b.EndStationText, u"12"_qs);
  EXPECT_EQ(b.OffsetLimitText, u"0.8"_qs);
  EXPECT_EQ(b.ScaleText, u"500"_qs);
  EXPECT_EQ(b.DepthToleranceText, u"4"_qs);
  EXPECT_EQ(b.direction, RtkDirection::LeftPolyline);
  EXPECT_TRUE(b.requireLeftEnd);
  EXPECT_FALSE(b.requireRightEnd);
  EXPECT_TRUE(b.requireCentre);
  EXPECT_FALSE(b.requireDitch);
  EXPECT_TRUE(b.fit);
  EXPECT_FALSE(b.headerMode);
  EXPECT_TRUE(b.headerIsCentre);
  // Check8 is left out because set takes true or false and cannot express the third state. It is
  // put in place afterwards, directly on the control, so that nothing set does can overwrite it
  // before Boxes reads it.
  o.set({{"Check1", false}, {"Check2", true}, {"Check3", false}, {"Check4", true}, {"Check5", false}, {"Check7", true}}, {"Option8"}, {});
  o.as<RTKsjcheck>().Check8->setCheckState(Qt::PartiallyChecked);  // grayed, as 自中桩向两端 leaves it
  const RtkCheckBoxes other = o.as<RTKsjcheck>().Boxes(RtkCheckPress::Confirm);
  EXPECT_EQ(other.direction, RtkDirection::Mid);
  EXPECT_FALSE(other.requireLeftEnd);
  EXPECT_TRUE(other.requireRightEnd);
  EXPECT_FALSE(other.requireCentre);
  EXPECT_TRUE(other.requireDitch);
  EXPECT_FALSE(other.fit);
  EXPECT_TRUE(other.headerMode);
  // Qt's isChecked() returns true for a partially checked box, so a mapping built on it would give
  // true here. Only the fully checked state may count as set.
  EXPECT_FALSE(other.headerIsCentre);  // grayed reads as cleared
  // Option4 and Option8 were checked above as LeftPolyline and Mid, so these four rows complete
  // six directions.
  const std::pair<const char*, RtkDirection> modes[] = {{"Option1", RtkDirection::Auto}, {"Option2", RtkDirection::LeftStraight},
                                                        {"Option3", RtkDirection::RightStraight}, {"Option5", RtkDirection::RightPolyline}};
  for (const auto& [option, mode] : modes) {
    o.set({}, {option}, {});
    EXPECT_EQ(o.as<RTKsjcheck>().Boxes(RtkCheckPress::Confirm).direction, mode) << option;
  }
}

}  // namespace
}  // namespace velmora
