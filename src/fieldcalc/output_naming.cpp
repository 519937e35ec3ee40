#include "fieldcalc/output_naming.h"

#include "platform/text_util.h"

namespace velmora {

QString RepeatedCclMessage() { return QStringLiteral("保存的文件名多次使用*.ccl"); }

QString OutputIsInputMessage() { return QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"); }

QString CutExtensionTrimmed(const QString& name, const QStringList& extensions) {
  return TrimBlanks(CutExtension(name, extensions));
}

namespace {
// Removes the first `word` of the file-name part, joining the trimmed texts before and after it.
QString DropFileNameWord(const QString& name, const QString& word) {
  const qsizetype from = LastSeparator(name) + 1;
  const qsizetype at = name.indexOf(word, from);
  if (at < 0) return name;
  return TrimBlanks(QStringView(name).left(at)) + TrimBlanks(QStringView(name).mid(at + word.size()));
}
}  // namespace

QString DropRawWord(const QString& name) { return DropFileNameWord(name, QStringLiteral("原始")); }

QString DropCoordinateWord(const QString& name) { return DropFileNameWord(name, QStringLiteral("坐标")); }

std::optional<QString> CclResultName(const QString& chosen, const std::vector<QStringList>& cutSteps) {
  QString name = chosen;
  for (const QStringList& step : cutSteps) name = CutExtensionTrimmed(name, step);
  if (HasExtension(name, u".ccl")) return std::nullopt;
  return TrimBlanks(DropRawWord(name) + QStringLiteral(".ccl"));
}

bool OutputIsInput(const QString& output, const QString& input) { return SameFile(output, input); }

}  // namespace velmora
