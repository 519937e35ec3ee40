#include "platform/file_messages.h"

namespace velmora {

QString CannotOpenMessage(const QString& fileName) {
  return QStringLiteral("原始数据文件无法打开，请检查文件：") + fileName;
}

QString CannotCreateMessage(const QString& fileName) {
  return QStringLiteral("数据存盘文件无法建立，请检查文件名与路径：") + fileName;
}

}  // namespace velmora
