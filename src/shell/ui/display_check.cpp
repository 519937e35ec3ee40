#include "shell/ui/display_check.h"

#include <QtGlobal>

namespace velmora {

QString MissingDisplayLine(const QString& display, const QString& waylandDisplay, const QString& platform) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
  if (!display.isEmpty() || !waylandDisplay.isEmpty() || !platform.isEmpty()) return {};
  return QStringLiteral(
      "Velmora 需要图形显示：请在桌面会话中启动，或用 xvfb-run 给它一个显示（xvfb-run ./run.sh）。 "
      "Velmora needs a graphical display: start it in a desktop session, or give it one with xvfb-run "
      "(xvfb-run ./run.sh).");
#else
  Q_UNUSED(display);
  Q_UNUSED(waylandDisplay);
  Q_UNUSED(platform);
  return {};
#endif
}

QString MissingDisplayLine() {
  return MissingDisplayLine(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"),
                            qEnvironmentVariable("QT_QPA_PLATFORM"));
}

}  // namespace velmora
