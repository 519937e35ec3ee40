#pragma once
// The multi-point forward projection: a file of B, L (and H) into plane coordinates N, E on the 1954
// or 1980 system, with a .zsb report. Settings: gstyzs.dat.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>
#include "geodesy/forward_projection.h"
#include "geodesy/geodesy_state.h"
#include "shell/ui/window_context.h"

namespace velmora {


inline const QString kForwardSettings = QStringLiteral("gstyzs.dat");

class gstyzs : public QWidget {
  Q_OBJECT

 public:
  explicit gstyzs(const WindowContext<GeodesyState>& context);

  void Command1_Click();  // browse for the input
  void Command2_Click();  // browse for the output
  void Command3_Click();  // OK
  void Command4_Click();  // exit
  void Command5_Click();  // help
  void Command6_Click();  // apply

  QLabel* Label3;
  QLineEdit* Text3;  // input file
  QPushButton* Command1;
  QLabel* Label4;
  QLineEdit* Text4;  // output file
  QPushButton* Command2;
  QGroupBox* Frame1;
  QLabel* Label1;
  QLineEdit* Text1;  // central meridian
  QRadioButton* Option1;   // 54
  QRadioButton* Option10;  // 80
  QRadioButton* Option9;   // 54pc
  QRadioButton* Option12;  // y + 500 km
  QRadioButton* Option3;   // natural y
  QRadioButton* Option4;   // pm
  QRadioButton* Option14;  // nlb
  QRadioButton* Option7;   // xb
  QRadioButton* Option5;   // output pm
  QRadioButton* Option8;   // output xb
  QRadioButton* Option6;   // output cass
  QRadioButton* Option11;  // output: no code of its own
  QRadioButton* Option2;   // jwd
  QRadioButton* Option13;  // sjz
  QGroupBox* Frame4;
  QCheckBox* Check3;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

  // The boxes and options as the user left them, read as declared (ForwardControls); the output code
  // of the selected option kept for the settings (Option11 keeps the code the settings gave).
  ForwardBoxes boxes();

 private:
  void loadSettings();

  WindowContext<GeodesyState> context_;
  QString outputCode_;  // the rows' code: of the selected option, or as the settings gave it
};

}  // namespace velmora
