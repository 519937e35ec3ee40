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

void ConvertHeightDiffToElevation(FieldCalcState state, Ui& ui) {
  // The field book is read by the levelling computation's own reading of its records, so that a
  // book the computation refuses is refused here too, by the same words.
  state.job.SecondOutputFileName = HeightDiffOutputName(state.job.SaveFileName);
  RewriteLevelBookAsElevations(state, ui);
}

}  // namespace velmora
