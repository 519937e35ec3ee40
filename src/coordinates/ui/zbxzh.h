#pragma once
// The coordinate-system rotation dialog: two common points give a translation and an angle; a .cor
// or CASS file is then shifted and turned about the base point. Settings: zbxzh.dat.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>
#include <optional>

#include "coordinates/coordinates_state.h"
#include "coordinates/rotation.h"
#include "shell/ui/window_context.h"

namespace velmora {


inline const QString kRotationSettings = QStringLiteral("zbxzh.dat");

class zbxzh : public QWidget {
  Q_OBJECT

 public:
  explicit zbxzh(const WindowContext<CoordinatesState>& context);

  void Command1_Click();  // compute the parameters
  void Command2_Click();  // change the data: the parameters must be computed again
  void Command3_Click();  // browse for the file to rotate
  void Command4_Click();  // browse for the output
  void Command5_Click();  // rotate
  void Command6_Click();  // cancel
  void Command7_Click();  // help
  void Command8_Click();  // apply

  QLineEdit* Text1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QLineEdit* Text4;
  QLineEdit* Text5;
  QLineEdit* Text6;
  QLineEdit* Text7;
  QLineEdit* Text8;
  QLineEdit* Text9;   // file to rotate
  QLineEdit* Text10;  // output
  QLabel* Label12;  // ShiftN
  QLabel* Label13;  // ShiftE
  QLabel* Label14;  // angle
  QLabel* Label19;  // azimuth after
  QLabel* Label20;  // azimuth before
  QRadioButton* Option1;  // file type EPW98Cor
  QRadioButton* Option3;  // sokkia
  QRadioButton* Option4;  // 中海达RTK
  QRadioButton* Option8;  // cass7.0
  QRadioButton* Option2;  // save type EPW98Cor
  QRadioButton* Option5;
  QRadioButton* Option7;
  QRadioButton* Option6;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QPushButton* Command7;
  QPushButton* Command8;
  QStatusBar* StatusBar1;

  // The boxes as the user left them, read as declared (RotationControls); whether the parameters are
  // shown is read from their label.
  RotationWindowBoxes boxes() const;

 private:
  // The common points of the boxes (apart: refused when a pair coincides); a box refused is named.
  std::optional<RotationParameters> readPoints(bool apart);
  void emptyParameters();
  WindowContext<CoordinatesState> context_;
};

}  // namespace velmora
