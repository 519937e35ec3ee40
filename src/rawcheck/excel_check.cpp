// The Excel section checker of the distance/elevation window (Excel2003, Excel2007): one section per
// row of the workbook's first worksheet, the station in column 1, then a distance and an elevation
// cell per point; a row ends at its first empty cell, the data at the first row whose first cell is
// empty. The workbook stays open in the run's input between two presses.
#include <algorithm>
#include <optional>

#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/excel_sections.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/workbook.h"
#include "rawcheck/check_numbers.h"
#include "rawcheck/elevation_step.h"
#include "rawcheck/section_preview.h"

namespace velmora {

namespace {

const QString kExcelTitle = QStringLiteral("Excel 距离、高程数据检查");

class ExcelStep : public ElevationCheck::Step {
 public:
  ExcelStep(ElevationCheck& run, Workbook& book) : Step(run), book_(book) {}
  void go();

 private:
  // Reads row r into section_; false when the run ended.
  bool row(int r, bool standard, bool& shown);
  bool distances();

  Workbook& book_;
  ShownSection section_;
};

bool ExcelStep::row(int r, bool standard, bool& shown) {
  // A row past the end station ends the check unread: its cells are not the range's.
  {
    const QString station = book_.cellText(r, 1);
    const std::optional<double> at = standard ? StationValueSigned(station) : std::optional<double>(cur_.CurrentStationValue + 1);
    if (at && StationMetresFitText(*at) && *at > job_.EndStationValue) {
      report();
      return false;
    }
  }
  // The cells of the row up to its first empty one.
  int filled = 1;
  while (!book_.isEmpty(r, filled + 1)) {
    if (++filled > kExcelMaxColumns) {
      halt(QStringLiteral("第 ") + IntegerDigits(r) + QStringLiteral(" 行的数据超过 ") + IntegerDigits(kExcelMaxColumns) +
               QStringLiteral(" 个单元格，检查终止。"),
           kExcelTitle, true);
      return false;
    }
  }
  const QString station = book_.cellText(r, 1);
  cur_.CurrentStationText = station;
  window_.setStatusText(QStringLiteral("正在检查断面名称 : ") + station);
  const int values = filled - 1;
  if (const std::optional<ExcelEmptyCell> gap = EmptyCellOfRow(book_, r, filled + 1)) {
    halt(EmptyCellRefusal(station, *gap, QStringLiteral("检查停止")), kExcelTitle, true);
    return false;
  }
  if (values < 3) {
    halt(station + QStringLiteral("，桩号位置已不是常规横断数据，请检查啥子情况！"), kExcelTitle, true);
    return false;
  }
  const int n = values / 2;
  if (n > kDistanceElevationMaxPoints) {
    halt(TooManyCheckPointsMessage(station), kExcelTitle, true);
    return false;
  }
  section_ = ShownSection{};
  cur_.CentreIndex = 1;
  // Each cell one number as a whole, as the computation reads it: no code follows a value in a cell.
  const auto cell = [&](int column, bool distance) {
    const std::optional<double> v = ExcelCellValue(book_, r, column);
    if (!v) {
      halt(book_.isDate(r, column)
               ? DateCellRefusal(r, station, column / 2, distance, QStringLiteral("检查停止"))
               : FieldNotNumberText(station, distance ? QStringLiteral("距离") : QStringLiteral("高程"), book_.cellText(r, column)),
           kExcelTitle, true);
    }
    return v;
  };
  for (int j = 1; j <= n; ++j) {
    const std::optional<double> dRead = cell(2 * j, true);
    if (!dRead) return false;
    const std::optional<double> eRead = cell(2 * j + 1, false);
    if (!eRead) return false;
    const double d = *dRead, e = *eRead;
    section_.distances.push_back({d, false});
    section_.values.push_back({e, false});
    section_.codes.emplace_back();
    if (d < 0) ++cur_.CentreIndex;
  }
  cur_.PointCount = n;
  if (standard) {
    if (!station.contains(u'+') && !station.contains(u'-')) {
      const Answer a = ui_.message(ShortExcerpt(station) + QStringLiteral("位置桩号是否正确，请检查文件") + job_.DataFileName,
                                   Buttons::AbortRetryIgnore, Icon::Critical, QStringLiteral("距离、高程模式数据检查"));
      if (a != Answer::Ignore) {
        apply(Outcome::StopAndClose);
        return false;
      }
    }
    // "+" and "-" stations as the start box values them; neither sign keeps the row before's value.
    const auto v = StationValueSigned(station);
    if (!stationFits(station, v, kExcelTitle)) return false;
    if (v) cur_.CurrentStationValue = *v;
    check_.pushStation(station);
    window_.setStartText(TrimBlanks(station));
  } else {
    check_.pushStation(station);
    cur_.CurrentStationValue += 1;
    window_.setStartText(IntegerDigits(TruncateToInt64(cur_.CurrentStationValue)));
  }
  shown = cur_.CurrentStationValue >= job_.StartStationValue;
  if (shown) {
    append(Blanks(7) + station + CrLf());
    for (int j = 0; j < n; ++j) {
      append(Blanks(7) + NumberText(section_.distances[j].value) + QStringLiteral("  , ") + Blanks(7) +
             NumberText(section_.values[j].value) + CrLf());
    }
  }
  return withinEnd();
}

bool ExcelStep::distances() {
  if (job_.DistanceModeCode == DistanceMode::Intervals) {
    AccumulateAndRebaseDistances(section_, cur_.CentreIndex);
    return true;
  }
  if (!distancesDistinct(section_, Outcome::Stop, Outcome::Stop)) return false;
  SortAndRebaseDistances(section_);
  return true;
}

void ExcelStep::go() {
  const bool standard = job_.standard();
  ExcelSession& excel = state_.excel;
  window_.clearRawText();
  cur_.PointCount = 1;
  cur_.CentreIndex = 1;
  check_.DxMarkIndex = kNoDxMark;
  for (;;) {
    const int r = excel.ExcelRow;
    if (r > kExcelMaxRows) {
      halt(QStringLiteral("工作表的行数超过 ") + IntegerDigits(kExcelMaxRows) + QStringLiteral(" 行（第 ") + IntegerDigits(r) +
               QStringLiteral(" 行），检查终止。"),
           kExcelTitle, true);
      return;
    }
    if (book_.isEmpty(r, 1)) {
      report(RowsLeftUnreadNote(book_, r));
      return;
    }
    bool shown = false;
    if (!row(r, standard, shown)) return;
    if (shown) break;
    excel.ExcelRow = r + 1;
  }
  if (!distances()) return;
  excel.ExcelRow += 1;
  // The row at the end value is not the last one shown while rows of the same station follow: the
  // next row past the end ends the check.
  display(section_, DrawElevationSectionPreview);
}

}  // namespace

void ElevationCheck::StartExcelSectionCheck() {
  end();
  CheckRunState& check = state_.check;
  if (check.Input) check.Input->close();
  check.Input.reset();
  auto input = std::make_shared<CheckInput>();
  Workbook& book = input->workbook();
  if (!book.open(NativePath(job_.DataFileName))) {
    ui_.message(book.error(), Buttons::Ok, Icon::Critical, QStringLiteral("Excel 距离、高程数据检查"));
    return;
  }
  // A heading row is refused naming row 1, as the computation refuses it.
  if (const QString heading = HeadingRowRefusal(book, job_.DataFileName); !heading.isEmpty()) {
    ui_.message(heading, Buttons::Ok, Icon::Critical, QStringLiteral("Excel 距离、高程数据检查"));
    return;
  }
  // Stations stepping back would show rows of the range out of order, or leave them behind the end
  // (the check ends at the first row past it): refused naming the two before the first row is shown
  // (a start going back restarts a check that has looked already; numbered sections count up).
  if (job_.standard() && !goingBack_) {
    if (const QString refusal = WorkbookStationsStepBack(book, job_.StartStationValue, job_.DataFileName,
                                                         QStringLiteral("不能检查"));
        !refusal.isEmpty()) {
      ui_.message(refusal, Buttons::Ok, Icon::Critical, QStringLiteral("Excel 距离、高程数据检查"));
      return;
    }
  }
  check.Input = input;
  input_ = input;
  state_.excel.ExcelWorkbook = &book;
  state_.excel.ExcelRow = 1;
  state_.current.CurrentStationValue = 0;
  check.StationListCount = 0;
  check.ProcessedCount = 0;
  CheckExcelSections();
}

void ElevationCheck::CheckExcelSections() {
  if (!running() || !state_.excel.ExcelWorkbook) return;
  ExcelStep(*this, *state_.excel.ExcelWorkbook).go();
}

}  // namespace velmora
