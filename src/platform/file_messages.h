#pragma once
// The messages every tool shows for a file it cannot open or create, or that gives it nothing to do.
#include <QString>

namespace velmora {

QString CannotOpenMessage(const QString& fileName);
QString CannotCreateMessage(const QString& fileName);
// A run that read no item (section, point, record) of the file in the range from start to end says
// so in this one message and writes nothing; with no range given, the file holds no data at all.
QString NothingToDoMessage(const QString& fileName, const QString& start = QString(), const QString& end = QString(),
                           const QString& items = QStringLiteral("断面"));

}  // namespace velmora
