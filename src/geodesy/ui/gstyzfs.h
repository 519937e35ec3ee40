#pragma once
// The single-point projection calculator: one point forward (B, L to N, E) or inverse (N, E to B, L)
// on the 1954 or 1980 system. Nothing is read from or written to a file; no settings are kept.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>
#include "geodesy/geodesy_state.h"
#include "geodesy/single_point.h"
#include "shell/ui/window_context.h"

namespace velmora {


class gstyzfs : public QWidget {
  Q_OBJECT

 public:
  explicit gstyzfs(const WindowContext<GeodesyState>& context);

  void Option1_Click();   // forward
  void Option2_Click();   // inverse
  void Command1_Click();  // compute
  void Command5_Click();  // worked example
  void Command6_Click();  // clear
  void Command2_Click();  // apply: no action
  void Command3_Click();  // help
  void Command4_Click();  // exit

  QRadioButton* Option1;
  QRadioButton* Option2;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QRadioButton* Option5;
  QRadioButton* Option6;
  QLabel* Label5;
  QLineEdit* Text5;
  QLabel* Label1;
  QLineEdit* Text1;
  QLabel* Label2;
  QLineEdit* Text2;
  QLabel* Label3;
  QLineEdit* Text3;
  QLabel* Label4;
  QLineEdit* Text4;
  QPushButton* Command1;
  QPushButton* Command5;
  QPushButton* Command6;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command4;
  QStatusBar* StatusBar1;

  // The boxes as the user left them, read as declared (SingleProjectionControls); the known values
  // named by their captions.
  SingleProjectionBoxes boxes() const;

 private:
  WindowContext<GeodesyState> context_;
};

}  // namespace velmora
