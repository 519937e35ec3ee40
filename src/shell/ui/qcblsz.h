#pragma once
// The settings reset window: deletes every settings file, then closes itself and the main window.
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

namespace velmora {

struct ShellContext;

class qcblsz : public QWidget {
  Q_OBJECT

 public:
  explicit qcblsz(ShellContext& context);
  void Command1_Click();  // "清除原自定义的参数"
  void Command2_Click();  // "退  出"

  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Command1;
  QPushButton* Command2;
  QStatusBar* StatusBar1;

 private:
  ShellContext& context_;
};

}  // namespace velmora
