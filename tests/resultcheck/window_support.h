#pragma once
// The program's frame started in a temporary folder (also the settings folder), a window opened by
// its menu item or toolbar key.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "app/window_list.h"

namespace velmora::test {

struct ShellRun {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell{state, ui, [] {}};

  ShellRun() { shell.Main(); }
  ~ShellRun() { Settle(); }

  template <typename W>
  W* open(const char* item, const char* window) {
    QAction* a = shell.mainWindow().findChild<QAction*>(QLatin1String(item));
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    return shell.windows().find<W>(QLatin1String(window));
  }
  QString path(const QString& name) const { return dir.path(name); }
  QString settings(const QString& name) const { return dir.settingsDir() + QLatin1Char('/') + name; }
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

}  // namespace velmora::test
