#pragma once
// The level i-angle calculator: mean readings of a two-station check in, h1, h2, Δ and i out, like a
// pocket calculator (no files, no settings).
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>
#include "geodesy/geodesy_state.h"
#include "geodesy/level_iangle.h"
#include "shell/ui/window_context.h"

namespace velmora {


class ijisuan : public QWidget {
  Q_OBJECT

 public:
  explicit ijisuan(const WindowContext<GeodesyState>& context);

  void Command1_Click();  // compute
  void Command4_Click();  // worked example
  void Command5_Click();  // clear
  void Command2_Click();  // apply: no action
  void Command3_Click();  // exit

  QLabel* Label28;
  QLineEdit* Text1;  // D1
  QLabel* Label30;
  QLineEdit* Text2;  // D2
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label12;
  QLabel* Label13;
  QLabel* Label14;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLineEdit* Text3;  // a1
  QLineEdit* Text4;  // b1
  QLineEdit* Text5;  // a2
  QLineEdit* Text6;  // b2
  QLabel* Label7;
  QLineEdit* Text7;  // a1 − b1
  QLineEdit* Text8;  // a2 − b2
  QLabel* Label8;
  QLabel* Label11;  // Δ
  QLabel* Label10;
  QLabel* Label9;   // i
  QLabel* Image1;
  QPushButton* Command1;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command2;
  QPushButton* Command3;
  QLabel* Label15;
  QStatusBar* StatusBar1;

  IAngleBoxes boxes() const;  // the boxes as the user left them, read as declared (IAngleControls)

 private:
  WindowContext<GeodesyState> context_;
};

}  // namespace velmora
