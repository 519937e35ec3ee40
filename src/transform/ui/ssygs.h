#pragma once
// The format conversion dialog: a section result file, its layout, the target layout, the station
// range and the parameter count; "确 定" prepares the output name, refuses what cannot run and calls
// ConvertSectionResultFormat. The dialog stays open across runs and keeps geshichange.dat.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include "transform/format_conversion.h"
#include "transform/transform_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class ssygs : public QWidget, public FormatConversionPort {
  Q_OBJECT

 public:
  explicit ssygs(const WindowContext<TransformState>& context);

  void Command1_Click();  // source browse
  void Command2_Click();  // output browse
  void Command3_Click();  // 确 定
  void Command4_Click();  // 退 出
  void Command5_Click();  // 应 用
  void Command6_Click();  // 帮 助

  // FormatConversionPort
  void clearSourceBox() override;
  void showZhuanhuan() override;

  QLabel* Label3;
  QLineEdit* Text3;
  QPushButton* Command1;
  QLabel* Label4;
  QLineEdit* Text4;
  QPushButton* Command2;
  QGroupBox* Frame3;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QRadioButton* Option23;
  QRadioButton* Option24;
  QGroupBox* Frame1;
  QLabel* Label1;
  QLineEdit* Text1;
  QLabel* Label2;
  QLineEdit* Text2;
  QGroupBox* Frame5;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QRadioButton* Option7;
  QRadioButton* Option8;
  QRadioButton* Option11;
  QRadioButton* Option12;
  QRadioButton* Option17;
  QRadioButton* Option18;
  QGroupBox* Frame7;
  QRadioButton* Option5;
  QRadioButton* Option6;
  QRadioButton* Option9;
  QRadioButton* Option10;
  QRadioButton* Option13;
  QRadioButton* Option14;
  QRadioButton* Option15;
  QRadioButton* Option16;
  QRadioButton* Option19;
  QRadioButton* Option21;
  QRadioButton* Option22;
  QRadioButton* Option25;
  QRadioButton* Option20;
  QRadioButton* Option26;
  QRadioButton* Option27;
  QRadioButton* Option28;
  QGroupBox* Frame2;
  QLabel* Label5;
  QLineEdit* Text5;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

  // The boxes as the user left them; the station form and the source the settings named while no
  // option of theirs is chosen.
  ConversionBoxes boxes();  // its controls read as declared (ConversionControls)

 private:
  struct SourceRow {
    QRadioButton* option;
    const char* code;  // nullptr: a placeholder
  };
  struct TargetRow {
    QRadioButton* option;
    const char* code;      // run code word; nullptr: a placeholder
    const char* settings;  // settings word
  };
  QString sourceCode() const;
  const TargetRow* target() const;
  void stationKind(bool standard);

  WindowContext<TransformState> context_;
  TransformState state_;
  Ui& ui_;
  std::vector<SourceRow> sources_;
  std::vector<TargetRow> targets_;
  QString lastOpened_;  // the names last chosen in the two file dialogs
  QString lastSaved_;
  // What geshichange.dat keeps while no option of it is chosen.
  bool settingsStations_ = true;
  QString settingsSource_;
  QString settingsTarget_;
};

}  // namespace velmora
