#pragma once
#include "crosssection/crosssection_state.h"
// The page pre-count of the BEGIN cross-section drawing: one scan of the BEGIN file before the
// drawing is opened, counting the sections the drawing will draw.
namespace velmora {

class Ui;

// Scans JobParameters::SourceFileName as the BEGIN drawing reads it (begin_sections.h) and counts the
// sections it will draw: sections below `startValue` are passed over, the scan ends after a section
// at `endValue` or before the first one beyond it, or at the end of the file. On a normal end
// `result` is the count divided by DrawingOptions::SectionsPerSheet and the answer is true.
//
// It checks more than the drawing does, and refuses (false, `result` untouched, every file closed)
// after its message:
//   - with standard stations, a station line with neither "+" nor "-" (an "END" line aside):
//     "<station>桩号位置无桩号，是否正确，请检查数据" (Abort, Retry, Ignore; title
//     "BEGIN横断绘图计算图数提示", or "数据提示" for the line that closed a counted section); Abort and
//     Retry refuse, Ignore goes on with the value unchanged;
//   - an elevation holding "+": "高程位置出现桩号 <text>， 数据读取紊乱 。" CR "检查数据文件 :<file>"
//     (OK, critical);
//   - the first section not below the start lying beyond the end (no section in the range):
//     "<station> 当前桩号大于终点桩号<EndStationText>" (Abort, Retry, Ignore); Ignore answers
//     "忽略不能解决，返回重新输入！".
// A file that cannot be opened, or sections per page below 1, leave `result` untouched and answer
// true (the run reports those faults itself). CurrentStationText and CurrentStationValue hold the
// last section scanned.
bool CountBeginSections(CrossSectionState state, Ui& ui, double startValue, double endValue, float& result);

}  // namespace velmora
