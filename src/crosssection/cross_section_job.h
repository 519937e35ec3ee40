#pragma once
// The job of the cross-section drawing window (hdcad), made by one function from the window's boxes
// as the user left them. The window's OK,
// the table of tools and the tests make the job the same way; the drawing runs take it
// (DrawCrossSectionsDxf, DrawBeginSectionsDxf, DrawFromExcelWorkbook) and draw with their own copy of
// the records it sets, so a run leaves nothing of its job in the shared records.
#include <QString>

#include <optional>
#include <vector>

#include "drawing/drawing_job.h"
#include "drawing/drawing_state.h"
#include "platform/window_job.h"
#include "platform/window_modes.h"

namespace velmora {

struct CrossSectionDrawingBoxes : SectionDrawingBoxes {
  // The chosen 源数据格式: the layout of its option's drawing word ("ccl", "zdy", "begin", "tyxhd"...).
  SectionLayout SourceLayoutCode = SectionLayout::Ccl;
  bool autoOffset = false;     // 自动偏移 (Check10)
  bool outerFrame = false;     // 绘外廓线 (Check8)
  bool verticalLines = true;   // 添加竖线 (Check4)
};

struct CrossSectionDrawingJob : SectionDrawingJob {
  bool ArrangementFlag = false;  // 自动偏移
  bool OuterFrame = false;
  bool VerticalLines = true;
};

// Every check hdcad's OK makes of its boxes, in its order, with its messages and titles: the sheet's
// numbers, the drawing's extension, a typed total, a custom paper, the end station, the total's
// mode, the survey date of a title block, the file names, the page as the run lays it out and the
// page boxes, the comparison file (not the source, chosen), a drawing that would replace a file the
// run reads, and the station boxes, read once by value (ReadSectionStationBoxes): the runs take the
// job's StartStationValue and EndStationValue.
Made<CrossSectionDrawingJob> MakeCrossSectionDrawingJob(const CrossSectionDrawingBoxes& boxes);
// The window's modes (hdcad): each 数据格式 it draws by the layout's drawing word, and the comparison
// drawing (对比绘图), which reads a second file and draws it over the first.
const WindowModes& CrossSectionWindowModes();

// The records a run of `job` draws with (DrawingRunRecords): the shared ones as they stand, with the
// job's values put in.
DrawingRunRecords RecordsOfJob(const CrossSectionDrawingJob& job, ConstDrawingState shared);

}  // namespace velmora
