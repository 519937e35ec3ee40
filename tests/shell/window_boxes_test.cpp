// Each window whose controls are declared (platform/box_controls.h) with every control set to a value of
// its own: its boxes() holds, field by field, the values written here by hand — not read from the
// declaration, so a declaration that maps a control to the wrong field fails here too.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "app/app_state.h"
#include "app/window_list.h"
#include "crosssection/ui/hdcad.h"
#include "largesection/ui/dhdcad.h"
#include "largesection/ui/gzhdcad.h"
#include "profile/ui/dyzdcad.h"
#include "profile/ui/zdcad.h"
#include "shell/ui/window_registry.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "transform/ui/ssygs.h"
#include "transform/ui/xlzhfp.h"

#include "opened_window.h"

namespace velmora {
namespace {

// The typed numbers run from 11 to 24 in the order in which the fields are compared, with the
// survey date in the place of 22. A wrong value thus leads back to its box: 14 under
// VerticalScaleText would mean that Text7 was read in place of Text4. The other drawing tests
// count in the same way from 31, 51, 71 and 81.
TEST(WindowBoxes, CrossSectionDrawing) {
  Opened o("hdcad");
  // Five of the ten switches are on, yet six flags besides portrait are expected true: typedTotal,
  // autoOffset, verticalLines, coordinateLabels, outerFrame and addedPoints. A true field
  // therefore need not stand for a ticked box, and the expected values cannot be copied from this
  // list.
  o.set({{"Check1", false}, {"Check10", true}, {"Check5", false}, {"Check4", true}, {"Check3", false}, {"Check9", true},
         {"Check8", true}, {"Check2", false}, {"Check6", true}, {"Check11", false}},
        {"Option12", "Option21", "Option9", "Option2", "Option3", "Option16"},
        {{"Text16", "src.hdm"}, {"Text17", "out.dxf"}, {"Text1", "3"}, {"Text2", "9"}, {"Text3", "11"}, {"Text6", "12"},
         {"Text4", "13"}, {"Text7", "14"}, {"Text5", "15"}, {"Text8", "16"}, {"Text9", "17"}, {"Text10", "18"},
         {"Text14", "19"}, {"Text18", "20"}, {"Text12", "21"}, {"Text15", "2022.02"}, {"Text19", "23"}, {"Text20", "24"}});
  // This has to come after o.set(), where choosing the orientation writes the same record and
  // would replace A2, and before boxes(), which takes the name from it.
  o.state.drawing.PaperName = u"A2"_qs;  // the paper list's record, which the orientation buttons set
  const CrossSectionDrawingBoxes b = static_cast<hdcad*>(o.w)->boxes();
  EXPECT_EQ(b.SourceFileText, u"src.hdm"_qs);
  EXPECT_EQ(b.DxfFileText, u"out.dxf"_qs);
  EXPECT_EQ(b.StationKindFlag, u"n"_qs);
  EXPECT_EQ(b.StartStationText, u"3"_qs);
  EXPECT_EQ(b.EndStationText, u"9"_qs);
  EXPECT_EQ(b.SourceLayoutCode, SectionLayout::NkyHd);  // Option21: the reclamation .hd file
  // The page, scale and paper values sit in b.sheet in the five drawing tests. The file names, the
  // stations and the survey date stay outside it.
  EXPECT_EQ(b.sheet.PageRowsText, u"11"_qs);
  EXPECT_EQ(b.sheet.PageColumnsText, u"12"_qs);
  EXPECT_EQ(b.sheet.VerticalScaleText, u"13"_qs);
  EXPECT_EQ(b.sheet.HorizontalScaleText, u"14"_qs);
  EXPECT_EQ(b.sheet.SectionsPerSheetText, u"15"_qs);
  EXPECT_EQ(b.sheet.CentreOffsetText, u"16"_qs);
  EXPECT_EQ(b.sheet.TotalPagesText, u"17"_qs);
  EXPECT_EQ(b.sheet.PageNumberText, u"18"_qs);
  EXPECT_EQ(b.sheet.SketchStripWidthText, u"19"_qs);
  EXPECT_EQ(b.sheet.BaseRaiseText, u"20"_qs);
  EXPECT_EQ(b.sheet.ParameterCountText, u"21"_qs);
  EXPECT_EQ(b.SurveyDateText, u"2022.02"_qs);
  EXPECT_EQ(b.sheet.PaperWidthText, u"23"_qs);
  EXPECT_EQ(b.sheet.PaperHeightText, u"24"_qs);
  EXPECT_EQ(b.sheet.PaperName, u"A2"_qs);
  EXPECT_TRUE(b.sheet.portrait);
  EXPECT_TRUE(b.sheet.typedTotal);
  EXPECT_FALSE(b.sheet.printData);
  EXPECT_TRUE(b.autoOffset);
  EXPECT_TRUE(b.verticalLines);
  EXPECT_FALSE(b.sketchStrip);
  EXPECT_TRUE(b.coordinateLabels);
  EXPECT_TRUE(b.outerFrame);
  EXPECT_FALSE(b.titleBlock);
  EXPECT_TRUE(b.addedPoints);
  EXPECT_FALSE(b.compare);
  EXPECT_EQ(b.FlowRelationCode, FlowRelationKind::AgainstFlow);
  EXPECT_EQ(b.LeftRightBasis, LeftRightBasisKind::ByTravel);
  EXPECT_EQ(b.SideBasisCode, SideBasisKind::Right);
}

TEST(WindowBoxes, GsDrawing) {
  Opened o("gzhdcad");
  // The text boxes have the same numbers as in hdcad and fill the fields of the same names, Text3
  // the rows, Text6 the columns, Text4 the vertical scale and so on. A change to one window's
  // numbering therefore does not show in the other's test.
  o.set({{"Check2", false}, {"Check4", false}, {"Check5", false}, {"Check3", false}, {"Check1", false}, {"Check6", true},
         {"Check7", true}, {"Check8", false}},
        {"Option12", "Option9", "Option7", "Option2", "Option13", "Option4"},
        {{"Text16", "src.txt"}, {"Text17", "gs.dxf"}, {"Text1", "4"}, {"Text2", "8"}, {"Text3", "31"}, {"Text6", "32"},
         {"Text4", "33"}, {"Text7", "34"}, {"Text5", "35"}, {"Text8", "36"}, {"Text9", "37"}, {"Text10", "38"},
         {"Text14", "39"}, {"Text18", "40"}, {"Text12", "41"}, {"Text15", "2023.03"}, {"Text19", "43"}, {"Text20", "44"}});
  // As in the hdcad test, the name is written once the orientation has been chosen; in the other
  // order A1 would be lost.
  o.state.drawing.PaperName = u"A1"_qs;
  const GsDrawingBoxes b = static_cast<gzhdcad*>(o.w)->boxes();
  EXPECT_EQ(b.SourceFileText, u"src.txt"_qs);
  EXPECT_EQ(b.DxfFileText, u"gs.dxf"_qs);
  EXPECT_EQ(b.StationKindFlag, u"n"_qs);
  EXPECT_EQ(b.StartStationText, u"4"_qs);
  EXPECT_EQ(b.EndStationText, u"8"_qs);
  EXPECT_FALSE(b.standardFile);
  EXPECT_EQ(b.sheet.PageRowsText, u"31"_qs);
  EXPECT_EQ(b.sheet.PageColumnsText, u"32"_qs);
  EXPECT_EQ(b.sheet.VerticalScaleText, u"33"_qs);
  EXPECT_EQ(b.sheet.HorizontalScaleText, u"34"_qs);
  EXPECT_EQ(b.sheet.SectionsPerSheetText, u"35"_qs);
  EXPECT_EQ(b.sheet.CentreOffsetText, u"36"_qs);
  EXPECT_EQ(b.sheet.TotalPagesText, u"37"_qs);
  EXPECT_EQ(b.sheet.PageNumberText, u"38"_qs);
  EXPECT_EQ(b.sheet.SketchStripWidthText, u"39"_qs);
  EXPECT_EQ(b.sheet.BaseRaiseText, u"40"_qs);
  EXPECT_EQ(b.sheet.ParameterCountText, u"41"_qs);
  EXPECT_EQ(b.SurveyDateText, u"2023.03"_qs);
  EXPECT_EQ(b.sheet.PaperWidthText, u"43"_qs);
  EXPECT_EQ(b.sheet.PaperHeightText, u"44"_qs);
  EXPECT_EQ(b.sheet.PaperName, u"A1"_qs);
  EXPECT_TRUE(b.sheet.portrait);
  EXPECT_TRUE(b.sheet.typedTotal);
  EXPECT_FALSE(b.sheet.printData);
  EXPECT_FALSE(b.titleBlock);
  EXPECT_FALSE(b.sketchStrip);
  EXPECT_TRUE(b.addedPoints);
  EXPECT_TRUE(b.coordinateLabels);
  EXPECT_FALSE(b.compare);
  // The scope is read although titleBlock is false: boxes() does not blank one field because
  // another is switched off.
  EXPECT_EQ(b.TitleBlockScope, TitleBlockScopeKind::LastPage);
  EXPECT_EQ(b.FlowRelationCode, FlowRelationKind::AgainstFlow);
  EXPECT_EQ(b.LeftRightBasis, LeftRightBasisKind::ByFlow);
  EXPECT_EQ(b.SideBasisCode, SideBasisKind::Left);
}

TEST(WindowBoxes, LargeDrawing) {
  Opened o("dhdcad");
  // The numbering is this window's own. Text8 is the horizontal scale, 55, and Text9 the vertical,
  // 56, where hdcad has the vertical one first. Further on the box numbers run backwards: Text12
  // is the parameter count, 57, Text11 the base raise, 58, and Text10 the page length, 59.
  o.set({{"Check2", false}, {"Check4", false}, {"Check6", false}, {"Check7", true}, {"Check3", true}, {"Check8", true}},
        {"Option17", "Option8", "Option9", "Option16", "Option4", "Option2"},
        {{"Text15", "big.txt"}, {"Text16", "big.dxf"}, {"Text2", "K1+000"}, {"Text3", "K2+000"}, {"Text4", "51"},
         {"Text5", "52"}, {"Text6", "53"}, {"Text7", "54"}, {"Text8", "55"}, {"Text9", "56"}, {"Text12", "57"},
         {"Text11", "58"}, {"Text10", "59"}, {"Text1", "60"}, {"Text14", "61"}});
  o.state.drawing.PaperName = u"A0"_qs;
  const LargeDrawingBoxes b = static_cast<dhdcad*>(o.w)->boxes();
  EXPECT_EQ(b.SourceFileText, u"big.txt"_qs);
  EXPECT_EQ(b.DxfFileText, u"big.dxf"_qs);
  // The flag for this station kind is the text K0+000 itself, where the two windows above hold
  // "n". It is separate from the typed stations K1+000 and K2+000.
  EXPECT_EQ(b.StationKindFlag, u"K0+000"_qs);
  EXPECT_EQ(b.StartStationText, u"K1+000"_qs);
  EXPECT_EQ(b.EndStationText, u"K2+000"_qs);
  EXPECT_EQ(b.FileFilterCode, u"txt"_qs);
  EXPECT_EQ(b.sheet.PageRowsText, u"51"_qs);
  EXPECT_EQ(b.sheet.PageColumnsText, u"52"_qs);
  EXPECT_EQ(b.sheet.TotalPagesText, u"53"_qs);
  EXPECT_EQ(b.sheet.PageNumberText, u"54"_qs);
  EXPECT_EQ(b.sheet.HorizontalScaleText, u"55"_qs);
  EXPECT_EQ(b.sheet.VerticalScaleText, u"56"_qs);
  EXPECT_EQ(b.sheet.ParameterCountText, u"57"_qs);
  EXPECT_EQ(b.sheet.BaseRaiseText, u"58"_qs);
  // The page length belongs to this window's own boxes and not to sheet, although its value, 59,
  // falls between two sheet values.
  EXPECT_EQ(b.PageLengthText, u"59"_qs);
  EXPECT_EQ(b.sheet.PaperWidthText, u"60"_qs);
  EXPECT_EQ(b.sheet.PaperHeightText, u"61"_qs);
  EXPECT_EQ(b.sheet.PaperName, u"A0"_qs);
  EXPECT_TRUE(b.sheet.portrait);
  EXPECT_TRUE(b.sheet.typedTotal);
  EXPECT_FALSE(b.coordinateLabels);
  EXPECT_FALSE(b.titleBlock);
  EXPECT_TRUE(b.fill);
  EXPECT_TRUE(b.outerFrame);
  EXPECT_TRUE(b.ownSheet);
  EXPECT_EQ(b.VerticalLineStyle, VerticalLineKind::Lines);
  EXPECT_EQ(b.FlowRelationCode, FlowRelationKind::AgainstFlow);
  EXPECT_EQ(b.LeftRightBasis, LeftRightBasisKind::ByTravel);
}

TEST(WindowBoxes, Conversion) {
  Opened o("ssygs");
  // No switches are set here; the three options give the station kind, the source layout and the
  // output format. The two codes are strings, where hdcad holds its source layout as a
  // SectionLayout value.
  o.set({}, {"Option2", "Option7", "Option22"},
        {{"Text3", "a.txt"}, {"Text4", "b.hd"}, {"Text1", "2"}, {"Text2", "7"}, {"Text5", "4"}});
  const ConversionBoxes b = static_cast<ssygs*>(o.w)->boxes();
  EXPECT_EQ(b.RawFileName, u"a.txt"_qs);
  EXPECT_EQ(b.SaveFileName, u"b.hd"_qs);
  EXPECT_FALSE(b.standardStations);
  EXPECT_EQ(b.StartStationText, u"2"_qs);
  EXPECT_EQ(b.EndStationText, u"7"_qs);
  EXPECT_EQ(b.ParameterCountText, u"4"_qs);
  EXPECT_EQ(b.SourceLayoutCodeP, u"txt"_qs);
  EXPECT_EQ(b.OutputFormatCode, u"nkyhd"_qs);
}

TEST(WindowBoxes, ProfileDrawing) {
  Opened o("zdcad");
  // Text17 is the source file and Text16 the DXF file, the reverse of hdcad and gzhdcad. With the
  // two exchanged, SourceFileText would show p.dxf.
  o.set({{"Check2", false}, {"Check1", false}, {"Check5", false}, {"Check11", false}, {"Check3", true}, {"Check8", true},
         {"Check6", false}, {"Check7", true}},
        {"Option6", "Option10", "Option3"},
        {{"Text17", "p.ccl"}, {"Text16", "p.dxf"}, {"Text1", "0+010"}, {"Text2", "0+090"}, {"Text3", "71"}, {"Text4", "72"},
         {"Text9", "73"}, {"Text10", "74"}, {"Text12", "75"}, {"Text5", "76"}, {"Text6", "77"}, {"Text7", "78"},
         {"Text8", "79"}, {"Text14", "2024.04"}});
  const ProfileDrawingBoxes b = static_cast<zdcad*>(o.w)->boxes();
  EXPECT_EQ(b.SourceFileText, u"p.ccl"_qs);
  EXPECT_EQ(b.DxfFileText, u"p.dxf"_qs);
  EXPECT_EQ(b.StartStationText, u"0+010"_qs);
  EXPECT_EQ(b.EndStationText, u"0+090"_qs);
  EXPECT_EQ(b.sheet.PageRowsText, u"71"_qs);
  EXPECT_EQ(b.sheet.PageColumnsText, u"72"_qs);
  EXPECT_EQ(b.sheet.TotalPagesText, u"73"_qs);
  EXPECT_EQ(b.sheet.PageNumberText, u"74"_qs);
  EXPECT_EQ(b.sheet.ParameterCountText, u"75"_qs);
  EXPECT_EQ(b.sheet.VerticalScaleText, u"76"_qs);
  EXPECT_EQ(b.sheet.HorizontalScaleText, u"77"_qs);
  EXPECT_EQ(b.BaseElevationText, u"78"_qs);
  EXPECT_EQ(b.sheet.BaseRaiseText, u"79"_qs);
  EXPECT_EQ(b.SurveyDateText, u"2024.04"_qs);
  EXPECT_TRUE(b.sheet.typedTotal);
  EXPECT_FALSE(b.titleBlock);
  EXPECT_FALSE(b.addedPoints);
  EXPECT_FALSE(b.gridLines);
  EXPECT_TRUE(b.outerFrame);
  EXPECT_TRUE(b.singleSheet);
  EXPECT_FALSE(b.baseAuto);
  EXPECT_TRUE(b.reportTable);
  // These three fields are strings and all hold "n", while the last two names are enum fields in
  // hdcad, gzhdcad and dhdcad. Go by the labels beside them: here LeftRightBasis holds the
  // relation of travel to flow, and FlowRelationCode the position of the ground points.
  EXPECT_EQ(b.ProfileRowKind, u"n"_qs);
  EXPECT_EQ(b.LeftRightBasis, u"n"_qs);  // 前进与水流关系: 逆水
  EXPECT_EQ(b.FlowRelationCode, u"n"_qs);  // 地面点位置: 不判断
}

TEST(WindowBoxes, SingleProfile) {
  // Only Check3 and Check4 are on, yet typedTotal, singleSheet and outerFrame are all expected
  // true, so at least one of them does not stand for a ticked box.
  Opened o("dyzdcad");
  o.set({{"Check1", false}, {"Check2", false}, {"Check3", true}, {"Check4", true}}, {"Option4", "Option1", "Option6"},
        {{"Text11", "s.zd"}, {"Text19", "s.dxf"}, {"Text1", "100"}, {"Text2", "900"}, {"Text3", "81"}, {"Text4", "82"},
         {"Text5", "83"}, {"Text6", "84"}, {"Text7", "85"}, {"Text8", "86"}, {"Text10", "87"}, {"Text21", "2025.05"},
         {"Text9", "89"}, {"Text12", "90"}, {"Text13", "91"}});
  o.state.drawing.PaperName = u"A4"_qs;
  const SingleProfileBoxes b = static_cast<dyzdcad*>(o.w)->boxes();
  EXPECT_EQ(b.SourceFileText, u"s.zd"_qs);
  EXPECT_EQ(b.DxfFileText, u"s.dxf"_qs);
  EXPECT_FALSE(b.standardStations);
  EXPECT_EQ(b.StartStationText, u"100"_qs);
  EXPECT_EQ(b.EndStationText, u"900"_qs);
  EXPECT_EQ(b.sheet.PageRowsText, u"81"_qs);
  EXPECT_EQ(b.sheet.PageColumnsText, u"82"_qs);
  // Text5 is the horizontal scale and Text6 the vertical one, while in zdcad Text5 is the vertical
  // and Text6 the horizontal.
  EXPECT_EQ(b.sheet.HorizontalScaleText, u"83"_qs);
  EXPECT_EQ(b.sheet.VerticalScaleText, u"84"_qs);
  EXPECT_EQ(b.sheet.TotalPagesText, u"85"_qs);
  EXPECT_EQ(b.sheet.PageNumberText, u"86"_qs);
  EXPECT_EQ(b.sheet.BaseRaiseText, u"87"_qs);
  EXPECT_EQ(b.SurveyDateText, u"2025.05"_qs);
  EXPECT_EQ(b.SheetLengthText, u"89"_qs);
  EXPECT_EQ(b.sheet.PaperWidthText, u"90"_qs);
  EXPECT_EQ(b.sheet.PaperHeightText, u"91"_qs);
  EXPECT_EQ(b.sheet.PaperName, u"A4"_qs);
  EXPECT_TRUE(b.sheet.portrait);
  EXPECT_TRUE(b.sheet.typedTotal);
  EXPECT_FALSE(b.titleBlock);
  EXPECT_TRUE(b.singleSheet);
  EXPECT_TRUE(b.outerFrame);
  EXPECT_EQ(b.VerticalLineStyle, VerticalLineKind::Lines);
}

TEST(WindowBoxes, Renumbering) {
  Opened o("xlzhfp");
  // The end of the range and the last station are two fields: Text3 gives 0+080 as EndStationText
  // and Text5 gives 3+000 as LastStationText. The save file, Text4, stands between them in number.
  o.set({}, {"Option3"}, {{"Text1", "r.ccl"}, {"Text4", "r2.ccl"}, {"Text2", "0+020"}, {"Text3", "0+080"}, {"Text5", "3+000"}});
  const RenumberBoxes b = static_cast<xlzhfp*>(o.w)->boxes();
  EXPECT_EQ(b.InputFileName, u"r.ccl"_qs);
  EXPECT_EQ(b.SaveFileName, u"r2.ccl"_qs);
  EXPECT_EQ(b.StartStationText, u"0+020"_qs);
  EXPECT_EQ(b.EndStationText, u"0+080"_qs);
  EXPECT_EQ(b.LastStationText, u"3+000"_qs);
  // Option3 is the only button set, and mode is the one coded field compared in this window.
  EXPECT_EQ(b.mode, RenumberMode::Sort);
}

}  // namespace
}  // namespace velmora
