#pragma once
// Height differences into elevations: a levelling field book is rewritten with the elevation of
// every point in place of its staff reading. Everything else stays as read (stations with their
// codes, distance tokens, marker records), and every record still ends in "p", so the result is raw
// field data of distances and elevations ("(高差变高程).txt").
#include <QString>

#include "fieldcalc/field_job.h"
#include "fieldcalc/fieldcalc_state.h"
#include "platform/box_bounds.h"
#include "platform/window_job.h"

namespace velmora {

class Ui;

// The output name for a save name: the save name less a final ".txt", ".ccl" or ".csv" (any letter
// case) or ".bak", trimmed, followed by "(高差变高程).txt". A save name ending in none of them is
// kept whole as the base, so the output stays in the folder the user chose.
QString HeightDiffOutputName(const QString& saveName);

// gaochazg's boxes as the user left them: the texts as typed and the unit chosen.
struct HeightDiffBoxes {
  QString RawFileName;       // 原始文件 (Text1)
  QString SaveFileName;      // 保存文件 (Text4): the name the output is made of
  QString StartStationText;  // 起点桩号 (Text2)
  QString EndStationText;    // 终点桩号 (Text3)
  ReadingUnit ReadingUnitCode = ReadingUnit::Metre;
};

// A run of the height-difference tool: standard stations only.
struct HeightDiffJob {
  QString RawFileName;           // the field book
  QString SecondOutputFileName;  // the one output, HeightDiffOutputName of the save name
  QString StartStationText;      // the range boxes, trimmed
  QString EndStationText;
  double StartStationValue = 0;  // their values in metres
  double EndStationValue = 0;
  ReadingUnit ReadingUnitCode = ReadingUnit::Metre;
};

// The window's boxes with their domains: the range boxes, stations.
std::vector<BoundedBox<HeightDiffBoxes>> HeightDiffBoundedBoxes();

// The window's OK on its boxes: the refusals in its order ("原始文件名没有输入", "终点桩号没有输入",
// "保存文件名没有输入", a range box that is no standard station, an output that would be the field
// book), else the job.
Made<HeightDiffJob> MakeHeightDiffJob(const HeightDiffBoxes& boxes);

// Runs the job and uses CurrentSection as its working fields. The book is read by the levelling
// computation's reading (RewriteLevelBookAsElevations): every field strict, refused by the same
// words. The field book is opened first; an output that names it is refused before anything is
// created.
void ConvertHeightDiffToElevation(const HeightDiffJob& job, FieldCalcState state, Ui& ui);

}  // namespace velmora
