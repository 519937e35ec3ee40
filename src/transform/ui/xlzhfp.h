#pragma once
// The chainage renumbering dialog: input, output, old range, new start and one of four functions;
// "确 定" runs RenumberLineChainage; the dialog stays open. Keeps linechange.dat.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include "transform/chainage_renumber.h"
#include "transform/transform_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class xlzhfp : public QWidget, public RenumberPort {
  Q_OBJECT

 public:
  explicit xlzhfp(const WindowContext<TransformState>& context);

  void Command1_Click();  // browse input
  void Command2_Click();  // browse output
  void Command3_Click();  // 确 定
  void Command4_Click();  // 退 出
  void Command5_Click();  // 应 用
  void Command6_Click();  // 帮 助
  // The input chosen in the browse dialog: Text1, and the proposed output name in Text4.
  void InputChosen(const QString& path);

  void clearInputBox() override;
  void clearOutputBox() override;
  void setStatus(const QString& text) override;

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QLabel* Label4;
  QLineEdit* Text4;
  QPushButton* Command2;
  QGroupBox* Frame1;
  QLabel* Label2;
  QLineEdit* Text2;
  QLabel* Label3;
  QLineEdit* Text3;
  QGroupBox* Frame3;
  QLabel* Label5;
  QLineEdit* Text5;
  QGroupBox* Frame2;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

  RenumberBoxes boxes() const;  // the boxes as the user left them, read as declared (RenumberControls)

 private:
  void optionClicked(int index);
  int selected() const;

  WindowContext<TransformState> context_;
  TransformState state_;
  Ui& ui_;
};

}  // namespace velmora
