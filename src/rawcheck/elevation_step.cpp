/*
 * Holds the common ground of the section checkers: asking about a doubtful value, stopping a run,
 * and putting a finished section on show. The checks return true (or a value) when the checker may
 * go on; after false or nullopt it must return at once, because the run has been ended or its
 * summary called for. Questions pass through ask and apply, which turn the answer into an outcome,
 * while faults that allow no choice go through halt. A checker sets the station text and value,
 * the centre index and the DX mark before it calls display, since store copies them from the
 * shared records.
 */
#include "rawcheck/elevation_step.h"

#include <QRegularExpression>

#include "platform/file_messages.h"

#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/text_reader.h"
#include "rawcheck/check_numbers.h"
#include "fieldcalc/feature_codes.h"
#include "rawcheck/rawcheck_state.h"

namespace velmora {

// The references reach into the run's own records, so values written by one step are still there
// for the next, which the checkers build anew on each call.
ElevationCheck::Step::Step(ElevationCheck& run)
    : run_(run),
      state_(run.state_),
      job_(run.job_),
      cur_(run.state_.current),
      check_(run.state_.check),
      ui_(run.ui_),
      window_(run.window_) {}

TextReader& ElevationCheck::Step::input() { return run_.input_->text(); }

bool ElevationCheck::Step::ask(const QString& text, const QString& title, Icon icon, Outcome onAbort,
                               Outcome onRetry) {
  const Answer a = ui_.message(text, Buttons::AbortRetryIgnore, icon, title);
  if (a == Answer::Ignore) {
    run_.countError();
    return true;
  }
  apply(a == Answer::Abort ? onAbort : onRetry);
  return false;
}

void ElevationCheck::Step::apply(Outcome o) {
  // Count leaves the run open and adds nothing here; the error is counted where Ignore is
  // answered.
  if (o == Outcome::Count) return;
  run_.end();
  if (o == Outcome::StopAndClose) window_.unloadLater();
}

std::optional<double> ElevationCheck::Step::fieldNumber(const QString& field, bool distance, const QString& title) {
  std::optional<double> v = RawFieldNumber(field, distance);
  if (!v) {
    halt(FieldNotNumberText(cur_.CurrentStationText, distance ? QStringLiteral("距离") : QStringLiteral("高程"), field),
         title, true);
  }
  return v;
}

// Call it before the line is read: afterwards the offset would belong to the following line. Only
// the offset is kept, and halt turns it into a line number if a message needs one.
void ElevationCheck::Step::atLineOf(TextReader& in) {
  lineReader_ = &in;
  lineOffset_ = in.offset();
}

void ElevationCheck::Step::halt(const QString& text, const QString& title, bool stop) {
  // A text that already says "第 12 行" or "第12行" is shown as it is, so that no second line number
  // is added.
  static const QRegularExpression namesLine(QStringLiteral("第 ?\\d+ ?行"));
  if (lineReader_ != nullptr && lineOffset_ >= 0 && !namesLine.match(text).hasMatch()) {
    ui_.message(WithFileLine(text, job_.DataFileName, lineReader_->lineOfOffset(lineOffset_)), Buttons::Ok, Icon::Critical, title);
  } else {
    ui_.message(text, Buttons::Ok, Icon::Critical, title);
  }
  if (stop) run_.end();
}

void ElevationCheck::Step::terminatorAfterDistance(const QString& text, const QString& title) {
  const Answer a = ui_.message(text, Buttons::AbortRetryIgnore, Icon::Critical, title);
  if (a == Answer::Ignore) {
    ui_.message(QStringLiteral("    该问题不能忽略，首先返回修改") + CrLf() + QStringLiteral("原始数据文件 ： ") +
                    job_.DataFileName,
                Buttons::Ok, Icon::Critical, QStringLiteral("数据读取紊乱错误提示"));
  }
  // Ignore lands here too and stops the run just as Retry does, only after the second box.
  apply(a == Answer::Abort ? Outcome::StopAndClose : Outcome::Stop);
}

int ElevationCheck::Step::store(ShownSection& section) {
  const int n = static_cast<int>(section.distances.size());
  // CentreIndex starts at 1 and rises by one for each negative distance, so it can pass the last
  // point: distances -10 and -5 give 3, cut to 2 here. An empty section gets 1.
  section.centreIndex = std::min(cur_.CentreIndex, std::max(n, 1));
  check_.Shown = section;
  SectionPointArrays& arrays = state_.points;
  for (int i = 0; i < n && i + 1 < static_cast<int>(arrays.PointDistances.size()); ++i) {
    // The arrays count points from 1, so point i goes to slot i + 1 and slot 0 is left alone.
    arrays.PointDistances[i + 1] = static_cast<float>(section.distances[i].value);
    arrays.PointElevations[i + 1] = static_cast<float>(section.values[i].value);
  }
  cur_.PointCount = n;
  PreviewState& preview = run_.preview_;
  preview.shown = section;
  preview.dxMark = check_.DxMarkIndex;
  preview.station = cur_.CurrentStationText;
  run_.shownAt_.insert(cur_.CurrentStationValue);
  return n;
}

void ElevationCheck::Step::display(ShownSection& section,
                                   bool (*draw)(RawCheckState, Ui&, PreviewCanvas&, const PreviewState&)) {
  if (store(section) > 0) draw(state_, ui_, run_.canvas_, run_.preview_);
}

void ElevationCheck::Step::countedSince(int before) {
  // These errors are in ProcessedCount already, so only the station's own tally rises: 3 before
  // and 5 now adds two.
  for (int i = before; i < check_.ProcessedCount; ++i) ++run_.errorsAt_[cur_.CurrentStationValue];
}

bool ElevationCheck::Step::distanceWithinLimits(double d, const QString& asRead, Outcome onAbort, Outcome onRetry) {
  return !OutsideLimits(d, job_.DistanceLimit, job_.DistanceLowerLimit) ||
         ask(QStringLiteral("间距超限 : ") + SingleText(job_.DistanceLimit) + QStringLiteral(" --- ") +
                 SingleText(job_.DistanceLowerLimit) + QStringLiteral(" : ") + asRead,
             QStringLiteral("距离、高程模式数据检查"), Icon::Critical, onAbort, onRetry);
}

bool ElevationCheck::Step::elevationWithinLimits(double e, Outcome onAbort, Outcome onRetry, bool lowerToo) {
  // A value equal to a limit passes: with an upper limit of 2000, 2000 is accepted and 2000.01
  // asks.
  return !(e > job_.ElevationUpperLimit || (lowerToo && e < job_.ElevationLowerLimit)) ||
         ask(QStringLiteral("高程超限 : ") + IntegerDigits(job_.ElevationUpperLimit) + QStringLiteral(" --- ") +
                 IntegerDigits(job_.ElevationLowerLimit) + QStringLiteral(" : ") + PlainNumberLeadingZero(e),
             QStringLiteral("距离、高程模式数据检查"), Icon::Critical, onAbort, onRetry);
}

bool ElevationCheck::Step::elevationCharacterValid(const QString& elevation) {
  // The usual endings, a digit or the terminator, without building the last character's text.
  if (!elevation.isEmpty()) {
    const QChar c = elevation.back();
    if ((c >= u'0' && c <= u'9') || c == u'p' || c == u'P') return true;
  }
  const QString last = elevation.right(1).toUpper();
  int digit = 0;
  IsDigitText(last, digit);
  // An empty field has no character to name: its section is named instead.
  const QString text = elevation.isEmpty()
                           ? QStringLiteral("断面 %1 的高程为空，高程字符非法定义。").arg(ShortExcerpt(cur_.CurrentStationText))
                           : elevation + QStringLiteral("高程字符非法定义 : ") + last;
  return digit == 1 || last == QLatin1String("P") ||
         ask(text, QStringLiteral("数据提示"), Icon::Critical, Outcome::Stop, Outcome::Stop);
}

bool ElevationCheck::Step::withinEnd() {
  // The end station itself still belongs to the range. CurrentStationValue must hold this
  // section's value before the call.
  if (cur_.CurrentStationValue <= job_.EndStationValue) return true;
  report();
  return false;
}

// Meant for cumulative distances; the checkers skip it for intervals, where two equal steps are
// two different points. Each equal pair asks separately, so 5, 5, 5 raises three boxes if all are
// ignored.
bool ElevationCheck::Step::distancesDistinct(const ShownSection& section, Outcome onAbort, Outcome onRetry,
                                             bool countAlways) {
  const auto& d = section.distances;
  for (size_t i = 0; i < d.size(); ++i) {
    for (size_t j = i + 1; j < d.size(); ++j) {
      if (d[i].value != d[j].value) continue;
      const Answer a = ui_.message(cur_.CurrentStationText + QStringLiteral(" 距离输入重复") + NumberText(d[i].value),
                                   Buttons::AbortRetryIgnore, Icon::Critical, QStringLiteral("数据提示"));
      // Counted before apply, which may end the run.
      if (a == Answer::Ignore || countAlways) run_.countError();
      if (a != Answer::Ignore) {
        apply(a == Answer::Abort ? onAbort : onRetry);
        return false;
      }
    }
  }
  return true;
}

bool ElevationCheck::Step::stationFits(const QString& asRead, std::optional<double> value, const QString& title) {
  // A station without a value passes, and the callers then keep the value of the section before.
  if (!value || StationMetresFitText(*value)) return true;
  stationTooLarge(asRead, title);
  return false;
}

void ElevationCheck::Step::stationTooLarge(const QString& asRead, const QString& title) {
  halt(StationTooLargeMessage(asRead, job_.DataFileName), title, true);
}

QString ElevationCheck::Step::splitCode(const QString& token, QString& number, bool& undefined) {
  number = token;
  int length = 0;
  SplitFeatureSuffix(number, length, cur_.TokenClass, cur_.TokenSuffixFlag, true, ui_);
  FeatureNameForCode(cur_.TokenClass, cur_.SectionPointTotal, cur_.FeatureCodeValue);
  // SectionPointTotal carries the lookup's result here, not a number of points, and each call
  // overwrites it.
  undefined = cur_.SectionPointTotal == CodeUndefined;
  return cur_.TokenClass;
}

QString TooManyCheckPointsMessage(const QString& station) {
  return QStringLiteral("桩号 ") + station + QStringLiteral(" 的断面点数超过 ") + IntegerDigits(kElevationPointBound) +
         QStringLiteral(" 个，检查终止。");
}

}  // namespace velmora
