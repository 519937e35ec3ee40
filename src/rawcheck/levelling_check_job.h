#pragma once
// The job of the levelling check window (form2): what its boxes and options make of a run of
// LevellingCheck, validated box by box before the field book is opened.
#include <QString>

#include <array>
#include <optional>

#include "fieldcalc/check_records.h"
#include "fieldcalc/field_job.h"
#include "platform/box_bounds.h"
#include "platform/window_job.h"

namespace velmora {

// The button that starts the run: OK (确 定), or 上一个, which starts again one section back and
// words its refusals its own way.
enum class LevellingCheckPress { Confirm, Previous };

// form2's boxes as the user left them: the texts as typed, the options chosen.
struct LevellingCheckBoxes {
  LevellingCheckPress press = LevellingCheckPress::Confirm;
  QString DataFileName;                     // 原始数据 (Text16)
  QString StartStationText;                 // 起点桩号 / 当前断面 (Text10)
  QString EndStationText;                   // 终点桩号 / 断面总数 (Text11)
  QString ScaleHText;                       // 横向比例 (Text2)
  QString ScaleVText;                       // 竖向比例 (Text3)
  QString BacksightLimitText;               // 最大高程 (Text4)
  QString BacksightLowerLimitText;          // 最小高程 (Text5)
  QString HeightDiffLimitText;              // 最大高差 (Text6)
  QString HeightDiffLowerLimitText;         // 最小高差 (Text7)
  QString DistanceLimitText;                // 最大间距 (Text8)
  QString DistanceLowerLimitText;           // 最小间距 (Text9)
  QString InstrumentReadingLimitText;       // 最大仪器高 (Text12)
  QString InstrumentReadingLowerLimitText;  // 最小仪器高 (Text13)
  StationKind StationKindCode = StationKind::Standard;     // 标准桩号 / 非标准
  DistanceMode DistanceModeCode = DistanceMode::Cumulative;  // 累加距 / 间距
  std::optional<ReadingUnit> ReadingUnitCode;  // 高差精度 m, cm, mm; nothing ("***"): read as metres
  bool virtualStake = false;                   // 虚拟桩高: the book has no centre-stake elevation
  std::array<bool, kRequiredCodeCount> required{};  // 判断选项, by RequiredCode
};

// A run of the levelling check.
struct LevellingCheckJob {
  QString DataFileName;
  QString StartStationText;  // as typed: the run's messages name them
  QString EndStationText;
  double StartStationValue = 0;  // metres, or section numbers
  double EndStationValue = 0;
  StationKind StationKindCode = StationKind::Standard;
  DistanceMode DistanceModeCode = DistanceMode::Cumulative;
  ReadingUnit ReadingUnitCode = ReadingUnit::Metre;
  int PreviewScaleH = 1000;
  int PreviewScaleV = 200;
  float BacksightLimit = 0;
  float BacksightLowerLimit = 0;
  float HeightDiffLimit = 0;
  float HeightDiffLowerLimit = 0;
  float DistanceLimit = 0;
  float DistanceLowerLimit = 0;
  float InstrumentReadingLimit = 0;
  float InstrumentReadingLowerLimit = 0;
  bool VirtualStakeFlag = false;  // 99.99 stands for every centre-stake elevation
  std::array<bool, kRequiredCodeCount> RequiredCodes{};
  // Started again one section back (上一个): the sections shown before the new start, and their
  // errors, stay in the summary.
  bool goingBack = false;
};

// The boxes as a new settings file (gaochacheck.dat) fills them: standard stations 0+000 to 10+000,
// cumulative distances, readings in metres, scales 1:1000 across and 1:200 up, the limits 200/30 of
// the elevation, 50/-30 of the height difference, 500/-300 of the distance and 5/1 of the instrument
// reading, the ditch bottom required.
LevellingCheckBoxes LevellingCheckDefaults();

// The preview's scale boxes take whole denominators from 1: a scale of 0 draws nothing, a negative
// one draws the section mirrored.
BoxBounds LevellingCheckScaleBounds(const QString& label);

// The number boxes of the window (应 用 saves them): the scales and the eight limits, each read whole
// ("最大高差不是数字：5O"), the scales within their range; nothing when all are numbers, `job` then
// holding them.
std::optional<BoxRefusal> ReadLevellingCheckNumbers(const LevellingCheckBoxes& boxes, LevellingCheckJob& job);

// The window's OK (or 上一个) on its boxes: the refusals in its order (no field book, a number box,
// an empty end box, a range box that is no standard station "0+000"/"0-050" or no section number),
// else the job.
Made<LevellingCheckJob> MakeLevellingCheckJob(const LevellingCheckBoxes& boxes);

}  // namespace velmora
