#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>

#include "platform/settings_file.h"
#include "platform/ui/qt_ui.h"
#include "app/app_state.h"
#include "app/window_list.h"
#include "shell/ui/display_check.h"

#include <cstdio>

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
  // A write past the file-size limit then fails (EFBIG) and the run reports it, keeping the earlier
  // file, instead of the program being killed.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // Qt would abort with its plugin message; the user is told what is missing instead.
  if (const QString missing = velmora::MissingDisplayLine(); !missing.isEmpty()) {
    std::fprintf(stderr, "%s\n", missing.toUtf8().constData());
    return 2;
  }
  QApplication app(argc, argv);
  // Standard buttons of message boxes in Chinese.
  QTranslator qtBase;
  if (qtBase.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtBase);
  }
  velmora::AppState state;
  velmora::QtUi ui;
  velmora::SetSettingsNotice([&ui](const QString& text) {
    ui.message(text, velmora::Buttons::Ok, velmora::Icon::Exclamation, QString());
  });
  velmora::AppShell shell(state, ui);
  ui.setParent(&shell.mainWindow());
  ui.setProgressFactory([&shell](const QString& name) { return shell.progressWindow(name); });
  shell.Main();
  return QApplication::exec();
}
