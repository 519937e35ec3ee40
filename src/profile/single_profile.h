#pragma once
// Single longitudinal profiles: a profile drawn from a file that holds only stations and elevation
// columns, either the single-profile text ("jsy": station, then one value per elevation series, with
// plan-sketch entries "p"/"pp" between the stations) or a reclamation profile file ("nky", `.zd`:
// station, a dropped field, the elevations and a plan-sketch code at the end of the line). The table
// rows come from ProfileRowTable (codes "ZH", "JJ", "LJJ", "PMLT" and the series "1" to "11"); the
// drawn stations are also written to a profile point file beside the input.
//
// One engine serves the three drawers; the style decides the table grid (elevation grid or rulers
// with a vertical line per station), the text offsets, the kilometre labels and the point file's
// suffix, the layout decides how a record is read.
#include <QString>
#include "drawing/station_boxes.h"
#include "platform/ordered_run.h"
#include "platform/ui_port.h"
#include "profile/profile_job.h"
#include "profile/profile_state.h"

namespace velmora {

class Ui;

// The point file a single profile writes beside its source (none for a .cgh source, which is one):
// the source's base name and "(zd).cgh" for the grid style, "(ZD).cgh" for the others.
QString SingleProfilePointFileName(const QString& source, bool grid);

// Reads JobParameters (SourceFileName, DxfFileName, StartStationText, EndStationText, the range's
// values StartStationValue and EndStationValue as the window's job function read them,
// StationKindFlag), DrawingOptions (PaperName, SheetOrientation, SheetDrawLength, PageColumns,
// PageCountMode, TotalPages, TitleBlockFlag, ProfileFlag, ProfileOptionValue, VerticalLineStyle,
// OuterFrameFlag, AddedPointsFlag, ProfileRowKind, ProfileFlowRelation), ProfileRowTable with
// ProfileRowFlags, CheckRunState::PreviewScaleH/V and TitleBlockFields.
//
// Leaves changed: StartStationText/EndStationText without a leading "K" (EndStationText the file's
// last station when the file ends first), DrawingStyleNumber the base elevation, PlanSketchRowIndex,
// PaperWidth/PaperHeight in mm of the drawable sheet (and SheetDrawLength with one sheet), TotalPages
// when counted, StartStationValue the first station of the last sheet.
//
// A job or a file that cannot be drawn is named in a message before the drawing or the point file is
// created; a run that a message ends keeps neither. 取 消 in the progress window ends the run between
// stations with RunStoppedMessage and keeps neither. The drawing and the point file are put in place
// together (CommitAll) once both are stored: a failure names the file it could not store or put in
// place and any that already hold this run. The answer tells how the run ended.
// `parallelism`: how the sheets are drawn beside the run (the window passes DrawingParallelism()).
using SingleProfileDrawer = RunEnd (*)(ProfileState, Ui&, const Parallelism&);
RunEnd DrawSingleProfileGrid(ProfileState state, Ui& ui, const Parallelism& parallelism = {});   // grid style, point file "(zd).cgh"
RunEnd DrawSingleProfileLines(ProfileState state, Ui& ui, const Parallelism& parallelism = {});  // vertical lines, point file "(ZD).cgh"
RunEnd DrawSingleProfileNky(ProfileState state, Ui& ui, const Parallelism& parallelism = {});  // reclamation profile file, vertical lines
// The single profile's reading of its station boxes (a leading K dropped): standard stations by
// StationBoxesRefusal and with a "+" (or before the origin, "0-050"); stations in metres by their
// numbers (NumberedRangeBoxesRefusal).
StationBoxReading SingleProfileStationReading(bool standardStations);
// The window's job (MakeSingleProfileJob) drawn by the drawer of its style on its own copy of the
// records (RecordsOfJob), the job's survey date put into the shared title block; a job of no style
// (neither grid nor lines chosen) draws nothing.
RunEnd DrawSingleProfile(const SingleProfileJob& job, ProfileState state, Ui& ui, const Parallelism& parallelism = {});

}  // namespace velmora
