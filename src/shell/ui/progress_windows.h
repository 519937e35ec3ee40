#pragma once
// The progress windows the long runs show: hdjd (cross-section, GS and large-section drawings),
// zdjd (profile derived from sections) and the wait notice hdjsjd (multi-point zone change). Runs
// reach them only through the Ui port; RegistryProgress connects the port to these windows.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

#include "platform/ui/qt_ui.h"

namespace velmora {

class WindowRegistry;
struct ShellContext;

class hdjd : public QWidget {
  Q_OBJECT

 public:
  explicit hdjd(ShellContext& context);
  void Command1_Click();

  QLabel* Label1;  // heading ("横断桩号")
  QLabel* Label2;  // current item
  QLabel* Label3;
  QProgressBar* ProgressBar1;
  QPushButton* Command1;
  QStatusBar* StatusBar1;
};

class zdjd : public QWidget {
  Q_OBJECT

 public:
  explicit zdjd(ShellContext& context);
  void Command1_Click();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QProgressBar* ProgressBar1;
  QPushButton* Command1;
};

class hdjsjd : public QWidget {
  Q_OBJECT

 public:
  explicit hdjsjd(ShellContext& context);
  void Command1_Click();

  QLabel* Label1;
  QPushButton* Command1;
};

// A progress window of the registry behind the Ui port. The run does not return to the event loop
// while it works, so every change is painted at once.
class RegistryProgress : public ProgressWindow {
 public:
  RegistryProgress(WindowRegistry& windows, QString name) : windows_(windows), name_(std::move(name)) {}
  void setRange(int maximum) override;
  void setValue(int value, const QString& label) override;
  void setHeading(const QString& text) override;
  void setStatus(const QString& text) override;
  void showWindow() override;
  void closeWindow() override;
  QWidget* widget() const override { return loaded(); }
  // The window was opened and is gone, though the run did not close it: its button unloaded it.
  bool stopped() const override { return open_ && loaded() == nullptr; }

 private:
  QWidget* loaded() const;
  bool open_ = false;
  WindowRegistry& windows_;
  QString name_;
};

}  // namespace velmora
