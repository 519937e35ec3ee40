#include "app/program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/app_state.h"
#include "app/window_list.h"
#include "platform/settings_file.h"
#include "platform/ui/qt_ui.h"

namespace velmora {

// Declared in the order they are made; the shell goes before the screen it reports to.
struct Program::Parts {
  QTranslator qtBase;
  AppState state;
  QtUi ui;
  std::unique_ptr<AppShell> shell;
};

Program::Program() : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  // Standard buttons of message boxes in Chinese.
  if (p.qtBase.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&p.qtBase);
  }
  SetSettingsNotice([ui = &p.ui](const QString& text) { ui->message(text, Buttons::Ok, Icon::Exclamation, QString()); });
  p.shell = std::make_unique<AppShell>(p.state, p.ui);
  p.ui.setParent(&p.shell->mainWindow());
  p.ui.setProgressFactory([shell = p.shell.get()](const QString& name) { return shell->progressWindow(name); });
  p.shell->Main();
}

Program::~Program() {
  SetSettingsNotice({});
  parts_->shell.reset();
}

}  // namespace velmora
