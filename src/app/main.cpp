#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/ui/qt_ui.h"
#include "app/app_state.h"
#include "app/window_list.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Standard buttons of message boxes in Chinese.
  QTranslator qtBase;
  if (qtBase.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtBase);
  }
  velmora::AppState state;
  velmora::QtUi ui;
  velmora::AppShell shell(state, ui);
  ui.setParent(&shell.mainWindow());
  ui.setProgressFactory([&shell](const QString& name) { return shell.progressWindow(name); });
  shell.Main();
  return QApplication::exec();
}
