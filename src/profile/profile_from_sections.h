#pragma once
// The longitudinal profile drawn from cross-section results: for every section between a start and
// an end station, the elevations the profile table's rows ask for (centre stake, ground, ditch
// bottom, water surface, left/right ground, dike tops, slope toes), picked from the section's points
// by their feature codes, drawn as lines above a table of one text column per section, sheet after
// sheet, with the plan-sketch row, remarks, frames and one title block; optionally also written as
// the profile table file "(纵断成果表).csv".
#include <QString>

#include <functional>
#include "platform/ordered_run.h"
#include "profile/profile_job.h"
#include "profile/profile_state.h"

namespace velmora {

class Ui;

// What the run tells the profile window: a line for its status bar (also RunStoppedMessage after
// 取 消, or the message of a range without a section), and that its source box is to be emptied
// (the end of a completed run, and only then).
struct ProfileRunPort {
  std::function<void(const QString&)> status;
  std::function<void()> clearSource;
};

// The report table the drawing writes beside itself when DrawingOptions::ProfileCsvFlag is on: the
// drawing's name without its ending (the source's base name where it has none) and
// "(纵断成果表).csv".
QString ProfileReportFileName(const QString& source, const QString& drawing);

// Reads the job the profile window left in the shared records (JobParameters: SourceFileName,
// SourceLayoutCodeP, DxfFileName, StartStationText, EndStationText; DrawingOptions; ProfileRowTable
// with ProfileRowFlags; CheckRunState::PreviewScaleH/V; TitleBlockFields; JobParameters::
// SheetParameterCount, the further values per general-layout section) and draws DxfFileName.
//
// Leaves changed, as the window relies on: StartStationText and EndStationText without a leading
// "k" (EndStationText the file's last station when the file ends first), DrawingStyleNumber the base
// elevation used, PlanSketchRowIndex, PaperWidth/PaperHeight in mm of the drawable sheet (and
// SheetDrawLength in single-sheet mode), TotalPages when counted, PageNumber past the last sheet,
// StartStationValue the first station of the last sheet.
//
// A job that cannot be drawn (a scale, column count or sheet length that is not positive, a row
// without a name, an unreadable source, a drawing or table file that cannot be created, an output
// that is the source itself) is named in a message before any file is written. A run that a message
// ends keeps no drawing and no table file (earlier files of those names stay as they were). The
// progress window closes on every end. `parallelism`: how the sheets' grids are drawn beside the
// run (the window passes DrawingParallelism()).
void DrawProfileFromSections(ProfileState state, Ui& ui, const ProfileRunPort& port,
                             const Parallelism& parallelism = {});
// The window's job (MakeProfileDrawingJob) drawn on its own copy of the records (RecordsOfJob); the
// job's survey date goes into the shared title block, as the window's OK always put it.
void DrawProfileFromSections(const ProfileDrawingJob& job, ProfileState state, Ui& ui, const ProfileRunPort& port,
                             const Parallelism& parallelism = {});

}  // namespace velmora
