#pragma once
// The elevation shift: a correction added to every elevation of the sections of a result file in a
// station range (one typed value, mode "shuru", or a value closing each record, mode "auto"); a .ccl
// input also gives a design-file companion (.cgh) with the sections re-based and without codes.
//
// Inputs (JobParameters, as the dialog hdgczj leaves them): SourceFileName (input), InputFileName
// (output), StationKindFlag, StartStationText, EndStationText, FileFilterCode ("*.ccl", "*.cgh",
// "*.txt"), MethodCode ("shuru"/"auto"), ElevationShiftValue, ParameterCount.
#include <QString>
#include "platform/ordered_run.h"
#include "transform/transform_state.h"

namespace velmora {

class Ui;

// What the worker may do to its dialog: empty the input and output boxes after a normal end.
class ShiftPort {
 public:
  virtual ~ShiftPort() = default;
  virtual void clearFileBoxes() = 0;
};

// The companion name: the output name less ".bak", ".txt", ".ccl", ".csv" or ".cgh", with ".cgh".
QString ShiftCompanionName(const QString& outputName);

void ShiftSectionElevations(TransformState state, Ui& ui, ShiftPort& port, const Parallelism& parallelism = {});

}  // namespace velmora
