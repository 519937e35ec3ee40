/*
 * Turns the boxes of the distance/elevation window into a validated job, or into a refusal the
 * window can show. The checks run in a fixed order and the first failure returns at once, so the
 * user sees one problem at a time and no partly filled job gets out. The input form chosen decides
 * which computation applies, and that in turn goes into naming the output files.
 */
#include "fieldcalc/distance_elevation_job.h"

#include <optional>
#include <vector>

#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/second_formats.h"
#include "platform/text_util.h"

namespace velmora {

QString DistanceElevationFormCode(DistanceElevationForm form) { return QString::fromLatin1(InputFormOf(form).code); }

// Nine forms share four computations, so Qwg and Qjg, for example, both give RawBook. With no
// default label, a compiler that warns about unhandled enumerators can point out a form added
// without a case.
FieldComputation FieldComputationOf(DistanceElevationForm form) {
  switch (form) {
    case DistanceElevationForm::Qwg:
    case DistanceElevationForm::Qjg:
      return FieldComputation::RawBook;
    case DistanceElevationForm::Horizontal:
    case DistanceElevationForm::Vertical:
    case DistanceElevationForm::Begin:
      return FieldComputation::Text;
    case DistanceElevationForm::Nky:
    case DistanceElevationForm::Nkyhd:
      return FieldComputation::Reclamation;
    case DistanceElevationForm::Excel2003:
    case DistanceElevationForm::Excel2007:
      return FieldComputation::Workbook;
  }
  // Reached only by a value that matches no enumerator.
  return FieldComputation::RawBook;
}

std::vector<BoundedBox<DistanceElevationBoxes>> DistanceElevationBoundedBoxes(const DistanceElevationBoxes& boxes) {
  // With other station kinds the range boxes hold a section number and a total, so station bounds
  // do not apply.
  if (boxes.StationKindCode != StationKind::Standard) return {};
  return StationRangeBoxes<DistanceElevationBoxes>();
}

Made<DistanceElevationJob> MakeDistanceElevationJob(const DistanceElevationBoxes& boxes) {
  // No title, icon or box to focus, unlike refusedAt below.
  const auto refused = [](const QString& text) { return BoxRefusal{text, QString(), Icon::None, QString()}; };
  // The dialog's own refusals, with its title, focus on the box.
  const auto refusedAt = [](const QString& box, const QString& text) {
    return BoxRefusal{text, ZhuanhuanTitle(), Icon::Question, box};
  };
  if (TrimBlanks(boxes.InputFileName).isEmpty()) return refused(QStringLiteral("请选择原始数据文件！"));
  if (boxes.MethodCode == DistanceElevationForm::Vertical && boxes.OutputFormatCode == SecondFormat::ShuHdm) {
    return refused(QStringLiteral("同为竖向没有意义！"));
  }
  DistanceElevationJob job;
  // The trimmed texts are stored first, since the range is valued from them: a box of blanks
  // counts as empty.
  job.InputFileName = TrimBlanks(boxes.InputFileName);
  job.StartStationText = TrimBlanks(boxes.StartStationText);
  job.EndStationText = TrimBlanks(boxes.EndStationText);
  job.MethodCode = boxes.MethodCode;
  job.OutputFormatCode = boxes.OutputFormatCode;
  job.StationKindCode = boxes.StationKindCode;
  job.DistanceModeCode = boxes.DistanceModeCode;
  // Tested before the range is valued, so an empty end box gets its own message.
  if (job.StationKindCode == StationKind::Standard && job.EndStationText.isEmpty()) {
    return refusedAt(QStringLiteral("Text2"), QStringLiteral("终点桩号没有输入"));
  }
  // A standard start needs "+" or "-" and a standard end "+", or they have no value.
  const StationRange range = DistanceElevationStationRange(job.StationKindCode, job.StartStationText, job.EndStationText);
  // The range names the box at fault, so focus goes to the start or the end as it decides.
  if (!range.problem.isEmpty()) return refusedAt(range.focus, range.problem);
  job.StartStationValue = range.start;
  job.EndStationValue = range.end;
  const QString save = TrimBlanks(boxes.SaveFileName);
  if (save.isEmpty()) return refused(QStringLiteral("保存文件名没有输入"));

  // The result name loses these extensions, in three steps.
  static const std::vector<QStringList> cuts = {
      {u".txt"_qs, u".csv"_qs, u".ccl"_qs, u".hsy"_qs, u".cgl"_qs, u".hdm"_qs, u".xls"_qs},
      {u".hd"_qs},
      {u".xlsx"_qs},
  };
  // No value means the name is refused, and the job filled so far is dropped.
  const std::optional<QString> result = CclResultName(save, cuts);
  if (!result) return BoxRefusal{RepeatedCclMessage(), ZhuanhuanTitle(), Icon::Question, QString()};
  job.SaveFileName = *result;
  // Named from the cut result, not from the name as typed, so this has to follow the cutting.
  job.outputs = FieldComputationOutputs(FieldComputationOf(job.MethodCode), SecondFormatCode(job.OutputFormatCode), *result);
  return job;
}

}  // namespace velmora
