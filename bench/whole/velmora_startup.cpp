// The program's start-up, timed as a whole process by scripts/speed.py: QApplication, the program
// (every window registered, the settings prepared, the main window shown), the first turn of the
// event loop that paints it, and the end. Nothing here differs from main() but the quit.
#include <QApplication>
#include <QTimer>

#include <cstdio>

#include "app/program.h"
#include "shell/ui/display_check.h"

int main(int argc, char* argv[]) {
  if (const QString missing = velmora::NoDisplayLine(argc, argv); !missing.isEmpty()) {
    std::fprintf(stderr, "%s\n", missing.toUtf8().constData());
    return 2;
  }
  QApplication app(argc, argv);
  velmora::Program program;
  QTimer::singleShot(0, &app, &QCoreApplication::quit);
  return QApplication::exec();
}
