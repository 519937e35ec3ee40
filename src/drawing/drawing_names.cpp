#include "drawing/drawing_names.h"

#include "platform/replacing_file.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

bool EndsWithAny(const QString& name, std::initializer_list<const char*> extensions) {
  for (const char* e : extensions) {
    if (name.endsWith(QLatin1String(e), Qt::CaseInsensitive)) return true;
  }
  return false;
}

}  // namespace

QString ProposedDrawingName(const QString& sourcePath) {
  QString base;
  if (EndsWithAny(sourcePath, {".txt", ".csv", ".ccl", ".cgh", ".hsy", ".shd", ".hdm", ".xls"})) {
    base = sourcePath.left(sourcePath.size() - 4);
  }
  if (sourcePath.endsWith(QLatin1String(".hd"), Qt::CaseInsensitive)) base = sourcePath.left(sourcePath.size() - 3);
  if (sourcePath.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) base = sourcePath.left(sourcePath.size() - 5);
  return TrimBlanks(TrimBlanks(base) + QStringLiteral("横断图hd.dxf"));
}

QString NormalisedDrawingName(const QString& typed, QString* keptExtension) {
  QString name = typed;
  if (EndsWithAny(name, {".txt", ".csv", ".ccl", ".dxf", ".cgh"})) {
    name = TrimBlanks(name.left(name.size() - 4));
  } else if (name.endsWith(QLatin1String(".hd"), Qt::CaseInsensitive)) {
    name = TrimBlanks(name.left(name.size() - 3));
  }
  if (keptExtension) keptExtension->clear();
  if (name.size() >= 4 && name[name.size() - 4] == QLatin1Char('.')) {
    if (keptExtension) *keptExtension = name.right(4).toLower();
    return name;
  }
  return TrimBlanks(name + QStringLiteral(".dxf"));
}

// Finding out at the end that the drawing cannot be replaced would waste the run and leave the user
// without a drawing. Checked without opening the file: opening a FIFO for writing waits for a reader
// for good, and a device or a folder is no drawing to replace.
bool CanReplaceDrawing(const QString& path) { return CanReplaceFile(NativePath(path)); }

}  // namespace velmora
