#pragma once
// The request of the coordinate format conversion: what the dialog `nikoncode` hands to the run
// besides the job fields it shares with other tools (JobParameters::SourceLayoutCodeP,
// OutputFormatCode, StartStationText, EndStationText). The fields keep their values after a run.
#include <QString>

#include <cstdint>

namespace velmora {

struct ConversionRequest {
  QString ConverterInputFileName;  // input path, lower-cased (shown and compared)
  QString ConverterOptionText;     // output path, lower-cased; the run applies the target's name rule
  // The paths as typed: files are opened under these names (folders are case-sensitive on Linux);
  // the run applies the same name rule to InputPathAsTyped/OutputPathAsTyped.
  QString InputPathAsTyped;
  QString OutputPathAsTyped;
  QString CustomCodeText;          // custom code of the target `selfcode`; "n" stands for none in settings
  double StandardWaterLevel = 0;   // standard water surface of the source "biaozhun-water"
  double ShiftN = 0;               // corrections added by the writers
  double ShiftE = 0;
  double ShiftH = 0;
  // Undefined codes of the last run, and the conversion's own two-press mark of the range target:
  // the dialog asks once while it is 0. The conversion keeps its own counter, so a geodesy run that
  // counts points never skips that question.
  int32_t RunCounter = 0;
};

}  // namespace velmora
