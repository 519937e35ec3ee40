#include "fieldcalc/excel_sections.h"

#include <QDir>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "platform/file_messages.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "platform/workbook.h"
#include "fieldcalc/fieldcalc_state.h"

namespace velmora {
namespace {

const QString kCheckTitle = QStringLiteral("Excel 距离、高程数据检查");

}  // namespace

// A number cell by the text of its 15 significant digits (written into a buffer and read back from
// its bytes: the same digits and value as through the cell's QString, without building one for each
// of the hundreds of thousands of points), a text cell when it is one number as a whole.
std::optional<double> ExcelCellValue(const Workbook& book, int row, int column) {
  const Workbook::Cell c = book.cell(row, column);
  if (c.date) return std::nullopt;
  std::optional<double> v;
  if (c.kind == Workbook::Cell::Kind::Number) {
    char digits[kNumberTextChars];
    const char* end = PlainNumberLeadingZeroChars(c.number, Precision::Double, digits);
    v = StrictNumber(std::string_view(digits, static_cast<size_t>(end - digits)));
  } else if (c.kind == Workbook::Cell::Kind::Text) {
    v = StrictNumber(c.text);
  }
  if (!v || !(std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
  return v;
}

QString DateCellRefusal(int row, const QString& station, int point, bool distance, const QString& stop) {
  // Joined, not filled in with arg(): a station holding "%1" stays as typed.
  return QStringLiteral("第 ") + QString::number(row) + QStringLiteral(" 行断面 ") + ShortExcerpt(station) +
         QStringLiteral(" 的第 ") + QString::number(point) + QStringLiteral(" 点") +
         (distance ? QStringLiteral("距离") : QStringLiteral("高程")) + QStringLiteral("单元格是日期格式，不是数值，") + stop +
         QStringLiteral("。");
}

std::optional<ExcelEmptyCell> EmptyCellOfRow(const Workbook& book, int row, int firstEmpty) {
  const int values = firstEmpty - 2;
  const bool hole = book.lastColumn(row) > firstEmpty;
  if (!hole && (values < 3 || values % 2 == 0)) return std::nullopt;
  return ExcelEmptyCell{firstEmpty / 2, firstEmpty % 2 == 0, !hole};
}

QString EmptyCellRefusal(const QString& station, const ExcelEmptyCell& gap, const QString& stop) {
  const QString what = gap.distance ? QStringLiteral("距离") : QStringLiteral("高程");
  const QString refusal = FieldRefusalText(QStringLiteral("断面 %1 的第 %2 点%3").arg(ShortExcerpt(station)).arg(gap.point).arg(what),
                                           QString(), stop);
  return gap.unpaired ? QStringLiteral("距离与高程数据不对应！") + refusal : refusal;
}

QString WorkbookStationsStepBack(const Workbook& book, double start, const QString& file, const QString& cannot) {
  StationOrderLook order(start, file, cannot);
  for (int r = 1; r <= kExcelMaxRows && !book.isEmpty(r, 1); ++r) {
    // A row of fewer than three values is no section: the data end there.
    if (book.isEmpty(r, 2) || book.isEmpty(r, 3) || book.isEmpty(r, 4)) break;
    const QString station = book.cellText(r, 1);
    const std::optional<double> v = StationValueSigned(station);
    if (!v) continue;
    if (!StationMetresFitText(*v)) break;
    if (QString refusal = order.next(*v, TrimBlanks(station)); !refusal.isEmpty()) return refusal;
  }
  return QString();
}

namespace {

// A point's cell as the single the section keeps; nullopt for any cell that is no number as a whole
// ("10O.5", a boolean, an error value) and for a value beyond a single (1e300), which the run refuses
// naming the cell's text instead of writing its leading digits or 0.
std::optional<float> CellNumber(const Workbook& book, int row, int column) {
  const std::optional<double> v = ExcelCellValue(book, row, column);
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}

class ExcelRun {
 public:
  ExcelRun(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog)
      : state_(state), job_(job), cur_(state.current), ui_(ui), dialog_(dialog) {}
  ~ExcelRun() { state_.excel.ExcelWorkbook = nullptr; }

  void run();

 private:
  enum class Next { Go, Stop };
  bool prepare();
  Next row();
  // Closes every file. Only a run that ends well keeps its outputs (all put in place together; false
  // when one could not be stored whole); any other end leaves the earlier files as they were.
  bool closeAll(bool keep = false);
  // The run ends normally: the end message names the last section read.
  // The run's end; `note` follows its message (the rows a blank row left unread).
  void finished(bool clearRawBox, const QString& note = QString());
  // A row that is not a section: the message, then the status naming the last section read. A row
  // that merely ends the section data (keep) leaves the sections before it as the run's result; a
  // row the run cannot read leaves the earlier files.
  void interrupted(const QString& text, Icon icon, bool keep = false);
  void stopQuietly() { closeAll(); }

  FieldCalcState state_;
  const DistanceElevationJob& job_;
  CurrentSection& cur_;
  Ui& ui_;
  ZhuanhuanPort& dialog_;

  bool standard_ = true;
  bool cumulative_ = true;
  double start_ = 0;
  double end_ = 0;
  RangeEnd rangeEnd_{0};  // the end rule on end_
  double value_ = 0;     // station value of the row (the previous row's after an ignored question)
  int ordinal_ = 0;      // rows that reached the station value, non-standard stations
  QString lastStation_;  // the last row whose points were read in this run

  Workbook book_;
  SectionOutputs out_;
  bool trimStation_ = false;  // cgh writes the station trimmed
};

bool ExcelRun::closeAll(bool keep) {
  book_.close();
  state_.excel.ExcelWorkbook = nullptr;
  if (keep) return out_.commit();
  out_.discard();
  return true;
}

bool ExcelRun::prepare() {
  standard_ = job_.StationKindCode == StationKind::Standard;
  cumulative_ = job_.DistanceModeCode == DistanceMode::Cumulative;

  start_ = job_.StartStationValue;
  end_ = job_.EndStationValue;
  rangeEnd_ = RangeEnd(end_);
  // A reversed range holds no row: the reading would keep the first row past the start and call the
  // computation done.
  if (start_ > end_) {
    ui_.message(NothingToDoMessage(job_.InputFileName, job_.StartStationText, job_.EndStationText), Buttons::Ok,
                Icon::Exclamation, ZhuanhuanTitle());
    return false;
  }

  const SecondFormat format = job_.OutputFormatCode;
  if (!OfferedSecondFormat(format)) {
    ui_.message(QStringLiteral("保存形式“%1”不能用于 Excel 数据计算，请重新选择！").arg(SecondFormatCode(format)), Buttons::Ok,
                Icon::Exclamation, ZhuanhuanTitle());
    return false;
  }
  SecondFormatOptions options;
  options.counts = format == SecondFormat::Cgh ? CountForm::Digits : CountForm::Bare;
  options.shuHdmOffsetMask = QStringLiteral("####0.0#");
  options.shuHdmBlankLine = true;
  auto second = std::make_unique<SecondFormatWriter>(format, options);
  trimStation_ = format == SecondFormat::Cgh;
  const ComputationOutputs& outputs = job_.outputs;
  const SecondFormatNames names{outputs.second, outputs.profile};

  // The workbook is read first, and no output may name it.
  if (!book_.open(NativePath(job_.InputFileName))) {
    ui_.message(book_.error(), Buttons::Ok, Icon::Critical, kCheckTitle);
    return false;
  }
  // A heading row would be read as a section of no station and the run say it found none.
  if (const QString heading = HeadingRowRefusal(book_, job_.InputFileName); !heading.isEmpty()) {
    book_.close();
    ui_.message(heading, Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return false;
  }
  // Stations stepping back would leave rows of the range behind the end (the run ends at the first
  // row past it), or write them out of order: refused naming the two before any output is made.
  if (standard_) {
    if (const QString refusal = WorkbookStationsStepBack(book_, start_, job_.InputFileName, QStringLiteral("不能计算"));
        !refusal.isEmpty()) {
      book_.close();
      ui_.message(refusal, Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
      return false;
    }
  }
  if (!out_.open(outputs.ccl, std::move(second), names, job_.InputFileName, ui_)) {
    book_.close();
    return false;
  }
  state_.excel.ExcelWorkbook = &book_;
  state_.excel.ExcelRow = 1;
  return true;
}

void ExcelRun::finished(bool clearRawBox, const QString& note) {
  if (!closeAll(true)) {
    ui_.message(out_.failedMessage(job_.SaveFileName), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return;
  }
  if (ShowNothingWritten(out_, job_, ui_)) return;
  ui_.message(QStringLiteral("计算结束，终点桩号：") + ShortExcerpt(lastStation_) + QStringLiteral("！") +
                  (note.isEmpty() ? QString() : QLatin1Char('\r') + note),
              Buttons::Ok, Icon::Information, QStringLiteral("Excel 数据格式计算结束！"));
  if (clearRawBox) dialog_.clearRawFileBox();
  dialog_.setStatusText(QStringLiteral(" 计 算 结 束 ！ "));
}

void ExcelRun::interrupted(const QString& text, Icon icon, bool keep) {
  if (!closeAll(keep)) {
    ui_.message(out_.failedMessage(job_.SaveFileName), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return;
  }
  if (keep && ShowNothingWritten(out_, job_, ui_)) return;
  ui_.message(text, Buttons::Ok, icon, kCheckTitle);
  dialog_.setStatusText(QStringLiteral(" 计算中断，结束桩号为 ： ") + lastStation_);
}

void ExcelRun::run() {
  if (!prepare()) return;
  while (row() == Next::Go) {
  }
}

ExcelRun::Next ExcelRun::row() {
  int& r = state_.excel.ExcelRow;
  if (book_.isEmpty(r, 1)) {
    // After the end's rows the data past them is not the run's; before it, rows after the blank one
    // are named as left unread.
    if (rangeEnd_.reached()) {
      finished(false);
    } else {
      finished(true, RowsLeftUnreadNote(book_, r));
    }
    return Next::Stop;
  }
  if (r > kExcelMaxRows) {
    interrupted(QStringLiteral("工作表第 %1 行超出了可计算的行数（%2 行），计算结束！").arg(r).arg(kExcelMaxRows),
                Icon::Critical);
    return Next::Stop;
  }
  // The cells of the row up to its first empty one; c is that column.
  int c = 1;
  while (c <= kExcelMaxColumns && !book_.isEmpty(r, c)) ++c;
  const QString station = book_.cellText(r, 1);
  // The first row past the end, or after the end's rows (a row of no station too), ends the run
  // unread: its cells are not the run's.
  {
    const std::optional<double> at = standard_ ? StationValueSigned(station) : std::optional<double>(ordinal_ + 1);
    if (at && StationMetresFitText(*at) ? *at > end_ || rangeEnd_.pastEndSections(*at) : rangeEnd_.reached()) {
      finished(false);
      return Next::Stop;
    }
  }
  cur_.CurrentStationText = station;
  dialog_.setStatusText(QStringLiteral(" 正 在 计 算 断 面 名 称 ： ") + station);
  if (c > kExcelMaxColumns) {
    interrupted(station + QStringLiteral(" 桩号所在第 %1 行的数据超过 %2 个单元格，计算结束！").arg(r).arg(kExcelMaxColumns),
                Icon::Critical);
    return Next::Stop;
  }
  if (const std::optional<ExcelEmptyCell> gap = EmptyCellOfRow(book_, r, c)) {
    interrupted(EmptyCellRefusal(station, *gap, QStringLiteral("计算停止")), Icon::Critical);
    return Next::Stop;
  }
  if (c < 5) {
    interrupted(QStringLiteral("    这个桩号位置已不是常规横断数据，计算结束，如有异议请检查数据情况！") + station +
                    QLatin1Char('\r'),
                Icon::Information, true);
    return Next::Stop;
  }

  SectionRecord record;
  record.station = station;
  int k = 1;
  for (int j = 2; j <= c - 2; j += 2) {
    const std::optional<float> d = CellNumber(book_, r, j);
    const std::optional<float> e = d ? CellNumber(book_, r, j + 1) : std::nullopt;
    if (!e) {
      const int column = d ? j + 1 : j;
      interrupted(book_.isDate(r, column)
                      ? DateCellRefusal(r, station, j / 2, !d, QStringLiteral("计算停止"))
                      : PointFieldRefusal(station, j / 2, d ? QStringLiteral("高程") : QStringLiteral("距离"), book_.cellText(r, column)),
                  Icon::Critical);
      return Next::Stop;
    }
    if (*d < 0) ++k;
    record.points.push_back({*d, *e, QString()});
  }
  const QString taken = std::exchange(lastStation_, station);

  if (standard_) {
    // "1+250" -> 1250; a "-" (with or without a "+") counts back from the origin: "0-020" -> -20,
    // "1-250" -> -1250, as the start and end boxes are valued (not 1 - 250).
    if (const std::optional<double> v = StationValueSigned(station)) {
      // A number part that is no number ("0+1O0", "0+200=0+150") or too large to write stops the run,
      // as the text forms stop: it would place the section nowhere and the run would call itself done.
      if (!StationMetresFitText(*v)) {
        interrupted(StationTooLargeMessage(station, job_.InputFileName), Icon::Critical);
        return Next::Stop;
      }
      value_ = *v;
    } else {
      const Answer a = ui_.message(ShortExcerpt(station) + QStringLiteral("位置桩号是否正确，请检查文件") + job_.InputFileName,
                                   Buttons::AbortRetryIgnore, Icon::Critical, QStringLiteral("距离、高程模式数据检查"));
      if (a != Answer::Ignore) {
        stopQuietly();
        return Next::Stop;
      }
    }
  } else {
    value_ = ++ordinal_;
  }
  // The first row past the end, or after the end's rows, ends the run unwritten.
  if (rangeEnd_.endsAt(value_)) {
    lastStation_ = taken;
    finished(false);
    return Next::Stop;
  }
  cur_.CurrentStationValue = value_;
  if (value_ < start_) {
    ++r;
    return Next::Go;
  }

  std::vector<SectionPoint>& points = record.points;
  if (cumulative_) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      for (size_t j = i + 1; j < points.size(); ++j) {
        if (points[i].distance != points[j].distance) continue;
        if (AskRepeatedDistance(ui_, station, points[i].distance, Icon::Critical) != Answer::Ignore) {
          stopQuietly();
          return Next::Stop;
        }
      }
    }
    ExchangeSortByDistance(points);
  } else {
    AccumulateIntervals(points, k);
  }
  const float first = points.front().distance;
  for (SectionPoint& p : points) p.distance = std::fabs(p.distance - first);
  record.centreIndex = CentreIndexOf(points, k);
  record.trailer = {QStringLiteral("RTK"), {QStringLiteral("0"), QStringLiteral("0")}};
  cur_.PointCount = record.pointCount();
  cur_.CentreIndex = record.centreIndex;
  SectionPointArrays& arrays = state_.points;
  for (int i = 0; i < record.pointCount() && i + 1 < SectionPointArrays::kSize; ++i) {
    arrays.PointDistances[static_cast<size_t>(i + 1)] = points[static_cast<size_t>(i)].distance;
  }
  ++r;

  CclStyle style;
  style.counts = CountForm::Digits;
  style.labels = LabelForm::Masked;
  style.trailer = TrailerForm::AsRead;
  out_.writeCcl(record, style);
  out_.writeSecond(trimStation_ ? TrimBlanks(station) : station, record);
  return Next::Go;
}

}  // namespace

QString HeadingRowRefusal(const Workbook& book, const QString& file) {
  const int last = book.lastColumn(1);
  if (last < 2 || book.isEmpty(1, 1)) return QString();
  if (StationValueSigned(TrimBlanks(book.cellText(1, 1))) || ExcelCellValue(book, 1, 1)) return QString();
  for (int column = 2; column <= last; ++column) {
    if (ExcelCellValue(book, 1, column)) return QString();
  }
  return QStringLiteral("工作表 %1 的第 1 行是表头（第一格“%2”不是桩号，其余各格没有数字），不是断面数据。请删去表头行后再读取。")
      .arg(QDir::toNativeSeparators(file), ShortExcerpt(TrimBlanks(book.cellText(1, 1))));
}

QString RowsLeftUnreadNote(const Workbook& book, int emptyRow) {
  // The row itself may hold data without its station: it is named, not lost under the end message.
  if (book.lastColumn(emptyRow) > 0) {
    return QStringLiteral("第 %1 行没有桩号（第一格为空），该行及其后的行没有读取").arg(emptyRow);
  }
  for (int row = emptyRow + 1; row <= book.rowCount(); ++row) {
    if (book.lastColumn(row) > 0) return QStringLiteral("第 %1 行为空，其后的行没有读取").arg(emptyRow);
  }
  return QString();
}

void ConvertExcelSections(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog) {
  ExcelRun(job, state, ui, dialog).run();
}

}  // namespace velmora
