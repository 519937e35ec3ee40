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

int TrailerValueCount(const QString& keyword, int parameterCount) {
  if (keyword == u"ZDY") return parameterCount;
  if (keyword == u"QZG" || keyword == u"RTZ") return 2;
  return StandardTrailerKeywords().value(keyword, 0);
}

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

// A point code as the report knows it: the code upper-cased, whether the vocabulary knows it, and
// the holder it fills (the river bottom's also sets the drop reference). Kept once for the run for
// each code text met.
struct PointCode {
  std::string bytes;  // the code as read (its GBK bytes)
  QString code;       // upper-cased
  bool undefined = false;
  HolderOf holder = nullptr;
  bool bottom = false;
};

// A column of the report line: the station, or a holder's elevation (the river bottom's followed by
// its drop).
struct ReportColumn {
  bool station = false;
  HolderOf holder = nullptr;
  bool drop = false;
};

class ReportRun {
 public:
  ReportRun(LargeSectionState state, Ui& ui) : s_(state), ui_(ui) {}
  bool run();

 private:
  enum class Step { Next, Finish, Stop };
  Step record();
  bool stationSuffix();
  Step countKind(const QString& token, bool& marker);
  // The code of a distance token as its bytes stand (after its last digit); nullptr for none.
  const PointCode* codeOf(std::string_view distance);
  bool pointCodes(int n);
  // The holder of a dike-top or ground code (ZDX, YDX, ZDM, YDM); nullptr for any other.
  static HolderOf holderOf(const QString& code);
  void writeLine();
  bool fault(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kStopTitle);
    return false;
  }

  LargeSectionState s_;
  Ui& ui_;
  TextReader in_;
  TextWriter out_;
  bool standard_ = true;
  double start_ = 0;
  double end_ = 0;
  double value_ = 0;
  int ordinal_ = 0;
  int parameterCount_ = 0;
  std::optional<double> zdx_, ydx_, zdm_, ydm_, s_holder_, m_;
  float dropReference_ = 0;
  int written_ = 0;
  QString lastWritten_;  // the station of the last line, for the closing message
  // The current record: each point's code, and the distance as read where a question names it.
  std::vector<const PointCode*> codes_;
  std::vector<QString> distances_;
  std::vector<double> elevations_;
  std::vector<std::unique_ptr<PointCode>> knownCodes_;  // the first kKeptCodes code texts of the run
  std::vector<std::unique_ptr<PointCode>> otherCodes_;  // any further ones, for the current record
  std::vector<ReportColumn> columns_;
};

HolderOf ReportRun::holderOf(const QString& code) {
  return code == u"ZDX"   ? &ReportRun::zdx_
         : code == u"YDX" ? &ReportRun::ydx_
         : code == u"ZDM" ? &ReportRun::zdm_
         : code == u"YDM" ? &ReportRun::ydm_
                          : nullptr;
}

// Where a distance field's code begins: after its last digit (a GBK character has no digit among its
// bytes, so the code starts where it does in the text).
size_t CodeStart(std::string_view t) {
  size_t start = t.size();
  while (start > 0 && !(t[start - 1] >= '0' && t[start - 1] <= '9')) --start;
  return start;
}

const PointCode* ReportRun::codeOf(std::string_view t) {
  const size_t start = CodeStart(t);
  if (start == t.size()) return nullptr;
  const std::string_view bytes = t.substr(start);
  for (const auto& k : knownCodes_) {
    if (k->bytes == bytes) return k.get();
  }
  // A file of ever new code texts must not make every lookup longer: past a bound they are kept
  // only for their record.
  constexpr size_t kKeptCodes = 64;
  std::vector<std::unique_ptr<PointCode>>& into = knownCodes_.size() < kKeptCodes ? knownCodes_ : otherCodes_;
  auto k = std::make_unique<PointCode>();
  k->bytes.assign(bytes);
  k->code = DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())).toUpper();
  int known = 0;
  QString name;
  FeatureNameForCode(k->code, known, name);
  k->undefined = known == CodeUndefined;
  const QString& c = k->code;
  k->bottom = c == u"M" || c == u"MM";
  k->holder = k->bottom                 ? &ReportRun::m_
              : c == u"S" || c == u"BM" ? &ReportRun::s_holder_
                                        : holderOf(c);
  into.push_back(std::move(k));
  return into.back().get();
}

bool ReportRun::run() {
  JobParameters& job = s_.job;
  standard_ = job.StationKindFlag == u"y";
  parameterCount_ = std::max(0, static_cast<int>(RoundHalfEvenToInt16(job.ParameterCount)));
  if (standard_) {
    start_ = StationValue(job.StartStationText, 0);
    end_ = StationValueReduced(job.EndStationText).value_or(StationValueFull(job.EndStationText));
  } else {
    start_ = RangeBoxValue(job.StartStationText, false);
    end_ = RangeBoxValue(job.EndStationText, false);
  }
  job.EndStationValue = end_;
  if (const QString refusal =
          (standard_ ? RangeBoxesRefusal : NumberedRangeBoxesRefusal)(job.StartStationText, job.EndStationText);
      !refusal.isEmpty()) {
    return fault(refusal);
  }
  if (OutputIsInput(job.DxfFileName, job.SourceFileName)) {
    return fault(OutputIsInputMessage());
  }
  // "无法打开数据文件：" with nothing after it would name no file: an empty box is told as such.
  if (job.SourceFileName.trimmed().isEmpty()) {
    return fault(QStringLiteral("数据文件名没有输入，请选择数据文件！"));
  }
  if (!in_.open(job.SourceFileName)) {
    return fault(QStringLiteral("无法打开数据文件：%1").arg(job.SourceFileName));
  }
  const QString nothing = NothingToDoMessage(job.SourceFileName, job.StartStationText.trimmed(),
                                             job.EndStationText.trimmed());
  // A reversed range holds no section (the first section past its start would be written alone).
  if (start_ > end_) return fault(nothing);
  // Stations stepping back would leave sections of the range behind the end, or before the start:
  // refused naming the two before anything is written.
  if (const QString refusal = StationStepsBackIn(
          job.StandardFormatFlag == u"y" ? DrawingLayout::Ccl : DrawingLayout::General, s_, start_, kPointBound, {},
          parameterCount_);
      !refusal.isEmpty()) {
    in_.close();
    return fault(refusal);
  }
  if (!MayReplaceOutputs(ui_, {job.DxfFileName}, kStopTitle)) {
    in_.close();
    return false;
  }
  if (!out_.open(job.DxfFileName, TextWriter::Mode::WholeOrNothing)) {
    return fault(QStringLiteral("无法创建报告文件：%1").arg(job.DxfFileName));
  }
  WriteReportHeader(out_, job.DxfFileName, s_);
  for (int c = 1; c <= job.ReportColumnCount && c < static_cast<int>(job.ReportColumnCodes.size()); ++c) {
    const QString& code = job.ReportColumnCodes[static_cast<size_t>(c)];
    ReportColumn column;
    column.station = code == u"ZH";
    column.drop = code == u"M";
    column.holder = column.drop ? &ReportRun::m_ : code == u"S" ? &ReportRun::s_holder_ : holderOf(code);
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
    if (!out_.commit()) return fault(QStringLiteral("报告文件写入失败：%1").arg(job.DxfFileName));
    break;
  }
  ui_.message(QStringLiteral("存盘文件名 :") + job.DxfFileName + QLatin1Char('\r') + QStringLiteral("终点桩号 ：") +
                  lastWritten_ + QLatin1Char('\r') + QStringLiteral("按确定键返回主菜单..."),
              Buttons::Ok, Icon::Information, kStopTitle);
  return true;
}

// The station's code suffix: the last character after a digit, otherwise the last two.
bool ReportRun::stationSuffix() {
  QString& station = s_.current.CurrentStationText;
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

// The point-count field: a number ends in a digit, an added point in P, its description in PP.
ReportRun::Step ReportRun::countKind(const QString& token, bool& marker) {
  const QString& station = s_.current.CurrentStationText;
  marker = false;
  if (!token.isEmpty() && IsAsciiDigit(token.back())) return Step::Next;
  // "P" written alone marks an added point, as both drawings read it.
  if (token.compare(u"P", Qt::CaseInsensitive) == 0) {
    marker = true;
    return Step::Next;
  }
  if (token.size() >= 2 && IsAsciiDigit(token[token.size() - 2])) {
    if (token.back().toUpper() == u'P') {
      marker = true;
      return Step::Next;
    }
    ui_.message(ShortExcerpt(station) + QStringLiteral("的总点数位置出现非法字符,如是加点应为p，返回修改数据：") + ShortExcerpt(token),
                Buttons::Ok, Icon::Critical, QStringLiteral("数据结束符错误提示"));
    return Step::Stop;
  }
  if (token.right(2).toUpper() == u"PP" && token.size() >= 2) {
    marker = true;
    return Step::Next;
  }
  ui_.message(ShortExcerpt(station) + QStringLiteral(" 的总点数位置非法输入，如是加点说明应为pp，返回修改数据：") + ShortExcerpt(token),
              Buttons::Ok, Icon::Critical, QStringLiteral("数据节制符错误提示"));
  return Step::Stop;
}

ReportRun::Step ReportRun::record() {
  CurrentSection& cur = s_.current;
  QString tok;
  do {
    if (in_.readToken(tok)) continue;
    // A value past the reader's bound ended the reading, not the file.
    if (!in_.overlong()) return Step::Finish;
    fault(OverlongLineMessage(s_.job.SourceFileName, in_.overlongLine()));
    return Step::Stop;
  } while (tok.isEmpty());
  cur.CurrentStationText = tok;
  ++ordinal_;
  if (standard_) {
    value_ = StationValue(tok, value_);
    if (!StationMetresFitText(value_)) {
      fault(StationTooLargeMessage(tok, s_.job.SourceFileName));
      return Step::Stop;
    }
    if (!stationSuffix()) return Step::Stop;
  } else {
    value_ = ordinal_;
  }
  cur.CurrentStationValue = value_;
  // The first record past the end station ends the report unread, without a line of its own.
  if (value_ > end_) return Step::Finish;
  const auto next = [&](QString& out) {
    if (in_.readToken(out)) return true;
    fault(in_.stopped() ? ReadStopMessage(s_.job.SourceFileName, in_)
                         : QStringLiteral("桩号 %1 的断面记录不完整，文件已结束。").arg(ShortExcerpt(cur.CurrentStationText)));
    return false;
  };
  if (!next(tok)) return Step::Stop;
  if (IsBlankField(tok)) {
    fault(QStringLiteral("桩号 %1 的总点数为空，无法形成报告。").arg(ShortExcerpt(cur.CurrentStationText)));
    return Step::Stop;
  }
  bool marker = false;
  if (countKind(tok, marker) == Step::Stop) return Step::Stop;
  cur.PointCount = 0;
  if (marker) return value_ > end_ ? Step::Finish : Step::Next;
  // The count read whole: "2x" or "1e400" is no count, never its leading digits.
  const std::optional<double> read = StrictNumber(tok);
  if (!read) {
    fault(QStringLiteral("桩号 %1 的总点数“%2”不是整数，无法形成报告。").arg(ShortExcerpt(cur.CurrentStationText), ShortExcerpt(tok)));
    return Step::Stop;
  }
  const double count = *read;
  cur.PointCount = std::clamp(TruncateToInt32(count), -1000000000, 1000000000);
  if (count > kPointBound) {
    fault(QStringLiteral("桩号 %1 的断面总点数%2超过500，无法形成报告。").arg(ShortExcerpt(cur.CurrentStationText), ShortExcerpt(tok)));
    return Step::Stop;
  }
  if (count < 0 || count != std::floor(count)) {
    fault(QStringLiteral("桩号 %1 的总点数“%2”不是整数，无法形成报告。").arg(ShortExcerpt(cur.CurrentStationText), ShortExcerpt(tok)));
    return Step::Stop;
  }
  const int n = static_cast<int>(count);
  if (!next(tok)) return Step::Stop;  // the centre index, not used
  // Distances and elevations are looked at as bytes; a distance is decoded only where a question
  // names it, an elevation only where a message does.
  const auto nextBytes = [&](std::string_view& out) {
    if (in_.readToken(out)) return true;
    fault(in_.stopped() ? ReadStopMessage(s_.job.SourceFileName, in_)
                         : QStringLiteral("桩号 %1 的断面记录不完整，文件已结束。").arg(ShortExcerpt(cur.CurrentStationText)));
    return false;
  };
  otherCodes_.clear();
  codes_.resize(static_cast<size_t>(n));
  distances_.resize(static_cast<size_t>(n));
  elevations_.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    std::string_view bytes;
    if (!nextBytes(bytes)) return Step::Stop;
    const PointCode* code = codeOf(bytes);
    // The distance is not written, but it is a number (maybe followed by its code) like every
    // distance of the layout: read as the drawings' readers read it, a typo stops the report as it
    // stops the drawings.
    if (!SectionPointNumber(bytes, false)) {
      fault(QStringLiteral("桩号 %1 的第%2点距离“%3”不是数字，无法形成报告，请改正数据文件。")
                .arg(ShortExcerpt(cur.CurrentStationText))
                .arg(i + 1)
                .arg(ShortExcerpt(DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())))));
      return Step::Stop;
    }
    codes_[static_cast<size_t>(i)] = code;
    if (code && code->undefined) {
      DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), distances_[static_cast<size_t>(i)]);
    }
    if (!nextBytes(bytes)) return Step::Stop;
    // A mistyped elevation would be written as the number in front of its first wrong character, and
    // "1e300" as 301 digits: read as the drawings' readers read it, both are refused as they are.
    const std::optional<double> elevation = SectionPointNumber(bytes, true);
    if (!elevation) {
      fault(QStringLiteral("桩号 %1 的第%2点高程“%3”不是数字，无法形成报告，请改正数据文件。")
                .arg(ShortExcerpt(cur.CurrentStationText))
                .arg(i + 1)
                .arg(ShortExcerpt(DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())))));
      return Step::Stop;
    }
    elevations_[static_cast<size_t>(i)] = *elevation;
  }
  if (s_.job.StandardFormatFlag == u"y") {
    if (!next(tok)) return Step::Stop;
    s_.job.MethodCode = tok.toUpper();
  } else {
    s_.job.MethodCode = QStringLiteral("ZDY");
  }
  const int values = TrailerValueCount(s_.job.MethodCode, parameterCount_);
  for (int i = 0; i < values; ++i) {
    if (!next(tok)) return Step::Stop;
  }
  if (value_ < start_) return Step::Next;
  // The first section past the end station ends the report without a line of its own.
  if (value_ > end_) return Step::Finish;

  if (!pointCodes(n)) return Step::Stop;
  for (int i = 0; i < n; ++i) {
    const PointCode* code = codes_[static_cast<size_t>(i)];
    if (!code || !code->holder) continue;
    const double z = elevations_[static_cast<size_t>(i)];
    this->*code->holder = z;
    if (code->bottom && written_ == 0) dropReference_ = static_cast<float>(z);
  }
  writeLine();
  lastWritten_ = cur.CurrentStationText;
  if (m_) dropReference_ = static_cast<float>(*m_);
  ++written_;
  // A section at the end station is not the last while the same station follows (measured twice):
  // the first section past the end ends the report.
  return Step::Next;
}

bool ReportRun::pointCodes(int n) {
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    if (!codes_[i] || !codes_[i]->undefined) continue;
    const QString& t = distances_[i];
    const QString& code = codes_[i]->code;
    const QString text = code.size() == 1
                             ? t + QStringLiteral("位置字符非法输入") + code
                             : s_.current.CurrentStationText + QStringLiteral("位置字符非法输入") + t;
    if (ui_.message(text, Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("数据计算提示")) != Answer::Ignore) {
      return false;
    }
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
  for (const ReportColumn& column : columns_) {
    if (column.station) {
      separator();
      out_.write(s_.current.CurrentStationText);
      continue;
    }
    elevation(this->*column.holder);
    if (column.drop) elevation(m_ ? std::optional<double>(*m_ - static_cast<double>(dropReference_)) : std::nullopt);
  }
  out_.endLine();
}

}  // namespace

void WriteReportHeader(TextWriter& out, const QString& reportName, ConstLargeSectionState state) {
  out.writeLine(SheetFileName(reportName));
  QStringList titles;
  const JobParameters& job = state.job;
  for (int c = 1; c <= job.ReportColumnCount && c < static_cast<int>(job.ReportColumnCodes.size()); ++c) {
    const QString& code = job.ReportColumnCodes[static_cast<size_t>(c)];
    if (const char16_t* title = TitleOf(code)) titles << QString::fromUtf16(title);
    // The river bottom fills two fields, its elevation and its drop: each has its title, so that
    // every line has as many fields as the titles.
    if (code == u"M") titles << QStringLiteral("河底落差");
  }
  out.writeLine(titles.join(QLatin1Char(',')));
}

QString LargeSectionReportName(const QString& input) {
  return KnownInputBase(input).trimmed() + QStringLiteral("(数据报告).csv");
}

bool WriteLargeSectionReport(LargeSectionState state, Ui& ui) {
  ReportRun run(state, ui);
  return run.run();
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
  job.StandardFile = b.standardFile;
  for (size_t i = 0; i < std::size(kReportColumnCodes); ++i) {
    if (b.columns[i]) job.ReportColumnCodes << QString::fromUtf16(kReportColumnCodes[i]);
  }
  return job;
}

bool WriteLargeSectionReport(const LargeSectionReportJob& job, LargeSectionState state, Ui& ui) {
  // The run reads and leaves its working values in its own copy of the records.
  DrawingRunRecords records{state.job, state.current, state.drawing};
  JobParameters& r = records.job;
  r.SourceFileName = job.SourceFileName;
  r.DxfFileName = job.ReportFileName;
  r.StationKindFlag = job.StandardStations ? QStringLiteral("y") : QStringLiteral("n");
  r.StartStationText = job.StartStationText;
  r.EndStationText = job.EndStationText;
  r.ParameterCount = job.ParameterCount;
  r.StandardFormatFlag = job.StandardFile ? QStringLiteral("y") : QStringLiteral("n");
  r.ReportColumnCodes.fill(QString());
  r.ReportColumnCount = 0;
  for (const QString& code : job.ReportColumnCodes) {
    if (r.ReportColumnCount + 1 >= static_cast<int>(r.ReportColumnCodes.size())) break;
    r.ReportColumnCodes[static_cast<size_t>(++r.ReportColumnCount)] = code;
  }
  DrawingRunView view(records, state);
  return WriteLargeSectionReport(LargeSectionState(view), ui);
}

}  // namespace velmora
