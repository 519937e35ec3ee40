#pragma once
// The furniture of every longitudinal-profile sheet: the data table under the profile (one band per
// table row), the elevation rulers, the distance baseline, the grid of crosses, the frame with its
// scale legend, page box and file name, and the elevation-system caption written down the left
// edge. The profile drivers call these once per sheet; all measures are millimetres of paper.
//
// The values the drivers keep in records of other subsystems (the file name characters, the table
// rows, the scales) come in through ProfileSheetInputs, under the names the drivers know them by.
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"

namespace velmora {

// A profile table has at most this many rows (the shared row list is 0..20).
constexpr int kMaxProfileRows = 20;

// Draws the countersign block inside the inner frame whose lower left corner, width and height are
// given (the title-block code provides it).
using CountersignBlockDrawer =
    std::function<void(DxfWriter& dxf, const QString& layer, const QString& numberStyle, const QString& textStyle,
                       const DxfValue& left, const DxfValue& bottom, const DxfValue& width, const DxfValue& height)>;

struct ProfileSheetInputs {
  // The drawing's file name, one character per element 1..ReportRows (element 0 unused).
  int ReportRows = 0;
  std::span<const QString> StationList;
  // Table rows: count, codes of rows 1..count (element 0 unused), band heights of an ordinary row
  // and of the plan-sketch row (code "PMLT").
  int ProfileRowCount = 0;
  std::span<const QString> ProfileRowCodes;
  int ProfileRowHeight = 0;
  int PlanSketchRowHeight = 0;
  // Number of 10 mm columns of the grid of crosses.
  int WorkInteger = 0;
  // Vertical and horizontal scale denominators.
  int PreviewScaleV = 0;
  int PreviewScaleH = 0;
  // Millimetres of drawing per metre of elevation, and per counting unit of the baseline ticks.
  float HeightLimit = 0;
  float OffsetLimit = 0;
  // On: the frame draws the countersign block (TitleBlockFields::CountersignBlockFlag) by calling
  // countersignBlock.
  bool CountersignBlockFlag = false;
  CountersignBlockDrawer countersignBlock;
};

// The three table grids. Each draws the bands and borders, sets loweredHeight to
// referenceHeight - 2 * HeightLimit (single precision) and returns T, the height of the table top
// above the page origin. A and B add the ruler (and with style "y" the grid of crosses) and the
// baseline; C adds a ruler at each end of the table. The ruler step in metres goes to
// run.SheetCounter.
float DrawProfileTableGrid(DxfWriter& dxf, const DrawingOptions& options, DrawingRunState& run,
                           const ProfileSheetInputs& in, const DxfValue& tableLength, const DxfValue& referenceHeight,
                           DxfValue& loweredHeight);
float DrawProfileTableGridB(DxfWriter& dxf, const DrawingOptions& options, DrawingRunState& run,
                            const ProfileSheetInputs& in, const DxfValue& tableLength,
                            const DxfValue& referenceHeight, DxfValue& loweredHeight);
float DrawProfileTableGridC(DxfWriter& dxf, const DrawingOptions& options, DrawingRunState& run,
                            const ProfileSheetInputs& in, const DxfValue& tableLength,
                            const DxfValue& referenceHeight, DxfValue& loweredHeight);

// The sheet frame; the scales are written after "纵 1:" and "横 1:". Advances PageNumber.
void DrawProfileSheetFrame(DxfWriter& dxf, DrawingOptions& options, const DrawingRunState& run,
                           const ProfileSheetInputs& in, const QString& verticalScale,
                           const QString& horizontalScale);
// What DrawProfileSheetFrame leaves in the options, without drawing (a run whose frames are drawn
// on workers from copies of the options keeps its own up to date with it).
void AdvanceProfileSheetFrame(DrawingOptions& options);

// The elevation-system caption, one character per line downwards from referenceY + H - 25, 15 mm
// (B: 20 mm) left of referenceX. Elements 1..length of the caption's characters are stored in
// chars (which grows as needed).
void WriteBracketedRowTexts(DxfWriter& dxf, const DrawingOptions& options, const QString& TbElevationSystem,
                            QStringList& chars, const DxfValue& referenceX, const DxfValue& referenceY);
void WriteBracketedRowTextsB(DxfWriter& dxf, const DrawingOptions& options, const QString& TbElevationSystem,
                             QStringList& chars, const DxfValue& referenceX, const DxfValue& referenceY);

}  // namespace velmora
