#include "fieldcalc/distance_elevation_raw.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/fieldcalc_state.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "platform/numtext.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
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
  RawBookRun(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog)
      : job_(job), cur_(state.current), ui_(ui), dialog_(dialog) {}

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
  // The run ends after the end station's sections: the end message.
  void endOfRange();
  // Closes every file and hands the user back to the dialog's end-station box.
  void backToDialog();
  void fatal(const QString& text, const QString& title, Icon icon = Icon::Critical);

  const DistanceElevationJob& job_;
  CurrentSection& cur_;
  Ui& ui_;
  ZhuanhuanPort& dialog_;

  bool standard_ = true;
  bool qjg_ = false;
  QString keyword_;  // the form's code word, which closes every record of the .ccl
  bool cumulative_ = true;
  double start_ = 0;
  double end_ = 0;
  RangeEnd rangeEnd_{0};  // the end rule on end_; a station past the end before it is asked about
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
  // A value past the reader's bound ended the reading, not the book.
  if (in_.stopped()) return fatal(ReadStopMessage(job_.InputFileName, in_), ZhuanhuanTitle());
  // The end's sections were the last of the book: the run ended at its end station.
  if (rangeEnd_.reached()) return endOfRange();
  if (!closeAll(true)) {
    ui_.message(out_.failedMessage(job_.SaveFileName), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return;
  }
  if (ShowNothingWritten(out_, job_, ui_)) return;
  ui_.message(QStringLiteral("已无数据可读，完成当前数据桩号 ：") + ShortExcerpt(lastStation_), Buttons::Ok, Icon::Exclamation,
              QStringLiteral(" 横断数据计算提示!"));
}

void RawBookRun::endOfRange() {
  ShowRunEnd(ui_, closeAll(true), job_, ComputationDoneText(job_), QStringLiteral("全站仪数据计算窗口"), out_);
}

void RawBookRun::backToDialog() {
  closeAll();
  dialog_.returnToEndStation();
}

bool RawBookRun::next(QString& token) { return in_.readToken(token); }

bool RawBookRun::prepare() {
  standard_ = job_.StationKindCode == StationKind::Standard;
  qjg_ = job_.MethodCode == DistanceElevationForm::Qjg;
  keyword_ = DistanceElevationFormCode(job_.MethodCode);
  cumulative_ = job_.DistanceModeCode == DistanceMode::Cumulative;

  start_ = job_.StartStationValue;
  end_ = job_.EndStationValue;
  rangeEnd_ = RangeEnd(end_);
  // Stations stepping back would leave sections of the range behind the end, or write them out of
  // order: the book is refused naming the two before any output is made (numbered sections count up).
  if (standard_) {
    if (const QString refusal = TerminatedBookStepsBack(job_.InputFileName, qjg_ ? 2 : 0, start_, kRawBookMaxPoints,
                                                        QStringLiteral("不能计算"));
        !refusal.isEmpty()) {
      ui_.message(refusal, Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
      return false;
    }
  }

  if (!TakeOfferedSecondFormat(ui_, job_.OutputFormatCode)) return false;
  SecondFormatOptions options;
  options.distanceMask = QStringLiteral("####0.00");
  options.nkyStationDigits = 6;
  options.nkyPlainStationSeparator = QStringLiteral(",");
  options.nkyPointIndent = QString();
  auto second = std::make_unique<SecondFormatWriter>(job_.OutputFormatCode, options);
  const SecondFormatNames names{job_.outputs.second, job_.outputs.profile};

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
  // The book ends inside this section: the section is refused, never announced as completed, and
  // nothing is written (a reading that stopped before the data's end says why instead).
  const auto outOfData = [&] {
    if (in_.stopped()) {
      endOfData();
    } else {
      fatal(CutSectionMessage(cur_.CurrentStationText, QStringLiteral("缺少截止符p"), job_.InputFileName),
            QStringLiteral(" 横断数据计算提示!"), Icon::Exclamation);
    }
    return Next::Stop;
  };

  QString stationRead;
  if (!next(stationRead)) return outOfData();
  if (stationRead.isEmpty()) return Next::Go;  // an empty token between sections is passed over
  // After the end's sections a record of another station (or of none) ends the run unread.
  if (rangeEnd_.pastEndSections(standard_ ? StationValueSigned(stationRead).value_or(std::numeric_limits<double>::quiet_NaN()) : v_ + 1)) {
    endOfRange();
    return Next::Stop;
  }
  lastStation_ = stationRead;

  int length = 0;
  QString& cls = cur_.TokenClass;
  const bool labelFlag = true;  // the added-point switch is not used here
  // An undefined code is asked about, naming the section and the point (0: the station's own code);
  // Ignore counts it. False when the answer ends the run.
  const auto lookUp = [&](const QString& asRead, int point) {
    if (!LookUpFieldBookCode(cur_, asRead, ui_, point)) return false;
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
    if (!lookUp(stationRead, 0)) return stop();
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

  // Every number field is read whole before its code is looked at: a field that is no number stops
  // the run naming the section and the field as written, never its leading digits.
  const auto refuse = [&](int point, const QString& what, const QString& token) {
    fatal(PointFieldRefusal(station, point, what, token), QStringLiteral("数据计算提示"));
    return Next::Stop;
  };
  // The class of a field's code, as the splitter would cut it, without a word to the user: a marker
  // ("p", "pp", "12P") is told apart from a number before the number is read. `coded`: a number
  // followed by a code of one to four characters.
  const auto markerClass = [&](const QString& token, bool loneP, bool* coded = nullptr) {
    QString peek;
    bool flag = false;
    const int length = FeatureCodeLength(token, peek, flag, labelFlag, loneP);
    const bool isMarker = peek == QLatin1String("P") || peek == QLatin1String("PP");
    if (coded) *coded = !isMarker && length > 0;
    return isMarker ? peek : QString();
  };

  // QJG: the true and the assumed centre-stake elevation, or a marker in their place.
  QString hToken;
  QString fToken;
  double shift = 0.0;
  if (qjg_) {
    if (!next(hToken)) return outOfData();
    cur_.MethodKeywordB = hToken;
    cur_.TokenText = hToken;
    bool coded = false;
    const QString markerCls = markerClass(hToken, true, &coded);
    if (!markerCls.isEmpty()) {
      cls = markerCls;
      record.kind = marker(cls);
      record.markerToken = hToken;
    } else if (coded) {
      // A number with a code: the only codes this place takes are the markers.
      fatal(station + kCr + hToken + QStringLiteral("高程位置只有p与pp可以输入，返回修改数据："),
            QStringLiteral("数据结束符错误提示"));
      return Next::Stop;
    } else {
      const std::optional<float> h = PointFieldSingle(hToken, false);
      if (!h) return refuse(0, QStringLiteral("真高"), hToken);
      cls = QStringLiteral("shuzi");
      if (!next(fToken)) return outOfData();
      cur_.MethodKeywordA = fToken;
      const std::optional<float> f = PointFieldSingle(fToken, false);
      if (!f) return refuse(0, QStringLiteral("假高"), fToken);
      shift = static_cast<double>(*f) - static_cast<double>(*h);
    }
  }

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
      // Only the first distance of a QWG section is examined for a code or a marker; a first distance
      // that is no marker is a number before its code is looked up.
      if (markerClass(distance, false).isEmpty() && !distance.contains(QLatin1Char('+')) &&
          !PointFieldSingle(distance, true)) {
        return refuse(1, QStringLiteral("距离"), distance);
      }
      QString copy = distance;
      SplitFeatureSuffix(copy, length, cls, cur_.TokenSuffixFlag, labelFlag, ui_);
      if (!lookUp(distance, 1)) return stop();
      // An undefined code the user lets through is no code: the point keeps its number alone.
      if (cls != QLatin1String("shuzi") && cur_.SectionPointTotal != CodeUndefined) code = cls;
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
    const std::optional<float> xRead = PointFieldSingle(distance, true);
    if (!xRead) return refuse(static_cast<int>(points.size()) + 1, QStringLiteral("距离"), distance);
    const float x = *xRead;
    if (x < 0) ++k;
    // A later distance of QWG, and every distance of QJG, keeps its number alone, but a code of no
    // meaning after it is asked about as the check asks ("8qqq", a control byte after the number).
    if ((qjg_ || !points.empty()) && !distance.isEmpty() && !distance.back().isDigit()) {
      QString copy = distance;
      SplitFeatureSuffix(copy, length, cls, cur_.TokenSuffixFlag, labelFlag, ui_);
      if (!lookUp(distance, static_cast<int>(points.size()) + 1)) return stop();
    }

    QString elevation;
    if (!next(elevation)) return outOfData();
    if (elevation.contains(QLatin1Char('+'))) {
      fatal(QStringLiteral("高程位置出现桩号 ") + elevation + QStringLiteral(",数据读取紊乱。") + kCr +
                QStringLiteral("检查文件数据 :") + job_.InputFileName,
            QStringLiteral("数据转换自检错误提示"));
      return Next::Stop;
    }
    // A number, or a number with the "p" that closes the section: any other last character is no
    // number and stops the run (it was once asked about, and Ignore kept the leading digits).
    const std::optional<float> eRead = PointFieldSingle(elevation, false);
    if (!eRead) return refuse(static_cast<int>(points.size()) + 1, QStringLiteral("高程"), elevation);
    float e = *eRead;
    if (qjg_) e = static_cast<float>(static_cast<double>(e) - shift);
    lastElevation = elevation;

    const bool terminator = elevation.right(1).toUpper() == QLatin1String("P");
    points.push_back({x, e, code});
    if (terminator) break;
    if (static_cast<int>(points.size()) >= kRawBookMaxPoints) {
      closeAll();
      ShowTooManyPoints(ui_, station);
      return Next::Stop;
    }
  }

  // Station value: "+" joins kilometres and metres, "-" the same negated (the signed rule); a station
  // with neither keeps the value of the section before it. Non-standard stations count every record.
  // A station whose number part is no number ("0+1O0", "0+200=0+150") or too large to write is
  // refused: it would place the section nowhere and the run would call itself done.
  if (standard_) {
    if (const std::optional<double> signedValue = StationValueSigned(station)) {
      if (!StationMetresFitText(*signedValue)) {
        fatal(StationTooLargeMessage(stationRead, job_.InputFileName), QStringLiteral("数据转换自检错误提示"));
        return Next::Stop;
      }
      v_ = *signedValue;
    }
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
      record.trailer.keyword = keyword_;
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

  // The end's section is not the run's last while the same station follows.
  rangeEnd_.take(v_);
  return Next::Go;
}

bool EndsWithPByte(std::string_view t) { return !t.empty() && (t.back() == 'p' || t.back() == 'P'); }
bool HasPlusByte(std::string_view t) { return t.find('+') != std::string_view::npos; }

// A first QWG distance the computation takes for a marker, as the splitter cuts its code: a lone "p",
// "p" after a digit ("12p"), or "pp" at the end ("pp", "12pp").
bool QwgMarkerToken(std::string_view t) {
  const size_t n = t.size();
  const auto isP = [](char c) { return c == 'p' || c == 'P'; };
  if (n == 0 || !isP(t[n - 1])) return false;
  if (n == 1) return true;
  return (t[n - 2] >= '0' && t[n - 2] <= '9') || isP(t[n - 2]);
}

}  // namespace

QString TerminatedBookStepsBack(TextReader& in, int headFields, double start, int pointBound, const QString& file,
                                const QString& cannot) {
  StationOrderLook order(start, file, cannot);
  QString station;
  std::string_view token;
  for (;;) {
    if (!in.readToken(token)) return QString();  // the end of the book, or a reading stopped
    if (token.empty()) continue;                 // an empty token between records
    DecodeGbkInto(token, station);
    // The record: its head fields, then the pairs up to the elevation closed by "p".
    bool closed = false;
    for (int h = 0; h < headFields && !closed; ++h) {
      if (!in.readToken(token) || token.empty() || HasPlusByte(token)) return QString();
      closed = h == 0 && EndsWithPByte(token);
    }
    for (int points = 0; !closed; ++points) {
      if (points >= pointBound) return QString();
      if (!in.readToken(token) || token.empty() || HasPlusByte(token)) return QString();
      if (EndsWithPByte(token)) {
        if (points > 0 || headFields > 0 || !QwgMarkerToken(token)) return QString();
        break;  // a QWG marker record
      }
      if (!in.readToken(token) || token.empty() || HasPlusByte(token)) return QString();
      closed = EndsWithPByte(token);
    }
    const std::optional<double> value = StationValueSigned(station);
    if (!value) continue;  // neither sign: the value before it is kept
    if (!StationMetresFitText(*value)) return QString();
    if (QString refusal = order.next(*value, station); !refusal.isEmpty()) return refusal;
  }
}

QString TerminatedBookStepsBack(const QString& file, int headFields, double start, int pointBound,
                                const QString& cannot) {
  TextReader in;
  if (!in.open(NativePath(file))) return QString();
  return TerminatedBookStepsBack(in, headFields, start, pointBound, file, cannot);
}

void ConvertDistanceElevationRaw(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog) {
  RawBookRun(job, state, ui, dialog).run();
}

}  // namespace velmora
