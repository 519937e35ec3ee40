#pragma once
// The two-section merge dialog: main, sub and merged file, record form, station form, range or
// record count, parameter counts and the placement mode; "确  定" unloads the dialog and runs
// MergeTwoSectionFiles. Keeps hdmhebing.dat.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>
#include "transform/merge_sections.h"
#include "transform/transform_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class hbhdm : public QWidget {
  Q_OBJECT

 public:
  explicit hbhdm(const WindowContext<TransformState>& context);

  void Command1_Click();  // 确  定
  void Command2_Click();  // 取  消
  void Command3_Click();  // 主文件
  void Command4_Click();  // 子文件
  void Command5_Click();  // 合并后
  void Command6_Click();  // 应 用
  void Command7_Click();  // 帮 助

  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QCheckBox* Check4;
  QLabel* Label1;
  QLineEdit* Text1;
  QLabel* Label2;
  QLineEdit* Text2;
  QLabel* Label3;
  QLineEdit* Text3;
  QLabel* Label4;
  QLineEdit* Text4;
  QLabel* Label5;
  QLineEdit* Text5;
  QPushButton* Command3;
  QLineEdit* Text6;
  QPushButton* Command4;
  QLineEdit* Text7;
  QPushButton* Command5;
  QLineEdit* Text8;
  QGroupBox* Frame1;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QRadioButton* Option5;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command6;
  QPushButton* Command7;
  QStatusBar* StatusBar1;

  MergeBoxes boxes() const;  // the boxes as the user left them, read as declared (MergeControls)

 private:
  void check1Changed();
  void check3Changed();
  int chosenMode() const;  // the chosen option's index; -1 when none is chosen

  WindowContext<TransformState> context_;
  TransformState state_;
  Ui& ui_;
};

}  // namespace velmora
