/*
 * Ties the window registry, the main window and the start-up settings into one object. The
 * constructor builds the main window over the registry, Main() shows it before the settings are
 * prepared, and progress windows are made on request.
 */
#include "shell/ui/shell.h"

#include "shell/shell_records.h"
#include "shell/startup_settings.h"
#include "shell/ui/progress_windows.h"

#include <QCoreApplication>
#include <QStatusBar>

namespace velmora {

Shell::Shell(TitleBlockFields& titleBlock, Ui& ui, std::function<void()> endProgram)
    : titleBlock_(titleBlock), ui_(ui), registry_(ui) {
  if (!endProgram) endProgram = [] { QCoreApplication::exit(0); };
  main_ = std::make_unique<MDIForm1>(registry_, std::move(endProgram));
}

Shell::~Shell() {
  main_.reset();  // its child windows go with it; the registry then unloads the independent ones
}

void Shell::Main() {
  main_->showMaximized();
  main_->setWindowTitle(u" Velmora2014"_qs);
  main_->StatusBar1->setFixedHeight(0);
  PrepareStartupSettings(titleBlock_, ui_);
}

ProgressWindow* Shell::progressWindow(const QString& name) {
  if (name != QLatin1String("hdjd") && name != QLatin1String("zdjd") && name != QLatin1String("hdjsjd")) {
    return nullptr;
  }
  auto it = progress_.find(name);
  // The entry stays in progress_ until the Shell goes, so later calls get the same object and the
  // bare pointer stays valid until then.
  if (it == progress_.end()) it = progress_.insert(name, std::make_shared<RegistryProgress>(registry_, name));
  return it.value().get();
}

}  // namespace velmora
