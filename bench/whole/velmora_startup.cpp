// The program's start-up, timed as a whole process by scripts/speed.py: QApplication, the program
// (every window registered, the settings prepared, the main window shown), the first turn of the
// event loop that paints it, and the end. Nothing here differs from main() but the quit.
#include <QApplication>
#include <QTimer>

#include "app/start.h"

int main(int argc, char* argv[]) {
  return velmora::RunProgram(argc, argv, {nullptr, [] {
                               QTimer::singleShot(0, qApp, &QCoreApplication::quit);
                               return QApplication::exec();
                             }});
}
