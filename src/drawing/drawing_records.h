#pragma once
// Records owned by the drawing base: the options a drawing dialog sets and the state of a drawing run.
#include <QString>

#include <cstdint>

#include "drawing/dxf_value.h"
#include "fieldcalc/section_records.h"

namespace velmora {

// How the total written on every page is had: counted by the run from the sections it will draw,
// or as typed in 总图数. The settings files keep their words ("moren" counted, "shuru" typed); the
// windows translate them as they load and save (drawing/ui/drawing_panels.h).
enum class PageTotal { Counted, Typed };

// The choices of the drawing windows' option groups, typed. The settings files keep their words; the
// windows translate them as they load and save (drawing/choice_words.h). `Other` stands for a word of
// none of the choices (or none yet): every run takes it as "any other value".
// 前进与水流关系: whether the direction of travel goes with the water's flow or against it.
enum class FlowRelationKind { WithFlow, AgainstFlow, NotJudged, Other };
// 左右划分原则: left and right told by the direction of travel or by the water's flow.
enum class LeftRightBasisKind { ByTravel, ByFlow, NotJudged, Other };
// zdcad's 左右划分原则: left and right as seen along the direction of travel ("q"), against it ("f"),
// or not judged ("n").
enum class ProfileSidesKind { AlongTravel, AgainstTravel, NotJudged, Other };
// 迎水面位置 and zdcad's 地面点位置: SideBasisKind (fieldcalc/section_records.h).
// 图面形式 / 添加竖线: a grid ("y"), vertical lines under the points ("shuxian"), or neither ("n").
enum class VerticalLineKind { Grid, Lines, Plain, Other };
// The GS drawing's title block: on every page ("all"), on the last page ("single"), or neither
// ("n"); Other until the GS window has loaded.
enum class TitleBlockScopeKind { EveryPage, LastPage, None, Other };

// The choices that the drawing dialogs hand to the drawing drivers and the drawing-base procedures.
// Every dialog writes the same fields, so a field holds what the dialog used last left in it; the
// fields keep their values between runs. Check boxes store bool, option buttons their typed choice.
// The countersign-block and drawing-number switches live in TitleBlockFields (shell_records.h).
struct DrawingOptions {
  // ---- paper, page grid, scales, switches, directions and comparison file (begin) ----
  // Paper and page grid.
  QString PaperName;          // "A0" .. "A4", or "zdy" for a paper of the user's own size
  int16_t PaperIndex = 0;     // position in the dialogs' paper lists: 0 A0 .. 4 A4, 5 custom
  // Paper size: centimetres in the dialogs and their settings; millimetres once a run has begun (the
  // cross-section sheet layout leaves the page size, the profile paper size the drawable size).
  float PaperWidth = 0;
  float PaperHeight = 0;
  QString SheetOrientation;   // "h" landscape, "z" portrait
  int16_t PageRows = 0;       // rows of pages in the drawing
  int16_t PageColumns = 0;    // pages per row
  // Number of the page being drawn; raised by 1 per finished page. The profile and large-section
  // sheet frames call it SectionsPerPage: there too it is the current sheet's number (the dialogs set
  // the first), not a count of sections.
  int16_t PageNumber = 0;
  int16_t TotalPages = 0;     // total written on every page
  PageTotal PageCountMode = PageTotal::Counted;  // TotalPages counted by the run or as typed
  float SheetDrawLength = 0;  // drawing length of one profile or large-section page, mm

  // Scales, positions and sizes.
  double HorizontalScale = 0;   // 1:N denominator; a cross-section run turns it into N / 1000
  double VerticalScale = 0;     // 1:N denominator; a cross-section run turns it into N / 100
  double SectionsPerSheet = 0;  // sections per cross-section page, a whole number from 1 (DrawingOptionA)
  double CentreOffsetMm = 0;    // shift of the section centre from its standard place, mm, left negative
  // Width of the plan-sketch strip under each section, mm; the large-section drawing's plan-sketch
  // row height (SketchWidth), loaded there from line 4 of its row file (named TextLayerName at that
  // load, though it is this width and no layer name).
  double SketchStripWidth = 0;
  int16_t DrawingStyleNumber = 0;  // base-point height, m (zdcad: the elevation base point)
  float ProfileOptionValue = 0;    // base-point height of the profile and large-section drawings
  // The reserved value of the large-section and single-profile row files ("名称待定"; the single
  // profile's SpareOptionValue): each option dialog loads and saves its own file's; no drawing uses it.
  double LargeSectionOption = 0;
  // The large cross-section drawing: its scale denominators as whole numbers (the run sets the
  // horizontal one per section with CheckOptionFlag), millimetres of drawing per metre of elevation,
  // and the stored base-point height of its dialog.
  int32_t PreviewScaleH = 0;
  int32_t PreviewScaleV = 0;
  float HeightLimit = 0;
  int16_t BaseRaise = 0;

  // Drawing switches. The settings files keep them as "y"/"n"; the windows translate as they load
  // and save (platform/settings_flags.h).
  bool PrintDataFlag = false;        // distance and elevation table left of each section
  bool SketchStripFlag = false;      // plan sketch under each section
  bool CompareFileFlag = false;      // a comparison file is drawn over the first
  bool CoordinateLabelFlag = false;  // coordinates of each section are written
  // Added sections (station code J) are drawn; off, the splitters mark them to be skipped. On until a
  // dialog says otherwise: the splitters of the tools that never open a drawing dialog keep them.
  // The profile drawings call it AddedPointFlag (their added-point and structure records), the token
  // splitter LabelFlag (its argument of that name).
  bool AddedPointsFlag = true;
  VerticalLineKind VerticalLineStyle = VerticalLineKind::Other;
  // Outer frame line of each page (the profile sheet frames' CountersignFlag; the countersign block
  // is TitleBlockFields::CountersignBlockFlag).
  bool OuterFrameFlag = false;
  bool TitleBlockFlag = false;  // a title block is drawn
  TitleBlockScopeKind TitleBlockScope = TitleBlockScopeKind::Other;
  bool ProfileFlag = false;     // each figure on a sheet of its own
  // The profile drawn from sections.
  bool BaseAutoFlag = false;      // the base elevation is taken from the lowest centre elevation
  bool ProfileCsvFlag = false;    // the profile table file "(纵断成果表).csv" is written too
  int16_t ExistingWorksFlag = 0;  // 1/0: kept and handed over; no drawing reads it
  bool CheckOptionFlag = false;   // large sections: each section scaled to fill one page
  bool GsOptionFlag = false;      // large sections: the end coordinates are labelled

  // Directions and sides.
  // The cross-section and large-section drawings'; each run writes the basis in its own words.
  FlowRelationKind FlowRelationCode = FlowRelationKind::Other;
  LeftRightBasisKind LeftRightBasis = LeftRightBasisKind::Other;
  SideBasisKind SideBasisCode = SideBasisKind::Other;  // the upstream face
  // zdcad's two, which its settings file and job name LeftRightBasis (前进与水流关系) and
  // FlowRelationCode (地面点位置): held apart so that no field means two things.
  FlowRelationKind ProfileFlowRelation = FlowRelationKind::Other;
  SideBasisKind GroundPointSide = SideBasisKind::Other;  // NotJudged: the centre stake itself
  ProfileSidesKind ProfileRowKind = ProfileSidesKind::Other;  // left and right of the profile (左右划分原则)

  // Comparison file.
  // The comparison file is a standard section file (on until the comparison window says otherwise:
  // a flag other than "n" always read standard records).
  bool CompareCclFlag = true;
  int16_t CompareParameterCount = 0;  // parameter values after each comparison section otherwise
  // ---- paper, page grid, scales, switches, directions and comparison file (end) ----
};

struct DrawingRunState {
  // The initial view of the drawing (its view-port table), in drawing units.
  DxfValue ViewCenterX;
  DxfValue ViewCenterY;
  DxfValue ViewHeight;
  // Origin of the current sheet's drawing area.
  DxfValue PageOriginX;
  DxfValue PageOriginY;
  // Start and end width of the frame polylines.
  float FrameArgA = 0;
  float FrameArgB = 0;
  // Metres of section width summed by a cross-section run (its total-length note).
  double TotalSectionLength = 0;
  // Number of 10 mm intervals of the profile's elevation ruler.
  int ProfileRowCursor = 0;
  // The profile ruler's step in metres, set by the profile grids.
  int32_t SheetCounter = 0;
  // The sheet title that title-block styles 2 and 3 draw: the drivers set it to the trimmed
  // TbDrawingTitle (perhaps with a sheet count) just before they draw the block. The cross-section and
  // profile runs call it TextStyleName; it is a title, not a text style.
  QString SheetTitleText;
  // The layer a drawing run hands to its title blocks and markers.
  QString CurrentLayerName;
  // Insertion point of the last text the section data table wrote.
  DxfValue TextAnchorX;
  DxfValue TextAnchorY;
  // Counts of the symbols that fill the plan-sketch strip, set by every drawing run from the strip's
  // width before it draws a symbol (SetSymbolStripCounts): dots above and below the middle dot of the
  // land-class boundary, tick steps above and below the middle tick of the reinforced scarp, circles
  // of the tree row.
  int ZeroCodeIndex = 0;
  int DrawWorkA = 0;
  int DrawWorkB = 0;
  // Presses of a drawing dialog's OK since a drawing dialog was last loaded: 0 makes the next OK
  // only a reminder. Shared by the drawing dialogs (loading any of them sets it to 0); the profile
  // dialogs call it ConfirmPressCount, the large cross-section dialog AuxCount. The large cross-section
  // run counts its 断面独幅 sheets in a count of its own and leaves that count here when it ends
  // (0 without 断面独幅), so the next OK press follows what the run left.
  int16_t SharedCounter = 0;
};

}  // namespace velmora
