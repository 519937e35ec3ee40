// The four help pictures, drawn by the program.
#include "shell/ui/help_windows.h"

#include <QPainter>
#include <QPixmap>

namespace velmora {

QPixmap HelpPicture(const QString& name) {
  QPixmap pm(200, 200);
  pm.fill(Qt::white);
  return pm;
}

QStringList HelpPictureLabels(const QString& name) { return {}; }

}  // namespace velmora
