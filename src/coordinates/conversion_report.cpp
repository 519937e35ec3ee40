// The completion report of the conversion: one row per target, in the order the report tests
// them. A target without a row ends silently (both files are already closed).
#include <QString>

#include "coordinates/conversion_port.h"
#include "coordinates/coordinate_conversion_run.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

// Picks the wording of the completion message. Standard builds it from the row's firstLine and
// tail; the other kinds carry their whole sentence in ReportConversion, so for them those two
// columns are not read.
enum class Text { Standard, Depth, Gps72, Gps72Swapped, LibrarySplit, Library };
// How RecordCount becomes the number shown. Records takes it as it is. RecordsLessStart takes one
// off, because the range reader counts the start point once and the range writer counts it again
// when it writes its line. Lines doubles it, because one library record is written as two point
// lines.
enum class Count { Records, RecordsLessStart, Lines };
// What goes to the dialog's status text besides the message box; None leaves that text as it
// stands.
enum class Status { None, SectionEnds, Range, Profile };

// One target's completion report. The views point at string literals, which live as long as the
// program, so the table owns no text; a temporary string must not be put here.
struct ReportRow {
  CoordinateTarget target;
  QStringView title;
  QStringView firstLine;
  // Follows the count directly, so a blank wanted between number and unit has to be part of it, as
  // in the extraction rows.
  QStringView tail;
  Text text;
  Count count;
  Status status;
  // Whether the input box is emptied after a successful report. The early returns of
  // ReportConversion leave the box as it is, whatever this says.
  bool clearInput;
};

constexpr QStringView kDone = u"数据转换完成";
constexpr QStringView kExtracted = u"数据提取完成";

using T = CoordinateTarget;

// Each target has at most one row, since the searches stop at the first match. Adjustment has none
// on purpose: its writer does not raise RecordCount, so a row would make a good run end with the
// message that nothing was extracted.
const ReportRow kReport[] = {
    {T::HuaceStakeOut, u"尼康全站仪数据转换", u"格式转换完成！", u"行", Text::Standard, Count::Records, Status::None, false},
    {T::Cass, u"格式变为CASS形式", u"转换完成！", u"行", Text::Depth, Count::Records, Status::None, true},
    {T::CassDefinedCodes, u"格式变为CASS形式", u"转换完成！", u"行", Text::Depth, Count::Records, Status::None, true},
    {T::CassStakeOut, u"格式变为CASS放样形式", u"转换完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::Zhd, u"格式变为RTK形式", u"转换完成！", u"行", Text::Standard, Count::Records, Status::None, false},
    {T::RoadSections, u"ZidIz数据提取完成!", u"转换完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::Epw, kDone, u"转换完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::PlanePoints, kDone, u"转换完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::CassCodeFirst, kDone, u"点号与代码位置互换完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::Profile, kDone, u"变成单一纵断格式结束！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::CodedProfile, kDone, u"变成单一纵断格式结束！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::CentresAndBends, kDone, u"提取中桩 dx 与折点 zz 完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::TitlesAndBends, kDone, u"提取题头 n 与折点 w 完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::Titles, kDone, u"提取中桩 n 完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::BoreHoles, kDone, u"提取钻孔完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::SectionEnds, kDone, u"提取横断面起止端点完成！", u"行", Text::Standard, Count::Records, Status::SectionEnds, true},
    {T::StandardStations, kDone, u"变成标准桩号完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::DistanceElevation, kDone, u"变成距离、高程模式完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::PointRange, u"横断面坐标数据提取", u"完成横断面坐标数据提取！", u"行", Text::Standard, Count::RecordsLessStart, Status::Range, false},
    {T::ProfileRange, kDone, u"提取中心桩号与高程完成！", u"行", Text::Standard, Count::RecordsLessStart, Status::Profile, true},
    {T::ZhdTask, kDone, u"中海达RTK放样点库格式转换完成！", u"行", Text::Standard, Count::Records, Status::None, true},
    {T::Gps72Transfer, kDone, u"", u"", Text::Gps72, Count::Records, Status::None, true},
    {T::Gps72TransferSwapped, kDone, u"", u"", Text::Gps72Swapped, Count::Records, Status::None, true},
    {T::LibraryAsPoints, kDone, u"", u"", Text::LibrarySplit, Count::Lines, Status::None, true},
    {T::LineLibrary, kDone, u"", u"", Text::Library, Count::Records, Status::None, true},
    {T::LeftToes, kExtracted, u"提取左坡脚完成！", u" 行", Text::Standard, Count::Records, Status::None, true},
    {T::LeftToesByStation, kExtracted, u"提取左坡脚完成,点号被相应的桩号代替！", u" 行", Text::Standard, Count::Records, Status::None, true},
    {T::RightToesByStation, kExtracted, u"提取右坡脚完成,点号被相应的桩号代替！", u" 行", Text::Standard, Count::Records, Status::None, true},
    {T::RightToes, kExtracted, u"提取右坡脚完成！", u" 行", Text::Standard, Count::Records, Status::None, true},
    {T::BothToes, kExtracted, u"提取左右坡脚完成！", u" 行", Text::Standard, Count::Records, Status::None, true},
    {T::DitchBottoms, kExtracted, u"提取沟底完成！", u" 行", Text::Standard, Count::Records, Status::None, true},
    {T::CustomCode, kExtracted, u"提自定义代码完成！", u" 行", Text::Standard, Count::Records, Status::None, true},
};

QString CountText(double n) { return NumberText(n); }

}  // namespace

// True when the target has a report row. An unset target equals no row's target and gives false.
bool ConversionCountsRecords(std::optional<CoordinateTarget> target) {
  for (const ReportRow& r : kReport) {
    if (r.target == target) return true;
  }
  return false;
}

void ReportConversion(ConversionRun& run) {
  const std::optional<CoordinateTarget> target = run.job.OutputFormatCode;
  const ReportRow* row = nullptr;
  for (const ReportRow& r : kReport) {
    if (r.target == target) {
      row = &r;
      break;
    }
  }
  if (row == nullptr) return;
  // The path the file was written under, not the lower-case comparison form.
  const QString& fileName = run.job.ConverterOptionText;
  const QString start = TrimBlanks(run.job.StartStationText);
  const QString end = TrimBlanks(run.job.EndStationText);

  // Has to stand before the general test for zero records, which would otherwise catch this case
  // and never name the start point as the cause. RecordCount above 0 is the sign that the start
  // point was met.
  if (row->count == Count::RecordsLessStart && run.RecordCount == 0 && run.PointsRead > 0) {
    // The start point never occurred (a file without any point is told as empty below).
    if (row->status == Status::Range) {
      run.ui.message(u"点号输入错误,或者数据类型选择错误！"_qs, Buttons::Ok, Icon::Critical, u"提取横断面点号错误提示！"_qs);
    } else {
      run.ui.message(u"起点号输入错误！"_qs, Buttons::Ok, Icon::Critical, u"起点桩号输入错误提示！"_qs);
    }
    // Puts the user back at the entry to correct; the input box is kept for the next try.
    run.port.focusStartPointBox();
    return;
  }

  if (run.RecordCount == 0) {
    // No record in the file (or its range): no file was written and no end is announced. A file of
    // points none of which the target takes (no point with the extracted code) is told as such: it
    // is not empty.
    const QString& input = run.job.ConverterInputFileName;
    const QString text = run.PointsRead == 0
                             ? NothingToDoMessage(input)
                             : WithFileEnd(u"数据文件 %1 中没有可提取的点（共读取 %2 个点），没有生成文件。"_qs.arg(input).arg(run.PointsRead),
                                           input);
    // Nothing was written: the box does not carry the title of a finished conversion.
    run.ui.message(text, Buttons::Ok, Icon::Exclamation, u"坐标格式转换"_qs);
    return;
  }

  // Example for a range of three points, start and end included: the reader sets the count to 1,
  // the writer raises it to 4, and 3 is shown. Five library records are shown as 10 lines. The
  // subtraction cannot go below 0, as a count of 0 has returned above.
  double n = run.RecordCount;
  if (row->count == Count::RecordsLessStart) n = run.RecordCount - 1;
  if (row->count == Count::Lines) n = 2.0 * run.RecordCount;

  QString text;
  switch (row->text) {
    case Text::Standard:
      text = row->firstLine.toString() + u"\r共有:"_qs + CountText(n) + row->tail.toString() + u"\r存盘文件名 "_qs + fileName;
      break;
    case Text::Depth:
      text = u"转换完成！\r\r本次共进行转换行数："_qs + CountText(n);
      // Depth corrections are mentioned only for the two source layouts that carry a depth in the
      // code; for other sources the line would be a meaningless count.
      if (run.job.SourceLayoutCodeP == CoordinateSource::CodeDepth ||
          run.job.SourceLayoutCodeP == CoordinateSource::CodeDepthBelowWaterLevel) {
        text += u"\r\r其中进行水深改正点数："_qs + CountText(run.DepthCorrectionCount);
      }
      // Undefined codes are counted by the reader for the CASS sources and by WriteCassName for
      // the others, so that a point is not counted twice.
      text += u"\r\r数据文件存在非定义编码个数： "_qs + CountText(run.RunCounter);
      break;
    case Text::Gps72:
      text = u"共有 "_qs + CountText(n) + u" 航点保存为过渡格式。\r存盘文件名： "_qs + fileName;
      break;
    case Text::Gps72Swapped:
      text = u"共有 "_qs + CountText(n) + u" 航点保存为过渡格式,同时进行了点号与代码互换。\r存盘文件名： "_qs + fileName;
      break;
    case Text::LibrarySplit:
      text = u"共分解直线库提取了 "_qs + CountText(n) + u" 行 *.dat 格式数据！\r存盘文件名： "_qs + fileName;
      break;
    case Text::Library:
      text = u"CASS数据转换成华测直线库  "_qs + CountText(n) + u" 行 *.LNS 格式数据！\r存盘文件名： "_qs + fileName;
      break;
  }

  if (row->status == Status::SectionEnds) {
    // The station of the section just read: the last title point, else the station the run kept.
    const QString station = run.SectionTitle.isEmpty() ? run.state.current.CurrentStationText : run.SectionTitle;
    run.port.setStatusText(u"刚完成："_qs + station + u"，端点坐标数据摘取。"_qs);
  } else if (row->status == Status::Profile) {
    run.port.setStatusText(u"提取中心桩号与高程完成："_qs + u"；起止点："_qs + start + u" - "_qs + end + u"。"_qs);
  }
  run.ui.message(text, Buttons::Ok, Icon::Information, row->title.toString());
  if (row->status == Status::Range) {
    run.RecordCount = 0;
    run.port.setStatusText(u"刚完成："_qs + TrimBlanks(run.LastCode).toUpper() + u" 断面坐标数据摘取，起止点："_qs + start +
                           u" - "_qs + end + u"。"_qs);
  }
  if (row->status == Status::Profile) run.RecordCount = 0;
  if (row->clearInput) run.port.clearInputBox();
}

}  // namespace velmora
