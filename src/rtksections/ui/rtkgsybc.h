#pragma once
// The one-step RTK conversion window: coordinate file, target, mode, arrangement, category, options
// and water-depth handling; OK checks the choices, copies them into the shared records and runs
// RunRtkOneStep. The choices are kept in the settings file RTKgsybc.dat.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include "rtksections/rtk_onestep.h"
#include "rtksections/rtk_onestep_port.h"
#include "rtksections/rtksections_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class RTKgsybc : public QWidget, public RtkOneStepPort {
  Q_OBJECT

 public:
  explicit RTKgsybc(const WindowContext<RtkSectionsState>& context);

  static QString SettingsFileName() { return QStringLiteral("RTKgsybc.dat"); }

  void Form_Load();
  void Command1_Click();  // "原始数据": choose the coordinate file
  void Command2_Click();  // "保存文件": choose the output name
  void Command3_Click();  // "确 定"
  // The boxes as the user left them, for the job function.
  RtkOneStepBoxes Boxes() const;
  void Command4_Click();  // "退 出"
  void Command5_Click();  // "应 用"
  void Command6_Click();  // "帮 助"
  void Combo1_Click(int index);
  void Check1_Click();
  void Option16_Click();
  void Option17_Click();
  void Option18_Click();
  void Option3_Click();
  void Option12_Click();
  void Option13_Click();
  void Option2_Click();
  void Option19_Click();
  // What Command1 does with the file the open dialog gave.
  void InputChosen(const QString& name);

  // RtkOneStepPort
  void setStatusText(const QString& text) override;
  void clearInputBox() override;
  void unloadWindow() override;

  QGroupBox* Frame1;  // source
  QRadioButton* Option1;
  QRadioButton* Option2;
  QGroupBox* Frame2;  // mode
  QRadioButton* Option3;
  QRadioButton* Option4;
  QRadioButton* Option12;
  QRadioButton* Option13;
  QRadioButton* Option5;
  QRadioButton* Option20;
  QGroupBox* Frame3;  // arrangement
  QRadioButton* Option14;
  QRadioButton* Option15;
  QGroupBox* Frame4;  // target
  QRadioButton* Option16;
  QRadioButton* Option17;
  QRadioButton* Option18;
  QRadioButton* Option19;
  QGroupBox* Frame5;  // options
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QCheckBox* Check4;
  QGroupBox* Frame6;  // offset angle
  QLabel* Label3;
  QLineEdit* Text3;
  QLabel* Label1;
  QLineEdit* Text4;   // profile start station
  QGroupBox* Frame7;  // water depths
  QRadioButton* Option31;
  QRadioButton* Option32;
  QRadioButton* Option33;
  QRadioButton* Option34;
  QLabel* Label2;
  QLineEdit* Text5;   // depth bound
  QGroupBox* Frame8;  // category
  QComboBox* Combo1;
  QLineEdit* Text1;   // coordinate file
  QPushButton* Command1;
  QLineEdit* Text2;   // output file
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command5;
  QPushButton* Command6;
  QPushButton* Command4;
  QStatusBar* StatusBar1;

 private:
  // False (the box named) when the offset or the depth limit box is no number.
  bool LimitBoxesTyped();
  std::optional<RtkTarget> selectedTarget() const;
  QString selectedMode() const;
  QString selectedWater() const;
  void selectModeOption();
  void hint(const QString& text);

  WindowContext<RtkSectionsState> context_;
  RtkSectionsState state_;
  Ui& ui_;
  QString modeCode_;    // the mode's settings word, as loaded or last run
  QString targetCode_;  // the target's settings word, as loaded or last applied
  QString RtkSourceKind_;  // the coordinate source's settings word ("nf" Option1, "zhd" Option2), as loaded or last applied
  QString waterWord_;   // the water option's settings word, as loaded or last applied
};

}  // namespace velmora
