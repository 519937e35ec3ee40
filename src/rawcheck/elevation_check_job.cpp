#include "rawcheck/elevation_check_job.h"

#include "fieldcalc/level_sections.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "rawcheck/check_numbers.h"
#include "rawcheck/levelling_check_job.h"

namespace velmora {
namespace {

const QString kInputTitle = QStringLiteral("输入错误");

BoxRefusal Refusal(const QString& text, const char* box, const QString& title = kInputTitle) {
  return BoxRefusal{text, title, Icon::Critical, QString::fromLatin1(box)};
}

// The start box of a numbered restart: 上一个 steps one section back, 重 画 reads the box again; the
// first section at least. Its text as the window puts it back (上一个: digits, 重 画: a number text).
QString RestartText(double number, ElevationCheckPress press, bool& atFirst) {
  const bool previous = press == ElevationCheckPress::Previous;
  if (previous) number -= 1;
  atFirst = number <= 0;
  if (atFirst) number = 1;
  return previous ? IntegerDigits(TruncateToInt64(number)) : NumberText(number);
}

}  // namespace

namespace {

const ElevationCheckLayoutOption kLayoutOptions[] = {
    {"Option5", "QWG"},        {"Option6", "QYG"},         {"Option9", "waixian"},     {"Option10", "waixian_sx"},
    {"Option11", "begin"},     {"Option12", "KSS"},        {"Option19", "begindouhao"}, {"Option8", "nky"},
    {"Option20", "nkyhd"},     {"Option13", "Excel2003"},  {"Option14", "Excel2007"},  {"Option7", "RTK_JG"}};

}  // namespace

std::span<const ElevationCheckLayoutOption> ElevationCheckLayoutOptions() { return kLayoutOptions; }

const WindowModes& ElevationCheckWindowModes() {
  static const WindowModes modes = [] {
    WindowModes m;
    for (const ElevationCheckLayoutOption& l : kLayoutOptions) m.push_back({l.code, l.option, "reader"});
    return m;
  }();
  return modes;
}

ElevationCheckBoxes ElevationCheckDefaults() {
  ElevationCheckBoxes b;
  b.StartStationText = QStringLiteral("0+000");
  b.EndStationText = QStringLiteral("10+000");
  b.ScaleVText = QStringLiteral("200");
  b.ScaleHText = QStringLiteral("1000");
  b.DepthToleranceText = QStringLiteral("10");
  b.DistanceLimitText = QStringLiteral("500");
  b.DistanceLowerLimitText = QStringLiteral("-300");
  b.ElevationUpperLimitText = QStringLiteral("2000");
  b.ElevationLowerLimitText = QStringLiteral("30");
  b.MethodCode = QStringLiteral("QWG");
  b.WaterDepthMode = QStringLiteral("nothink");  // the window's word for WaterDepthHandling::Ignored
  return b;
}

std::vector<BoundedBox<ElevationCheckBoxes>> ElevationCheckBoundedBoxes() {
  std::vector<BoundedBox<ElevationCheckBoxes>> boxes{
      {LevellingCheckScaleBounds(QStringLiteral("纵向比例")), &ElevationCheckBoxes::ScaleVText},
      {LevellingCheckScaleBounds(QStringLiteral("横向比例")), &ElevationCheckBoxes::ScaleHText}};
  for (const BoundedBox<ElevationCheckBoxes>& b : StationRangeBoxes<ElevationCheckBoxes>()) boxes.push_back(b);
  return boxes;
}

std::optional<BoxRefusal> ElevationCheckSettingsRefusal(const ElevationCheckBoxes& boxes) {
  const std::vector<BoundedBox<ElevationCheckBoxes>> bounded = ElevationCheckBoundedBoxes();
  const struct {
    QString ElevationCheckBoxes::*text;
    const char16_t* name;
    const char* box;
    bool scale;
  } numbers[] = {
      {&ElevationCheckBoxes::ScaleVText, u"纵向比例", "Text2", true},
      {&ElevationCheckBoxes::ScaleHText, u"横向比例", "Text3", true},
      {&ElevationCheckBoxes::DepthToleranceText, u"加减限差", "Text10", false},
  };
  for (const auto& n : numbers) {
    const QString& text = boxes.*n.text;
    const std::optional<double> v = BoxValue(text);
    if (!v) return Refusal(QString::fromUtf16(n.name) + QStringLiteral("不是数字：") + ShortExcerpt(text), n.box);
    if (!n.scale) continue;
    const BoxBounds& bounds = BoundsOf(bounded, n.text);
    if (!WithinBounds(*v, bounds)) return Refusal(BoundsRefusal(bounds), n.box);
  }
  return std::nullopt;
}

Made<ElevationCheckJob> MakeElevationCheckJob(const ElevationCheckBoxes& boxes) {
  if (const std::optional<BoxRefusal> refusal = ElevationCheckSettingsRefusal(boxes)) return *refusal;
  ElevationCheckJob job;
  job.press = boxes.press;
  job.PreviewScaleV = RoundHalfEvenToInt32(BoxValue(boxes.ScaleVText).value_or(0));
  job.PreviewScaleH = RoundHalfEvenToInt32(BoxValue(boxes.ScaleHText).value_or(0));
  job.DepthTolerance = BoxValue(boxes.DepthToleranceText).value_or(0);
  // The four limits must hold numbers (a blank box too): a box that does not is named by its label.
  const struct {
    const QString& text;
    const char16_t* label;
    const char* box;
  } limits[] = {
      {boxes.DistanceLimitText, u"最大间距=", "Text6"},
      {boxes.DistanceLowerLimitText, u"最小间距=", "Text7"},
      {boxes.ElevationUpperLimitText, u"最大高程=", "Text8"},
      {boxes.ElevationLowerLimitText, u"最小高程=", "Text9"},
  };
  double values[4] = {};
  for (size_t i = 0; i < 4; ++i) {
    const std::optional<double> v = StrictNumber(limits[i].text);
    if (!v) return Refusal(QString::fromUtf16(limits[i].label) + QStringLiteral(" 应输入数字，请重新输入！"), limits[i].box);
    values[i] = *v;
  }
  job.DistanceLimit = static_cast<float>(values[0]);
  job.DistanceLowerLimit = static_cast<float>(values[1]);
  job.ElevationUpperLimit = RoundHalfEvenToInt32(values[2]);
  job.ElevationLowerLimit = RoundHalfEvenToInt32(values[3]);

  const bool standard = boxes.StationKindCode == StationKind::Standard;
  job.StationKindCode = boxes.StationKindCode;
  job.StartStationText = boxes.StartStationText;
  job.EndStationText = boxes.EndStationText;
  // A numbered restart steps its start box before anything else is asked of it.
  if (!standard && boxes.press != ElevationCheckPress::Confirm) {
    double number = 0, unused = 0;
    const QString refusal = NumberedRangeBoxValues(boxes.StartStationText, QString(), number, unused);
    if (!refusal.isEmpty()) return BoxRefusal{refusal, kInputTitle, Icon::Critical, QString()};
    job.StartStationText = RestartText(number, boxes.press, job.restartsAtFirst);
  }
  // The end box bounds the run in both station forms: an end station, or the number of sections.
  if (boxes.EndStationText.isEmpty()) {
    return Refusal(standard ? QStringLiteral("请输入终点桩号") : QStringLiteral("请输入断面总数"), "Text5");
  }
  if (boxes.DataFileName.isEmpty()) return Refusal(QStringLiteral("请输入文件名"), "Text14");

  if (!standard) {
    // Numbered sections: each box a number as a whole, never its leading digits.
    const QString refusal =
        NumberedRangeBoxValues(job.StartStationText, job.EndStationText, job.StartStationValue, job.EndStationValue);
    if (!refusal.isEmpty()) return BoxRefusal{refusal, kInputTitle, Icon::Critical, QString()};
  } else {
    // Both boxes by the one reading of every checker: the "+" form, or a station before the origin
    // ("0-050", -50 m). A box of neither ("0100") is refused naming it.
    for (const bool isStart : {true, false}) {
      const QString& text = isStart ? job.StartStationText : job.EndStationText;
      const std::optional<double> v = StandardRangeBoxValue(text);
      if (!v) return Refusal(StationBoundMessage(isStart, text), isStart ? "Text4" : "Text5");
      (isStart ? job.StartStationValue : job.EndStationValue) = *v;
    }
    // A reversed range holds no section: the check would show the start's section and then report
    // the file free of errors.
    if (job.StartStationValue > job.EndStationValue) {
      return BoxRefusal{NoSectionMessage(boxes.DataFileName, job.StartStationText, job.EndStationText),
                        QStringLiteral("检查结束"), Icon::Exclamation, QString()};
    }
  }
  job.DataFileName = boxes.DataFileName;
  job.MethodCode = ElevationLayoutOf(boxes.MethodCode);
  // The reclamation sections of nky have no interval form: their distances are cumulative.
  job.DistanceModeCode = job.MethodCode == ElevationLayout::Nky ? DistanceMode::Cumulative : boxes.DistanceModeCode;
  // Only the two handlings that take a depth are told apart; "nothink" or any word loaded is neither.
  const std::optional<WaterDepthHandling> water = WaterDepthOf(boxes.WaterDepthMode);
  job.WaterDepthMode = water == WaterDepthHandling::Direct || water == WaterDepthHandling::FromSurface ? *water : WaterDepthHandling::Ignored;
  job.RequiredCodes = boxes.required;
  return job;
}

}  // namespace velmora
