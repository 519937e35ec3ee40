#include "largesection/large_section_report.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/drawing_job.h"
#include "fieldcalc/ccl_file.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/station_value.h"
#include "largesection/large_section_names.h"
#include "largesection/largesection_state.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

constexpr int kPointBound = 500;
const QString kStopTitle = QStringLiteral("绘制大横断绘图");

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A station by the signed rule of the one station reader: a prefix ("K1+100") kept out of the value,
// the "-" form negated; a text with neither sign keeps `previous`. A number part that is no number
// gives NaN, which the reader refuses.
double StationValue(const QString& text, double previous) { return StationValueSigned(text).value_or(previous); }

struct Column {
  const char16_t* code;
  const char16_t* title;
};
constexpr Column kColumns[] = {{u"ZH", u"桩号"},         {u"ZDX", u"左侧堤顶高程"}, {u"YDX", u"右侧堤顶高程"},
                               {u"ZDM", u"左侧地面高程"}, {u"YDM", u"右侧地面高程"}, {u"S", u"水面高程"},
                               {u"M", u"河底高程"}};

const char16_t* TitleOf(const QString& code) {
  for (const Column& c : kColumns) {
    if (code == c.code) return c.title;
  }
  return nullptr;
}

class ReportRun;
// An elevation holder of the run (the last elevation of a code, or none yet).
using HolderOf = std::optional<double> ReportRun::*;

// A column of the report line: the station, or a holder's elevation (the river bottom's followed by
// its drop).
struct LineColumn {
  bool station = false;
  HolderOf holder = nullptr;
  bool drop = false;
};

class ReportRun {
 public:
  ReportRun(const LargeSectionReportJob& job, Ui& ui) : job_(job), ui_(ui) {}
  bool run();

 private:
  enum class Step { Next, Finish, Stop };
  Step record();
  bool stationSuffix();
  // Asks about the points' codes the vocabulary does not know (Ignore keeps the number alone) and
  // fills the holders of the codes it knows.
  bool pointCodes();
  // The holder of a point code (upper case): the dike tops and grounds, the water level, the river
  // bottom; nullptr for any other.
  static HolderOf holderOf(const QString& code);
  void writeLine();
  bool fault(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kStopTitle);
    return false;
  }

  const LargeSectionReportJob& job_;
  Ui& ui_;
  TextReader in_;
  TextWriter out_;
  // The layout's record reader (the one its other tools read it with), made once the file is open.
  std::optional<SectionRecordReader> reader_;
  SectionRecord record_;
  QString previous_;  // the station of the record before, where a fault in the counts is named
  QString station_;   // the station of the record read, its code suffix cut off
  bool standard_ = true;
  double start_ = 0;
  double end_ = 0;
  double value_ = 0;
  int ordinal_ = 0;
  int parameterCount_ = 0;
  std::optional<double> zdx_, ydx_, zdm_, ydm_, s_holder_, m_;
  // The river bottom of the line before (a single, as the drop always took it); the first line is
  // compared with itself. Missing when the line before had none: its drop is not computed.
  std::optional<float> dropReference_;
  int written_ = 0;
  QString lastWritten_;  // the station of the last line, for the closing message
  std::vector<LineColumn> columns_;
};

HolderOf ReportRun::holderOf(const QString& code) {
  return code == u"ZDX"                   ? &ReportRun::zdx_
         : code == u"YDX"                 ? &ReportRun::ydx_
         : code == u"ZDM"                 ? &ReportRun::zdm_
         : code == u"YDM"                 ? &ReportRun::ydm_
         : code == u"S" || code == u"BM"  ? &ReportRun::s_holder_
         : code == u"M" || code == u"MM"  ? &ReportRun::m_
                                          : nullptr;
}

// The keywords that close a standard record in the report: the standard ones, and the two of the
// true and assumed heights whose two values the drawings read too.
const TrailerKeywords& ReportTrailerKeywords() {
  static const TrailerKeywords table = [] {
    TrailerKeywords t = StandardTrailerKeywords();
    t.insert(QStringLiteral("QZG"), 2);
    t.insert(QStringLiteral("RTZ"), 2);
    return t;
  }();
  return table;
}

bool ReportRun::run() {
  const LargeSectionReportJob& job = job_;
  standard_ = job.StandardStations;
  parameterCount_ = std::max(0, static_cast<int>(RoundHalfEvenToInt16(job.ParameterCount)));
  // The range as the window's job function read it from the boxes (LargeSectionReportStationReading).
  start_ = job.StartStationValue;
  end_ = job.EndStationValue;
  if (OutputIsInput(job.ReportFileName, job.SourceFileName)) {
    return fault(OutputIsInputMessage());
  }
  // "无法打开数据文件：" with nothing after it would name no file: an empty box is told as such.
  if (job.SourceFileName.trimmed().isEmpty()) {
    return fault(QStringLiteral("数据文件名没有输入，请选择数据文件！"));
  }
  if (!in_.open(job.SourceFileName)) {
    return fault(QStringLiteral("无法打开数据文件：%1").arg(job.SourceFileName));
  }
  const SectionLayout layout = job.StandardFile ? SectionLayout::Ccl : SectionLayout::General;
  reader_.emplace(LayoutInfo(layout).readers->records(
      &in_, RecordReading{&ReportTrailerKeywords(), parameterCount_, kPointBound}));
  // The labels as written name a point in a question; the elevations are read from their texts.
  reader_->setKeepTokens(true);
  const QString nothing = NothingToDoMessage(job.SourceFileName, job.StartStationText.trimmed(),
                                             job.EndStationText.trimmed());
  // A reversed range holds no section (the first section past its start would be written alone).
  if (start_ > end_) return fault(nothing);
  // Stations stepping back would leave sections of the range behind the end, or before the start:
  // refused naming the two before anything is written.
  if (const QString refusal = StationStepsBackIn(
          job.SourceFileName, job.StandardFile ? DrawingLayout::Ccl : DrawingLayout::General,
          standard_ ? StationFormKind::Standard : StationFormKind::Numbered, start_, kPointBound, parameterCount_,
          QStringLiteral("无法形成报告"));
      !refusal.isEmpty()) {
    in_.close();
    return fault(refusal);
  }
  if (!MayReplaceOutputs(ui_, {job.ReportFileName}, kStopTitle)) {
    in_.close();
    return false;
  }
  if (!out_.open(job.ReportFileName, TextWriter::Mode::WholeOrNothing)) {
    return fault(QStringLiteral("无法创建报告文件：%1").arg(job.ReportFileName));
  }
  WriteReportHeader(out_, job.ReportFileName, job.ReportColumnCodes);
  for (const ReportColumn kind : job.ReportColumnCodes) {
    LineColumn column;
    column.station = kind == ReportColumn::Station;
    column.drop = kind == ReportColumn::RiverBottom;
    column.holder = column.drop                         ? &ReportRun::m_
                    : kind == ReportColumn::WaterSurface ? &ReportRun::s_holder_
                                                         : holderOf(ReportColumnCode(kind));
    if (column.station || column.holder) columns_.push_back(column);
  }
  for (;;) {
    const Step step = record();
    if (step == Step::Next) continue;
    // No section in the range: a report of its header alone would report work not done.
    if (step == Step::Finish && written_ == 0) {
      out_.discard();
      return fault(nothing);
    }
    in_.close();
    // A refused record (its message shown) leaves an earlier report as it was.
    if (step == Step::Stop) {
      out_.discard();
      return false;
    }
    if (!out_.commit()) return fault(WriteFailedText(job.ReportFileName, QStringLiteral("报告文件写入失败：%1").arg(job.ReportFileName)));
    break;
  }
  ui_.message(QStringLiteral("存盘文件名 :") + job.ReportFileName + QLatin1Char('\r') + QStringLiteral("终点桩号 ：") +
                  lastWritten_ + QLatin1Char('\r') + QStringLiteral("按确定键返回主菜单..."),
              Buttons::Ok, Icon::Information, kStopTitle);
  return true;
}

// The station's code suffix: the last character after a digit, otherwise the last two.
bool ReportRun::stationSuffix() {
  QString& station = station_;
  if (station.isEmpty() || IsAsciiDigit(std::as_const(station).back())) return true;
  const bool afterDigit = station.size() >= 2 && IsAsciiDigit(station[station.size() - 2]);
  const qsizetype length = afterDigit ? 1 : std::min<qsizetype>(2, station.size());
  const QString suffix = station.right(length).toUpper();
  int known = 0;
  QString name;
  FeatureNameForCode(suffix, known, name);
  if (known == CodeUndefined) {
    const Answer a = ui_.message(ShortExcerpt(station) + QStringLiteral("位置本应无字符，但又输入非法输入") + suffix,
                                 Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("绘制横断图提示"));
    if (a != Answer::Ignore) return false;
  }
  station.chop(length);
  return true;
}

ReportRun::Step ReportRun::record() {
  const ReadStatus status = reader_->read(record_);
  if (status == ReadStatus::End) {
    // A value past the reader's bound, or the DOS end byte, ended the reading, not the file.
    if (!in_.stopped()) return Step::Finish;
    fault(ReadStopMessage(job_.SourceFileName, in_));
    return Step::Stop;
  }
  station_ = record_.station;
  ++ordinal_;
  if (standard_) {
    value_ = StationValue(record_.station, value_);
    if (!StationMetresFitText(value_)) {
      fault(StationTooLargeMessage(record_.station, job_.SourceFileName));
      return Step::Stop;
    }
    if (!stationSuffix()) return Step::Stop;
  } else {
    value_ = ordinal_;
  }
  // The first record past the end station ends the report without a line of its own.
  if (value_ > end_) return Step::Finish;
  if (status == ReadStatus::Error) {
    fault(ReadStopText(reader_->fault(), reader_->error(), record_.station, previous_, QStringLiteral("无法形成报告。"), job_.SourceFileName));
    return Step::Stop;
  }
  previous_ = record_.station;
  if (record_.isMarker()) return Step::Next;
  if (value_ < start_) return Step::Next;

  // The water surface and the river bottom are this section's own: a section without an S or M point
  // leaves its field empty (the values of a section before were reported as this one's).
  s_holder_.reset();
  m_.reset();
  if (!pointCodes()) return Step::Stop;
  writeLine();
  lastWritten_ = station_;
  dropReference_ = m_ ? std::optional<float>(static_cast<float>(*m_)) : std::nullopt;
  ++written_;
  // A section at the end station is not the last while the same station follows (measured twice):
  // the first section past the end ends the report.
  return Step::Next;
}

bool ReportRun::pointCodes() {
  const QStringList& labels = reader_->tokens().labels;
  const QStringList& elevations = reader_->tokens().elevations;
  for (int i = 0; i < record_.pointCount(); ++i) {
    const QString& code = record_.points[static_cast<size_t>(i)].code;
    if (code.isEmpty()) continue;
    int known = 0;
    QString name;
    FeatureNameForCode(code, known, name);
    if (known == CodeUndefined) {
      // Ignore keeps the number alone: the point fills no column.
      if (ui_.message(UndefinedCodeText(labels.value(i), code, record_.station, i + 1), Buttons::AbortRetryIgnore,
                      Icon::None, QStringLiteral("数据计算提示")) != Answer::Ignore) {
        return false;
      }
      continue;
    }
    const HolderOf holder = holderOf(code);
    if (!holder) continue;
    // The elevation as written, read whole at double precision (the reader holds it as a single).
    const double z = StrictNumber(elevations.value(i)).value_or(record_.points[static_cast<size_t>(i)].elevation);
    this->*holder = z;
    if (holder == &ReportRun::m_ && written_ == 0) dropReference_ = static_cast<float>(z);
  }
  return true;
}

// The fields of the columns in order; a holder not yet filled in this run writes an empty field.
void ReportRun::writeLine() {
  bool first = true;
  const auto separator = [&] {
    if (!first) out_.writeAscii(",");
    first = false;
  };
  const auto elevation = [&](const std::optional<double>& v) {
    separator();
    if (v) out_.writeMask(*v, "####0.00");
  };
  for (const LineColumn& column : columns_) {
    if (column.station) {
      separator();
      out_.write(station_);
      continue;
    }
    elevation(this->*column.holder);
    if (column.drop) {
      elevation(m_ && dropReference_ ? std::optional<double>(*m_ - static_cast<double>(*dropReference_))
                                      : std::nullopt);
    }
  }
  out_.endLine();
}

}  // namespace

void WriteReportHeader(TextWriter& out, const QString& reportName, const std::vector<ReportColumn>& columns) {
  out.writeLine(SheetFileName(reportName));
  QStringList titles;
  for (const ReportColumn column : columns) {
    const QString code = ReportColumnCode(column);
    if (const char16_t* title = TitleOf(code)) titles << QString::fromUtf16(title);
    // The river bottom fills two fields, its elevation and its drop: each has its title, so that
    // every line has as many fields as the titles.
    if (code == u"M") titles << QStringLiteral("河底落差");
  }
  out.writeLine(titles.join(QLatin1Char(',')));
}

QString ReportColumnCode(ReportColumn column) {
  return QString::fromUtf16(kReportColumnCodes[static_cast<size_t>(column)]);
}

std::optional<ReportColumn> ReportColumnOfCode(QStringView code) {
  for (size_t i = 0; i < std::size(kReportColumnCodes); ++i) {
    if (code == QStringView(kReportColumnCodes[i])) return static_cast<ReportColumn>(i);
  }
  return std::nullopt;
}

QString LargeSectionReportName(const QString& input) {
  return KnownInputBase(input).trimmed() + QStringLiteral("(数据报告).csv");
}

StationBoxReading LargeSectionReportStationReading(bool standardStations) {
  if (!standardStations) {
    return {NumberedRangeBoxesRefusal, [](const QString& text) { return RangeBoxValue(text, false); }};
  }
  // Both boxes by the one value of a range box: a plain number is that many metres in either box.
  return {RangeBoxesRefusal, [](const QString& text) { return RangeBoxValue(text, true); }};
}

Made<LargeSectionReportJob> MakeLargeSectionReportJob(const LargeSectionReportBoxes& b) {
  // The count read whole: "3O" is named, never its leading digits.
  const std::optional<double> count = BoxValue(b.ParameterCountText);
  if (!count) {
    return BoxRefusal{QStringLiteral("附加参数不是数字：") + ShortExcerpt(b.ParameterCountText), QString(), Icon::Critical,
                      QStringLiteral("Text3")};
  }
  LargeSectionReportJob job;
  job.SourceFileName = b.SourceFileText;
  job.ReportFileName = b.ReportFileText;
  job.StandardStations = b.standardStations;
  job.StartStationText = b.StartStationText;
  job.EndStationText = b.EndStationText;
  job.ParameterCount = *count;
  if (const std::optional<BoxRefusal> refused =
          ReadStationBoxes(job.StartStationText, job.EndStationText, LargeSectionReportStationReading(job.StandardStations),
                           {kStopTitle, Icon::Critical, QStringLiteral("Text4"), QStringLiteral("Text5")},
                           job.StartStationValue, job.EndStationValue)) {
    return *refused;
  }
  job.StandardFile = b.standardFile;
  for (size_t i = 0; i < std::size(kReportColumnCodes); ++i) {
    if (b.columns[i]) job.ReportColumnCodes.push_back(static_cast<ReportColumn>(i));
  }
  return job;
}

bool WriteLargeSectionReport(const LargeSectionReportJob& job, Ui& ui) {
  ReportRun run(job, ui);
  return run.run();
}

}  // namespace velmora
