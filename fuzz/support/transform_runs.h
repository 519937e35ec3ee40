#pragma once
// The transformations run as their windows start them: the window's job function made from the boxes
// as a user leaves them, its refusal shown as the window shows it, else the worker run on the job.
// The table of tools, the fuzz cases and the tests start the transformations through these.
#include "platform/ordered_run.h"
#include "platform/ui_port.h"
#include "transform/append_sections.h"
#include "transform/chainage_renumber.h"
#include "transform/elevation_shift.h"
#include "transform/format_conversion.h"
#include "transform/merge_sections.h"
#include "transform/raw_swap.h"
#include "transform/result_swap.h"
#include "transform/transform_state.h"

namespace velmora::fuzz {

// Runs `worker` on the job `made` holds, or shows its refusal; true when the worker ran.
template <class Job, class Worker>
bool RunMade(Ui& ui, const Made<Job>& made, Worker&& worker) {
  if (!made.shownTo(ui)) return false;
  worker(made.job());
  return true;
}

inline bool RunResultSwap(const ResultSwapBoxes& boxes, TransformState state, Ui& ui, const Parallelism& parallelism = {}) {
  return RunMade(ui, MakeResultSwapJob(boxes),
                 [&](const ResultSwapJob& job) { SwapResultFileLeftRight(job, state, ui, parallelism); });
}

inline bool RunRawSwap(const RawSwapBoxes& boxes, TransformState state, Ui& ui) {
  return RunMade(ui, MakeRawSwapJob(boxes), [&](const RawSwapJob& job) { SwapRawDataLeftRight(job, state, ui); });
}

inline bool RunElevationShift(const ElevationShiftBoxes& boxes, TransformState state, Ui& ui, ShiftPort& port,
                              const Parallelism& parallelism = {}) {
  return RunMade(ui, MakeElevationShiftJob(boxes),
                 [&](const ElevationShiftJob& job) { ShiftSectionElevations(job, state, ui, port, parallelism); });
}

inline bool RunRenumbering(const RenumberBoxes& boxes, TransformState state, Ui& ui, RenumberPort& port) {
  return RunMade(ui, MakeRenumberJob(boxes), [&](const RenumberJob& job) { RenumberLineChainage(job, state, ui, port); });
}

inline bool RunMerge(const MergeBoxes& boxes, TransformState state, Ui& ui) {
  return RunMade(ui, MakeMergeJob(boxes), [&](const MergeJob& job) { MergeTwoSectionFiles(job, state, ui); });
}

// The conversion as its window starts it: the job made, the output asked about, the run.
inline bool RunConversion(const ConversionBoxes& boxes, TransformState state, Ui& ui, FormatConversionPort& port,
                          const Parallelism& parallelism = {}) {
  return RunMade(ui, MakeConversionJob(boxes), [&](const ConversionJob& job) {
    if (MayReplaceConversionOutput(ui, job)) ConvertSectionResultFormat(job, state, ui, port, parallelism);
  });
}

// A conversion's job given to the run as it stands, for the tests of the run itself: the layouts by
// their words (`source` a source word, `target` a target word the registry names), the output named
// as given, standard stations from 0+000 to 30+000, no parameter values.
inline ConversionJob ConversionJobOf(const QString& raw, const QString& save, const QString& source, const QString& target) {
  ConversionJob job;
  job.RawFileName = raw;
  job.SaveFileName = save;
  job.source = FindLayout(LayoutTool::ConversionSource, source)->layout;
  job.target = FindLayout(LayoutTool::ConversionTarget, target)->layout;
  job.StartStationText = QStringLiteral("0+000");
  job.EndStationText = QStringLiteral("30+000");
  job.StartStationValue = 0;
  job.EndStationValue = 30000;
  return job;
}

inline bool RunAppend(const AppendBoxes& boxes, AppendSeries& series, Ui& ui, AppendPort& port) {
  return RunMade(ui, MakeAppendJob(boxes), [&](const AppendJob& job) { AppendSectionFile(job, series, ui, port); });
}

}  // namespace velmora::fuzz
