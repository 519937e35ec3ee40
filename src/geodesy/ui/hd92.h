#pragma once
// The single-point zone change: one point's plane coordinates from one central meridian to another,
// with a check back into the first zone and, for the numeric formula sets, a report (.hdb).
// Settings: dandhdjs.dat (formula set, y mode, report box).
#include <QCheckBox>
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

struct ZoneChangeOutcome;

inline const QString kSingleZoneChangeSettings = QStringLiteral("dandhdjs.dat");

class hd92 : public QWidget {
  Q_OBJECT

 public:
  explicit hd92(const WindowContext<GeodesyState>& context);

  void Command1_Click();   // compute
  void Command2_Click();   // clear
  void Command4_Click();   // exit
  void Command5_Click();   // help
  void Command6_Click();   // browse for the report
  void Command11_Click();  // apply: save the settings
  void Option4_Click();
  void Option1_Click();
  void Option5_Click();
  void Command3_Click();   // worked examples 1 to 5
  void Command7_Click();
  void Command8_Click();
  void Command9_Click();
  void Command10_Click();

  QLineEdit* Text14;  // point name
  QLineEdit* Text3;   // x, first zone
  QLineEdit* Text4;   // y, first zone
  QGroupBox* Frame4;
  QRadioButton* Option4;  // pocket-computer series ("54")
  QRadioButton* Option1;  // 1954 ("54_2001")
  QRadioButton* Option5;  // 1980 ("80")
  QGroupBox* Frame1;
  QRadioButton* Option3;  // y natural ("0")
  QRadioButton* Option2;  // y with 500 km ("500")
  QCheckBox* Check1;
  QGroupBox* Frame2;
  QLineEdit* Text19;
  QPushButton* Command6;
  QLineEdit* Text9;   // width of the first zone
  QLineEdit* Text10;  // width of the second zone
  QLineEdit* Text1;   // first central meridian
  QLineEdit* Text2;   // second central meridian
  QLineEdit* Text7;
  QLineEdit* Text8;
  QLineEdit* Text15;
  QLineEdit* Text16;
  QLineEdit* Text13;
  QLineEdit* Text11;
  QLineEdit* Text12;
  QLineEdit* Text17;
  QLineEdit* Text18;
  QPushButton* Command3;
  QPushButton* Command7;
  QPushButton* Command8;
  QPushButton* Command9;
  QPushButton* Command10;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command4;
  QPushButton* Command11;
  QPushButton* Command5;
  QStatusBar* StatusBar1;

  SingleZoneChangeBoxes boxes() const;  // the boxes as the user left them, read as declared (SingleZoneChangeControls)

 private:
  struct Example {
    const char* first;
    const char* second;
    const char* x;
    const char* y;
    const char* widths[2];
    QString name;
    QString status;
  };
  void fill(const Example& e);
  void select(QRadioButton* option);  // as a click: runs the option's behaviour when newly selected
  void loadSettings();
  void showOutcome(const ZoneChangeOutcome& outcome);

  WindowContext<GeodesyState> context_;
};

}  // namespace velmora
