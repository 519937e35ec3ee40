#pragma once
// The GS cross-section drawing: the sections of one section file between a start and an end station,
// several to a page in the design-institute sheet style, the pages in a grid; optionally a comparison
// section from a second file drawn over each section. Sections are drawn by gs_section.h, pages
// finished by gs_pages.h.
//
// Field names: the GS drawing's options are the shared fields of the cross-section dialogs:
//   SlotsPerPage = SectionsPerSheet, CentreOffset = CentreOffsetMm, SketchFlag/SketchWidth =
//   SketchStripFlag/SketchStripWidth, BaseRaise = DrawingStyleNumber, GsOptionFlag =
//   CoordinateLabelFlag, CrossSectionOptionFlag = CompareFileFlag, BeginFlag/BeginOption =
//   CompareCclFlag/CompareParameterCount, AddedSectionFlag = AddedPointsFlag, StandardStationFlag =
//   JobParameters::StationKindFlag, ParameterCount = JobParameters::SheetParameterCount.
#include <QString>

#include <cstdint>
#include "largesection/gs_job.h"
#include "largesection/largesection_state.h"
#include "platform/ordered_run.h"
#include "platform/ui_port.h"

namespace velmora {

class Ui;

// The most points of a GS section (and of its comparison section).
constexpr int kGsPointBound = 100;

// Reads JobParameters (SourceFileName, DxfFileName, SecondFileName, SourceLayoutCode "ccl" or "zdy",
// StationKindFlag, StartStationText, EndStationText, the range's values StartStationValue and
// EndStationValue as the window's job function read them, MergeSideCode), DrawingOptions,
// TitleBlockFields and JobParameters::SheetParameterCount (the parameter count of "zdy"). Leaves, as
// every cross-section run does: PaperWidth/PaperHeight in mm, HorizontalScale N / 1000 and
// VerticalScale N / 100, TotalPages (computed page count), PageNumber one above the last page, the
// view, page origin and TotalSectionLength of the run state, TbDrawingNo when it counts up, the
// current-section fields.
//
// A fault that stops the run is named in a message before the drawing is created or instead of the
// closing message; the drawing is then not written (an earlier file of its name stays as it was),
// every file is closed and the progress window is closed. A range without a section to draw is one
// message (NothingToDoMessage) and no drawing; 停 止 in the progress window ends the run between
// sections with RunStoppedMessage and no drawing. Written when the drawing was written.
// `parallelism`: how the sections are drawn beside the run (the window passes DrawingParallelism()).
RunEnd DrawGsCrossSections(LargeSectionState state, Ui& ui, const Parallelism& parallelism = {});
// The worker gzhdcad's OK starts: the run above with its own copy of the records, the job's values put
// in (RecordsOfJob), so that nothing of the job is read from the shared records or left in them (the
// title block's date and counted drawing number stay shared, DrawingRunRecords).
RunEnd DrawGsCrossSections(const GsDrawingJob& job, LargeSectionState state, Ui& ui, const Parallelism& parallelism = {});

// The computed page total from x = (sections to draw) / (sections per page): x when whole, Int(x) + 1
// otherwise, at least 1 (the first page is finished even without a section); with the title block
// on, one more when it takes a page of its own (`titleBlockPage`). At most 32767.
int16_t GsPageTotal(float x, bool titleBlock, bool titleBlockPage);

}  // namespace velmora
