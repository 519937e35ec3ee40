#pragma once
// The large-section data report: for every section of a standard or general section file, the
// station and the elevations of the points carrying chosen feature codes (dike tops, ground on both
// sides, water level, ditch bottom with its drop from the previous section), one CSV line each, in
// "(数据报告).csv".
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <iterator>
#include <optional>
#include <vector>

#include "drawing/station_boxes.h"
#include "largesection/largesection_state.h"
#include "platform/window_job.h"

namespace velmora {

class TextWriter;
class Ui;

// The codes of the columns the report window (dhdxx) offers, in the order of its boxes Check1 to
// Check8 (ReportColumn's order): the point codes whose elevations the columns hold, and the keys of
// their titles.
inline constexpr const char16_t* kReportColumnCodes[] = {u"ZH", u"ZDX", u"YDX", u"ZDM", u"YDM", u"S", u"M", u"ZDY"};
QString ReportColumnCode(ReportColumn column);
// The column of a code; nothing for a code of none.
std::optional<ReportColumn> ReportColumnOfCode(QStringView code);

// The report window's boxes as the user left them.
struct LargeSectionReportBoxes {
  QString SourceFileText;         // 数据文件 (Text1)
  QString ReportFileText;         // 报告文件 (Text2)
  bool standardStations = true;   // 标准桩号 (Option1); else sections counted in file order (Option2)
  QString StartStationText;       // Text4
  QString EndStationText;         // Text5
  QString ParameterCountText;     // 附加参数 (Text3): the values after a general file's points
  bool standardFile = true;       // 标准格式 (Check9): a .ccl, else the general file
  std::array<bool, std::size(kReportColumnCodes)> columns{};  // Check1 .. Check8
};

// The report's job: the files, the range, the layout and the columns in their order.
struct LargeSectionReportJob {
  QString SourceFileName;
  QString ReportFileName;
  bool StandardStations = true;
  QString StartStationText;
  QString EndStationText;
  // The range the run takes, read from the boxes once by the job function.
  double StartStationValue = 0;
  double EndStationValue = 0;
  double ParameterCount = 0;
  bool StandardFile = true;
  std::vector<ReportColumn> ReportColumnCodes;  // as ticked, in the boxes' order
};
// What dhdxx's OK checks of its boxes: 附加参数 a number ("附加参数不是数字：…") and the station boxes,
// read once by value (LargeSectionReportStationReading, refused under "绘制大横断绘图", focusing Text4
// or Text5). The files and the order of the stations are the run's to refuse.
Made<LargeSectionReportJob> MakeLargeSectionReportJob(const LargeSectionReportBoxes& boxes);
// The report's reading of its station boxes, the start's and the end's alike by RangeBoxValue:
// standard stations as the range readers take them (RangeBoxesRefusal; a plain number is metres),
// numbered sections by their numbers (NumberedRangeBoxesRefusal).
StationBoxReading LargeSectionReportStationReading(bool standardStations);
// The worker dhdxx's OK starts: the report of `job` (its files, its range as the job function read it,
// its stations valued as km+m or counted in file order, a standard or general file, its columns in
// their order), working in values of its own; it reads and changes no shared record. Shows the
// closing message or the message that stopped the run; a stop keeps an earlier report as it was. True
// when the report ran to its end.
bool WriteLargeSectionReport(const LargeSectionReportJob& job, Ui& ui);

// Lines 1 and 2: the report's own name without its folder and known extension, then the titles of
// `columns` (ZDY has none).
void WriteReportHeader(TextWriter& out, const QString& reportName, const std::vector<ReportColumn>& columns);

// The report name proposed for an input: its base (known extensions .txt .csv .ccl .cgh .hsy cut,
// any other ending gives no base), trimmed, followed by "(数据报告).csv".
QString LargeSectionReportName(const QString& input);

}  // namespace velmora
