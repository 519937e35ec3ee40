// The reclamation format checker of the distance/elevation window (nky: ".hdm", nkyhd: ".hd"): a
// header line "station, centre elevation, point count" and as many point lines as it announces.
// Lines are read here, so that a point count one off is reported where the computation's reader
// would forgive it.
#include <algorithm>
#include <cmath>
#include <optional>

#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/nky_reader.h"
#include "fieldcalc/section_layouts.h"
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
const QString kVorTitle = QStringLiteral("vor横断模式数据检查");

// The required codes in the order they are tested, the codes that satisfy them and where they are
// looked for.
enum class Where { All, LeftOfCentre, RightOfCentre };
struct NkyRequirement {
  RequiredCode flag;
  const char* codes[4];
  Where where;
  const char16_t* text;
  const char16_t* title;
};
constexpr NkyRequirement kNkyRequirements[] = {
    {ReqLeftSlopeToe, {"ZPJ", "zpj"}, Where::All, u"--缺少左坡角字符定义zpj :  ", u"vu横断格式数据自检"},
    {ReqRightSlopeToe, {"YPJ", "ypj"}, Where::All, u"--缺少右坡角字符定义ypj :  ", u"vu横断格式数据自检"},
    {ReqLeftDikeTop, {"ZDX", "zdx"}, Where::All, u"--缺少左堤线字符定义zdx :  ", u"vu横断格式数据自检"},
    {ReqRightDikeTop, {"YDX", "ydx"}, Where::All, u"--缺少右堤线字符定义ydx :  ", u"vu横断格式数据自检"},
    {ReqLeftGround, {"ZDM", "H", "D"}, Where::LeftOfCentre,
     u" --- 缺少左侧地面高程字符定义（zd  D  H  三者任选其一 ）  ", u"vu横断格式数据自检！"},
    {ReqRightGround, {"YDM", "H", "D"}, Where::RightOfCentre,
     u" --- 缺少右侧地面高程字符定义（ yd  D  H 三者任选其一 ）  ", u"vu横断格式数据自检！"},
    {ReqDitchBottom, {"m", "M", "MM", "mm"}, Where::All, u"--缺少沟底字符定义 m:  ", u"vu横断格式数据自检"},
};

class NkyStep : public ElevationCheck::Step {
 public:
  explicit NkyStep(ElevationCheck& run) : Step(run), in_(input()) {}
  void go();

 private:
  // A line inside a section; the end of the file there ends the run with a box naming the section.
  bool line(QString& out, const QString& station) {
    if (in_.readLine(out)) return true;
    // A line past the reader's bound ended the reading, not the file: named as such.
    if (in_.stopped()) {
      halt(ReadStopMessage(job_.DataFileName, in_), kVorTitle, true);
      return false;
    }
    halt(WithFileEnd(QStringLiteral("断面 ") + ShortExcerpt(station) + QStringLiteral(" 的点数据不完整，文件已结束，检查终止。"),
                     job_.DataFileName),
         kVorTitle, true);
    return false;
  }
  bool point(const QString& text, const QString& station);
  bool sectionChecks(const QString& station);

  TextReader& in_;
  bool hd_ = false;
  ShownSection section_;
};

bool NkyStep::point(const QString& text, const QString& station) {
  const qsizetype comma = text.indexOf(u',');
  const qsizetype second = comma < 0 ? -1 : text.indexOf(u',', comma + 1);
  if (comma < 0 || (hd_ && second < 0)) {
    // On the file's last line the file was cut inside the point line: named with its line.
    halt(WithLastLine(QStringLiteral("断面 ") + station + QStringLiteral(" 的点数据行缺少逗号，数据读取紊乱：") + text,
                      job_.DataFileName, in_),
         kVorTitle, true);
    return false;
  }
  const QString distance = text.left(comma);
  append(Blanks(6) + distance + QLatin1Char(','));
  if (distance.contains(u'+')) {
    halt(QStringLiteral("间距位置出现桩号,数据读取紊乱：") + job_.DataFileName, kTitle, true);
    return false;
  }
  const std::optional<double> dRead = fieldNumber(TrimBlanks(distance), true, kTitle);
  if (!dRead) return false;
  // A stray control byte after the number is asked about as the other checks ask about a code of no
  // meaning; Ignore counts it as an error and checks the number alone.
  const QString stray = StrayCodeQuestion(TrimBlanks(distance), station, static_cast<int>(section_.distances.size()) + 1);
  if (!stray.isEmpty() &&
      !ask(stray, QStringLiteral("桩号后字符是否合理判断"), Icon::None, Outcome::Stop, Outcome::Stop)) {
    return false;
  }
  const double d = *dRead;
  if (!distanceWithinLimits(d, distance, Outcome::Stop, Outcome::Stop)) return false;
  if (d < 0) ++cur_.CentreIndex;
  QString elevation;
  QString code;
  if (hd_) {
    elevation = TrimBlanksLeft(QStringView(text).mid(comma + 1, second - comma - 1));
    append(Blanks(4) + elevation + QLatin1Char(','));
  } else {
    elevation = TrimBlanks(QStringView(text).mid(comma + 1, second < 0 ? text.size() - comma - 1 : second - comma - 1));
    if (elevation.isEmpty()) {
      halt(FieldNotNumberText(cur_.CurrentStationText, QStringLiteral("高程"), elevation), kTitle, true);
      return false;
    }
    append(Blanks(4) + elevation + CrLf());
    if (second >= 0) {
      ui_.message(QStringLiteral("高程位置后有多余逗号，hd(*.hd)格式允许有逗号，可重新选择数据格式！"), Buttons::Ok,
                  Icon::Critical, kTitle);
    }
  }
  if (elevation.contains(u'+')) {
    halt(QStringLiteral("高程位置出现桩号,数据读取紊乱：") + job_.DataFileName, kTitle, true);
    return false;
  }
  const std::optional<double> eRead = fieldNumber(TrimBlanks(elevation), false, kTitle);
  if (!eRead) return false;
  const double e = *eRead;
  if (hd_) {
    code = TrimBlanks(QStringView(text).mid(second + 1)).toUpper();
    append(QLatin1Char(' ') + code + CrLf());
  }
  if (!elevationWithinLimits(e, Outcome::Stop, Outcome::Stop)) return false;
  section_.distances.push_back({d, false});
  section_.values.push_back({e, false});
  section_.codes.push_back(code);
  return true;
}

bool NkyStep::sectionChecks(const QString& station) {
  const auto& d = section_.distances;
  const int n = static_cast<int>(d.size());
  if (!distancesDistinct(section_, Outcome::Stop, Outcome::Stop)) return false;
  if (std::none_of(d.begin(), d.end(), [](const CheckNumber& x) { return x.value == 0; }) &&
      !ask(station + QStringLiteral("，没有零点输入！"), QStringLiteral("数据提示"), Icon::None, Outcome::StopAndClose,
           Outcome::Stop)) {
    return false;
  }
  // The codes stay in file order, where the required codes are looked for.
  SortAndRebaseDistances(section_, false);
  // 1 + the negatives: the one rule with K = 1 (every distance negative: the rightmost point).
  const int k = std::min(cur_.CentreIndex, n);
  for (const NkyRequirement& r : kNkyRequirements) {
    if (!job_.RequiredCodes[r.flag]) continue;
    const int from = r.where == Where::RightOfCentre ? k + 1 : 1;
    const int to = r.where == Where::LeftOfCentre ? k - 1 : n;
    bool found = false;
    for (int i = from; i <= to && i <= n && !found; ++i) {
      for (const char* c : r.codes) {
        if (c && section_.codes[i - 1] == QLatin1String(c)) found = true;
      }
    }
    if (!found && !ask(station + QString::fromUtf16(r.text), QString::fromUtf16(r.title), Icon::None,
                       Outcome::StopAndClose, Outcome::StopAndClose)) {
      return false;
    }
  }
  return true;
}

void NkyStep::go() {
  const bool standard = job_.standard();
  // The .hd form has its own header line.
  hd_ = job_.MethodCode == ElevationLayout::NkyHd;
  window_.clearRawText();
  cur_.PointCount = 1;
  cur_.CentreIndex = 1;
  QString header;
  for (;;) {
    if (!in_.readLine(header)) {
      window_.clearRawText();
      report();
      return;
    }
    if (TrimBlanks(header).isEmpty()) continue;
    const qsizetype first = header.indexOf(u',');
    const qsizetype second = first < 0 ? -1 : header.indexOf(u',', first + 1);
    if (second < 0) {
      window_.setStatusText(QStringLiteral("上一个检查断面名称 : ") + check_.PreviousSectionName);
      // A header the file ends on without its count was cut there: named with its line.
      halt(WithLastLine(header + QStringLiteral("\r\r桩号位置,数据读取紊乱！\r\r可能是总点数个数问题，请检查上一个横断面。"),
                        job_.DataFileName, in_),
           kVorTitle, true);
      return;
    }
    const QString station = header.left(first);
    const QString centre = TrimBlanksLeft(QStringView(header).mid(first + 1, second - first - 1));
    const QString countText = header.mid(second + 1);
    cur_.CurrentStationText = station;
    check_.PreviousSectionName = station;
    if (standard) {
      if (!ReclamationStationValue(TrimBlanks(station))) {
        halt(QStringLiteral("断面 ") + ShortExcerpt(TrimBlanks(station)) + QStringLiteral(" 的桩号不是数字，检查终止。") + QLatin1Char('\r') +
                 job_.DataFileName,
             kVorTitle, true);
        return;
      }
      if (!ReclamationStationFits(TrimBlanks(station))) {
        stationTooLarge(station, kVorTitle);
        return;
      }
      check_.PreviousSectionName = ReclamationStationText(TrimBlanks(station));
      window_.setStartText(check_.PreviousSectionName);
      check_.pushStation(check_.PreviousSectionName);
      // "01250", "0+020", "K0+050" and "ZK00050" by value, the prefix dropped.
      cur_.CurrentStationValue = *ReclamationStationValue(TrimBlanks(station));
    } else {
      if (static_cast<int>(check_.StationList.size()) <= check_.StationListCount) {
        check_.StationList.resize(check_.StationListCount + 1);
      }
      check_.StationList[check_.StationListCount] = station;
      cur_.CurrentStationValue += 1;
      window_.setStartText(IntegerDigits(TruncateToInt64(cur_.CurrentStationValue)));
    }
    // A section past the end ends the check: it is neither read nor counted.
    if (cur_.CurrentStationValue > job_.EndStationValue) {
      report();
      return;
    }
    const bool shown = cur_.CurrentStationValue >= job_.StartStationValue;
    if (shown) append(Blanks(5) + station + QStringLiteral(" ,") + centre + QStringLiteral(" , ") + countText + CrLf());
    window_.setStatusText(QStringLiteral("正在检查断面名称 : ") + check_.PreviousSectionName);
    // The count read whole ("2x" is no count), never its leading digits; a whole number of any size
    // is a count, the bound refuses one too large.
    const std::optional<double> countRead = StrictNumber(TrimBlanks(countText));
    if (!countRead || *countRead < 0 || *countRead != std::floor(*countRead)) {
      halt(QStringLiteral("断面 %1 的总点数“%2”不是整数，检查停止。").arg(ShortExcerpt(TrimBlanks(station)), ShortExcerpt(TrimBlanks(countText))),
           kVorTitle, true);
      return;
    }
    if (*countRead > kElevationPointBound) {
      halt(QStringLiteral("断面 %1 的总点数“%2”超过 %3 个，检查终止。")
               .arg(ShortExcerpt(TrimBlanks(station)), ShortExcerpt(TrimBlanks(countText)), IntegerDigits(kElevationPointBound)),
           kVorTitle, true);
      return;
    }
    const int count = static_cast<int>(*countRead);
    // The centre elevation of a section on show is read whole, as its points' elevations are.
    if (shown && !RawFieldNumber(TrimBlanks(centre), false)) {
      halt(FieldNotNumberText(TrimBlanks(station), QStringLiteral("中桩高程"), centre), kVorTitle, true);
      return;
    }
    QString text;
    if (!shown) {
      for (int i = 0; i < count; ++i) {
        if (!line(text, check_.PreviousSectionName)) return;
      }
      check_.PreviousSectionName = station;
      continue;
    }
    cur_.PointCount = count;
    section_ = ShownSection{};
    for (int i = 0; i < count; ++i) {
      if (!line(text, check_.PreviousSectionName)) return;
      if (TrimBlanks(text).isEmpty()) {
        halt(QStringLiteral("距离、高程位置行出现空行,数据读取紊乱！\r\r可能是总点数个数问题，请检查横断面。"), kVorTitle, true);
        return;
      }
      if (!point(text, check_.PreviousSectionName)) return;
    }
    if (!sectionChecks(station)) return;
    cur_.CurrentStationText = check_.PreviousSectionName;
    if (check_.StationListCount >= 0 && check_.StationListCount < static_cast<int>(check_.StationList.size())) {
      check_.StationList[check_.StationListCount] = cur_.CurrentStationText;
    }
    check_.DxMarkIndex = kNoDxMark;
    display(section_, DrawElevationSectionPreview);
    check_.PreviousSectionName = cur_.CurrentStationText;
    return;
  }
}

}  // namespace

void ElevationCheck::StartNkyFormatCheck() {
  if (!openRun(0)) return;
  // Stations stepping back would show sections of the range out of order, or leave them behind the
  // end: refused naming the two before the first section is shown (a start going back restarts a
  // check that has looked already; numbered sections count up).
  const ElevationCheckJob& job = job_;
  if (job.standard() && !goingBack_) {
    const SectionLayout layout = job.MethodCode == ElevationLayout::NkyHd ? SectionLayout::NkyHd : SectionLayout::Nky;
    if (const QString refusal = SectionFileStepsBack(job.DataFileName, layout,
                                                     job.StartStationValue,
                                                     kElevationPointBound, QStringLiteral("不能检查"));
        !refusal.isEmpty()) {
      end();
      ui_.message(refusal, Buttons::Ok, Icon::Critical, kVorTitle);
      return;
    }
  }
  CheckNkyFormatSections();
}

void ElevationCheck::CheckNkyFormatSections() {
  if (!running()) return;
  NkyStep(*this).go();
}

}  // namespace velmora
