#pragma once
// The raw field data left/right swap dialog: field book, output, form and station range; "确  定"
// unloads the dialog and runs SwapRawDataLeftRight. Keeps no settings.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>
#include "transform/raw_swap.h"
#include "transform/transform_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class yszy : public QWidget {
  Q_OBJECT

 public:
  explicit yszy(const WindowContext<TransformState>& context);

  void Command1_Click();  // browse input
  void Command2_Click();  // browse output
  void Command3_Click();  // 确  定
  void Command4_Click();  // 取  消
  void Command5_Click();  // 帮 助

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QLabel* Label2;
  QLineEdit* Text2;
  QPushButton* Command2;
  QLabel* Label3;
  QLineEdit* Text3;
  QLabel* Label4;
  QLineEdit* Text4;
  QGroupBox* Frame1;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QGroupBox* Frame2;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QRadioButton* Option5;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QStatusBar* StatusBar1;

  RawSwapBoxes boxes() const;  // the boxes as the user left them, read as declared (RawSwapControls)

 private:
  void featuresEnabled(bool on);

  WindowContext<TransformState> context_;
  TransformState state_;
  Ui& ui_;
};

}  // namespace velmora
