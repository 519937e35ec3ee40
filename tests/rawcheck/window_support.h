#pragma once
// The check windows as the user meets them: the program's frame started in a temporary folder (also
// the settings folder), a window opened by its menu item, the scripted Ui answering the boxes.
#include <QAction>
#include <QCoreApplication>
#include <QEvent>

#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "app/window_list.h"

namespace velmora::test {

struct CheckWindowRun {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  AppShell shell{state, ui, [] {}};

  // Writes "book.txt" (GBK, "\n" as CR LF) when a book is given, then starts the program.
  explicit CheckWindowRun(const QString& book = QString()) {
    if (!book.isNull()) WriteGbk(dir.path(QStringLiteral("book.txt")), book);
    shell.Main();
  }
  ~CheckWindowRun() { Settle(); }
  // Lets Qt delete the windows that were closed.
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  template <typename W>
  W* openWindow(const char* item, const char* window) {
    QAction* a = shell.mainWindow().findChild<QAction*>(QLatin1String(item));
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    return shell.windows().find<W>(QLatin1String(window));
  }
  QString book() const { return dir.path(QStringLiteral("book.txt")); }
  // Messages shown, as "title|text".
  QStringList titles() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
};

}  // namespace velmora::test
