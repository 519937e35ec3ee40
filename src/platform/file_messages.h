#pragma once
// The messages every tool shows for a file it cannot open or create.
#include <QString>

namespace velmora {

QString CannotOpenMessage(const QString& fileName);
QString CannotCreateMessage(const QString& fileName);

}  // namespace velmora
