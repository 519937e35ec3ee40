#pragma once
// The job of the levelling computation window (jisuan): what its boxes and options make of a run of
// ComputeLevelSections, validated box by box before anything is read or written.
#include <QString>

#include <optional>
#include <span>

#include "fieldcalc/field_job.h"
#include "fieldcalc/section_layouts.h"
#include "platform/box_bounds.h"
#include "platform/window_job.h"
#include "platform/window_modes.h"

namespace velmora {

// jisuan's boxes as the user left them: the texts as typed, the options chosen.
struct LevelSectionsBoxes {
  QString RawFileName;       // 原始文件 (Text3)
  QString SaveFileName;      // 保存文件 (Text4): the result's name as chosen
  QString StartStationText;  // Text1: 起点桩号, or 当前断面 with numbered sections
  QString EndStationText;    // Text2: 终点桩号, or 断面总数
  StationKind StationKindCode = StationKind::Standard;
  DistanceMode DistanceModeCode = DistanceMode::Cumulative;
  ReadingUnit ReadingUnitCode = ReadingUnit::Metre;
  std::optional<SecondFormat> OutputFormatCode;  // nothing: "名称待定", which names no format
};

// A run of the levelling computation.
struct LevelSectionsJob {
  QString RawFileName;           // the field book
  QString SaveFileName;          // the .ccl result (CclResultName of the chosen name)
  QString SecondOutputFileName;  // the second format's file and its profile file (empty: none)
  QString ProfileFileName;
  QString StartStationText;      // the range boxes, trimmed: the run's messages name them
  QString EndStationText;
  double StartStationValue = 0;  // their values: metres, or section ordinals
  double EndStationValue = 0;
  StationKind StationKindCode = StationKind::Standard;
  DistanceMode DistanceModeCode = DistanceMode::Cumulative;
  ReadingUnit ReadingUnitCode = ReadingUnit::Metre;
  SecondFormat OutputFormatCode = SecondFormat::Cgh;
};

// The window's second formats (数据保存形式), in the order of its options: the option's object name, the
// layout it writes beside the .ccl and the window's mode it is ("名称待定", Option16, names none).
struct LevelSectionsFormatOption {
  const char* option;
  SectionLayout layout;
  const char* mode;
};
std::span<const LevelSectionsFormatOption> LevelSectionsFormatOptions();
// The window's modes: each second format, a writer of its own, chosen by its option.
const WindowModes& LevelSectionsWindowModes();

// The window's boxes with their domains at its choices: the range boxes with standard stations.
std::vector<BoundedBox<LevelSectionsBoxes>> LevelSectionsBoundedBoxes(const LevelSectionsBoxes& boxes);

// The window's OK on its boxes: the refusals in its order ("原始文件名没有输入", "终点桩号没有输入" for
// standard stations, "保存文件名没有输入", the format "名称待定", a range box that has no value, the
// result name "*.ccl" twice, an output that would be the field book), else the job.
Made<LevelSectionsJob> MakeLevelSectionsJob(const LevelSectionsBoxes& boxes);

}  // namespace velmora
