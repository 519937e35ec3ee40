/*
 * Turns the texts and options of the window's boxes into a checked LevellingCheckJob, or into a
 * refusal holding the message and, where one is known, the box at fault. MakeLevellingCheckJob
 * runs the whole path: file name, then the number boxes through ReadLevellingCheckNumbers, then
 * the end box, then the range, read by station kind. The first test that fails returns, so later
 * boxes are not looked at. The field book is not opened here; the job only carries its name.
 */
#include "rawcheck/levelling_check_job.h"

#include "fieldcalc/level_sections.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {

// These defaults alone do not make a job: the file name stays empty, which MakeLevellingCheckJob
// refuses first.
LevellingCheckBoxes LevellingCheckDefaults() {
  LevellingCheckBoxes b;
  b.StartStationText = QStringLiteral("0+000");
  b.EndStationText = QStringLiteral("10+000");
  b.ScaleHText = QStringLiteral("1000");
  b.ScaleVText = QStringLiteral("200");
  b.BacksightLimitText = QStringLiteral("200");
  b.BacksightLowerLimitText = QStringLiteral("30");
  b.HeightDiffLimitText = QStringLiteral("50");
  b.HeightDiffLowerLimitText = QStringLiteral("-30");
  b.DistanceLimitText = QStringLiteral("500");
  b.DistanceLowerLimitText = QStringLiteral("-300");
  b.InstrumentReadingLimitText = QStringLiteral("5");
  b.InstrumentReadingLowerLimitText = QStringLiteral("1");
  b.ReadingUnitCode = ReadingUnit::Metre;
  b.required[ReqDitchBottom] = true;
  return b;
}

BoxBounds LevellingCheckScaleBounds(const QString& label) { return {label, 1, 100000, true, {}}; }

std::optional<BoxRefusal> ReadLevellingCheckNumbers(const LevellingCheckBoxes& boxes, LevellingCheckJob& job) {
  // Each row refers to a text in `boxes` without copying it, so the table must not outlive that
  // argument.
  struct NumberBox {
    const QString& text;
    const char16_t* name;
    const char* box;
    bool scale;
    double value = 0;
  };
  // Row order matters twice: it decides which of several bad boxes is named, and the code after
  // the loop picks rows by index, 0 and 1 for the scales and 2 to 9 for the limits.
  NumberBox numbers[] = {
      {boxes.ScaleHText, u"横向比例", "Text2", true},
      {boxes.ScaleVText, u"竖向比例", "Text3", true},
      {boxes.BacksightLimitText, u"最大高程", "Text4", false},
      {boxes.BacksightLowerLimitText, u"最小高程", "Text5", false},
      {boxes.HeightDiffLimitText, u"最大高差", "Text6", false},
      {boxes.HeightDiffLowerLimitText, u"最小高差", "Text7", false},
      {boxes.DistanceLimitText, u"最大间距", "Text8", false},
      {boxes.DistanceLowerLimitText, u"最小间距", "Text9", false},
      {boxes.InstrumentReadingLimitText, u"最大仪器高", "Text12", false},
      {boxes.InstrumentReadingLowerLimitText, u"最小仪器高", "Text13", false},
  };
  // Taken by reference because the parsed value is stored back into its row; a copy would lose it.
  for (NumberBox& b : numbers) {
    const std::optional<double> v = BoxValue(b.text);
    if (!v) {
      return BoxRefusal{QString::fromUtf16(b.name) + QStringLiteral("不是数字：") + ShortExcerpt(b.text), QString(),
                        Icon::Critical, QString::fromLatin1(b.box)};
    }
    // Only the scales have a range; a limit may be negative, as the default -30 and -300 are.
    if (b.scale) {
      const BoxBounds bounds = LevellingCheckScaleBounds(QString::fromUtf16(b.name));
      if (!WithinBounds(*v, bounds)) {
        return BoxRefusal{BoundsRefusal(bounds), QStringLiteral("错误提示"), Icon::Critical, QString::fromLatin1(b.box)};
      }
    }
    b.value = *v;
  }
  // `job` is first written here, after all rows have passed, so a refusal leaves it as the caller
  // gave it.
  job.PreviewScaleH = RoundHalfEvenToInt32(numbers[0].value);
  job.PreviewScaleV = RoundHalfEvenToInt32(numbers[1].value);
  // Must keep the order of rows 2 to 9. With the default boxes, row 5 holds -30 and goes to
  // limits[3], HeightDiffLowerLimit.
  float* limits[] = {&job.BacksightLimit,  &job.BacksightLowerLimit, &job.HeightDiffLimit,        &job.HeightDiffLowerLimit,
                     &job.DistanceLimit,   &job.DistanceLowerLimit,  &job.InstrumentReadingLimit, &job.InstrumentReadingLowerLimit};
  for (size_t i = 0; i < 8; ++i) *limits[i] = static_cast<float>(numbers[i + 2].value);
  return std::nullopt;
}

Made<LevellingCheckJob> MakeLevellingCheckJob(const LevellingCheckBoxes& boxes) {
  // The button changes the wording of some refusals and sets goingBack; the tests are the same for
  // both.
  const bool previous = boxes.press == LevellingCheckPress::Previous;
  const bool standard = boxes.StationKindCode == StationKind::Standard;
  if (boxes.DataFileName.isEmpty()) {
    return BoxRefusal{previous ? QStringLiteral("原始文件名没有输入") : QStringLiteral("原始文件名没有输入!"), QString(), Icon::None,
                      QStringLiteral("Text16")};
  }
  LevellingCheckJob job;
  if (const std::optional<BoxRefusal> refusal = ReadLevellingCheckNumbers(boxes, job)) return *refusal;
  // Only the end box is refused for being empty. An empty start box goes on to the range reading,
  // where for numbered sections it counts as 0.
  if (boxes.EndStationText.isEmpty()) {
    const QString text = !previous ? QStringLiteral("终点桩号或总断面数没有输入 ！")
                         : standard ? QStringLiteral("终点桩号没有输入 ")
                                    : QStringLiteral("断面总数没有输入 ");
    return BoxRefusal{text, previous ? QStringLiteral("错误提示") : QStringLiteral("错误提示！"), Icon::Critical,
                      QStringLiteral("Text11")};
  }
  job.DataFileName = boxes.DataFileName;
  job.StartStationText = boxes.StartStationText;
  job.EndStationText = boxes.EndStationText;
  job.StationKindCode = boxes.StationKindCode;
  job.DistanceModeCode = boxes.DistanceModeCode;
  job.ReadingUnitCode = boxes.ReadingUnitCode.value_or(ReadingUnit::Metre);
  job.VirtualStakeFlag = boxes.virtualStake;
  job.RequiredCodes = boxes.required;
  job.goingBack = previous;
  const QString title = QStringLiteral("错误提示");
  if (standard) {
    // The start and end texts are valued by their "+" form, or as a station before the origin
    // ("0-100", -100 m) as the book's stations are; "0100" is refused naming the box, as by every tool.
    for (const bool isStart : {true, false}) {
      // The start is read first, so when both texts are bad the message names the start box.
      const QString& text = isStart ? job.StartStationText : job.EndStationText;
      const std::optional<double> v = StandardRangeBoxValue(text);
      if (!v) {
        return BoxRefusal{StationBoundMessage(isStart, text), title, Icon::Critical,
                          isStart ? QStringLiteral("Text10") : QStringLiteral("Text11")};
      }
      (isStart ? job.StartStationValue : job.EndStationValue) = *v;
    }
  } else {
    // Numbered sections: each box a number as a whole (or the "+" form kept from standard
    // stations), never its leading digits; a blank box is 0.
    const QString refusal =
        NumberedRangeBoxValues(job.StartStationText, job.EndStationText, job.StartStationValue, job.EndStationValue);
    // An empty text means both values were read. The one message serves both boxes, so no box is
    // named with it.
    if (!refusal.isEmpty()) return BoxRefusal{refusal, title, Icon::Critical, QString()};
  }
  // The order of start and end is not compared here; a reversed range is turned down when the run
  // starts.
  return job;
}

}  // namespace velmora
