#include "rawcheck/levelling_check.h"

#include <algorithm>
#include <cmath>
#include <optional>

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
#include "rawcheck/rawcheck_state.h"
#include "rawcheck/section_preview.h"

namespace velmora {

QString LevellingCheckTitle() { return QStringLiteral("数据自检(距离、高差)错误提示"); }

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

bool EndsWithP(const QString& token) {
  return !token.isEmpty() && (token.back() == u'p' || token.back() == u'P');
}

QString WithoutP(const QString& token) { return EndsWithP(token) ? token.left(token.size() - 1) : token; }

QString NumberOf(const CheckNumber& n) {
  return PlainNumberLeadingZero(n.value, n.single ? Precision::Single : Precision::Double);
}

// The standard station rule of the levelling check: the text before the first "+" joined to the
// text after it; a station that lost its "+" (check 3 passed with Ignore) is the number it is, and
// one that is no number has no value (NaN), which StationMetresFitText refuses.
double LevellingStationValue(const QString& station) {
  if (const auto v = StationValueReduced(station)) return *v;
  return StationValueSignedOrNumber(station);
}

// The required codes in the order their texts are listed, with the codes that satisfy them.
struct RequiredCodeText {
  RequiredCode flag;
  const char16_t* text;
  const char* codes[2];
};
constexpr RequiredCodeText kRequiredTexts[] = {
    {ReqLeftDikeTop, u"缺少左堤顶字符；", {"ZDX", nullptr}},  {ReqRightDikeTop, u"缺少右堤顶字符；", {"YDX", nullptr}},
    {ReqLeftGround, u"缺少左地面字符；", {"ZDM", nullptr}},   {ReqRightGround, u"缺少右地面字符；", {"YDM", nullptr}},
    {ReqDitchBottom, u"缺少沟底字符；", {"M", "MM"}},         {ReqLeftSlopeToe, u"缺少左坡脚字符；", {"ZPJ", nullptr}},
    {ReqRightSlopeToe, u"缺少右坡脚字符；", {"YPJ", nullptr}}, {ReqWaterSurface, u"缺少水位字符。", {"SW", "BM"}},
};

}  // namespace

// One call of the checker: reads on to the section to show.
class LevellingCheck::Step {
 public:
  Step(LevellingCheck& run, double orderBound)
      : run_(run),
        state_(run.state_),
        job_(run.job_),
        cur_(run.state_.current),
        check_(run.state_.check),
        ui_(run.ui_),
        window_(run.window_),
        in_(run.input_->text()),
        orderBound_(orderBound) {}

  void go();

 private:
  // A data error: Ignore counts it and the step goes on (true); Abort and Retry end the run.
  bool error(const QString& text, Icon icon = Icon::None, Ending onAbort = Ending::Close) {
    const Answer a = ui_.message(text, Buttons::AbortRetryIgnore, icon, LevellingCheckTitle());
    if (a == Answer::Ignore) {
      ++check_.ProcessedCount;
      // Going back, a section before the new start is read again: its errors were counted then.
      if (!job_.goingBack || cur_.CurrentStationValue >= job_.StartStationValue) ++run_.errorsAt_[cur_.CurrentStationValue];
      return true;
    }
    finish(a == Answer::Abort ? onAbort : Ending::Reset);
    return false;
  }
  // A field that is no number as a whole ("10O.5", "1e400", "nan", an empty field): named with its
  // section and the run ends, never read as its leading digits. False then.
  bool numberOrStop(const QString& field, bool distance, const QString& what) {
    if (RawFieldNumber(field, distance)) return true;
    fatal(FieldNotNumberText(cur_.CurrentStationText, what, field), false);
    return false;
  }
  // A centre elevation or a reading: its number, or nullopt when the run has ended. A number
  // followed by letters (a code where the layout has none, "88.8x") is asked about in the box
  // `asked` (Ignore counts it and reads the number before the letters); anything else that is no
  // number ends the run naming it.
  std::optional<double> valueOrAsk(const QString& field, const QString& what, const QString& asked) {
    if (const std::optional<double> v = RawFieldNumber(field, false)) return v;
    const std::optional<double> coded = NumberBeforeCode(field);
    if (!coded) {
      numberOrStop(field, false, what);
      return std::nullopt;
    }
    if (!error(asked)) return std::nullopt;
    return coded;
  }
  // A structural error: OK only; the run ends (and the window closes when asked).
  void fatal(const QString& text, bool closeWindow, const QString& title = LevellingCheckTitle()) {
    ui_.message(text, Buttons::Ok, Icon::Critical, title);
    run_.end();
    if (closeWindow) window_.unloadLater();
  }
  void finish(Ending how) {
    run_.end();
    if (how == Ending::Close) {
      window_.unloadLater();
      return;
    }
    window_.setStartText(cur_.CurrentStationText);
    window_.setButtons({true, true, false, false, false});
  }
  // A token inside a section; the end of the file there ends the run with a box naming the station.
  bool next(QString& token) {
    if (in_.readToken(token)) return true;
    ui_.message(WithFileEnd(QStringLiteral("桩号 ") + ShortExcerpt(cur_.CurrentStationText) +
                                QStringLiteral(" 的断面数据不完整（缺少以p结尾的读数），文件已结束，检查终止。"),
                            job_.DataFileName),
                Buttons::Ok, Icon::Critical, LevellingCheckTitle());
    finish(Ending::Reset);
    return false;
  }
  // Splits a code off token (which keeps the number part) and looks the code up.
  QString splitCode(QString& token) {
    int length = 0;
    SplitFeatureSuffix(token, length, cur_.TokenClass, cur_.TokenSuffixFlag, true, ui_);
    FeatureNameForCode(cur_.TokenClass, cur_.SectionPointTotal, cur_.FeatureCodeValue);
    return cur_.TokenClass;
  }

  bool readStation(bool standard, bool& skipEmpty);
  bool readSection(bool standard, bool show, bool& marker);
  bool sectionTests();
  void arrangeDistances();

  LevellingCheck& run_;
  RawCheckState state_;
  const LevellingCheckJob& job_;
  CurrentSection& cur_;
  CheckRunState& check_;
  Ui& ui_;
  CheckWindowPort& window_;
  TextReader& in_;
  double orderBound_;

  ShownSection section_;
  float divisor_ = 1;
  // The tokens of the book, read into the same storage from token to token: a fresh string a token
  // was most of the cost of a run over a large book.
  QString token_, distance_, reading_, number_;
};

bool LevellingCheck::Step::readStation(bool standard, bool& skipEmpty) {
  QString& token = token_;
  in_.readToken(token);
  if (token.isEmpty()) {
    skipEmpty = true;
    return true;
  }
  if (standard) {
    window_.setStartText(token);
    // A station before the origin ("0-050", -50 m) is as standard as one with "+".
    if (!token.contains(u'+') && !IsWestStation(token)) {
      // Check 1: a station without "+" (the book lost step, or a number stands where a station belongs).
      const Answer a = ui_.message(ShortExcerpt(check_.SectionNameText) + QStringLiteral("桩号后数据无桩号，请检查原始数据文件") +
                                       QLatin1Char('\r') + job_.DataFileName,
                                   Buttons::AbortRetryIgnore, Icon::Critical, LevellingCheckTitle());
      if (a == Answer::Ignore) {
        ui_.message(QStringLiteral("原则错误，修改数据"), Buttons::Ok, Icon::Critical, LevellingCheckTitle());
        run_.end();
      } else {
        cur_.CurrentStationText = token;
        finish(a == Answer::Abort ? Ending::Close : Ending::Reset);
      }
      return false;
    }
    cur_.CurrentStationText = token;
    const QString code = splitCode(cur_.CurrentStationText);
    if (cur_.SectionPointTotal == CodeUndefined &&
        !error(cur_.CurrentStationText + QStringLiteral("桩号后字符定义不明确 :  ") + code + kCrLf)) {
      return false;
    }
    if (!cur_.CurrentStationText.contains(u'+') && !IsWestStation(cur_.CurrentStationText) &&
        !error(cur_.CurrentStationText + QStringLiteral("桩号位置格式无桩号") + kCrLf)) {
      return false;
    }
    cur_.CurrentStationValue = LevellingStationValue(cur_.CurrentStationText);
    if (!StationMetresFitText(cur_.CurrentStationValue)) {
      fatal(StationTooLargeMessage(token, job_.DataFileName), false);
      return false;
    }
    check_.pushStation(cur_.CurrentStationText);
  } else {
    cur_.CurrentStationText = token;
    cur_.CurrentStationValue += 1;
    window_.setStartText(IntegerDigits(TruncateToInt64(cur_.CurrentStationValue)));
  }
  return true;
}

bool LevellingCheck::Step::readSection(bool standard, bool show, bool& marker) {
  cur_.PointCount = 1;
  cur_.CentreIndex = 1;
  window_.appendRawText(Blanks(10) + cur_.CurrentStationText + kCrLf);

  // Centre-stake elevation, or the marker that makes the section a marker section.
  if (job_.VirtualStakeFlag) {
    check_.CentreStakeElevation = 99.99f;
    window_.appendRawText(Blanks(4) + QStringLiteral("**.**    ") + QLatin1Char(','));
  } else {
    QString& token = token_;
    if (!next(token)) return false;
    if (show) window_.appendRawText(Blanks(4) + token + QLatin1Char(','));
    if (EndsWithP(token)) {
      // A marker section ("12P"): the number before the marker, if any, is its elevation.
      check_.CentreStakeElevation = static_cast<float>(CodedFieldNumber(token).value_or(0));
      marker = true;
      return true;
    }
    if (show) {
      const std::optional<double> h =
          valueOrAsk(token, QStringLiteral("后视高程"),
                     cur_.CurrentStationText + QStringLiteral("  后视高程位置,非法输入：") + token + kCrLf);
      if (!h) return false;
      check_.CentreStakeElevation = static_cast<float>(*h);
      if (OutsideLimits(check_.CentreStakeElevation, job_.BacksightLimit, job_.BacksightLowerLimit) &&
          !error(cur_.CurrentStationText + QStringLiteral("后视高程超限  ") + SingleText(job_.BacksightLimit) +
                 QStringLiteral("--") + SingleText(job_.BacksightLowerLimit) + QLatin1Char(':') + token + kCrLf)) {
        return false;
      }
    }
  }

  // Backsight (instrument) reading.
  QString& token = token_;
  if (!next(token)) return false;
  if (show) {
    window_.appendRawText(token + kCrLf);
    if (token.contains(u'+')) {
      fatal(QStringLiteral("仪器高位置出现桩号,数据读取紊乱：") + job_.DataFileName, false);
      return false;
    }
    const std::optional<double> reading =
        valueOrAsk(token, QStringLiteral("仪器高"), cur_.CurrentStationText + QStringLiteral("仪器高位置,非法输入") + token + kCrLf);
    if (!reading) return false;
    check_.InstrumentReading = static_cast<float>(static_cast<float>(*reading) / divisor_);
    if (OutsideLimits(check_.InstrumentReading, job_.InstrumentReadingLimit, job_.InstrumentReadingLowerLimit) &&
        !error(cur_.CurrentStationText + QStringLiteral("仪器高超限") + SingleText(job_.InstrumentReadingLimit) +
               QStringLiteral("--") + SingleText(job_.InstrumentReadingLowerLimit) + QLatin1Char(':') +
               SingleText(check_.InstrumentReading))) {
      return false;
    }
    if (divisor_ != 1 && token.contains(u'.') &&
        !error(cur_.CurrentStationText + QStringLiteral("数据单位< . > 非法输入") + token)) {
      return false;
    }
  }

  // Pairs of distance and reading, up to the reading that ends in "p".
  for (;;) {
    if (cur_.PointCount > kFieldBookPointBound) {
      ui_.message(QStringLiteral("桩号 ") + ShortExcerpt(cur_.CurrentStationText) + QStringLiteral(" 的断面点数超过 ") +
                      IntegerDigits(kFieldBookPointBound) + QStringLiteral(" 个，检查终止。") + QLatin1Char('\r') +
                      job_.DataFileName,
                  Buttons::Ok, Icon::Critical, LevellingCheckTitle());
      finish(Ending::Reset);
      return false;
    }
    QString& distance = distance_;
    if (!next(distance)) return false;
    if (distance.contains(u'+')) {
      fatal(QStringLiteral("间距位置出现桩号,数据读取紊乱：") + distance, false);
      return false;
    }
    if (show) {
      window_.appendRawText(Blanks(5) + distance + QLatin1Char(','));
      // The number first: a field that is none is named as it stands before its code is looked at.
      const std::optional<double> read = RawFieldNumber(distance, true);
      if (!numberOrStop(distance, true, QStringLiteral("距离"))) return false;
      QString& number = number_;
      CopyText(distance, number);
      const QString code = splitCode(number);
      if (cur_.SectionPointTotal == CodeUndefined &&
          !error(cur_.CurrentStationText + QStringLiteral("--") + number +
                     QStringLiteral("间点位置,字符定义不明确:") + code,
                 Icon::None, Ending::Reset)) {
        return false;
      }
      const double d = *read;
      section_.distances.push_back({d, false});
      section_.codes.push_back(code == QLatin1String("shuzi") ? QString() : code);
      if (OutsideLimits(d, job_.DistanceLimit, job_.DistanceLowerLimit) &&
          !error(cur_.CurrentStationText + QStringLiteral(" 距离超限 : ") + number)) {
        return false;
      }
      if (d < 0) ++cur_.CentreIndex;
    }

    QString& reading = reading_;
    if (!next(reading)) return false;
    if (reading.contains(u'+')) {
      fatal(reading + QStringLiteral("高差位置出现桩号,数据读取紊乱"), true,
            QStringLiteral("数据自检(距离、高差模式)错误提示"));
      return false;
    }
    if (show) {
      window_.appendRawText(Blanks(6) + reading + kCrLf);
      const std::optional<double> read =
          valueOrAsk(reading, QStringLiteral("间视高"),
                     cur_.CurrentStationText + QStringLiteral("间视高位置,非法字符输入 : ") + reading);
      if (!read) return false;
      const double metres = *read / divisor_;
      section_.values.push_back({metres, false});
      if (OutsideLimits(metres, job_.HeightDiffLimit, job_.HeightDiffLowerLimit) &&
          !error(cur_.CurrentStationText + QStringLiteral(" 高差超限 ") + SingleText(job_.HeightDiffLimit) +
                 QStringLiteral("--") + SingleText(job_.HeightDiffLowerLimit) + QLatin1Char(':') +
                 WithoutP(reading))) {
        return false;
      }
      if (divisor_ != 1 && reading.contains(u'.') &&
          !error(cur_.CurrentStationText + QStringLiteral("数据单位< . > 非法输入") + WithoutP(reading))) {
        return false;
      }
    }
    if (EndsWithP(reading)) return true;
    ++cur_.PointCount;
  }
}

bool LevellingCheck::Step::sectionTests() {
  const auto& d = section_.distances;
  const int n = static_cast<int>(d.size());
  // Check 17: every section has its zero point.
  if (std::none_of(d.begin(), d.end(), [](const CheckNumber& x) { return x.value == 0; }) &&
      !error(cur_.CurrentStationText + QStringLiteral("没有零点输入") + kCrLf)) {
    return false;
  }
  // Interval distances run from left to right, negative left of the centre and positive right of it.
  if (job_.DistanceModeCode == DistanceMode::Intervals) {
    std::vector<double> values;
    for (const CheckNumber& x : d) values.push_back(x.value);
    if (const int bad = IntervalOutOfOrder(values);
        bad != 0 && !error(IntervalOrderMessage(cur_.CurrentStationText, bad, values[static_cast<size_t>(bad - 1)]) + kCrLf)) {
      return false;
    }
  }
  // Check 18: cumulative distances are all different.
  if (job_.DistanceModeCode != DistanceMode::Intervals) {
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (d[i].value != d[j].value) continue;
        if (!error(cur_.CurrentStationText + QStringLiteral(" 距离输入重复") + NumberOf(d[i]))) return false;
        break;
      }
    }
  }
  // Check 19: the required codes.
  QString missing;
  for (const RequiredCodeText& r : kRequiredTexts) {
    if (!job_.RequiredCodes[r.flag]) continue;
    const bool present = std::any_of(section_.codes.begin(), section_.codes.end(), [&](const QString& c) {
      return c == QLatin1String(r.codes[0]) || (r.codes[1] && c == QLatin1String(r.codes[1]));
    });
    if (!present) missing += QString::fromUtf16(r.text);
  }
  if (!missing.isEmpty()) {
    ui_.message(ShortExcerpt(cur_.CurrentStationText) + missing, Buttons::Ok, Icon::Critical, QStringLiteral("原始数据检查"));
  }
  return true;
}

void LevellingCheck::Step::arrangeDistances() {
  if (job_.DistanceModeCode == DistanceMode::Intervals) {
    AccumulateAndRebaseDistances(section_, cur_.CentreIndex);
  } else {
    SortAndRebaseDistances(section_);
  }
}

void LevellingCheck::Step::go() {
  const bool standard = job_.StationKindCode == StationKind::Standard;
  divisor_ = static_cast<float>(ReadingUnitDivisor(job_.ReadingUnitCode));
  for (;;) {
    // 1. The end of the field book ends the run.
    if (in_.atEnd()) {
      run_.ReportLevellingCheckResult();
      return;
    }
    // 2.
    run_.canvas_.clear();
    window_.clearRawText();
    bool empty = false;
    if (!readStation(standard, empty)) return;
    if (empty) {
      // An empty line ends the book, as it ends it for the computation: after the last section it
      // costs nothing, before more data the check ends there naming it.
      const BookEmptyLine blank = BookEmptyLineAt(job_.DataFileName);
      if (!blank.dataAfter) {
        run_.ReportLevellingCheckResult();
        return;
      }
      ui_.message(BookEndsAtEmptyLineMessage(check_.SectionNameText, blank, job_.DataFileName, QStringLiteral("检查终止。")),
                  Buttons::Ok, Icon::Critical, LevellingCheckTitle());
      finish(Ending::Reset);
      return;
    }
    // The section past the end station (or the section count) is neither read nor reported.
    if (cur_.CurrentStationValue > job_.EndStationValue) {
      run_.ReportLevellingCheckResult();
      return;
    }

    const bool show = cur_.CurrentStationValue >= job_.StartStationValue;
    section_ = ShownSection{};
    bool marker = false;
    if (!readSection(standard, show, marker)) return;
    if (!show) continue;
    if (!marker && !sectionTests()) return;

    // 10. The section to show. One beyond the end station (or beyond the section count) ends the
    // run with its summary; the window stays open.
    if (cur_.CurrentStationValue > job_.EndStationValue) {
      run_.ReportLevellingCheckResult();
      return;
    }
    if (cur_.CurrentStationValue < orderBound_ &&
        !error(QStringLiteral("桩号顺序输倒 :  ") + cur_.CurrentStationText + QStringLiteral(" < ") +
               job_.StartStationText)) {
      return;
    }
    check_.SectionNameText = cur_.CurrentStationText;
    run_.errorsAt_.try_emplace(cur_.CurrentStationValue, 0);
    PreviewState& preview = run_.preview_;
    preview.station = cur_.CurrentStationText;
    preview.centreStakeElevation = check_.CentreStakeElevation;
    preview.instrumentReading = check_.InstrumentReading;
    if (marker) {
      check_.Shown = ShownSection{};
      preview.shown = ShownSection{};
      return;
    }
    arrangeDistances();
    section_.centreIndex = std::min(cur_.CentreIndex, static_cast<int>(section_.distances.size()));
    check_.Shown = section_;
    SectionPointArrays& arrays = state_.points;
    for (size_t i = 0; i < section_.distances.size() && i + 1 < arrays.PointDistances.size(); ++i) {
      arrays.PointDistances[i + 1] = static_cast<float>(section_.distances[i].value);
      arrays.PointElevations[i + 1] = static_cast<float>(section_.values[i].value);
    }
    preview.shown = section_;
    DrawLevellingSectionPreview(state_, ui_, run_.canvas_, preview);
    return;
  }
}

LevellingCheck::LevellingCheck(RawCheckState state, Ui& ui, CheckWindowPort& window, PreviewCanvas& canvas)
    : state_(state), ui_(ui), window_(window), canvas_(canvas) {}

bool LevellingCheck::running() const {
  return input_ && input_ == state_.check.Input && input_->isOpen();
}

void LevellingCheck::end() {
  if (input_) input_->close();
  if (state_.check.Input == input_) state_.check.Input.reset();
  input_.reset();
}

void LevellingCheck::StartLevellingCheck(const LevellingCheckJob& job) {
  CheckRunState& check = state_.check;
  end();
  job_ = job;
  const bool standard = job_.StationKindCode == StationKind::Standard;
  // A reversed range holds no section: said before any section is read (a section past the end
  // was checked and its error shown first).
  if (standard && job_.StartStationValue > job_.EndStationValue) {
    ui_.message(NoSectionMessage(job_.DataFileName, job_.StartStationText, job_.EndStationText), Buttons::Ok,
                Icon::Exclamation, QStringLiteral("检查结束"));
    return;
  }
  check.StationListCount = 0;
  check.ProcessedCount = 0;
  if (!standard) state_.current.CurrentStationValue = 0;
  // Back one section (上一个): the sections shown before the new start keep their errors in the
  // summary; those from the start on are shown, and counted, again.
  if (!job_.goingBack) errorsAt_.clear();
  errorsAt_.erase(errorsAt_.lower_bound(job_.StartStationValue), errorsAt_.end());
  preview_.shown = ShownSection{};
  preview_.scaleH = job_.PreviewScaleH;
  preview_.scaleV = job_.PreviewScaleV;

  // A run in the other check window ends here: the input is this run's from now on.
  if (check.Input) check.Input->close();
  auto input = std::make_shared<CheckInput>();
  if (!input->text().open(NativePath(job_.DataFileName))) {
    check.Input.reset();
    ui_.message(CannotOpenMessage(job_.DataFileName), Buttons::Ok, Icon::Critical, LevellingCheckTitle());
    return;
  }
  // Stations stepping back would show sections of the range out of order, or leave them behind the
  // end: refused naming the two before the first section is shown (a start going back restarts a
  // check that has looked already; numbered sections count up).
  if (standard && !job_.goingBack) {
    if (const QString refusal = FieldBookStepsBack(job_.DataFileName, job_.StartStationValue, QStringLiteral("不能检查"),
                                                   !job_.VirtualStakeFlag);
        !refusal.isEmpty()) {
      check.Input.reset();
      ui_.message(refusal, Buttons::Ok, Icon::Critical, LevellingCheckTitle());
      return;
    }
  }
  check.Input = input;
  input_ = input;
  CheckLevellingSections(RoundHalfEvenToInt32(job_.StartStationValue));
}

void LevellingCheck::CheckLevellingSections(double orderBound) {
  if (!running()) return;
  Step(*this, orderBound).go();
}

void LevellingCheck::ReportLevellingCheckResult() {
  // A line or a value past the reader's bound ended the reading: the file is refused there, not
  // reported as checked to its end.
  if (input_ && input_->text().stopped()) {
    const QString text = ReadStopMessage(job_.DataFileName, input_->text());  // before the file is closed
    end();
    ui_.message(text, Buttons::Ok, Icon::Critical, QStringLiteral("横断面原始数据检查（距离、高差模式）。"));
    return;
  }
  end();
  // Every section the run has shown, those before a start one section back included.
  int count = 0;
  for (const auto& [at, errors] : errorsAt_) count += errors;
  const QString title = QStringLiteral("横断面原始数据检查（距离、高差模式）。");
  if (errorsAt_.empty()) {
    ui_.message(NoSectionMessage(job_.DataFileName, job_.StartStationText, job_.EndStationText), Buttons::Ok,
                Icon::Exclamation, title);
  } else {
    ui_.message(count == 0 ? QStringLiteral("继续下一步")
                           : QStringLiteral("数据共存在错误") + NumberText(count) + QStringLiteral("处"),
                Buttons::Ok, Icon::Information, title);
  }
  preview_.shown = ShownSection{};
  canvas_.clear();
  window_.setStatusText(QString());
  window_.clearRawText();
  window_.setFileText(QString());
  window_.setButtons({true, true, false, false, false});
  window_.setStartText(job_.StationKindCode == StationKind::Standard ? QStringLiteral("0+000") : QStringLiteral("1"));
}

void LevellingCheck::redraw() {
  canvas_.clear();
  if (!canRedraw()) return;
  DrawLevellingSectionPreview(state_, ui_, canvas_, preview_);
}

}  // namespace velmora
