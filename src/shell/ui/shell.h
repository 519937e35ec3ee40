#pragma once
// The program's frame: the window registry, the main window and the progress windows behind the Ui
// port. Main() is the start-up. Which windows the registry knows is the composition root's business
// (app/window_list.h registers them).
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

#include "shell/ui/mdiform1.h"
#include "shell/ui/window_registry.h"

namespace velmora {

class ProgressWindow;
struct TitleBlockFields;
class Ui;

class Shell {
 public:
  // endProgram ends the program at once (what "退出(&E)" does); by default it ends the event loop.
  Shell(TitleBlockFields& titleBlock, Ui& ui, std::function<void()> endProgram = {});
  ~Shell();

  // Start-up: shows the main window maximised with its caption and a status bar of height 0, makes
  // sure the settings directory and the nine shared settings files exist, and loads the title-block
  // settings.
  void Main();

  MDIForm1& mainWindow() { return *main_; }
  WindowRegistry& windows() { return registry_; }
  // The progress windows hdjd, zdjd and hdjsjd for QtUi::setProgressFactory (nullptr for any other).
  ProgressWindow* progressWindow(const QString& name);

 private:
  TitleBlockFields& titleBlock_;
  Ui& ui_;
  WindowRegistry registry_;
  std::unique_ptr<MDIForm1> main_;
  QHash<QString, std::shared_ptr<ProgressWindow>> progress_;
};

}  // namespace velmora
