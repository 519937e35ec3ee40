#pragma once
// The merge window: two or three half-section coordinate files into one.
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

#include "rtkcheck/rtk_merge.h"
#include "rtkcheck/rtkcheck_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class RTKhebingshuju : public QWidget, public RtkMergePort {
  Q_OBJECT

 public:
  explicit RTKhebingshuju(const WindowContext<RtkCheckState>& context);

  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command7_Click();
  void Command4_Click();  // "确  定"
  void Command5_Click();  // "取  消"
  void Text2_Change();
  // What Command1 does with the chosen name: the output name is proposed.
  void FirstChosen(const QString& name);

  // RtkMergePort
  void setStatusText(const QString& text) override;
  void clearInputBoxes() override;

  QGroupBox* Frame1;
  QPushButton* Command1;
  QLineEdit* Text1;
  QPushButton* Command2;
  QLineEdit* Text2;
  QPushButton* Command7;
  QLineEdit* Text3;
  QGroupBox* Frame2;
  QPushButton* Command3;
  QLineEdit* Text4;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

  RtkMergeBoxes boxes() const;  // the boxes as the user left them, read as declared (RtkMergeControls)

 private:
  RtkCheckState state_;
  Ui& ui_;
};

}  // namespace velmora
