// The line-format checker of the distance/elevation window: QWG (station, then distance/elevation
// pairs, the last elevation followed by "p") and QYG (station, centre-stake elevation, then the
// pairs), read as tokens separated by commas or line ends; and the blank-separated sections (KSS),
// read line by line, with the same checks and preview.
#include <algorithm>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "rawcheck/check_numbers.h"
#include "rawcheck/check_ports.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/elevation_step.h"
#include "rawcheck/kss_file.h"
#include "rawcheck/section_preview.h"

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

 protected:
  void halt(const QString& text, bool stop) { Step::halt(text, LineFormatCheckTitle(), stop); }
  bool next(QString& token) {
    if (in_.readToken(token)) return true;
    halt(WithFileEnd(QStringLiteral("桩号 ") + cur_.CurrentStationText +
                         QStringLiteral(" 的断面数据不完整（缺少截止符p），文件已结束，检查终止。"),
                     job_.DataFileName),
         true);
    return false;
  }
  // Reads the station; false when the call ends.
  bool station(bool standard);
  // Reads the points; false when the call ends. noPoints: the section ended before its first point.
  bool points(bool qwg, bool shown, bool& noPoints);
  // Check 4 of a distance token: a station in its place; false when the run ended.
  bool distanceNotStation(const QString& distance) {
    if (!distance.contains(u'+')) return true;
    halt(QStringLiteral("间距位置出现桩号,数据读取紊乱：") + distance, true);
    return false;
  }
  // Check 5 of a distance token (an undefined code); false when the run ended. The token's number
  // and code are left in number and code.
  bool distanceToken(const QString& distance, QString& number, QString& code) {
    bool undefined = false;
    code = splitCode(distance, number, undefined);
    return !undefined ||
           ask(UndefinedCodeText(distance, code, cur_.CurrentStationText, static_cast<int>(section_.codes.size()) + 1),
               QStringLiteral("桩号后字符是否合理判断"), Icon::None, Outcome::Stop, Outcome::Stop);
  }
  // Check 7: the terminator as a distance's code, which cannot be ignored.
  bool notTerminator(const QString& code, const QString& number) {
    if (code != QLatin1String("P")) return true;
    terminatorAfterDistance(QStringLiteral("    数据终止符 p 的在间距后，") + number + CrLf() + QStringLiteral("读取数据紊乱"),
                            LineFormatCheckTitle());
    return false;
  }
  // Check 8: a station in an elevation's place.
  bool elevationNotStation(const QString& elevation) {
    if (!elevation.contains(u'+')) return true;
    halt(QStringLiteral("高程位置出现桩号,数据读取紊乱：") + job_.DataFileName, true);
    return false;
  }
  // Checks 12 to 14 and the arrangement of the distances; intervals: the "jj" form.
  // fileEnded: the section ended at the end of the file, not at the next station line (a blank-
  // separated section has no terminator): one without its zero point may be a file cut inside it.
  bool sectionTests(bool intervals, bool fileEnded = false);

  TextReader& in_;
  ShownSection section_;
  QString asRead_;
  QString distance_, elevation_;  // the tokens of a point, their storage kept between points
};

bool LineFormatStep::station(bool standard) {
  cur_.CurrentStationText = asRead_;
  if (!standard) {
    window_.setStartText(IntegerDigits(TruncateToInt64(cur_.CurrentStationValue)));
    return true;
  }
  window_.setStartText(asRead_);
  if (!asRead_.contains(u'-') && !asRead_.contains(u'+')) {
    const Answer a = ui_.message(ShortExcerpt(asRead_) + QStringLiteral("位置桩号是否正确，请检查文件") + job_.DataFileName,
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
  qsizetype lastElevationSize = 0;
  for (int i = 1;; ++i) {
    if (i > kElevationPointBound) {
      halt(TooManyCheckPointsMessage(cur_.CurrentStationText), true);
      return false;
    }
    QString& distance = distance_;  // storage kept between points
    if (!next(distance)) return false;
    if (qwg && EndsWithP(distance)) {
      // The terminator after a distance: the section ends here.
      if (shown) append(Blanks(6) + distance + CrLf());
      if (i > 1) {
        if (shown) {
          // The computation refuses such a section ("…,80.60,p": the terminator after a comma), so
          // the check ends here as a fault, never with "无错误".
          halt(QStringLiteral("间距位置出现截止符p,数据读取紊乱：") + cur_.CurrentStationText, true);
          return false;
        }
        return true;
      }
      noPoints = true;
      return true;
    }
    if (shown) {
      append(Blanks(6) + distance + QLatin1Char(','));
      if (!distanceNotStation(distance)) return false;
      // The number first: a field that is none is named as it stands before its code is looked at.
      const std::optional<double> dRead = fieldNumber(distance, true, LineFormatCheckTitle());
      if (!dRead) return false;
      QString number, code;
      if (!distanceToken(distance, number, code)) return false;
      const double d = *dRead;
      if (!distanceWithinLimits(d, distance, Outcome::StopAndClose, Outcome::StopAndClose)) return false;
      if (d < 0) ++cur_.CentreIndex;
      if (!notTerminator(code, number)) return false;
      section_.distances.push_back({d, false});
      section_.codes.push_back(code == QLatin1String("shuzi") ? QString() : code);
    }

    QString& elevation = elevation_;
    if (!next(elevation)) return false;
    if (shown) {
      append(Blanks(4) + elevation + CrLf());
      if (!elevationNotStation(elevation)) return false;
      const std::optional<double> eRead = fieldNumber(elevation, false, LineFormatCheckTitle());
      if (!eRead) return false;
      const double e = *eRead;
      if (!elevationWithinLimits(e, Outcome::StopAndClose, Outcome::Stop)) return false;
      section_.values.push_back({e, false});
    }
    if (!elevationCharacterValid(elevation)) return false;
    if (EndsWithP(elevation)) {
      lastElevationSize = elevation.size();
      break;
    }
    ++cur_.PointCount;
  }
  // A terminator standing alone where the last elevation belongs.
  if (lastElevationSize == 1) {
    halt(QStringLiteral("高程位置无数据，检查：") + cur_.CurrentStationText, false);
    return false;
  }
  return true;
}

bool LineFormatStep::sectionTests(bool intervals, bool fileEnded) {
  const QString& station = cur_.CurrentStationText;
  if (!withinEnd()) return false;
  if (intervals) {
    AccumulateAndRebaseDistances(section_, cur_.CentreIndex);
    return true;
  }
  const auto& d = section_.distances;
  if (std::none_of(d.begin(), d.end(), [](const CheckNumber& x) { return x.value == 0; }) &&
      !ask(fileEnded ? WithFileEnd(station + QStringLiteral("没有零点输入，文件已结束，该断面的数据可能不完整。"), job_.DataFileName)
                     : station + QStringLiteral("没有零点输入"),
           QStringLiteral("数据提示"), Icon::None, Outcome::StopAndClose, Outcome::Stop)) {
    return false;
  }
  if (!distancesDistinct(section_, Outcome::StopAndClose, Outcome::Stop)) return false;
  SortAndRebaseDistances(section_);
  return true;
}

void LineFormatStep::go() {
  const bool standard = job_.standard();
  const bool qwg = !LayoutHasCentreElevation(job_.MethodCode);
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
      // The centre-stake elevation of a section on show is read whole like every other field ("8O.5"
      // once passed the check unread).
      if (shown && !noPoints && !RawFieldNumber(centre, false)) {
        halt(FieldNotNumberText(cur_.CurrentStationText, QStringLiteral("中桩高程"), centre), true);
        return;
      }
    }
    if (!noPoints && !points(qwg, shown, noPoints)) return;

    if (!shown) {
      if (!standard) cur_.CurrentStationValue += 1;
      continue;
    }
    if (noPoints) {
      // A section without points is shown but not drawn.
      section_ = ShownSection{};
      store(section_);
      if (!standard) cur_.CurrentStationValue += 1;
      return;
    }
    if (!sectionTests(job_.DistanceModeCode == DistanceMode::Intervals)) return;

    display(section_, DrawLineFormatSectionPreview);
    if (!standard) cur_.CurrentStationValue += 1;
    return;
  }
}


// The blank-separated sections: the station line, then a line per point. The station line that
// ends a section is kept in CheckRunState::PendingStationLine and opens the next call's section.
// The offsets are always distances from the centre, whatever the distance form.
//
// The heights are elevations where the RTK runs write the file (the centre line holds the centre's
// elevation, "0.00 194.33") and heights above the centre stake where the field computations do (the
// centre line reads "0 0.00"; the centre's elevation is not in the file). The centre line tells
// which: a section whose centre height is not 0, or that has no centre line, holds elevations, and
// each is held to both elevation limits exactly as a QWG elevation is ("高程超限", point by point
// after its offset's limits), so a section gets the same verdict in either layout. A section whose
// centre height is 0 holds heights above the centre: only the upper limit can be judged (for a centre
// at or above 0 m a point is at least its height above the centre high), and the lower one cannot
// without the centre's elevation, so it is not applied.
class KssStep : public LineFormatStep {
 public:
  using LineFormatStep::LineFormatStep;
  void go();

 private:
  // The next line that is not blank; false at the end of the file.
  bool nextLine(QString& line) {
    while (!in_.atEnd() && in_.readLine(line)) {
      if (SplitKssLine(line).kind != KssLineKind::Blank) return true;
    }
    return false;
  }
  // A line of another form: before any line of this layout the file is not of it (no section
  // found); later the line is named. The run ends either way.
  void notThisLayout(const QString& line) {
    if (!run_.layoutSeen()) {
      halt(NoSectionMessage(job_.DataFileName, job_.StartStationText, job_.EndStationText), true);
      return;
    }
    halt(QStringLiteral("“距离高程(空)”数据行格式不对（应为单独一行的桩号，或以空格分开的距离与高差）：") + line +
             QLatin1Char('\r') + job_.DataFileName,
         true);
  }
  bool points(bool standard, bool shown, std::vector<QString>& offsetsAsRead);
  bool signAndLimit(const std::vector<QString>& offsetsAsRead);
};

bool KssStep::points(bool standard, bool shown, std::vector<QString>& offsetsAsRead) {
  QString line;
  for (int i = 1; nextLine(line); ++i) {
    const KssLine l = SplitKssLine(line);
    // With standard stations a station holds "+" or "-" and is no number: a lone number (maybe with
    // its feature code, "30.5zdm") is a point line that lost its height, not the next station (whose
    // section would then lack its zero point).
    if (l.kind == KssLineKind::Station && standard && (IsNumberText(l.first) || RawFieldNumber(l.first, true))) {
      const QString text = QStringLiteral("断面 %1 的测点行高差为空（应为以空格分开的距离与高差）：").arg(cur_.CurrentStationText) + line;
      // On the file's last line the file was cut inside the point line: named with the line it ends on.
      halt(in_.atEnd() ? WithFileEnd(text, job_.DataFileName) : text + QLatin1Char('\r') + job_.DataFileName, true);
      return false;
    }
    if (l.kind == KssLineKind::Station) {
      check_.PendingStationLine = line;
      return true;
    }
    if (l.kind != KssLineKind::Pair) {
      notThisLayout(line);
      return false;
    }
    run_.markLayoutSeen();
    if (i > kElevationPointBound) {
      halt(TooManyCheckPointsMessage(cur_.CurrentStationText), true);
      return false;
    }
    const QString& distance = l.first;
    const QString& elevation = l.second;
    if (shown) {
      append(Blanks(6) + distance + Blanks(2) + elevation + CrLf());
      if (!distanceNotStation(distance)) return false;
      const std::optional<double> dRead = fieldNumber(distance, true, LineFormatCheckTitle());
      if (!dRead) return false;
      QString number, code;
      if (!distanceToken(distance, number, code)) return false;
      if (!notTerminator(code, number)) return false;
      offsetsAsRead.push_back(distance);
      section_.distances.push_back({*dRead, false});
      section_.codes.push_back(code == QLatin1String("shuzi") ? QString() : code);
      if (!elevationNotStation(elevation)) return false;
      const std::optional<double> eRead = fieldNumber(elevation, false, LineFormatCheckTitle());
      if (!eRead) return false;
      section_.values.push_back({*eRead, false});
    }
    if (!elevationCharacterValid(elevation)) return false;
    cur_.PointCount = i;
  }
  return true;
}

bool KssStep::signAndLimit(const std::vector<QString>& offsetsAsRead) {
  std::vector<double> d;
  for (const CheckNumber& n : section_.distances) d.push_back(n.value);
  const int centre = SignKssOffsets(d);
  cur_.CentreIndex = centre > 0 ? centre : 1;
  const bool elevations = centre == 0 || section_.values[static_cast<size_t>(centre) - 1].value != 0;
  for (size_t i = 0; i < d.size(); ++i) {
    section_.distances[i].value = d[i];
    if (!distanceWithinLimits(d[i], offsetsAsRead[i], Outcome::StopAndClose, Outcome::StopAndClose)) return false;
    if (!elevationWithinLimits(section_.values[i].value, Outcome::StopAndClose, Outcome::Stop, elevations)) return false;
  }
  return true;
}

void KssStep::go() {
  const bool standard = job_.standard();
  window_.clearRawText();
  for (;;) {
    QString line = check_.PendingStationLine;
    check_.PendingStationLine.clear();
    if (line.isEmpty() && !nextLine(line)) {
      report();
      return;
    }
    const KssLine stationLine = SplitKssLine(line);
    if (stationLine.kind != KssLineKind::Station) {
      notThisLayout(line);
      return;
    }
    asRead_ = stationLine.first;
    cur_.PointCount = 0;
    cur_.CentreIndex = 1;
    section_ = ShownSection{};
    if (!station(standard)) return;
    const bool shown = cur_.CurrentStationValue >= job_.StartStationValue;
    if (shown) append(Blanks(7) + asRead_ + CrLf());
    std::vector<QString> offsetsAsRead;
    if (!points(standard, shown, offsetsAsRead)) return;
    // A station line no point line follows (first, middle or last) is no section: every other layout
    // refuses such a station, and so does this check, naming it (it said "无错误").
    if (cur_.PointCount == 0 && !in_.stopped()) {
      const QString text = QStringLiteral("桩号 %1 之后没有测点").arg(ShortExcerpt(asRead_));
      halt(check_.PendingStationLine.isEmpty()
               ? WithFileEnd(text + QStringLiteral("，文件已结束，检查终止。"), job_.DataFileName)
               : text + QStringLiteral("（下一行是桩号 ") + ShortExcerpt(TrimBlanks(check_.PendingStationLine)) +
                     QStringLiteral("），检查终止。") + QLatin1Char('\r') + job_.DataFileName,
           true);
      return;
    }
    if (!shown) {
      if (!standard) cur_.CurrentStationValue += 1;
      continue;
    }
    // No station line followed the points: the file ended inside or after this section.
    const bool fileEnded = check_.PendingStationLine.isEmpty() && !in_.stopped();
    if (!signAndLimit(offsetsAsRead) || !sectionTests(false, fileEnded)) return;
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

void ElevationCheck::StartKssCheck() {
  if (!openRun(1)) return;
  state_.check.PendingStationLine.clear();
  // Stations stepping back would show sections of the range out of order, or leave them behind the
  // end: refused naming the two before the first section is shown (a start going back restarts a
  // check that has looked already; numbered sections count up).
  if (job_.standard() && !goingBack_) {
    if (const QString refusal = KssStationsStepBack(job_.DataFileName, job_.StartStationValue, kElevationPointBound,
                                                    QStringLiteral("不能检查"));
        !refusal.isEmpty()) {
      end();
      ui_.message(refusal, Buttons::Ok, Icon::Critical, LineFormatCheckTitle());
      return;
    }
  }
  CheckKssSections();
}

void ElevationCheck::CheckKssSections() {
  if (!running()) return;
  KssStep(*this).go();
}

}  // namespace velmora
