#pragma once
// The multi-point inverse projection: plane points of one zone into latitude and longitude on the
// 1954 or 1980 system, with a .fsb report. Settings: gstyfs.dat.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>
#include "geodesy/geodesy_state.h"
#include "geodesy/inverse_projection.h"
#include "shell/ui/window_context.h"

namespace velmora {


inline const QString kInverseSettings = QStringLiteral("gstyfs.dat");

class gstyfs : public QWidget {
  Q_OBJECT

 public:
  explicit gstyfs(const WindowContext<GeodesyState>& context);

  void Command1_Click();  // browse for the input
  void Command2_Click();  // browse for the output
  void Command3_Click();  // OK
  void Command4_Click();  // cancel
  void Command5_Click();  // help
  void Command6_Click();  // apply

  QLineEdit* Text1;  // input file
  QPushButton* Command1;
  QLineEdit* Text2;  // output file
  QPushButton* Command2;
  QLineEdit* Text3;  // central meridian
  QRadioButton* Option7;   // 54
  QRadioButton* Option8;   // 80
  QRadioButton* Option1;   // pm
  QRadioButton* Option2;   // xb
  QRadioButton* Option3;   // cass
  QRadioButton* Option4;   // ism
  QRadioButton* Option10;  // natural y
  QRadioButton* Option9;   // y + 500 km
  QRadioButton* Option11;  // output pm
  QRadioButton* Option12;  // output xb
  QRadioButton* Option13;  // output pm2
  QRadioButton* Option14;  // output xb2
  QCheckBox* Check1;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

  InverseBoxes boxes() const;  // the boxes and options as the user left them, read as declared (InverseControls)

 private:
  void loadSettings();

  WindowContext<GeodesyState> context_;
};

}  // namespace velmora
