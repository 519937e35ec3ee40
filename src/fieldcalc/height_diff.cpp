#include "fieldcalc/height_diff.h"

#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "platform/text_util.h"

namespace velmora {

QString HeightDiffOutputName(const QString& saveName) {
  QString base = CutExtension(saveName, {QStringLiteral(".txt"), QStringLiteral(".ccl"), QStringLiteral(".csv")});
  if (base.size() == saveName.size() && saveName.endsWith(QLatin1String(".bak"))) base.chop(4);
  return TrimBlanks(TrimBlanks(base) + QStringLiteral("(高差变高程).txt"));
}

std::vector<BoundedBox<HeightDiffBoxes>> HeightDiffBoundedBoxes() {
  return StationRangeBoxes<HeightDiffBoxes>();
}

Made<HeightDiffJob> MakeHeightDiffJob(const HeightDiffBoxes& boxes) {
  const auto refused = [](const QString& text, const QString& box = QString()) {
    return BoxRefusal{text, QString(), Icon::None, box};
  };
  if (boxes.RawFileName.isEmpty()) return refused(QStringLiteral("原始文件名没有输入"));
  if (boxes.EndStationText.isEmpty()) return refused(QStringLiteral("终点桩号没有输入"));
  if (boxes.SaveFileName.isEmpty()) return refused(QStringLiteral("保存文件名没有输入"));
  HeightDiffJob job;
  job.RawFileName = boxes.RawFileName;
  job.StartStationText = TrimBlanks(boxes.StartStationText);
  job.EndStationText = TrimBlanks(boxes.EndStationText);
  job.ReadingUnitCode = boxes.ReadingUnitCode;
  // Start and end are valued by their "+" form or as stations before the origin ("0-050").
  for (const bool isStart : {true, false}) {
    const QString& text = isStart ? job.StartStationText : job.EndStationText;
    const std::optional<double> v = StandardRangeBoxValue(text);
    if (!v) return refused(StationBoundMessage(isStart, text), isStart ? QStringLiteral("Text2") : QStringLiteral("Text3"));
    (isStart ? job.StartStationValue : job.EndStationValue) = *v;
  }
  job.SecondOutputFileName = HeightDiffOutputName(boxes.SaveFileName);
  if (OutputIsInput(job.SecondOutputFileName, job.RawFileName)) {
    return BoxRefusal{OutputIsInputMessage(), QStringLiteral("数据计算"), Icon::Critical, QString()};
  }
  return job;
}

void ConvertHeightDiffToElevation(const HeightDiffJob& job, FieldCalcState state, Ui& ui) {
  // The field book is read by the levelling computation's own reading of its records, so that a
  // book the computation refuses is refused here too, by the same words.
  RewriteLevelBookAsElevations(job, state, ui);
}

}  // namespace velmora
