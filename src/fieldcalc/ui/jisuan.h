#pragma once
// The levelling field-book computation window: field book, result name, station range, distance
// kind, reading unit and second format; OK makes the job (MakeLevelSectionsJob), runs
// ComputeLevelSections on it and unloads the window. The
// choices are kept in the settings file shuizhunjisuan.dat.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include <vector>
#include "fieldcalc/fieldcalc_state.h"
#include "fieldcalc/level_job.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class jisuan : public QWidget {
  Q_OBJECT

 public:
  explicit jisuan(const WindowContext<FieldCalcState>& context);

  // The settings file of this window.
  static QString SettingsFileName() { return QStringLiteral("shuizhunjisuan.dat"); }

  void Form_Load();
  void Option10_Click();
  void Option11_Click();
  void Option14_Click();
  void Command1_Click();  // OK
  void Command2_Click();  // close
  void Command3_Click();  // browse for the field book
  void Command4_Click();  // browse for the result name
  void Command5_Click();  // help
  void Command6_Click();  // apply: save the settings

  QLabel* Label3;
  QLineEdit* Text3;  // field book
  QPushButton* Command3;
  QLabel* Label4;
  QLineEdit* Text4;  // result name
  QPushButton* Command4;
  QGroupBox* Frame8;  // station kind
  QRadioButton* Option10;
  QRadioButton* Option11;
  QLabel* Label1;
  QLineEdit* Text1;  // start station (first section)
  QLabel* Label2;
  QLineEdit* Text2;  // end station (number of sections)
  QGroupBox* Frame5;  // distance kind
  QRadioButton* Option8;
  QRadioButton* Option9;
  QGroupBox* Frame3;  // reading unit
  QRadioButton* Option5;
  QRadioButton* Option6;
  QRadioButton* Option7;
  QGroupBox* Frame2;  // second format
  QRadioButton* Option2;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QRadioButton* Option1;
  QRadioButton* Option12;
  QRadioButton* Option13;
  QRadioButton* Option14;
  QRadioButton* Option15;
  QRadioButton* Option16;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

  // The boxes and options as the user left them, read as declared (LevelSectionsControls).
  LevelSectionsBoxes boxes() const;

 private:
  struct FormatOption {
    QRadioButton* option;
    const char* settingsWord;  // line 5 of the settings file
  };
  std::vector<FormatOption> formatOptions() const;
  void setStandardLabels(bool standard);
  void unload();

  WindowContext<FieldCalcState> context_;
  FieldCalcState state_;
  Ui& ui_;
  // The second format's settings word as loaded or last saved: Apply with "名称待定" keeps it.
  QString heldFormatWord_;
};

}  // namespace velmora
