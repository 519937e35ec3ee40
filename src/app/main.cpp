#include <QApplication>
#include <QMessageBox>

#include <csignal>
#include <cstdio>

#include "app/program.h"
#include "platform/thread_reserve.h"
#include "shell/ui/display_check.h"

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
  // A write past the file-size limit then fails (EFBIG) and the run reports it, keeping the earlier
  // file, instead of the program being killed.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // Qt would abort with its plugin message (and a core dump); the user is told what could not be
  // opened and how to give the program a display instead.
  if (const QString missing = velmora::NoDisplayLine(argc, argv); !missing.isEmpty()) {
    std::fprintf(stderr, "%s\n", missing.toUtf8().constData());
    return 2;
  }
  QApplication app(argc, argv);
  // Under a limit on processes that leaves no thread to paint with: one message, then the end
  // (rather than a window that never paints).
  if (!velmora::ReserveGuiThreads()) {
    std::fprintf(stderr, "%s\n", velmora::NoThreadsMessage().toUtf8().constData());
    QMessageBox::critical(nullptr, QString(), velmora::NoThreadsMessage());
    return 3;
  }
  velmora::Program program;
  return QApplication::exec();
}
