#pragma once
// The large cross-section drawing: long river-valley sections of a standard (.ccl) or general (.txt)
// section file, each drawn across as many pages as its length needs above a table of rows, the pages
// laid out as a grid in one DXF drawing.
#include <QString>
#include "largesection/large_section_job.h"
#include "largesection/largesection_state.h"
#include "platform/ordered_run.h"
#include "platform/ui_port.h"

namespace velmora {

class Ui;

// Reads JobParameters (SourceFileName, DxfFileName, FileFilterCode Ccl or General, StationKindFlag
// Standard, StandardK or Numbered, StartStationText, EndStationText, the range's values StartStationValue and
// EndStationValue as the window's job function read them, ParameterCount), DrawingOptions (PreviewScaleH,
// PreviewScaleV, SheetDrawLength, ProfileOptionValue, paper, PageColumns, PageCountMode, TotalPages,
// TitleBlockFlag, CheckOptionFlag, ProfileFlag, GsOptionFlag, VerticalLineStyle, FlowRelationCode,
// LeftRightBasis, OuterFrameFlag, PageNumber, SketchStripWidth),
// ProfileRowTable (rows, ProfileRowFlags) and TitleBlockFields.
//
// Writes back what the drawing leaves in the shared records: the drawing dialogs' OK reminder counter
// SharedCounter (the sections counted with ProfileFlag, 0 without it), ProcessedCount (+1 per
// ignored data error), HeightLimit, PreviewScaleH, SheetDrawLength, PaperWidth/PaperHeight in mm,
// TotalPages, the page origin and view, and the fields of the record being read.
//
// Every refusal is a message before any file is created; a run that stops on a data error leaves no
// drawing (an earlier file of that name stays as it was). A range without a section to draw is one
// message (NothingToDoMessage) and no drawing; 停 止 in the progress window ends the run between
// sections with RunStoppedMessage and no drawing. Written when the drawing was written.
// `parallelism`: how the sections are drawn beside the run (the window passes DrawingParallelism()).
RunEnd DrawLargeCrossSections(LargeSectionState state, Ui& ui, const Parallelism& parallelism = {});
// The worker dhdcad's OK starts: the run above with its own copy of the records, the job's values put
// in (RecordsOfJob), so that nothing of the job is read from the shared records or left in them.
RunEnd DrawLargeCrossSections(const LargeDrawingJob& job, LargeSectionState state, Ui& ui,
                              const Parallelism& parallelism = {});

// The question before the first section whose data table (a row a point of the record, down the left
// margin) runs past its room: the station, the points, the millimetres the rows need and the room
// from the table's top to 1 mm above the strip of rows at the page's bottom (whose headings stand
// under the table's columns), and the points that room holds. OK draws on with the rows past the
// room left out, Cancel stops with nothing written.
QString LargeTableTooLongQuestion(const QString& station, int points, double needed, double room, int shown);

}  // namespace velmora
