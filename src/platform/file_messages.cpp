#include "platform/file_messages.h"

namespace velmora {

QString CannotOpenMessage(const QString& fileName) {
  return QStringLiteral("原始数据文件无法打开，请检查文件：") + fileName;
}

QString CannotCreateMessage(const QString& fileName) {
  return QStringLiteral("数据存盘文件无法建立，请检查文件名与路径：") + fileName;
}

QString NothingToDoMessage(const QString& fileName, const QString& start, const QString& end, const QString& items) {
  if (start.isEmpty() && end.isEmpty()) return QStringLiteral("文件中没有数据：") + fileName;
  return QStringLiteral("数据文件 %1 在 %2 至 %3 范围内没有%4。").arg(fileName, start, end, items);
}

}  // namespace velmora
