#pragma once
// The job of the distance/elevation check window (zj_zhpic): what its boxes and options make of a run
// of ElevationCheck, validated box by box before the data file is opened.
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/box_bounds.h"
#include "fieldcalc/check_records.h"
#include "fieldcalc/field_job.h"
#include "platform/window_job.h"
#include "platform/window_modes.h"
#include "rtksections/rtk_records.h"

namespace velmora {

// 数据形式: the layouts the check reads, by their settings words "QWG", "QYG", "KSS", "waixian",
// "waixian_sx", "begin", "begindouhao", "nky", "nkyhd", "Excel2003", "Excel2007" and "RTK_JG".
enum class ElevationLayout { Qwg, Qyg, Kss, Waixian, WaixianSx, Begin, BeginComma, Nky, NkyHd, Excel2003, Excel2007, RtkJg };
// The layout of a settings word; nullopt for any other word (elevation_check.cpp holds the table).
std::optional<ElevationLayout> ElevationLayoutOf(const QString& word);

// The window's options of 数据形式, in its order: the option's object name and the settings word of the
// layout it reads (its two "名称待定" options, Option21 and Option22, name none).
struct ElevationCheckLayoutOption {
  const char* option;
  const char* code;
};
std::span<const ElevationCheckLayoutOption> ElevationCheckLayoutOptions();
// The window's modes: each layout, a reader of its own, by its settings word, chosen by its option.
const WindowModes& ElevationCheckWindowModes();

// The button that starts the run: OK (确 定); 上一个, which starts again one section back; 重 画, which
// starts again at the section on show. Both restarts keep the sections shown before their start in
// the summary, and a numbered start box is stepped back (上一个) or read again (重 画) as they do.
enum class ElevationCheckPress { Confirm, Previous, Redraw };

// zj_zhpic's boxes as the user left them: the texts as typed, the options chosen.
struct ElevationCheckBoxes {
  ElevationCheckPress press = ElevationCheckPress::Confirm;
  QString DataFileName;             // 数据文件 (Text14)
  QString StartStationText;         // 起点桩号 / 当前断面 (Text4); 上一个 of standard stations: the listed station
  QString EndStationText;           // 终点桩号 / 断面总数 (Text5)
  QString ScaleVText;               // 纵向 1： (Text2)
  QString ScaleHText;               // 横向 1： (Text3)
  QString DepthToleranceText;       // 加减限差 (Text10)
  QString DistanceLimitText;        // 最大间距 (Text6)
  QString DistanceLowerLimitText;   // 最小间距 (Text7)
  QString ElevationUpperLimitText;  // 最大高程 (Text8)
  QString ElevationLowerLimitText;  // 最小高程 (Text9)
  // 数据形式: the checked option's code word ("QWG"); a "名称待定" option leaves the word the window
  // held before (its settings', or the last run's).
  QString MethodCode;
  StationKind StationKindCode = StationKind::Standard;       // 标准桩号 / 非标准桩号
  DistanceMode DistanceModeCode = DistanceMode::Cumulative;  // 相对零点已累加距离 / 点点之间间距
  // 水深改算方式: "zhijieJS", "AutoFindSMG", "nothink"; "名称待定" leaves the word held before.
  QString WaterDepthMode;
  std::array<bool, kRequiredCodeCount> required{};  // 检查选项（高程对应代码）, by RequiredCode
};

// A run of the distance/elevation check.
struct ElevationCheckJob {
  ElevationCheckPress press = ElevationCheckPress::Confirm;
  QString DataFileName;
  // The layout; none for a word the check has no layout of (the run then does nothing).
  std::optional<ElevationLayout> MethodCode;
  QString StartStationText;  // as the run starts from them: the messages name them
  QString EndStationText;
  double StartStationValue = 0;  // metres, or section numbers
  double EndStationValue = 0;
  StationKind StationKindCode = StationKind::Standard;
  DistanceMode DistanceModeCode = DistanceMode::Cumulative;
  int PreviewScaleV = 200;
  int PreviewScaleH = 1000;
  float DistanceLimit = 0;
  float DistanceLowerLimit = 0;
  int ElevationUpperLimit = 0;
  int ElevationLowerLimit = 0;
  // The point-code lists' depths: Direct or FromSurface take them; any other word than those two is
  // Ignored.
  WaterDepthHandling WaterDepthMode = WaterDepthHandling::Ignored;
  double DepthTolerance = 0;  // 加减限差: the water depth's tolerance of the point-code lists
  std::array<bool, kRequiredCodeCount> RequiredCodes{};
  // A numbered restart put the first section in the start box: there is none before it (上一个 is
  // disabled).
  bool restartsAtFirst = false;

  bool goingBack() const { return press != ElevationCheckPress::Confirm; }
  bool standard() const { return StationKindCode == StationKind::Standard; }
};

// The boxes as a new settings file (gaochengcheck.dat) fills them: standard stations 0+000 to
// 10+000, cumulative distances, scales 1:200 up and 1:1000 across, distances 500 and -300,
// elevations 2000 and 30, the layout QWG, no water depth taken (tolerance 10), no code required.
ElevationCheckBoxes ElevationCheckDefaults();

// The boxes the job function bounds: the two scales (a scale of 0 draws nothing, a negative one the
// section mirrored) and the range boxes of standard stations.
std::vector<BoundedBox<ElevationCheckBoxes>> ElevationCheckBoundedBoxes();

// The boxes the window reads first (at OK, 上一个, 重 画 and 应 用): the two scales and the depth
// tolerance, each read whole ("纵向比例不是数字：2O0"), the scales within their bounds; nothing when
// all pass.
std::optional<BoxRefusal> ElevationCheckSettingsRefusal(const ElevationCheckBoxes& boxes);

// The window's OK (or 上一个, 重 画) on its boxes: the refusals in its order (the scales and the
// tolerance, the four limits by their labels "最大间距= 应输入数字，请重新输入！", an empty end box, no data
// file, a numbered start box that is no number, a range box that is no station or number, a reversed
// standard range), else the job.
Made<ElevationCheckJob> MakeElevationCheckJob(const ElevationCheckBoxes& boxes);

}  // namespace velmora
