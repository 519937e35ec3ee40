/*
 * Turns the texts and options of the check window into a validated job, or into a refusal that
 * carries the message and, where one box is at fault, its name. MakeResultCheckJob first has
 * ResultCheckSettingsOf read the number boxes, then checks the end station, the layout and the
 * range, and fills in the station values only after the last refusal. The layout options and
 * window modes are lists built once from the layout registry. The first failed test ends the work,
 * so the order of the tests decides which message the user sees.
 */
#include "resultcheck/result_check_job.h"

#include <optional>

#include "fieldcalc/level_sections.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "resultcheck/result_check.h"

namespace velmora {

// Pairs button names with registry choices by position, so reordering either list gives a button
// another layout.
std::span<const ResultCheckLayoutOption> ResultCheckLayoutOptions() {
  // The buttons keep their names in the order of the registry's choices.
  static const std::vector<ResultCheckLayoutOption> options = [] {
    const char* const names[] = {"Option3", "Option4", "Option6", "Option7", "Option8", "Option9"};
    const std::vector<const LayoutChoice*> choices = LayoutChoicesOf(LayoutTool::ResultCheck);
    std::vector<ResultCheckLayoutOption> o;
    // Stops at the shorter list: a seventh registry choice would get no button, and a missing one
    // leaves the last names unused.
    for (size_t i = 0; i < std::size(names) && i < choices.size(); ++i) o.push_back({names[i], choices[i]->code});
    return o;
  }();
  return options;
}

const WindowModes& ResultCheckWindowModes() {
  static const WindowModes modes = [] {
    WindowModes m;
    for (const ResultCheckLayoutOption& l : ResultCheckLayoutOptions()) m.push_back({l.code, l.option, "reader"});
    return m;
  }();
  return modes;
}

namespace {

const QString kInputTitle = QStringLiteral("输入错误");
const QString kCheckTitle = QStringLiteral("横断面数据检查");

// Cuts one leading letter in either case, so "k1+100" becomes "1+100"; text without it, or empty,
// comes back unchanged.
QString CutLeadingK(const QString& text) {
  return text.startsWith(QLatin1Char('k'), Qt::CaseInsensitive) ? text.mid(1) : text;
}

}  // namespace

BoxBounds ResultCheckScaleBounds(const QString& label) { return {label, 1, 100000, true, {}}; }

// An empty box is 0 parameters, as every number box of the window reads it.
BoxBounds ResultCheckParameterCountBounds() {
  BoxBounds b{QStringLiteral("参数个数"), 0, 32767, true, {}};
  b.mayBeEmpty = true;
  return b;
}

// Reads every number box before any setting is filled, so a refusal never leaves a half-made
// result.
Made<ResultCheckSettings> ResultCheckSettingsOf(const ResultCheckBoxes& boxes) {
  struct NumberBox {
    const QString& text;
    const char16_t* name;
    const char* box;
    std::optional<BoxBounds> bounds;
    double value = 0;
  };
  // The row order has two effects: it is the order of refusals, and the settings below pick their
  // values by index. Moving a row means changing those indexes too.
  NumberBox numbers[] = {
      {boxes.ScaleVText, u"竖向比例", "Text2", ResultCheckScaleBounds(QStringLiteral("竖向比例"))},
      {boxes.ScaleHText, u"横向比例", "Text3", ResultCheckScaleBounds(QStringLiteral("横向比例"))},
      {boxes.DistanceLimitText, u"最大间距", "Text6", std::nullopt},
      {boxes.ParameterCountText, u"参数个数", "Text7", ResultCheckParameterCountBounds()},
      {boxes.ElevationMaxText, u"最大高程", "Text8", std::nullopt},
      {boxes.ElevationMinText, u"最小高程", "Text9", std::nullopt},
  };
  for (NumberBox& b : numbers) {
    const std::optional<double> v = BoxValue(b.text);
    if (!v) {
      return BoxRefusal{QString::fromUtf16(b.name) + QStringLiteral("不是数字：") + ShortExcerpt(b.text), kInputTitle,
                        Icon::Critical, QString::fromLatin1(b.box)};
    }
    // The distance and elevation limits carry no bounds, so any number passes for them.
    if (b.bounds && !WithinBounds(*v, *b.bounds)) {
      return BoxRefusal{BoundsRefusal(*b.bounds), kInputTitle, Icon::Critical, QString::fromLatin1(b.box)};
    }
    b.value = *v;
  }
  ResultCheckSettings s;
  s.standardStations = boxes.standardStations;
  s.ResultLayoutCode = boxes.ResultLayoutCode;
  s.required = boxes.required;
  s.autoScale = boxes.autoScale;
  // The scales as the run draws at them: whole denominators.
  s.scaleV = RoundHalfEvenToInt32(numbers[0].value);
  s.scaleH = RoundHalfEvenToInt32(numbers[1].value);
  s.startText = boxes.StartStationText;
  s.endText = boxes.EndStationText;
  s.parameterCount = numbers[3].value;
  s.distanceLimit = static_cast<float>(numbers[2].value);
  // Ties go to the even number: a typed 12.5 becomes 12 and 13.5 becomes 14.
  s.elevationMax = RoundHalfEvenToInt32(numbers[4].value);
  s.elevationMin = RoundHalfEvenToInt32(numbers[5].value);
  return s;
}

Made<ResultCheckJob> MakeResultCheckJob(const ResultCheckBoxes& boxes) {
  if (boxes.DataFileName.isEmpty()) return BoxRefusal{QStringLiteral("原始文件名没有输入"), QString(), Icon::None, QStringLiteral("Text14")};
  const Made<ResultCheckSettings> settings = ResultCheckSettingsOf(boxes);
  if (!settings) return settings.refusal();
  const ResultCheckSettings& s = settings.job();
  const bool standard = boxes.standardStations;
  // Numbered sections may leave the end box empty at this point; only standard stations are
  // stopped here.
  if (standard && boxes.EndStationText.isEmpty()) {
    return BoxRefusal{QStringLiteral("请输入终点桩号"), kInputTitle, Icon::Critical, QStringLiteral("Text5")};
  }
  const LayoutUse* use = FindLayout(LayoutTool::ResultCheck, boxes.ResultLayoutCode);
  // The null test must come first, since the layout is read through the pointer; a layout found in
  // the registry is still refused when the check has no reading for it.
  if (!use || !ResultReadingOf(use->layout)) {
    return BoxRefusal{QStringLiteral("数据成果形式“%1”无法检查，请选择数据成果形式。").arg(boxes.ResultLayoutCode), kCheckTitle,
                      Icon::Critical, QString()};
  }

  ResultCheckJob job;
  job.DataFileName = boxes.DataFileName;
  job.ResultLayoutCode = use->layout;
  job.standardStations = standard;
  // A standard station is valued without its "K": the end "1+100" is reached at "K1+100" as at "1+100".
  job.StartStationText = standard ? CutLeadingK(boxes.StartStationText) : boxes.StartStationText;
  job.EndStationText = standard ? CutLeadingK(boxes.EndStationText) : boxes.EndStationText;
  // Standard boxes by the one reading of every checker: the "+" form or a station before the origin
  // ("0-050", -50 m); "0100" is refused naming the box, as every tool refuses it.
  QString refusal = standard ? RangeBoxesRefusal(job.StartStationText, job.EndStationText)
                             : NumberedRangeBoxesRefusal(job.StartStationText, job.EndStationText);
  QString box;
  // Only standard stations are tested here, the start before the end. A refusal already found is
  // kept, and then the box name stays empty because that message comes from the test of both texts
  // together.
  for (const bool isStart : {true, false}) {
    const QString& text = isStart ? job.StartStationText : job.EndStationText;
    if (refusal.isEmpty() && standard && !StandardRangeBoxValue(text)) {
      refusal = StationBoundMessage(isStart, text);
      box = isStart ? QStringLiteral("Text4") : QStringLiteral("Text5");
    }
  }
  if (!refusal.isEmpty()) return BoxRefusal{refusal, kCheckTitle, Icon::Critical, box};
  // Valued from the job's texts, after the leading letter is cut, so value and text agree.
  job.StartStationValue = RangeBoxValue(job.StartStationText, standard);
  job.EndStationValue = RangeBoxValue(job.EndStationText, standard);
  job.parameterCount = RoundHalfEvenToInt32(s.parameterCount);
  job.distanceLimit = static_cast<float>(s.distanceLimit);
  job.ElevationLimitMax = static_cast<long>(s.elevationMax);
  job.ElevationLimitMin = static_cast<long>(s.elevationMin);
  job.autoScale = boxes.autoScale;
  job.scaleV = static_cast<long>(s.scaleV);
  job.scaleH = static_cast<long>(s.scaleH);
  // The pointers must stand in the order of boxes.required, which the loop copies by index: entry
  // 2 goes to reqLeftGround, entry 6 to reqDitchBottom.
  bool* req[] = {&job.reqLeftDikeTop,  &job.reqRightDikeTop,  &job.reqLeftGround, &job.reqRightGround,
                 &job.reqLeftSlopeToe, &job.reqRightSlopeToe, &job.reqDitchBottom};
  for (size_t i = 0; i < boxes.required.size(); ++i) *req[i] = boxes.required[i];
  return job;
}

}  // namespace velmora
