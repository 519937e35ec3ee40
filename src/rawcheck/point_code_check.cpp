// The point-code checker of the distance/elevation window (RTK_JG): a point-distance-height-code list
// checked one section per call, with the water depths of the codes applied to the elevations and the
// required codes tested. Between calls the section on show is described by its own station (or
// number) in CurrentStationText/CurrentStationValue, and the station line that ended it waits in
// CheckRunState::PendingStationLine to open the next call's section.
#include <algorithm>
#include <cmath>
#include <limits>

#include "fieldcalc/begin_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "rawcheck/check_numbers.h"
#include "rawcheck/elevation_step.h"
#include "rawcheck/point_code_file.h"
#include "rawcheck/section_preview.h"

namespace velmora {

namespace {

const QString kT1 = QStringLiteral("点距高代格式数据检查错误提示！");
const QString kT2 = QStringLiteral("检查点距高代模式数据错误提示！");
const QString kT4 = QStringLiteral("vu横断格式数据自检");
const QString kT5 = QStringLiteral("vu横断格式数据自检！");
const QString kCr = QStringLiteral("\r");

// A distance or elevation a single cannot hold ("1e300"): the preview and the limits work in singles,
// so it is refused as the other layouts' checks refuse it.
bool BeyondSingle(double v) { return std::fabs(v) > std::numeric_limits<float>::max(); }

class PointCodeStep : public ElevationCheck::Step {
 public:
  explicit PointCodeStep(ElevationCheck& run) : Step(run), in_(input()) {}
  void go();

 private:
  bool shown() const { return cur_.CurrentStationValue >= job_.StartStationValue; }
  // A question with OK and Cancel: OK counts the error (true); Cancel ends the run and closes the window.
  bool question(const QString& text) {
    if (ui_.message(text, Buttons::OkCancel, Icon::Question, kT2) == Answer::Ok) {
      run_.countError();
      return true;
    }
    cancelled();
    return false;
  }
  void cancelled() {
    run_.end();
    ui_.message(QStringLiteral("已终止程序运行，请注意修改数据代码!"), Buttons::Ok, Icon::Information, kT2);
    window_.unloadLater();
  }
  // Starts a section at its station line.
  void startSection(const QString& line);
  // Reads a point line; false when the call ends.
  bool point(const QString& line);
  // A point line of ASCII bytes that asks no question and ends nothing, read on its bytes (most of
  // a file's lines); false, with nothing changed, for any other line, which is then decoded and read
  // by the loop and point().
  bool plainPoint(std::string_view bytes);
  // The section checks and the display; false when the run ended.
  bool checkSection();
  bool waterLevels();
  bool requiredCodes();
  // A point line short of a field ends the run naming its section and the line.
  // On the file's last line the file was cut inside the point line: named with the line it ends on.
  void lineFault(const QString& what, const QString& line) {
    const QString text = QStringLiteral("桩号 ") + ShortExcerpt(TrimBlanks(cur_.CurrentStationText)) + QStringLiteral(" 的测点行") +
                         what + ShortExcerpt(line);
    halt(in_.atEnd() ? WithFileEnd(text, job_.DataFileName) : text, kT1, true);
  }

  TextReader& in_;
  bool standard_ = true;
  WaterDepthHandling mode_ = WaterDepthHandling::Ignored;
  ShownSection section_;
  QString upper_, name_;  // a code's vocabulary key and name
  QString shownLine_;     // a plain point line decoded for the window
};

void PointCodeStep::startSection(const QString& line) {
  cur_.CurrentStationText = line;
  if (standard_) {
    if (const auto v = StationValueSigned(line)) cur_.CurrentStationValue = *v;
  } else {
    cur_.CurrentStationValue += 1;
  }
  if (shown()) {
    window_.setStartText(standard_ ? TrimBlanks(line) : IntegerDigits(TruncateToInt64(cur_.CurrentStationValue)));
    append(line + CrLf());
  }
}

bool PointCodeStep::point(const QString& line) {
  const PointCodeLine p = SplitPointCodeLine(line);
  if (p.kind == PointCodeLine::Kind::Station) {
    halt(QStringLiteral("第一个逗号不存在。") + ShortExcerpt(line), kT1, true);
    return false;
  }
  if (p.kind == PointCodeLine::Kind::Closing) {
    if (!shown()) {
      cur_.PointCount = 0;
      cur_.CentreIndex = 1;
      section_ = ShownSection{};
    } else {
      append(line + CrLf());
    }
    return true;
  }
  ++cur_.PointCount;
  if (cur_.PointCount > kElevationPointBound) {
    halt(TooManyCheckPointsMessage(TrimBlanks(cur_.CurrentStationText)), kT1, true);
    return false;
  }
  if (shown()) append(line + CrLf());
  if (p.kind == PointCodeLine::Kind::NoSecondComma) {
    lineFault(QStringLiteral("第二个逗号不存在。"), line);
    return false;
  }
  if (p.kind == PointCodeLine::Kind::NoThirdComma) {
    lineFault(QStringLiteral("第三个逗号不存在。"), line);
    return false;
  }
  if (!p.distanceRead || !p.elevationRead || BeyondSingle(p.distance) || BeyondSingle(p.elevation)) {
    // Named with its token as the other layouts' checks name a field: "断面 0+100 的点 b1 的距离“10O.5”
    // 不是数字", "…为空", "…超出数值范围", the line below.
    const bool distance = !p.distanceRead || BeyondSingle(p.distance);
    const QString what = QStringLiteral("点 %1 的%2").arg(ShortExcerpt(p.name), distance ? QStringLiteral("距离") : QStringLiteral("高程"));
    const QString token = line.section(u',', distance ? 1 : 2, distance ? 1 : 2);
    halt(FieldNotNumberText(TrimBlanks(cur_.CurrentStationText), what, token) + kCr + line, kT1, true);
    return false;
  }
  if (p.distance < 0) ++cur_.CentreIndex;
  double elevation = p.elevation;
  QString code = p.code;
  if (mode_ == WaterDepthHandling::Direct) {
    const WaterDepth w = SplitWaterDepth(code);
    const auto malformed = [&] { return line + kCr + QStringLiteral("水深数字与代码组合格式错误，继续检查？"); };
    if (w.plusMalformed && !question(malformed())) return false;
    if (w.minusMalformed && !question(malformed())) return false;
    const double tolerance = job_.DepthTolerance;
    if ((w.depth > tolerance || w.depth < -tolerance) &&
        !question(line + kCr + kCr + QStringLiteral("水深值很大，继续检查？"))) {
      return false;
    }
    elevation += w.depth;
    code = w.code;
    // UCase(Trim(code)), in storage kept between points.
    upper_.resize(0);
    upper_.append(TrimmedView(code));
    upper_ = std::move(upper_).toUpper();
    if (!upper_.isEmpty()) {
      int known = 0;
      FeatureNameForCode(upper_, known, name_);
      if (known == CodeUndefined) {
        if (!question(cur_.CurrentStationText + kCr + kCr + line + kCr + kCr + QStringLiteral("代码格式存在问题，继续检查？"))) {
          return false;
        }
        code.clear();
      }
    }
  }
  if (p.kind == PointCodeLine::Kind::FourthComma) {
    halt(line + kCr + QStringLiteral("第四个多余逗号存在，请修改数据格式！"), kT1, true);
    window_.setButtons({std::nullopt, std::nullopt, false, std::nullopt, std::nullopt});
    return false;
  }
  check_.StationLinesSincePoint = 0;
  section_.distances.push_back({p.distance, false});
  section_.values.push_back({elevation, false});
  section_.codes.push_back(code);
  return true;
}

bool PointCodeStep::plainPoint(std::string_view bytes) {
  for (const char b : bytes) {
    if (static_cast<unsigned char>(b) >= 0x80) return false;
  }
  const PointCodeBytes p = SplitPointCodeBytes(bytes);
  if (p.kind != PointCodeLine::Kind::Point || !p.distanceRead || !p.elevationRead || BeyondSingle(p.distance) ||
      BeyondSingle(p.elevation) || cur_.PointCount >= kElevationPointBound) {
    return false;
  }
  double elevation = p.elevation;
  std::string_view code = p.code;
  if (mode_ == WaterDepthHandling::Direct) {
    // Everything point() asks about is decided before anything changes.
    const WaterDepthBytes w = SplitWaterDepthBytes(code);
    const double tolerance = job_.DepthTolerance;
    if (w.plusMalformed || w.minusMalformed || w.depth > tolerance || w.depth < -tolerance) return false;
    elevation += w.depth;
    code = w.code;
    // UCase(Trim(code)): only a to z change case in ASCII.
    const std::string_view key = TrimBlanks(code);
    if (!key.empty()) {
      upper_.resize(static_cast<qsizetype>(key.size()));
      char16_t* u = reinterpret_cast<char16_t*>(upper_.data());
      for (const char c : key) *u++ = static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      int known = 0;
      FeatureNameForCode(upper_, known, name_);
      if (known == CodeUndefined) return false;
    }
  }
  ++cur_.PointCount;
  if (shown()) {
    DecodeGbkInto(bytes, shownLine_);
    append(shownLine_ + CrLf());
  }
  if (p.distance < 0) ++cur_.CentreIndex;
  check_.StationLinesSincePoint = 0;
  section_.distances.push_back({p.distance, false});
  section_.values.push_back({elevation, false});
  section_.codes.push_back(code.empty() ? QString() : QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
  return true;
}

bool PointCodeStep::waterLevels() {
  const QString& station = cur_.CurrentStationText;
  std::vector<double> levels;
  for (size_t i = 0; i < section_.codes.size(); ++i) {
    if (TrimBlanks(section_.codes[i]).toUpper() == QLatin1String("S")) levels.push_back(section_.values[i].value);
  }
  if (levels.empty() &&
      !question(station + kCr + kCr + QStringLiteral("这个横断面没有水面代码，无法进行水深计算，继续检查？"))) {
    return false;
  }
  if (levels.size() > 2 && !question(station + kCr + kCr + QStringLiteral("这个横断面水面代码输入超过2个，继续检查？"))) {
    return false;
  }
  if (levels.size() >= 2 && std::fabs(levels[0] - levels[1]) > 0.1 &&
      !question(station + kCr + kCr + NumberText(levels[0]) + QStringLiteral("---") + NumberText(levels[1]) + kCr + kCr +
                QStringLiteral("这个横断面两个水位差超过10cm，继续检查？"))) {
    return false;
  }
  const double level = levels.empty() ? 0 : levels[0];
  const double tolerance = job_.DepthTolerance;
  for (size_t i = 0; i < section_.codes.size(); ++i) {
    const WaterDepth w = SplitWaterDepth(section_.codes[i]);
    if (!w.present) continue;
    if (w.plusMalformed && !question(station + kCr + QStringLiteral("水深数字与代码组合格式错误，继续检查？"))) return false;
    if (w.minusMalformed &&
        !question(station + kCr + kCr + w.minusText + QStringLiteral(" 水深数字与代码组合格式错误，继续检查？"))) {
      return false;
    }
    if ((w.depth > tolerance || w.depth < -tolerance) &&
        !question(station + kCr + kCr + NumberText(w.depth) + QStringLiteral(" 水深值很大，继续检查？"))) {
      return false;
    }
    section_.values[i] = {level + w.depth, false};
    section_.codes[i] = w.code;
  }
  return true;
}

bool PointCodeStep::requiredCodes() {
  const QString& station = cur_.CurrentStationText;
  auto& codes = section_.codes;
  const int n = static_cast<int>(codes.size());
  const int k = cur_.CentreIndex;
  const auto& req = job_.RequiredCodes;
  const auto any = [&](std::initializer_list<const char*> wanted) {
    for (const QString& c : codes) {
      for (const char* w : wanted) {
        if (c == QLatin1String(w)) return true;
      }
    }
    return false;
  };
  // The ground searches look at one side of the centre, store every code they look at trimmed and
  // upper-cased, and stop at their first match.
  const auto ground = [&](int from, int to, const char* side) {
    for (int i = from; i <= to && i <= n; ++i) {
      codes[i - 1] = TrimBlanks(codes[i - 1]).toUpper();
      const QString& c = codes[i - 1];
      if (c == QLatin1String(side) || c == QLatin1String("H") || c == QLatin1String("D")) return true;
    }
    return false;
  };
  const auto fail = [&](const QString& text, const QString& title, Outcome onRetry) {
    return !ask(station + text, title, Icon::None, Outcome::StopAndClose, onRetry);
  };
  if (req[ReqLeftDikeTop] && !any({"zdx", "ZDX"}) &&
      fail(QStringLiteral("--缺少左堤线字符定义zdx :  "), kT4, Outcome::StopAndClose)) {
    return false;
  }
  if (req[ReqRightDikeTop] && !any({"ydx", "YDX"}) &&
      fail(QStringLiteral("--缺少右堤线字符定义ydx :  "), kT4, Outcome::StopAndClose)) {
    return false;
  }
  const bool left = ground(1, k - 1, "ZDM");
  if (req[ReqLeftGround] && !left &&
      fail(QStringLiteral(" --- 缺少左侧地面高程字符定义（zd  D  H  三者任选其一 ）  "), kT5, Outcome::Stop)) {
    return false;
  }
  const bool right = ground(k + 1, n, "YDM");
  if (req[ReqRightGround] && !right &&
      fail(QStringLiteral(" --- 缺少右侧地面高程字符定义（ yd  D  H 三者任选其一 ）  "), kT5, Outcome::Stop)) {
    return false;
  }
  if (req[ReqLeftSlopeToe] && !any({"zpj", "ZPJ"}) &&
      fail(QStringLiteral("--缺少左坡角字符定义zpj :  "), kT4, Outcome::StopAndClose)) {
    return false;
  }
  if (req[ReqRightSlopeToe] && !any({"ypj", "YPJ"}) &&
      fail(QStringLiteral("--缺少右坡角字符定义ypj :  "), kT4, Outcome::StopAndClose)) {
    return false;
  }
  if (req[ReqDitchBottom] && !any({"M", "m", "MM", "mm"}) &&
      fail(QStringLiteral("--缺少沟底字符定义 m:  "), kT4, Outcome::StopAndClose)) {
    return false;
  }
  return true;
}

bool PointCodeStep::checkSection() {
  if (!withinEnd()) return false;
  if (mode_ == WaterDepthHandling::FromSurface && !waterLevels()) return false;
  if (!distancesDistinct(section_, Outcome::StopAndClose, Outcome::Stop)) return false;
  SortAndRebaseDistances(section_);
  // The file stores no K: 1 + the negatives, held at the rightmost point when every distance is
  // negative (the shared rule with K = 1, as the reclamation readers take it).
  if (!section_.distances.empty()) {
    cur_.CentreIndex = std::min(cur_.CentreIndex, static_cast<int>(section_.distances.size()));
  }
  if (!requiredCodes()) return false;
  check_.DxMarkIndex = kNoDxMark;
  for (size_t i = 0; i < section_.codes.size(); ++i) {
    if (section_.codes[i] != QLatin1String("DX") && section_.codes[i] != QLatin1String("dx")) continue;
    if (static_cast<int>(i) + 1 != cur_.CentreIndex) check_.DxMarkIndex = static_cast<int>(i) + 1;
    break;
  }
  // A section without points is checked but not drawn.
  const int n = static_cast<int>(section_.distances.size());
  store(section_);
  const int before = check_.ProcessedCount;
  if (n > 0 && DrawPointCodeSectionPreview(state_, ui_, canvas(), window_, preview()) == PreviewOutcome::Cancelled) {
    cancelled();
    return false;
  }
  countedSince(before);
  return true;
}

void PointCodeStep::go() {
  standard_ = job_.standard();
  mode_ = job_.WaterDepthMode;
  check_.DxMarkIndex = kNoDxMark;
  window_.clearRawText();
  if (check_.DataFileEndMet) {
    report();
    return;
  }
  cur_.PointCount = 0;
  cur_.CentreIndex = 1;
  section_ = ShownSection{};
  // The section past the end (or the section count) is neither read nor reported: the check ends.
  const auto beyondCount = [&] {
    if (cur_.CurrentStationValue <= job_.EndStationValue) return false;
    report();
    return true;
  };
  bool started = false;
  if (!check_.PendingStationLine.isEmpty()) {
    startSection(check_.PendingStationLine);
    check_.PendingStationLine.clear();
    started = true;
    if (beyondCount()) return;
  }
  std::string_view bytes;
  QString line;
  for (;;) {
    atLineOf(in_);
    if (!in_.readLine(bytes)) {
      // The end of the file: the last section is checked; the next call reports. Points with no
      // station line before them in the whole run belong to no section: nothing was checked, and
      // the report says so instead of calling the file error-free.
      // A file that ends on a station line no point follows ends inside that section: refused by
      // name, as the code list's conversion refuses it.
      if (check_.StationLinesSincePoint > 0 && cur_.PointCount == 0 && !in_.stopped()) {
        halt(VerticalEndMessage(TrimBlanks(cur_.CurrentStationText), QString(), QStringLiteral("检查终止。"), job_.DataFileName),
             kT1, true);
        return;
      }
      check_.DataFileEndMet = true;
      ++check_.StationListCount;
      if (!shown() || (!started && cur_.PointCount == 0) || cur_.CurrentStationText.isEmpty()) {
        report();
        return;
      }
      checkSection();
      return;
    }
    if (plainPoint(bytes)) continue;
    DecodeGbkInto(bytes, line);
    if (TrimmedView(line).isEmpty()) continue;
    const bool station = !line.contains(u',');
    if (station && standard_ && !stationFits(line, StationValueSigned(line), kT1)) return;
    if (station && cur_.PointCount == 0) {
      if (standard_) check_.pushStation(line);
      startSection(line);
      started = true;
      if (beyondCount()) return;
      if (check_.StationLinesSincePoint > 0) {
        ui_.message(ShortExcerpt(line) + kCr + QStringLiteral("再次出现桩号，请查看数据！"), Buttons::Ok, Icon::Critical, kT1);
      }
      ++check_.StationLinesSincePoint;
      continue;
    }
    if (station && cur_.PointCount > 1) {
      // The station line of the next section ends this one.
      if (standard_) check_.pushStation(line);
      if (check_.StationLinesSincePoint > 0) {
        ui_.message(ShortExcerpt(line) + kCr + QStringLiteral("再次出现桩号，请查看数据！"), Buttons::Ok, Icon::Critical, kT1);
      }
      ++check_.StationLinesSincePoint;
      if (!shown()) {
        // Passed over: the line opens the next section.
        cur_.PointCount = 0;
        cur_.CentreIndex = 1;
        section_ = ShownSection{};
        window_.clearRawText();
        startSection(line);
        if (beyondCount()) return;
        continue;
      }
      check_.PendingStationLine = line;
      checkSection();
      return;
    }
    if (!point(line)) return;
  }
}

}  // namespace

void ElevationCheck::StartPointCodeCheck() {
  if (!openRun(0)) return;
  CheckRunState& check = state_.check;
  check.StationLinesSincePoint = 0;
  check.PendingStationLine.clear();
  // A run never opens with a station left from an earlier run or another tool.
  state_.current.CurrentStationText.clear();
  // Stations stepping back would show sections of the range out of order, or leave them behind the
  // end: refused naming the two before the first section is shown (a start going back restarts a
  // check that has looked already; numbered sections count up).
  if (job_.standard() && !goingBack_) {
    if (const QString refusal = PointCodeStationsStepBack(job_.DataFileName, job_.StartStationValue,
                                                          kElevationPointBound, QStringLiteral("不能检查"));
        !refusal.isEmpty()) {
      end();
      ui_.message(refusal, Buttons::Ok, Icon::Critical, kT1);
      return;
    }
  }
  CheckPointCodeSections();
}

void ElevationCheck::CheckPointCodeSections() {
  if (!running()) return;
  PointCodeStep(*this).go();
}

}  // namespace velmora
