#pragma once
// The RTK coordinate check window: a CASS file stepped through one section per press, each section
// drawn as a plan and judged. The options are kept in the settings file RTKybccheck.dat.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QWidget>

#include <array>
#include <memory>

#include "rtkcheck/rtk_check.h"
#include "rtkcheck/rtkcheck_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class RtkPlanCanvas;
class Ui;

class RTKsjcheck : public QWidget, public RtkCheckPort {
  Q_OBJECT

 public:
  explicit RTKsjcheck(const WindowContext<RtkCheckState>& context);
  ~RTKsjcheck() override;

  static QString SettingsFileName() { return QStringLiteral("RTKybccheck.dat"); }

  void Form_Load();
  void Command1_Click();  // "数据文件"
  void Command2_Click();  // "重 绘"
  void Command3_Click();  // "参数确定"
  void Command4_Click();  // "下一个断面"
  void Command5_Click();  // "退 出"
  void Command6_Click();  // "应 用"
  void Command7_Click();  // "帮 助"
  void Command8_Click();  // "上一步"
  void ModeClick(QRadioButton* option);
  void Check7_Click();
  void InputChosen(const QString& path);
  // The boxes as the user left them, for the job function, at `press`.
  RtkCheckBoxes Boxes(RtkCheckPress press) const;

  // RtkCheckPort
  void setStartSectionText(const QString& text) override;
  void setStatusText(const QString& text) override;
  void disableStepping() override;
  void clearInputBox() override;
  void clearCanvas() override;
  void plotSection() override;
  void closeWindow() override;

  QPushButton* Command1;
  QLineEdit* Text1;
  QLabel* Label1;
  QLineEdit* Text2;
  QLabel* Label2;
  QLineEdit* Text3;
  QLabel* Label3;
  QLineEdit* Text4;
  QLabel* Label4;
  QLineEdit* Text5;
  QLabel* Label5;
  QLineEdit* Text6;
  QGroupBox* Frame1;  // check options
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QCheckBox* Check4;
  QCheckBox* Check5;
  QCheckBox* Check6;
  QGroupBox* Frame2;  // check mode
  QRadioButton* Option1;
  QRadioButton* Option2;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QRadioButton* Option5;
  QRadioButton* Option8;
  QGroupBox* Frame3;  // data form
  QRadioButton* Option6;
  QRadioButton* Option7;
  QGroupBox* Frame4;  // data properties
  QCheckBox* Check7;
  QCheckBox* Check8;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command8;
  QPushButton* Command2;
  QPushButton* Command6;
  QPushButton* Command7;
  QPushButton* Command5;
  QWidget* Picture1;
  RtkPlanCanvas* Picture2;
  QScrollBar* HScroll1;
  QScrollBar* VScroll1;
  QStatusBar* StatusBar1;

 private:
  void restart(RtkCheckPress press);
  // Makes the job of `press` and starts the check; false (the refusal shown) when refused.
  bool Start(RtkCheckPress press);
  // The boxes of the eight switches, Check1 … Check8.
  std::array<QCheckBox*, 8> switchBoxes() const { return {Check1, Check2, Check3, Check4, Check5, Check6, Check7, Check8}; }

  WindowContext<RtkCheckState> context_;
  RtkCheckState state_;
  Ui& ui_;
  RtkCheckRun run_;
  QString modeCode_;  // the mode's settings word, as loaded or last taken
  QString RtkSourceKind_;  // the data form's settings word ("nf" Option6, "zdy" Option7), as loaded or last taken
};

}  // namespace velmora
