#pragma once
// The job of the GS cross-section drawing window (gzhdcad), made by one function from the window's
// boxes as the user left them; the run (DrawGsCrossSections) takes it and draws with its own copy of
// the records it sets.
#include <QString>

#include <optional>

#include "drawing/drawing_job.h"
#include "platform/window_job.h"

namespace velmora {

struct GsDrawingBoxes : SectionDrawingBoxes {
  bool standardFile = true;  // 标准参数 (Check4): a .ccl, else the general file ("zdy")
  TitleBlockScopeKind TitleBlockScope = TitleBlockScopeKind::None;  // 每页绘图签, 结束页绘图签 or neither chosen
};

struct GsDrawingJob : SectionDrawingJob {
  TitleBlockScopeKind TitleBlockScope = TitleBlockScopeKind::None;
};

// Every check gzhdcad's OK makes of its boxes, in its order, with its messages and its title: the
// sheet's numbers, the drawing's extension, a typed total ("总图数号"), a custom paper, the end
// station, the total's mode, a title block without its scope, the file names, the page as the run
// lays it out and the page boxes, a comparison file that is the source, and the station boxes, read
// once by value (ReadSectionStationBoxes with GsStationReading).
Made<GsDrawingJob> MakeGsDrawingJob(const GsDrawingBoxes& boxes);
// The sheet's bounded boxes (SheetBoundedBoxes) as the job function reads them: with 每页绘图签 the
// slots leave the title block's strip free, which bounds 略图宽mm.
std::vector<BoundedBox<SheetBoxes>> GsBoundedBoxes(const GsDrawingBoxes& boxes);

// The records a run of `job` draws with (DrawingRunRecords).
DrawingRunRecords RecordsOfJob(const GsDrawingJob& job, ConstDrawingState shared);

}  // namespace velmora
