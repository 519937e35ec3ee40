#pragma once
// The main window: a work area (grey) for the tool windows, ten menus and the toolbar Toolbar1.
// It holds no data: every menu item and toolbar key opens its window through the registry.
#include <QMainWindow>

#include <QList>

#include <functional>

class QAction;
class QMdiArea;
class QStatusBar;
class QToolBar;

namespace velmora {

class WindowRegistry;

class MDIForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // endProgram is what "退出(&E)" does after nothing else (the program's main ends the event loop).
  MDIForm1(WindowRegistry& windows, std::function<void()> endProgram, QWidget* parent = nullptr);

  QMdiArea* workArea() const { return mdiArea; }

  // A click on a menu item or a toolbar key (by its name).
  void itemClick(const QString& item);
  void Toolbar1_ButtonClick(const QString& key);
  void mnuexit_Click();
  void mnudxt_Click();

  QToolBar* Toolbar1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QMdiArea* mdiArea = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildToolbar();
  // Items no registered window names (its tool is not built yet) are shown disabled.
  void updateItems();

  WindowRegistry& windows_;
  QList<QAction*> items_;  // the menu items and toolbar keys that open a window
  std::function<void()> endProgram_;
};

}  // namespace velmora
