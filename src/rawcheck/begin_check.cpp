// The BEGIN and vertical pairs checkers of the distance/elevation window: a station line (or a BEGIN
// header) names each section, and every point stands on a line of its own below it. One
// implementation serves both twins; BeginFormVariant holds where the comma form (begindouhao)
// reads a point line differently. Lines are classified here with the BEGIN reader's rules, so that
// what the computation forgives is reported.
#include <algorithm>

#include "fieldcalc/begin_reader.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "rawcheck/check_numbers.h"
#include "rawcheck/elevation_step.h"
#include "rawcheck/section_preview.h"

namespace velmora {

namespace {

const QString kTitle = QStringLiteral("距离、高程模式数据检查");

// Where the comma form of the BEGIN file is read differently.
struct BeginFormVariant {
  const char* distanceEcho;        // after the distance field in Text1
  bool codeFirst;                  // the feature code is tested before the distance value
  const char* secondCommaEcho;     // after the elevation field when a second comma follows
  bool secondCommaReported;        // a second comma gives its box
};

constexpr BeginFormVariant kBeginForm{",", false, "   , ", true};
constexpr BeginFormVariant kBeginCommaForm{" ,", true, " ,", false};

class BeginStep : public ElevationCheck::Step {
 public:
  BeginStep(ElevationCheck& run, const BeginFormVariant& form) : Step(run), form_(form) {}
  void go();

 private:
  // The section being read is in range (its own value, or number, from the start to the end): one
  // outside it is neither shown nor counted.
  bool inRange() const { return cur_.CurrentStationValue >= start_ && cur_.CurrentStationValue <= job_.EndStationValue; }
  void echoHeader() { append(Blanks(7) + check_.PreviousSectionName + CrLf()); }
  void startText(const QString& station, double number) {
    window_.setStartText(standard_ ? TrimBlanks(station) : IntegerDigits(TruncateToInt64(number)));
  }
  // A station line; true when the call shows the section it closes and returns.
  bool stationLine(const QString& station, bool& ended);
  // A point line of a section in range; false when the run ended.
  bool point(const QString& line, qsizetype comma);
  bool distanceValue(const QString& field);
  bool distanceCode(const QString& field);
  // Analyses and shows the section read (points in section_).
  void show();

  const BeginFormVariant& form_;
  bool standard_ = true;
  double start_ = 0;
  ShownSection section_;
  QString code_;
};

bool BeginStep::stationLine(const QString& station, bool& ended) {
  if (standard_ && !stationFits(station, StationValueSigned(station), kTitle)) {
    ended = true;
    return true;
  }
  const double closedValue = cur_.CurrentStationValue;
  cur_.CurrentStationText = station;
  if (check_.StationListCount == 0) {
    // The first station line of the file.
    check_.PreviousSectionName = station;
    check_.pushStation(station);
    if (standard_) {
      if (const auto v = StationValueSigned(station)) cur_.CurrentStationValue = *v;
      check_.PreviousStationValue = cur_.CurrentStationValue;
    } else {
      cur_.CurrentStationValue += 1;
    }
    window_.setStartText(standard_ ? station : NumberText(cur_.CurrentStationValue));
    if (inRange()) echoHeader();
    window_.setStatusText(QStringLiteral("正在检查断面名称 : ") + check_.PreviousSectionName);
    return false;
  }
  if (standard_) {
    if (const auto v = StationValueSigned(station)) cur_.CurrentStationValue = *v;
    check_.pushStation(check_.PreviousSectionName);
    window_.setStartText(TrimBlanks(check_.PreviousSectionName));
    if (run_.orderTested() && cur_.CurrentStationValue <= check_.PreviousStationValue) {
      ui_.message(QStringLiteral("当前桩号大于下一个断面是否正常：") + ShortExcerpt(station), Buttons::Ok, Icon::Information, kTitle);
      // A station stepping back is an error of the summary: the computation refuses such a file (a
      // station measured twice stays a notice, which the computation takes).
      if (cur_.CurrentStationValue < check_.PreviousStationValue) run_.countError();
    }
    check_.PreviousStationValue = cur_.CurrentStationValue;
  } else {
    cur_.CurrentStationValue += 1;
    window_.setStartText(IntegerDigits(TruncateToInt64(cur_.CurrentStationValue - 1)));
  }
  // The section this line closes is dropped or shown by its own value (or number).
  if (closedValue < start_ || closedValue > job_.EndStationValue) {
    cur_.PointCount = 1;
    cur_.CentreIndex = 1;
    section_ = ShownSection{};
    check_.PreviousSectionName = station;
    if (!standard_) check_.pushStation(check_.PreviousSectionName);
    if (inRange()) echoHeader();
    return false;
  }
  window_.setStatusText(QStringLiteral("正在检查断面名称 : ") + check_.PreviousSectionName);
  cur_.CurrentStationText = check_.PreviousSectionName;
  show();
  if (!run_.running()) {
    ended = true;
    return true;
  }
  // The station line of the next section is carried to the next call.
  check_.PreviousSectionName = station;
  return true;
}

bool BeginStep::distanceValue(const QString& field) {
  const std::optional<double> read = fieldNumber(field, true, kTitle);
  if (!read) return false;
  const double d = *read;
  if (!distanceWithinLimits(d, field, Outcome::Stop, Outcome::Stop)) return false;
  if (d < 0) ++cur_.CentreIndex;
  section_.distances.push_back({d, false});
  return true;
}

bool BeginStep::distanceCode(const QString& field) {
  QString number;
  bool undefined = false;
  const QString cls = splitCode(field, number, undefined);
  if (undefined &&
      !ask(UndefinedCodeText(field, cls, cur_.CurrentStationText, static_cast<int>(section_.codes.size()) + 1),
           QStringLiteral("桩号后字符是否合理判断"), Icon::None, Outcome::Stop, Outcome::Stop)) {
    return false;
  }
  code_ = cls == QLatin1String("shuzi") ? QString() : cls;
  if (cls == QLatin1String("P")) {
    terminatorAfterDistance(QStringLiteral("数据终止符 p 的在间距后，") + number + CrLf() + QStringLiteral("读取数据紊乱"),
                            kTitle);
    return false;
  }
  return true;
}

bool BeginStep::point(const QString& line, qsizetype comma) {
  if (static_cast<int>(section_.distances.size()) >= kElevationPointBound) {
    halt(TooManyCheckPointsMessage(TrimBlanks(check_.PreviousSectionName)), kTitle, true);
    return false;
  }
  const QString distance = TrimBlanks(QStringView(line).left(comma));
  append(Blanks(6) + distance + QLatin1String(form_.distanceEcho));
  if (distance.contains(u'+')) {
    halt(QStringLiteral("间距位置出现桩号,数据读取紊乱：") + job_.DataFileName, kTitle, true);
    return false;
  }
  // A field that is no number is named as it stands before its code is looked at.
  if (!RawFieldNumber(distance, true)) return distanceValue(distance);
  if (form_.codeFirst) {
    if (!distanceCode(distance) || !distanceValue(distance)) return false;
  } else {
    if (!distanceValue(distance) || !distanceCode(distance)) return false;
  }
  section_.codes.push_back(code_);

  const qsizetype second = line.indexOf(u',', comma + 1);
  const QString elevation =
      TrimBlanks(QStringView(line).mid(comma + 1, second < 0 ? line.size() - comma - 1 : second - comma - 1));
  append(Blanks(4) + elevation + (second >= 0 ? QLatin1String(form_.secondCommaEcho) : QLatin1String("")) + CrLf());
  if (elevation.isEmpty()) {
    halt(FieldNotNumberText(cur_.CurrentStationText, QStringLiteral("高程"), elevation), kTitle, true);
    return false;
  }
  if (second >= 0 && form_.secondCommaReported) {
    // Digits after the second comma are the decimals of the elevation ("82,45"): the computation
    // refuses the line, and so does the check, naming it.
    const QByteArray tail = QStringView(line).mid(second + 1).toLatin1();
    if (IsDecimalCommaTail(std::string_view(tail.constData(), static_cast<size_t>(tail.size())))) {
      halt(DecimalCommaMessage(cur_.CurrentStationText, line, QStringLiteral("检查终止。"), job_.DataFileName), kTitle, true);
      return false;
    }
    ui_.message(QStringLiteral("高程位置后有多余逗号，数据读取会紊乱：") + ShortExcerpt(line), Buttons::Ok, Icon::Critical, kTitle);
  }
  if (elevation.contains(u'+')) {
    halt(QStringLiteral("高程位置出现桩号,数据读取紊乱：") + job_.DataFileName, kTitle, true);
    return false;
  }
  const std::optional<double> eRead = fieldNumber(elevation, false, kTitle);
  if (!eRead) return false;
  const double e = *eRead;
  if (!elevationWithinLimits(e, Outcome::Stop, Outcome::Stop)) return false;
  section_.values.push_back({e, false});
  return elevationCharacterValid(elevation);
}

void BeginStep::show() {
  cur_.PointCount = static_cast<int>(section_.distances.size());
  if (job_.DistanceModeCode == DistanceMode::Intervals) {
    AccumulateAndRebaseDistances(section_, cur_.CentreIndex);
  } else {
    if (!distancesDistinct(section_, Outcome::Stop, Outcome::Stop)) return;
    SortAndRebaseDistances(section_);
  }
  check_.DxMarkIndex = kNoDxMark;
  for (size_t i = 0; i < section_.codes.size(); ++i) {
    if (section_.codes[i].toLower() != QLatin1String("dx")) continue;
    if (static_cast<int>(i) + 1 != cur_.CentreIndex) check_.DxMarkIndex = static_cast<int>(i) + 1;
    break;
  }
  display(section_, DrawElevationSectionPreview);
}

void BeginStep::go() {
  standard_ = job_.standard();
  start_ = job_.StartStationValue;
  TextReader& in = input();
  window_.clearRawText();
  cur_.PointCount = 1;
  cur_.CentreIndex = 1;
  // The points read from here on are those of the section whose station line the previous call
  // read: its station names them, not the station of the section that call showed.
  if (check_.StationListCount > 0) cur_.CurrentStationText = check_.PreviousSectionName;
  // The header of the section whose station line the previous call read.
  if (check_.StationListCount > 0 && inRange()) {
    echoHeader();
    startText(check_.PreviousSectionName, cur_.CurrentStationValue);
  }
  QString line;
  for (;;) {
    if (!in.readLine(line)) break;
    if (TrimBlanks(line).isEmpty() || IsBeginEndLine(line)) continue;
    if (IsBeginHeader(line)) {
      // A header stands for its station ("BEGIN" alone for the word itself).
      const QString station = line.contains(u',') ? BeginHeaderStation(line, job_.DataFileName) : QStringLiteral("BEGIN");
      if (line.contains(u',') && !BeginHeaderStationFits(line)) {
        stationTooLarge(TrimBlanks(station), kTitle);  // kept as written: no station text for it
        return;
      }
      bool ended = false;
      if (stationLine(TrimBlanks(station), ended)) return;
      continue;
    }
    const qsizetype comma = line.indexOf(u',');
    if (comma < 0) {
      bool ended = false;
      if (stationLine(TrimBlanks(line), ended)) return;
      continue;
    }
    if (inRange() && !point(line, comma)) return;
    ++cur_.PointCount;
  }
  // The end of the file on a station line that no point follows (a station without points, a point
  // without its elevation, a text after END): refused by name, as the computation refuses it.
  if (!check_.DataFileEndMet && check_.StationListCount > 0 && cur_.PointCount == 1 &&
      !in.stopped()) {
    const QString previous = check_.StationListCount > 1 ? check_.stationAt(check_.StationListCount) : QString();
    halt(VerticalEndMessage(check_.PreviousSectionName, previous, QStringLiteral("检查终止。"), job_.DataFileName), kTitle,
         true);
    return;
  }
  // The end of the file: the last section is shown once (when it is in range), then the summary.
  if (!check_.DataFileEndMet && check_.StationListCount > 0 && inRange()) {
    check_.DataFileEndMet = true;
    window_.setStatusText(QStringLiteral("正在检查断面名称 : ") + check_.PreviousSectionName);
    cur_.CurrentStationText = check_.PreviousSectionName;
    show();
    return;
  }
  check_.DataFileEndMet = true;
  window_.clearRawText();
  report();
}

}  // namespace

void ElevationCheck::StartBeginFormatCheck() {
  if (!openRun(0)) return;
  CheckBeginFormatSections();
}

void ElevationCheck::StartBeginCommaFormatCheck() {
  if (!openRun(0)) return;
  CheckBeginCommaFormatSections();
}

void ElevationCheck::CheckBeginFormatSections() {
  if (!running()) return;
  BeginStep(*this, kBeginForm).go();
}

void ElevationCheck::CheckBeginCommaFormatSections() {
  if (!running()) return;
  BeginStep(*this, kBeginCommaForm).go();
}

}  // namespace velmora
