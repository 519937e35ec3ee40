#pragma once
// The field-book windows as the user meets them: the program's frame started in a temporary folder,
// a window opened by its menu item or toolbar key.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>

#include "level_support.h"
#include "shell/ui/shell.h"
#include "app/window_list.h"

namespace velmora::test {

struct WindowRun : FieldBookRun {
  AppShell shell{state, ui, [] {}};

  explicit WindowRun(const QString& book = QString()) : FieldBookRun(book) { shell.Main(); }
  ~WindowRun() { Settle(); }

  // Triggers a menu item or toolbar key and returns the window it opened.
  template <typename W>
  W* open(const char* item, const char* window) {
    QAction* a = shell.mainWindow().findChild<QAction*>(QLatin1String(item));
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    return shell.windows().find<W>(QLatin1String(window));
  }

  // Lets Qt delete the windows that were closed.
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

}  // namespace velmora::test
