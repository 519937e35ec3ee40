// The horizontal pairs checker of the distance/elevation window (waixian): one section per line,
// "station, distance 1, elevation 1, ..., distance n, elevation n", comma-separated, no terminator.
// The line is split here, so that what the computation's reader forgives (a trailing comma, a lone
// distance) is reported.
#include <algorithm>

#include "fieldcalc/dist_elev_text.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "rawcheck/check_numbers.h"
#include "rawcheck/elevation_step.h"
#include "rawcheck/section_preview.h"

namespace velmora {

namespace {

const QString kTitle = QStringLiteral("距离、高程模式数据检查");

class HorizontalPairsStep : public ElevationCheck::Step {
 public:
  explicit HorizontalPairsStep(ElevationCheck& run) : Step(run) {}
  void go();

 private:
  bool station(const QString& asRead, bool standard);
  bool pairs(const QString& line, qsizetype firstComma, const QString& asRead, bool shown);
  bool cutAfter(const QString& distance);
  bool finish();

  ShownSection section_;
};

bool HorizontalPairsStep::station(const QString& asRead, bool standard) {
  cur_.CurrentStationText = asRead;
  if (!standard) {
    check_.pushStation(asRead);
    cur_.CurrentStationValue += 1;
    window_.setStartText(IntegerDigits(TruncateToInt64(cur_.CurrentStationValue)));
    return true;
  }
  if (!asRead.contains(u'+') && !asRead.contains(u'-')) {
    const Answer a = ui_.message(ShortExcerpt(asRead) + QStringLiteral("位置桩号是否正确，请检查文件") + job_.DataFileName,
                                 Buttons::AbortRetryIgnore, Icon::Critical, kTitle);
    if (a != Answer::Ignore) {
      apply(Outcome::StopAndClose);
      return false;
    }
  }
  bool undefined = false;
  splitCode(asRead, cur_.CurrentStationText, undefined);
  if (undefined &&
      !ask(UndefinedCodeText(asRead, cur_.TokenClass, cur_.CurrentStationText, 0),
           QStringLiteral("桩号后字符是否合理判断"), Icon::None, Outcome::Stop, Outcome::Stop)) {
    return false;
  }
  // "+" and "-" stations as the start box values them; neither sign keeps the value before.
  const auto v = StationValueSigned(cur_.CurrentStationText);
  if (!stationFits(asRead, v, kTitle)) return false;
  if (v) cur_.CurrentStationValue = *v;
  check_.pushStation(cur_.CurrentStationText);
  window_.setStartText(asRead);
  return true;
}

// A distance on the file's last line without its elevation: the file was cut inside the section,
// named as every cut section is, with the line the file ends on.
bool HorizontalPairsStep::cutAfter(const QString& distance) {
  halt(WithFileEnd(QStringLiteral("桩号 ") + ShortExcerpt(cur_.CurrentStationText) + QStringLiteral(" 的断面数据不完整（间距 ") +
                       ShortExcerpt(distance) + QStringLiteral(" 之后没有高程），文件已结束，检查终止。"),
                   job_.DataFileName),
       kTitle, true);
  return false;
}

bool HorizontalPairsStep::pairs(const QString& line, qsizetype firstComma, const QString& asRead, bool shown) {
  qsizetype pos = firstComma + 1;
  for (int pc = 1;; ++pc) {
    if (pc > kElevationPointBound) {
      halt(TooManyCheckPointsMessage(cur_.CurrentStationText), kTitle, true);
      return false;
    }
    const qsizetype comma = line.indexOf(u',', pos);
    if (comma < 0) {
      // A distance on the file's last line without its elevation: the file was cut inside the
      // section, named as every cut section is, with the line the file ends on.
      const QString last = TrimBlanks(QStringView(line).mid(pos));
      if (!last.isEmpty() && input().atEnd()) return cutAfter(last);
      halt(QStringLiteral("间距位置无数据,可能多余逗号存在：") + asRead, kTitle, true);
      return false;
    }
    const QString distance = TrimBlanks(QStringView(line).mid(pos, comma - pos));
    if (shown) append(Blanks(6) + distance + QLatin1Char(','));
    if (distance.contains(u'+')) {
      halt(QStringLiteral("间距位置出现桩号,数据读取紊乱：") + asRead, kTitle, true);
      return false;
    }
    const std::optional<double> dRead = fieldNumber(distance, true, kTitle);
    if (!dRead) return false;
    const double d = *dRead;
    if (!distanceWithinLimits(d, distance, Outcome::StopAndClose, Outcome::Stop)) return false;
    if (d < 0) ++cur_.CentreIndex;
    QString number;
    bool undefined = false;
    const QString code = splitCode(distance, number, undefined);
    if (undefined &&
        !ask(UndefinedCodeText(distance, code, cur_.CurrentStationText, static_cast<int>(section_.codes.size()) + 1),
             QStringLiteral("距离后字符是否合理判断"), Icon::None, Outcome::Stop, Outcome::Stop)) {
      return false;
    }
    if (code == QLatin1String("P")) {
      terminatorAfterDistance(QStringLiteral("数据终止符 p 的在间距后，") + number + CrLf() + QStringLiteral("读取数据紊乱"),
                              kTitle);
      return false;
    }
    const qsizetype next = line.indexOf(u',', comma + 1);
    const QString elevation =
        TrimBlanks(QStringView(line).mid(comma + 1, next < 0 ? line.size() - comma - 1 : next - comma - 1));
    // A distance and its comma on the file's last line, nothing after them: cut as above (the
    // computation's reader takes the comma as the end of the distance).
    if (elevation.isEmpty() && next < 0 && input().atEnd()) return cutAfter(distance);
    if (shown) {
      append(Blanks(4) + elevation + CrLf());
      if (elevation.contains(u'+')) {
        halt(QStringLiteral("高程位置出现桩号,数据读取紊乱：") + job_.DataFileName, kTitle, true);
        return false;
      }
      const std::optional<double> eRead = fieldNumber(elevation, false, kTitle);
      if (!eRead) return false;
      const double e = *eRead;
      if (!elevationWithinLimits(e, Outcome::StopAndClose, Outcome::Stop)) return false;
      section_.distances.push_back({d, false});
      section_.values.push_back({e, false});
      section_.codes.push_back(code == QLatin1String("shuzi") ? QString() : code);
    }
    if (!elevationCharacterValid(elevation)) return false;
    if (next < 0) return true;
    pos = next + 1;
  }
}

bool HorizontalPairsStep::finish() {
  if (!withinEnd()) return false;
  if (job_.DistanceModeCode == DistanceMode::Intervals) {
    AccumulateAndRebaseDistances(section_, cur_.CentreIndex);
    return true;
  }
  // Every equal pair is counted whatever the answer.
  if (!distancesDistinct(section_, Outcome::Stop, Outcome::Stop, true)) return false;
  SortAndRebaseDistances(section_);
  return true;
}

void HorizontalPairsStep::go() {
  const bool standard = job_.standard();
  TextReader& in = input();
  window_.clearRawText();
  cur_.PointCount = 1;
  cur_.CentreIndex = 1;
  QString line;
  for (;;) {
    atLineOf(in);
    if (!in.readLine(line)) {
      report();
      return;
    }
    if (TrimBlanks(line).isEmpty()) continue;
    const qsizetype firstComma = line.indexOf(u',');
    if (firstComma < 0) {
      halt(QStringLiteral("第一个逗号不存在。") + ShortExcerpt(line), QStringLiteral("无截止符距离、高程数据检查"), true);
      return;
    }
    const QString asRead = TrimBlanks(QStringView(line).left(firstComma));
    if (!station(asRead, standard)) return;
    const bool shown = cur_.CurrentStationValue >= job_.StartStationValue;
    section_ = ShownSection{};
    if (shown) {
      append(Blanks(7) + asRead + CrLf());
      window_.setStatusText(QStringLiteral("正在检查断面名称 : ") + asRead);
    }
    if (!pairs(line, firstComma, asRead, shown)) return;
    if (!shown) {
      cur_.PointCount = 1;
      cur_.CentreIndex = 1;
      continue;
    }
    if (!finish()) return;
    check_.DxMarkIndex = kNoDxMark;
    display(section_, DrawElevationSectionPreview);
    return;
  }
}

}  // namespace

void ElevationCheck::StartHorizontalPairsCheck() {
  if (!openRun(0)) return;
  // Stations stepping back would show sections of the range out of order, or leave them behind the
  // end: refused naming the two before the first section is shown, as the computation refuses them
  // (a start going back restarts a check that has looked already; numbered sections count up).
  if (job_.standard() && !goingBack_) {
    if (const QString refusal = HorizontalLinesStepBack(job_.DataFileName, job_.StartStationValue, kElevationPointBound,
                                                        QStringLiteral("不能检查"));
        !refusal.isEmpty()) {
      end();
      ui_.message(refusal, Buttons::Ok, Icon::Critical, kTitle);
      return;
    }
  }
  CheckHorizontalPairsSections();
}

void ElevationCheck::CheckHorizontalPairsSections() {
  if (!running()) return;
  HorizontalPairsStep(*this).go();
}

}  // namespace velmora
