#pragma once
// The alignment dialog's dispatch: the worker of OutputFormatCode.
namespace velmora {

struct AppState;
class AlignmentPort;
class Ui;

// "zhixian_csv" TurningPointTable; "jiezhidian_csv" and "line" BoundaryPointTable; "quxian_csv"
// CurveElementTable; "zxhexianTJZH" TurningPointsCurvesStations; any other code starts nothing.
void RunAlignmentWorker(AppState& state, Ui& ui, AlignmentPort& port);

}  // namespace velmora
