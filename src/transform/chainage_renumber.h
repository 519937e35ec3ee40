#pragma once
// The chainage renumbering of section files that hold one section per line, the station first:
// "fanpai" (the range written in reverse, new = end - old), "guiling0" (new = old - start + new
// start), "small" (all lines sorted by station) and "f_zhfanpai" (all lines in reverse order, any
// stations). Lines are copied with their tails unchanged; a renumbered station is written anew from
// its new value (StationTextOf: millimetres kept, the old station's prefix and code kept).
//
// Inputs (JobParameters and CheckRunState, as the dialog xlzhfp leaves them): DataFileName (input),
// SourceFileName (output; the sort gives it ".ccl"), StartStationText, EndStationText,
// LastStationText (new start), DirectionModeCode.
#include <QString>
#include "transform/transform_state.h"

namespace velmora {

class Ui;

class RenumberPort {
 public:
  virtual ~RenumberPort() = default;
  virtual void clearInputBox() = 0;   // Text1
  virtual void clearOutputBox() = 0;  // Text4
  virtual void setStatus(const QString& text) = 0;
};

// The proposed output name of the dialog: the input less a known extension, the function's suffix,
// the extension lower-cased; empty when the extension is not one of the section layouts.
QString RenumberOutputName(const QString& input, const QString& suffix);

void RenumberLineChainage(TransformState state, Ui& ui, RenumberPort& port);

}  // namespace velmora
