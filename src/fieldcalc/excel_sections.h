#pragma once
#include "fieldcalc/fieldcalc_state.h"
// Excel section workbooks into section results: one section per row of the first worksheet (station,
// then distance/elevation pairs from the leftmost point), written as the standard section file and
// the second format chosen in the dialog `zhuanhuan`.
namespace velmora {

class Ui;
class ZhuanhuanPort;

// Rows the run reads at most: the row counter of the Excel readers is a 16-bit number.
constexpr int kExcelMaxRows = 32767;
// Cells of a row at most (the station and 499 pairs of values).
constexpr int kExcelMaxColumns = 1000;

// Reads job.InputFileName, StationKindCode, DistanceModeCode, StartStationText, EndStationText,
// SaveFileName and OutputFormatCode; writes the .ccl (not for "shuHDM") and the second file.
void ConvertExcelSections(FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog);

}  // namespace velmora
