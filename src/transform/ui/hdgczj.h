#pragma once
// The elevation shift dialog: input, output, layout, mode, correction, station form and range;
// "确  定" checks the choices and runs ShiftSectionElevations; the dialog stays open. Keeps
// hdmshujujs.dat.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include "transform/elevation_shift.h"
#include "transform/transform_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class hdgczj : public QWidget, public ShiftPort {
  Q_OBJECT

 public:
  explicit hdgczj(const WindowContext<TransformState>& context);

  void Command1_Click();  // 确  定
  void Command2_Click();  // 取  消
  void Command3_Click();  // browse input
  void Command4_Click();  // browse output
  void Command5_Click();  // 应 用
  void Command6_Click();  // 帮 助
  void clearFileBoxes() override;
  // The output name proposed for an input (the correction in force in its name).
  QString ProposedOutput(const QString& input) const;

  QLabel* Label4;
  QLineEdit* Text4;
  QPushButton* Command3;
  QLabel* Label5;
  QLineEdit* Text5;
  QPushButton* Command4;
  QGroupBox* Frame1;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QRadioButton* Option5;
  QRadioButton* Option6;
  QGroupBox* Frame2;
  QLabel* Label3;
  QLineEdit* Text3;
  QGroupBox* Frame3;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QGroupBox* Frame4;
  QLabel* Label6;
  QLineEdit* Text6;
  QGroupBox* Frame5;
  QRadioButton* Option7;
  QRadioButton* Option8;
  QLabel* Label1;
  QLineEdit* Text1;
  QLabel* Label2;
  QLineEdit* Text2;
  QLabel* Label7;
  QLineEdit* Text7;
  QLabel* Label8;
  QLineEdit* Text8;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

 private:
  QString layoutWord() const;
  ElevationShiftBoxes boxes() const;  // the boxes as the user left them

  WindowContext<TransformState> context_;
  double shownShift_ = 0;  // the correction last read whole from Text6, named in the proposed output
  TransformState state_;
  Ui& ui_;
  QString lastInput_;
};

}  // namespace velmora
