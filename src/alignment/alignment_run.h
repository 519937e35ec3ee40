#pragma once
#include "alignment/alignment_state.h"
#include "platform/ordered_run.h"
// The alignment dialog's dispatch: the worker of OutputFormatCode.
namespace velmora {

class AlignmentPort;
class Ui;

// "zhixian_csv" TurningPointTable; "jiezhidian_csv" and "line" BoundaryPointTable; "quxian_csv"
// CurveElementTable; "zxhexianTJZH" TurningPointsCurvesStations; any other code starts nothing.
void RunAlignmentWorker(AlignmentState state, Ui& ui, AlignmentPort& port, const Parallelism& parallelism = {});

}  // namespace velmora
