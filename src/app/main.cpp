#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

#include "shell/app_state.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Standard buttons of message boxes in Chinese.
  QTranslator qtBase;
  if (qtBase.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtBase);
  }
  velmora::AppState state;
  (void)state;  // handed to the main window and its tools
  QMainWindow window;
  window.setObjectName(QStringLiteral("MDIForm1"));
  window.setWindowTitle(QStringLiteral(" Velmora2014"));
  window.resize(1024, 720);
  window.show();
  return QApplication::exec();
}
