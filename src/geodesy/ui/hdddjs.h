#pragma once
// The multi-point zone change dialog: a point file from one zone into another on the pocket-computer
// series, the 1954 or the 1980 formulas, with an optional .hdb report. Settings: duodhdjs.dat.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include "geodesy/zone_change.h"
#include "geodesy/geodesy_state.h"
#include "shell/ui/window_context.h"

namespace velmora {


inline const QString kMultiZoneSettings = QStringLiteral("duodhdjs.dat");

class hdddjs : public QWidget, public ZoneChangePort {
  Q_OBJECT

 public:
  explicit hdddjs(const WindowContext<GeodesyState>& context);

  void Command1_Click();  // run
  void Command2_Click();  // close
  void Command3_Click();  // help
  void Command4_Click();  // browse for the input
  void Command5_Click();  // browse for the output
  void Command6_Click();  // apply
  void Option2_Click();   // .cor input also selects the .cor output

  // ZoneChangePort
  void hideDialog() override;
  void showDialog() override;
  void clearFileBoxes() override;

  QRadioButton* Option14;  // pc-1500 series
  QRadioButton* Option11;  // 1954
  QRadioButton* Option15;  // 1980
  QLabel* Label1;
  QLineEdit* Text1;  // first central meridian
  QLabel* Label6;
  QLineEdit* Text5;  // first zone width
  QLabel* Label2;
  QLineEdit* Text2;  // second central meridian
  QLabel* Label7;
  QLineEdit* Text6;  // second zone width
  QRadioButton* Option12;  // "500"
  QRadioButton* Option13;  // "0"
  QRadioButton* Option1;   // cg
  QRadioButton* Option3;   // cb
  QRadioButton* Option8;   // RTK
  QRadioButton* Option4;   // CASS
  QRadioButton* Option2;   // COR
  QRadioButton* Option16;  // no code
  QRadioButton* Option5;   // cg
  QRadioButton* Option7;   // cb
  QRadioButton* Option9;   // RTK
  QRadioButton* Option10;  // CASS
  QRadioButton* Option6;   // .cor
  QRadioButton* Option17;  // no code
  QCheckBox* Check1;
  QLabel* Label5;
  QLineEdit* Text7;  // input
  QPushButton* Command4;
  QLabel* Label8;
  QLineEdit* Text8;  // output
  QPushButton* Command5;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

  // The boxes and options as the user left them, read as declared (MultiZoneControls) over the layouts
  // the settings gave.
  MultiZoneBoxes boxes() const;

 private:
  void loadSettings();
  QString inputCode() const;   // empty for "名称待定"
  QString outputCode() const;  // empty for .cor and "名称待定"

  WindowContext<GeodesyState> context_;
  // The layout codes a run takes while "名称待定" is selected: those the settings gave, then those of
  // the last run made.
  QString settingsInput_, settingsOutput_;
};

}  // namespace velmora
