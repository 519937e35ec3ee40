#pragma once
// The result left/right swap dialog: input and output file, layout, station form, range, code
// exchange and parameter count; "确 定" unloads the dialog and runs SwapResultFileLeftRight. Keeps
// zychange.dat.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include <vector>

#include "transform/result_swap.h"
#include "transform/transform_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;
struct LayoutChoice;

class zh : public QWidget {
  Q_OBJECT

 public:
  explicit zh(const WindowContext<TransformState>& context);

  void Command1_Click();  // 确 定
  void Command2_Click();  // 取 消
  void Command3_Click();  // browse input
  void Command4_Click();  // browse output
  void Command5_Click();  // 应 用
  void Command6_Click();  // 帮 助
  QString InputFilter() const;
  QString OutputFilter() const;

  QLabel* Label3;
  QLineEdit* Text5;
  QPushButton* Command3;
  QLabel* Label4;
  QLineEdit* Text4;
  QPushButton* Command4;
  QLabel* Label2;
  QLineEdit* Text2;
  QLabel* Label5;
  QLineEdit* Text3;
  QLabel* Label1;
  QLineEdit* Text1;
  QGroupBox* Frame1;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QRadioButton* Option5;
  QRadioButton* Option6;
  QGroupBox* Frame2;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QCheckBox* Check1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

  const ResultSwapBoxes& boxes();  // the boxes as the user left them, read as declared (ResultSwapControls)

 private:
  const LayoutChoice* chosen() const;  // the selected layout's entry; nullptr when none is selected

  struct Layout {
    const LayoutChoice* choice;
    QRadioButton* button;
  };
  std::vector<Layout> layouts_;  // the registry's entries and their buttons (Option3 ...)

  ResultSwapBoxes boxes_;  // as the settings left them, then as the user leaves them
  WindowContext<TransformState> context_;
  TransformState state_;
  Ui& ui_;
};

}  // namespace velmora
