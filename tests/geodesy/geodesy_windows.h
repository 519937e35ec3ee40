#pragma once
// The geodesy windows as the user meets them: the program's frame started in a temporary folder
// (also the settings folder), a window opened by its menu item.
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

struct GeodesyWindowRun {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell{state, ui, [] {}};

  GeodesyWindowRun() { shell.Main(); }
  ~GeodesyWindowRun() { Settle(); }

  template <typename W>
  W* open(const char* item, const char* window) {
    QAction* a = shell.mainWindow().findChild<QAction*>(QLatin1String(item));
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    return shell.windows().find<W>(QLatin1String(window));
  }

  QString path(const QString& name) const { return dir.path(name); }

  // Messages shown, as "title|text".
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
