#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>

#include "platform/settings_file.h"
#include "platform/ui/qt_ui.h"
#include "app/app_state.h"
#include "app/window_list.h"

int main(int argc, char* argv[]) {
#ifdef SIGXFSZ
  // A write past the file-size limit then fails (EFBIG) and the run reports it, keeping the earlier
  // file, instead of the program being killed.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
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
