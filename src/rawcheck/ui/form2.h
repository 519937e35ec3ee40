#pragma once
// The levelling check window: a levelling field book checked one section per press of "下个断面",
// with the section's text beside its scaled drawing. The limits, options and scales are kept in the
// settings file gaochacheck.dat. The window holds the run (LevellingCheck) and is its port.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QWidget>

#include <memory>

#include "rawcheck/ui/check_window.h"
#include "rawcheck/levelling_check_job.h"
#include "rawcheck/rawcheck_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class CheckCanvas;
class LevellingCheck;
class Ui;

class form2 : public CheckWindowBase {
  Q_OBJECT

 public:
  explicit form2(const WindowContext<RawCheckState>& context);
  ~form2() override;

  static QString SettingsFileName() { return QStringLiteral("gaochacheck.dat"); }

  void Form_Load();
  void Command4_Click();  // OK: start a run
  void Command1_Click();  // next section
  void Command3_Click();  // previous section
  void Command2_Click();  // redraw
  void Command7_Click();  // browse
  void Command9_Click();  // apply: save the settings
  void Command8_Click();  // help
  void Command5_Click();  // exit
  void Option3_Click();
  void Option4_Click();

  CheckCanvas* canvas() const { return Picture2; }
  LevellingCheck& run() const { return *run_; }

  QLabel* Label2;
  QLineEdit* Text16;
  QPushButton* Command7;
  QGroupBox* Frame1;  // station form
  QRadioButton* Option3;
  QRadioButton* Option4;
  QGroupBox* Frame6;  // range
  QLabel* Label9;
  QLineEdit* Text10;
  QLabel* Label10;
  QLineEdit* Text11;
  QGroupBox* Frame2;  // 参数输入
  QLabel *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label11, *Label12;
  QLineEdit *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text12, *Text13;
  QGroupBox* Frame3;  // 数据特性
  QRadioButton* Option6;
  QRadioButton* Option7;
  QGroupBox* Frame4;  // 高差精度
  QRadioButton *Option1, *Option2, *Option5, *Option8;
  QGroupBox* Frame5;  // 判断选项
  QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8, *Check9, *Check10;
  QGroupBox* Frame7;  // scales
  QLabel* Label1;
  QLineEdit* Text2;
  QLabel* Label15;
  QLineEdit* Text3;
  QPlainTextEdit* Text1;
  QFrame* Picture1;
  CheckCanvas* Picture2;
  QScrollBar* HScroll1;
  QPushButton *Command4, *Command5, *Command1, *Command3, *Command2, *Command9, *Command8;
  QStatusBar* StatusBar1;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void updateStepButtons() override;

 public:
  // The boxes as the user left them (MakeLevellingCheckJob), read as declared (LevellingCheckControls).
  LevellingCheckBoxes boxes(LevellingCheckPress press) const;

 private:
  // Starts the run of a made job; a refusal is shown and the box it names focused.
  void startRun(const Made<LevellingCheckJob>& made);
  void setStandardLabels(bool standard);
  void afterHandler();
  void writeSettings();

  RawCheckState state_;
  Ui& ui_;
  WindowContext<RawCheckState> context_;
  std::unique_ptr<LevellingCheck> run_;
  // The settings words the window keeps as the file held them: the distance form and the unit,
  // which "***" leaves as it was.
  QString distanceModeWord_ = QStringLiteral("ljj");
  QString readingUnitWord_ = QStringLiteral("m");
};

}  // namespace velmora
