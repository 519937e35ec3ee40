// The fixed texts of the help windows.
#include "shell/ui/help_windows.h"

#include <QHash>

namespace velmora {

QString HelpText(const QString& name) {
  static const QHash<QString, QString> texts{
      {u"ruanjianjs"_qs, u"软件介绍"_qs},
  };
  return texts.value(name);
}

}  // namespace velmora
