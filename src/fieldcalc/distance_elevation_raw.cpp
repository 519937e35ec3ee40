#include "fieldcalc/distance_elevation_raw.h"

#include <memory>
#include <optional>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/fieldcalc_state.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

const QChar kCr(u'\r');

// How a run goes on after a question or a section.
enum class Next { Go, Stop };

class RawBookRun {
 public:
  RawBookRun(FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog)
      : job_(state.job), cur_(state.current), ui_(ui), dialog_(dialog) {}

  void run();

 private:
  bool prepare();
  // Reads one section and writes it when it lies in the range; Stop when the run has ended.
  Next section();
  // Reads the next token; at the end of the book the run ends with the out-of-data message.
  bool next(QString& token);

  static bool ignored(Answer a) { return a == Answer::Ignore; }
  // Closes every file. Only a run that ends well keeps its outputs (all put in place together; false
  // when one could not be stored whole); any other end leaves the earlier files as they were.
  bool closeAll(bool keep = false);
  Next stop() {
    closeAll();
    return Next::Stop;
  }
  Next back() {
    backToDialog();
    return Next::Stop;
  }
  void endOfData();
  // Closes every file and hands the user back to the dialog's end-station box.
  void backToDialog();
  void fatal(const QString& text, const QString& title, Icon icon = Icon::Critical);

  JobParameters& job_;
  CurrentSection& cur_;
  Ui& ui_;
  ZhuanhuanPort& dialog_;

  bool standard_ = true;
  bool qjg_ = false;
  bool cumulative_ = true;
  double start_ = 0;
  double end_ = 0;
  double v_ = 0;        // station value of the section (ordinal with non-standard stations)
  int errors_ = 0;      // ignored errors since the last summary
  QString lastStation_; // the last station token read, as read

  TextReader in_;
  SectionOutputs out_;
};

bool RawBookRun::closeAll(bool keep) {
  in_.close();
  if (keep) return out_.commit();
  out_.discard();
  return true;
}

void RawBookRun::fatal(const QString& text, const QString& title, Icon icon) {
  closeAll();
  ui_.message(text, Buttons::Ok, icon, title);
}

// The book ends before the end station: the sections up to its end are the run's result.
void RawBookRun::endOfData() {
  if (!closeAll(true)) {
    ui_.message(WriteFailedMessage(job_.SaveFileName), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return;
  }
  if (ShowNothingWritten(out_, job_, ui_)) return;
  ui_.message(QStringLiteral("已无数据可读，完成当前数据桩号 ：") + ShortExcerpt(lastStation_), Buttons::Ok, Icon::Exclamation,
              QStringLiteral(" 横断数据计算提示!"));
}

void RawBookRun::backToDialog() {
  closeAll();
  dialog_.returnToEndStation();
}

bool RawBookRun::next(QString& token) { return in_.readToken(token); }

bool RawBookRun::prepare() {
  standard_ = IsStandardStationKind(job_.StationKindCode);
  qjg_ = job_.MethodCode == QLatin1String("QJG");
  cumulative_ = job_.DistanceModeCode != QLatin1String("jj");

  if (!TakeStationRange(job_, ui_)) return false;
  start_ = job_.StartStationValue;
  end_ = job_.EndStationValue;

  const std::optional<SecondFormat> format = TakeOfferedSecondFormat(ui_, job_.OutputFormatCode);
  if (!format) return false;
  SecondFormatOptions options;
  options.distanceMask = QStringLiteral("####0.00");
  options.nkyStationDigits = 6;
  options.nkyPlainStationSeparator = QStringLiteral(",");
  options.nkyPointIndent = QString();
  auto second = std::make_unique<SecondFormatWriter>(*format, options);
  const ComputationOutputs outputs = FieldComputationOutputs(FieldComputation::RawBook, job_.OutputFormatCode, job_.SaveFileName);
  const SecondFormatNames names{outputs.second, outputs.profile};
  job_.SecondOutputFileName = names.second;

  // The book is opened first, and no output may name it.
  return OpenRunFiles(in_, out_, job_, std::move(second), names, ui_);
}

void RawBookRun::run() {
  if (!prepare()) return;
  while (section() == Next::Go) {
  }
}

Next RawBookRun::section() {
  if (in_.atEnd()) {
    endOfData();
    return Next::Stop;
  }
  // A token read past the end of the book ends the run wherever it happens.
  const auto outOfData = [&] {
    endOfData();
    return Next::Stop;
  };

  QString stationRead;
  if (!next(stationRead)) return outOfData();
  if (stationRead.isEmpty()) return Next::Go;  // an empty token between sections is passed over
  lastStation_ = stationRead;

  int length = 0;
  QString& cls = cur_.TokenClass;
  const QString labelFlag;  // the added-point flag is not used here
  // An undefined code is asked about; Ignore counts it. False when the answer ends the run.
  const auto lookUp = [&](const QString& asRead) {
    if (!LookUpFieldBookCode(cur_, asRead, ui_)) return false;
    if (cur_.SectionPointTotal == CodeUndefined) ++errors_;
    return true;
  };

  if (standard_) {
    if (!stationRead.contains(QLatin1Char('-')) && !stationRead.contains(QLatin1Char('+'))) {
      const Answer a = ui_.message(ShortExcerpt(stationRead) + QStringLiteral("，桩号位置无标准桩号形式，是否正确？") + job_.InputFileName,
                                   Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("数据提示"));
      if (!ignored(a)) return stop();
    }
    cur_.CurrentStationText = stationRead;
    SplitFeatureSuffix(cur_.CurrentStationText, length, cls, cur_.TokenSuffixFlag, labelFlag, ui_);
    if (!lookUp(stationRead)) return stop();
  } else {
    cur_.CurrentStationText = stationRead;
  }
  const QString station = cur_.CurrentStationText;

  SectionRecord record;
  record.station = stationRead;
  const auto marker = [&](const QString& c) {
    if (c == QLatin1String("P")) return RecordKind::AddedPoint;
    if (c == QLatin1String("PP")) return RecordKind::Structure;
    return RecordKind::Measured;
  };

  // QJG: the true and the assumed centre-stake elevation, or a marker in their place.
  QString hToken;
  QString fToken;
  if (qjg_) {
    if (!next(hToken)) return outOfData();
    cur_.MethodKeywordB = hToken;
    cur_.TokenText = hToken;
    QString copy = hToken;
    SplitFeatureSuffixP(copy, length, cls, cur_.TokenSuffixFlag, labelFlag, ui_);
    record.kind = marker(cls);
    if (record.isMarker()) {
      record.markerToken = hToken;
    } else if (cls != QLatin1String("shuzi")) {
      fatal(station + kCr + hToken + QStringLiteral("高程位置只有p与pp可以输入，返回修改数据："),
            QStringLiteral("数据结束符错误提示"));
      return Next::Stop;
    } else {
      if (!next(fToken)) return outOfData();
      cur_.MethodKeywordA = fToken;
    }
  }
  const double shift = qjg_ ? LeadingNumber(fToken) - LeadingNumber(hToken) : 0.0;

  // The points, until the elevation that carries the terminator.
  std::vector<SectionPoint>& points = record.points;
  int k = 1;  // 1 + the negative distances read
  QString lastElevation;
  while (!record.isMarker()) {
    QString distance;
    if (!next(distance)) return outOfData();
    cur_.StationWorkText = distance;
    QString code;
    if (!qjg_ && points.empty()) {
      // Only the first distance of a QWG section is examined for a code or a marker.
      QString copy = distance;
      SplitFeatureSuffix(copy, length, cls, cur_.TokenSuffixFlag, labelFlag, ui_);
      if (!lookUp(distance)) return stop();
      if (cls != QLatin1String("shuzi")) code = cls;
      record.kind = marker(cls);
      if (record.isMarker()) {
        record.markerToken = distance;
        break;
      }
    }
    if (distance.contains(QLatin1Char('+'))) {
      fatal(QStringLiteral("间距位置出现桩号") + distance + QStringLiteral("， 数据读取紊乱。") + kCr +
                QStringLiteral("检查数据文件 :") + job_.InputFileName,
            QStringLiteral("数据转换自检错误提示"));
      return Next::Stop;
    }
    const float x = static_cast<float>(LeadingNumber(distance));
    if (x < 0) ++k;

    QString elevation;
    if (!next(elevation)) return outOfData();
    if (elevation.contains(QLatin1Char('+'))) {
      fatal(QStringLiteral("高程位置出现桩号 ") + elevation + QStringLiteral(",数据读取紊乱。") + kCr +
                QStringLiteral("检查文件数据 :") + job_.InputFileName,
            QStringLiteral("数据转换自检错误提示"));
      return Next::Stop;
    }
    float e = static_cast<float>(LeadingNumber(elevation));
    if (qjg_) e = static_cast<float>(static_cast<double>(e) - shift);
    lastElevation = elevation;

    const QString last = elevation.right(1).toUpper();
    int digit = 0;
    IsDigitText(last, digit);
    const bool terminator = last == QLatin1String("P");
    if (digit == 0 && !terminator) {
      const Answer a = ui_.message(ShortExcerpt(station) + QStringLiteral("高程字符非法定义") + ShortExcerpt(elevation), Buttons::AbortRetryIgnore,
                                   Icon::None, QStringLiteral("数据计算提示"));
      if (!ignored(a)) return stop();
      ++errors_;
    }
    points.push_back({x, e, code});
    if (terminator) break;
    if (static_cast<int>(points.size()) >= kRawBookMaxPoints) {
      closeAll();
      ShowTooManyPoints(ui_, station);
      return Next::Stop;
    }
  }

  // Station value: "+" joins kilometres and metres, "-" the same negated; a station with neither
  // keeps the value of the section before it. Non-standard stations count every record.
  if (standard_) {
    if (const std::optional<double> plus = StationValueReduced(station)) v_ = *plus;
    const qsizetype minus = station.indexOf(QLatin1Char('-'));
    if (minus >= 0) v_ = -LeadingNumber(station.left(minus) + station.mid(minus + 1));
  } else {
    v_ += 1;
  }
  cur_.CurrentStationValue = v_;

  if (v_ < start_) return Next::Go;
  if (v_ > end_) {
    return AskBeyondEndStation(ui_, station, job_.EndStationText) == Answer::Abort ? stop() : back();
  }

  if (!record.isMarker()) {
    CheckAnswer a = CheckZeroPoint(ui_, station, points, lastElevation, errors_);
    if (a == CheckAnswer::Go && cumulative_) a = CheckRepeatedDistances(ui_, station, points, errors_);
    if (a == CheckAnswer::Abort) return stop();
    if (a == CheckAnswer::Retry) return back();
    if (cumulative_) {
      ExchangeSortByDistance(points);
    } else {
      AccumulateIntervals(points, k);
    }
    RebaseOnFirstPoint(points);
    record.centreIndex = CentreIndexOf(points, k);
    cur_.PointCount = record.pointCount();
    cur_.CentreIndex = record.centreIndex;

    if (cumulative_) {
      record.trailer.keyword = job_.MethodCode;
      record.trailer.values = qjg_ ? QStringList{hToken, fToken} : QStringList{QStringLiteral("0"), QStringLiteral("0")};
    } else {
      record.trailer.keyword = QStringLiteral("QJJGC");
      record.trailer.values = {QStringLiteral("0"), QStringLiteral("0")};
    }
  }

  if (errors_ != 0) {
    const Answer a = AskErrorSummary(ui_, station, errors_);
    if (a == Answer::Abort) return stop();
    if (a == Answer::Retry) {
      closeAll();
      dialog_.showDialog();
      return Next::Stop;
    }
    errors_ = 0;
  }

  CclStyle style;
  style.counts = CountForm::Bare;
  style.labels = LabelForm::Compact;
  style.trailer = (cumulative_ && !qjg_) ? TrailerForm::BareNumbers : TrailerForm::AsRead;
  style.markerSeparator = QStringLiteral(",");
  out_.writeCcl(record, style);
  if (!record.isMarker()) out_.writeSecond(station, record);

  if (v_ < end_) return Next::Go;
  ShowRunEnd(ui_, closeAll(true), job_, ComputationDoneText(job_), QStringLiteral("全站仪数据计算窗口"));
  return Next::Stop;
}

}  // namespace

void ConvertDistanceElevationRaw(FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog) {
  RawBookRun(state, ui, dialog).run();
}

}  // namespace velmora
