/*
 * Cuts display names and base names out of paths by the extensions of the known section layouts,
 * and words the note on sections left out for having no points.
 */
#include "largesection/large_section_names.h"

#include <QStringList>

#include <algorithm>

#include "drawing/section_sheet.h"
#include "fieldcalc/section_layouts.h"
namespace velmora {

QString SheetFileName(const QString& path) {
  const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  // With "C:\a.txt" the slash is at 2, so the name becomes "\a"; "D:\job\a.txt" has it at 6 and
  // gives "a".
  QString name = slash < 0 ? path : (slash <= 3 ? path.mid(slash) : path.mid(slash + 1));
  using L = SectionLayout;
  static const QStringList kCut = LayoutFileEndings({L::General, L::County, L::Ccl, L::Cgh, L::Hsy, L::Cgl});
  if (kCut.contains(name.right(4).toLower())) name.chop(4);
  return name;
}

QString KnownInputBase(const QString& path) {
  using L = SectionLayout;
  // Without Cgl here, a .cgl path gives an empty base, although SheetFileName cuts that ending.
  static const QStringList kCut = LayoutFileEndings({L::General, L::County, L::Ccl, L::Cgh, L::Hsy});
  return kCut.contains(path.right(4).toLower()) ? path.left(path.size() - 4) : QString();
}

QString EmptySectionNote(const std::vector<QString>& stations) {
  if (stations.empty()) return QString();
  return QStringLiteral("点数为0的断面%1个未绘制：%2").arg(stations.size()).arg(FirstStationsList(stations));
}

}  // namespace velmora
