#pragma once
// The large-section data report: for every section of a standard or general section file, the
// station and the elevations of the points carrying chosen feature codes (dike tops, ground on both
// sides, water level, ditch bottom with its drop from the previous section), one CSV line each, in
// "(数据报告).csv".
#include <QString>
#include "largesection/largesection_state.h"

namespace velmora {

class TextWriter;
class Ui;

// Reads JobParameters: SourceFileName, DxfFileName (the report), StationKindFlag ("y" km+m stations,
// "n" sections counted in file order), StartStationText, EndStationText, StandardFormatFlag ("y"
// standard section file, "n" general), ParameterCount, ReportColumnCodes (slots 1..ReportColumnCount:
// ZH, ZDX, YDX, ZDM, YDM, S, M, ZDY). Leaves EndStationValue, CurrentStationText, PointCount and
// MethodCode of the last record read. Shows the closing message or the message that stopped the run;
// a stop keeps the lines written so far. True when the report ran to its end.
bool WriteLargeSectionReport(LargeSectionState state, Ui& ui);

// Lines 1 and 2: the report's own name without its folder and known extension, then the column
// titles (ZDY has none).
void WriteReportHeader(TextWriter& out, const QString& reportName, ConstLargeSectionState state);

// The report name proposed for an input: its base (known extensions .txt .csv .ccl .cgh .hsy cut,
// any other ending gives no base), trimmed, followed by "(数据报告).csv".
QString LargeSectionReportName(const QString& input);

}  // namespace velmora
