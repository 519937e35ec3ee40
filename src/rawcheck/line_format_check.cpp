// The line-format checker of the distance/elevation window: QWG (station, then distance/elevation
// pairs, the last elevation followed by "p") and QYG (station, centre-stake elevation, then the
// pairs), read as tokens separated by commas or line ends.
#include <algorithm>

#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/ui_port.h"
#include "rawcheck/check_numbers.h"
#include "rawcheck/check_ports.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/elevation_step.h"
#include "rawcheck/section_preview.h"
#include "shell/app_state.h"
#include "shell/feature_codes.h"

namespace velmora {

QString LineFormatCheckTitle() { return QStringLiteral("距离、高程模式数据检查"); }

namespace {

bool EndsWithP(const QString& token) {
  return !token.isEmpty() && (token.back() == u'p' || token.back() == u'P');
}

class LineFormatStep : public ElevationCheck::Step {
 public:
  explicit LineFormatStep(ElevationCheck& run) : Step(run), in_(input()) {}
  void go();

 private:
  void halt(const QString& text, bool stop) { Step::halt(text, LineFormatCheckTitle(), stop); }
  bool next(QString& token) {
    if (in_.readToken(token)) return true;
    halt(QStringLiteral("桩号 ") + cur_.CurrentStationText +
             QStringLiteral(" 的断面数据不完整（缺少截止符p），文件已结束，检查终止。") + QLatin1Char('\r') +
             job_.DataFileName,
         true);
    return false;
  }
  // Reads the station; false when the call ends.
  bool station(bool standard);
  // Reads the points; false when the call ends. noPoints: the section ended before its first point.
  bool points(bool qwg, bool shown, bool& noPoints);
  bool sectionTests();

  TextReader& in_;
  ShownSection section_;
  QString asRead_;
};

bool LineFormatStep::station(bool standard) {
  cur_.CurrentStationText = asRead_;
  if (!standard) {
    window_.setStartText(IntegerDigits(TruncateToInt64(cur_.CurrentStationValue)));
    return true;
  }
  window_.setStartText(asRead_);
  if (!asRead_.contains(u'-') && !asRead_.contains(u'+')) {
    const Answer a = ui_.message(asRead_ + QStringLiteral("位置桩号是否正确，请检查文件") + job_.DataFileName,
                                 Buttons::AbortRetryIgnore, Icon::Critical, LineFormatCheckTitle());
    if (a != Answer::Ignore) {
      apply(Outcome::StopAndClose);
      return false;
    }
  }
  bool undefined = false;
  splitCode(asRead_, cur_.CurrentStationText, undefined);
  if (undefined &&
      !ask(cur_.CurrentStationText + QStringLiteral("位置字符非法输入") + cur_.TokenClass, QStringLiteral("数据检查提示"),
           Icon::None, Outcome::StopAndClose, Outcome::StopAndClose)) {
    return false;
  }
  // "+" and "-" stations as the start box values them ("1-050" is -1050); a station with neither
  // sign keeps the value of the section before.
  const auto v = StationValueSigned(cur_.CurrentStationText);
  if (!stationFits(asRead_, v, LineFormatCheckTitle())) return false;
  check_.pushStation(cur_.CurrentStationText);
  if (v) cur_.CurrentStationValue = *v;
  return true;
}

bool LineFormatStep::points(bool qwg, bool shown, bool& noPoints) {
  QString lastElevation;
  for (int i = 1;; ++i) {
    if (i > kElevationPointBound) {
      halt(TooManyCheckPointsMessage(cur_.CurrentStationText), true);
      return false;
    }
    QString distance;
    if (!next(distance)) return false;
    if (qwg && EndsWithP(distance)) {
      // The terminator after a distance: the section ends here.
      if (shown) append(Blanks(6) + distance + CrLf());
      if (i > 1) {
        if (shown) {
          halt(QStringLiteral("间距位置出现截止符p,数据读取紊乱：") + cur_.CurrentStationText, false);
          return false;
        }
        return true;
      }
      noPoints = true;
      return true;
    }
    if (shown) {
      append(Blanks(6) + distance + QLatin1Char(','));
      if (distance.contains(u'+')) {
        halt(QStringLiteral("间距位置出现桩号,数据读取紊乱：") + distance, true);
        return false;
      }
      QString number;
      bool undefined = false;
      const QString code = splitCode(distance, number, undefined);
      if (undefined &&
          !ask(distance + QStringLiteral(" --- ") + code + QLatin1Char('\r') + QStringLiteral("字符没有定义，无法正常使用："),
               QStringLiteral("桩号后字符是否合理判断"), Icon::None, Outcome::Stop, Outcome::Stop)) {
        return false;
      }
      const double d = LeadingNumber(number);
      if (!distanceWithinLimits(d, distance, Outcome::StopAndClose, Outcome::StopAndClose)) return false;
      if (d < 0) ++cur_.CentreIndex;
      if (code == QLatin1String("P")) {
        terminatorAfterDistance(QStringLiteral("    数据终止符 p 的在间距后，") + number + CrLf() +
                                    QStringLiteral("读取数据紊乱"),
                                LineFormatCheckTitle());
        return false;
      }
      section_.distances.push_back({d, false});
      section_.codes.push_back(code == QLatin1String("shuzi") ? QString() : code);
    }

    QString elevation;
    if (!next(elevation)) return false;
    const double e = LeadingNumber(elevation);
    if (shown) {
      append(Blanks(4) + elevation + CrLf());
      if (elevation.contains(u'+')) {
        halt(QStringLiteral("高程位置出现桩号,数据读取紊乱：") + job_.DataFileName, true);
        return false;
      }
      if (!elevationWithinLimits(e, Outcome::StopAndClose, Outcome::Stop)) return false;
      section_.values.push_back({e, false});
    }
    if (!elevationCharacterValid(elevation)) return false;
    if (elevation.right(1).toUpper() == QLatin1String("P")) {
      lastElevation = elevation;
      break;
    }
    ++cur_.PointCount;
  }
  // A terminator standing alone where the last elevation belongs.
  if (lastElevation.size() == 1) {
    halt(QStringLiteral("高程位置无数据，检查：") + cur_.CurrentStationText, false);
    return false;
  }
  return true;
}

bool LineFormatStep::sectionTests() {
  const QString& station = cur_.CurrentStationText;
  if (!withinEnd(Outcome::StopAndClose, Outcome::Stop, Counted::OnIgnore)) return false;
  if (job_.DistanceModeCode == QLatin1String("jj")) {
    AccumulateAndRebaseDistances(section_, cur_.CentreIndex);
    return true;
  }
  const auto& d = section_.distances;
  if (std::none_of(d.begin(), d.end(), [](const CheckNumber& x) { return x.value == 0; }) &&
      !ask(station + QStringLiteral("没有零点输入"), QStringLiteral("数据提示"), Icon::None, Outcome::StopAndClose,
           Outcome::Stop)) {
    return false;
  }
  if (!distancesDistinct(section_, Outcome::StopAndClose, Outcome::Stop)) return false;
  SortAndRebaseDistances(section_);
  return true;
}

void LineFormatStep::go() {
  const bool standard = job_.StationKindCode != QLatin1String("fz_h");
  const bool qwg = job_.MethodCode != QLatin1String("QYG");
  window_.clearRawText();
  for (;;) {
    if (in_.atEnd() || !in_.readToken(asRead_)) {
      report();
      return;
    }
    if (asRead_.isEmpty()) continue;
    cur_.PointCount = 1;
    cur_.CentreIndex = 1;
    section_ = ShownSection{};
    if (!station(standard)) return;
    const bool shown = cur_.CurrentStationValue >= job_.StartStationValue;
    if (shown) append(Blanks(7) + asRead_ + CrLf());

    bool noPoints = false;
    if (!qwg) {
      QString centre;
      if (!next(centre)) return;
      if (shown) append(Blanks(6) + centre + CrLf());
      noPoints = EndsWithP(centre);
    }
    if (!noPoints && !points(qwg, shown, noPoints)) return;

    if (!shown) {
      if (!standard) cur_.CurrentStationValue += 1;
      continue;
    }
    if (noPoints) {
      // A section without points is shown but not drawn.
      check_.Shown = ShownSection{};
      cur_.PointCount = 0;
      if (!standard) cur_.CurrentStationValue += 1;
      return;
    }
    if (!sectionTests()) return;

    display(section_, DrawLineFormatSectionPreview);
    if (!standard) cur_.CurrentStationValue += 1;
    return;
  }
}

}  // namespace

void ElevationCheck::CheckLineFormatSections() {
  if (!running()) return;
  LineFormatStep(*this).go();
}

}  // namespace velmora
