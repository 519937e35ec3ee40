#pragma once
// Angle-unit conversion: one angle between degrees-minutes-seconds and decimal degrees, and an angle
// point file from decimal degrees into the compact ddd.mmssffff notation. No settings are kept.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>
#include "geodesy/angle_file.h"
#include "geodesy/geodesy_state.h"
#include "shell/ui/window_context.h"

namespace velmora {


class jiaodudanwei : public QWidget {
  Q_OBJECT

 public:
  explicit jiaodudanwei(const WindowContext<GeodesyState>& context);

  void Command1_Click();  // D, M, S to decimal
  void Command2_Click();  // decimal to D, M, S
  void Command3_Click();  // browse for the input
  void Command4_Click();  // browse for the output
  void Command5_Click();  // convert the file
  void Command6_Click();  // exit
  void Command7_Click();  // apply: no action
  void Command8_Click();  // help: no action

  QGroupBox* Frame1;
  QLineEdit* Text1;
  QLabel* Label1;
  QLineEdit* Text2;
  QLabel* Label2;
  QLineEdit* Text3;
  QLabel* Label3;
  QPushButton* Command1;
  QPushButton* Command2;
  QLineEdit* Text4;
  QLabel* Label4;
  QLabel* Label5;
  QLineEdit* Text5;
  QPushButton* Command3;
  QGroupBox* Frame2;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QGroupBox* Frame3;
  QRadioButton* Option5;
  QRadioButton* Option6;
  QGroupBox* Frame4;
  QRadioButton* Option7;
  QRadioButton* Option8;
  QRadioButton* Option9;
  QRadioButton* Option10;
  QGroupBox* Frame5;
  QRadioButton* Option11;
  QRadioButton* Option12;
  QLabel* Label6;
  QLineEdit* Text6;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QPushButton* Command7;
  QPushButton* Command8;
  QStatusBar* StatusBar1;

  AngleFileBoxes boxes() const;  // the file boxes as the user left them, read as declared (AngleFileControls)

 private:
  WindowContext<GeodesyState> context_;
};

}  // namespace velmora
