#pragma once
// The job of the result check window (zjhdmsj): what its boxes and options make of a run of
// ResultCheckRun, validated box by box before the file is opened.
#include <QString>

#include <array>
#include <span>
#include <vector>

#include "fieldcalc/section_layouts.h"
#include "platform/box_bounds.h"
#include "platform/window_job.h"
#include "platform/window_modes.h"
#include "resultcheck/check_settings.h"

namespace velmora {

// zjhdmsj's boxes as the user left them: the texts as typed, the options chosen.
struct ResultCheckBoxes {
  QString DataFileName;        // 数据文件 (Text14)
  QString StartStationText;    // 起始桩号 / 当前断面 (Text4)
  QString EndStationText;      // 终点桩号 / 断面总数 (Text5)
  QString ScaleVText;          // 竖向比例 (Text2)
  QString ScaleHText;          // 横向比例 (Text3)
  QString ParameterCountText;  // 参数个数 (Text7): blank for the standard file, whose box is cleared
  QString DistanceLimitText;   // 最大间距 (Text6)
  QString ElevationMaxText;    // 最大高程 (Text8)
  QString ElevationMinText;    // 最小高程 (Text9)
  QString ResultLayoutCode;          // 数据成果形式: the checked option's word (empty: none checked)
  bool standardStations = true;  // 标准桩号 / 非标准桩号
  // 检查项目选项 in the window's order: left/right dike top, left/right ground, left/right slope toe,
  // ditch bottom.
  std::array<bool, 7> required{};
  bool autoScale = true;  // 比例自调
};

// The window's options of 数据成果形式, in its order: the option's object name and the layout's word,
// the registry's list of the check's choices (LayoutChoicesOf).
struct ResultCheckLayoutOption {
  const char* option;
  const char* code;
};
std::span<const ResultCheckLayoutOption> ResultCheckLayoutOptions();
// The window's modes: each layout, a reader of its own, by its word, chosen by its option.
const WindowModes& ResultCheckWindowModes();

// A run of the result check.
struct ResultCheckJob {
  QString DataFileName;
  SectionLayout ResultLayoutCode = SectionLayout::Ccl;  // the file's layout (a layout the check reads)
  bool standardStations = true;   // "z_h": stations; "fz_h": sections numbered 1, 2, 3
  QString StartStationText;       // as typed, a leading "K" of a standard station cut off
  QString EndStationText;
  double StartStationValue = 0;   // their values (RangeBoxValue)
  double EndStationValue = 0;
  int parameterCount = 0;         // values after the points of a design/general/vertical record
  float distanceLimit = 0;
  long ElevationLimitMax = 0;
  long ElevationLimitMin = 0;
  bool autoScale = true;
  long scaleV = 0;
  long scaleH = 0;
  // Required codes in the window's order: left/right dike top, left/right ground, left/right slope
  // toe, ditch bottom.
  bool reqLeftDikeTop = false, reqRightDikeTop = false, reqLeftGround = false, reqRightGround = false,
       reqLeftSlopeToe = false, reqRightSlopeToe = false, reqDitchBottom = false;
  // Started again one section back (上一个) or at the section on show (重 绘): the sections shown
  // before the new start, and their errors, stay in the summary.
  bool goingBack = false;
};

// The number boxes whose range the run needs: the two scales (a scale of 0 draws nothing, a negative
// one draws the section mirrored) and the parameter count the reader steps over after the points.
BoxBounds ResultCheckScaleBounds(const QString& label);
BoxBounds ResultCheckParameterCountBounds();

// The settings the boxes hold (应 用), every number box read whole: a box that is no number is refused
// naming it ("竖向比例不是数字：2O0"), a scale or the parameter count outside its range naming the box
// and the range.
Made<ResultCheckSettings> ResultCheckSettingsOf(const ResultCheckBoxes& boxes);

// The window's OK on its boxes: the refusals in its order ("原始文件名没有输入", the number boxes as
// ResultCheckSettingsOf, "请输入终点桩号" for standard stations, a layout the check cannot read, a
// range box that is no station or number, standard boxes without "+" or "-" by StationBoundMessage),
// else the job.
Made<ResultCheckJob> MakeResultCheckJob(const ResultCheckBoxes& boxes);

}  // namespace velmora
