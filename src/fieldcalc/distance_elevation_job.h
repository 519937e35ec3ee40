#pragma once
// The job of the distance/elevation computation window (zhuanhuan): what its boxes and options make
// of a run of one of its nine input forms, validated box by box before anything is read or written.
#include <QString>

#include "fieldcalc/field_job.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_layouts.h"
#include "platform/box_bounds.h"
#include "platform/window_job.h"

namespace velmora {

// The window's input forms (原始数据形式), in the order of its options; each has the code word the
// settings file and the layout registry give it ("QWG", "waixian_sx", "nkyhd", ...:
// DistanceElevationFormCode).
enum class DistanceElevationForm { Qwg, Qjg, Horizontal, Vertical, Begin, Excel2003, Excel2007, Nky, Nkyhd };
QString DistanceElevationFormCode(DistanceElevationForm form);
// The computation that reads a form.
FieldComputation FieldComputationOf(DistanceElevationForm form);

// zhuanhuan's boxes as the user left them: the texts as typed, the options chosen.
struct DistanceElevationBoxes {
  QString InputFileName;     // 原始数据 (Text3)
  QString SaveFileName;      // 保存文件 (Text4): the result's name as chosen
  QString StartStationText;  // Text1: 起点桩号, or 当前断面 with numbered sections
  QString EndStationText;    // Text2: 终点桩号, or 断面总数
  DistanceElevationForm MethodCode = DistanceElevationForm::Qwg;
  SecondFormat OutputFormatCode = SecondFormat::Cgh;
  StationKind StationKindCode = StationKind::Standard;
  DistanceMode DistanceModeCode = DistanceMode::Cumulative;
};

// A run of the distance/elevation computation.
struct DistanceElevationJob {
  QString InputFileName;         // the field data, trimmed
  QString SaveFileName;          // the .ccl result name (CclResultName of the chosen name)
  QString StartStationText;      // the range boxes, trimmed: the run's messages name them
  QString EndStationText;
  double StartStationValue = 0;  // their values (DistanceElevationStationRange)
  double EndStationValue = 0;
  DistanceElevationForm MethodCode = DistanceElevationForm::Qwg;
  SecondFormat OutputFormatCode = SecondFormat::Cgh;
  StationKind StationKindCode = StationKind::Standard;
  DistanceMode DistanceModeCode = DistanceMode::Cumulative;
  // Every file the run writes, named from the options (FieldComputationOutputs): the workers create
  // these and no others, and the window's question names those that exist.
  ComputationOutputs outputs;
};

// The window's boxes with their domains at its choices: the range boxes with standard stations.
std::vector<BoundedBox<DistanceElevationBoxes>> DistanceElevationBoundedBoxes(const DistanceElevationBoxes& boxes);

// The window's OK on its boxes: the refusals in its order (no field data, the vertical form into the
// vertical second format, "终点桩号没有输入" for standard stations, a range box without a value,
// "保存文件名没有输入", the result name "*.ccl" twice), else the job.
Made<DistanceElevationJob> MakeDistanceElevationJob(const DistanceElevationBoxes& boxes);

}  // namespace velmora
