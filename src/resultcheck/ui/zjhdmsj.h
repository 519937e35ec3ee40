#pragma once
// The result check window: a section result file checked section by section, each section listed
// in Text1 and drawn in the preview. The run (ResultCheckRun) keeps the file open between presses of
// "下一个"; the window keeps its options in chengguocheck.dat.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include <array>
#include <memory>

#include "resultcheck/check_settings.h"
#include "resultcheck/result_check.h"
#include "resultcheck/result_check_job.h"
#include "resultcheck/ui/preview_box.h"
#include "resultcheck/resultcheck_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

struct LayoutChoice;
class Ui;

class zjhdmsj : public QWidget, public ResultCheckView {
  Q_OBJECT

 public:
  explicit zjhdmsj(const WindowContext<ResultCheckState>& context);

  void Command1_Click();  // 下一个
  void Command2_Click();  // 重 绘
  void Command3_Click();  // 上一个
  void Command4_Click();  // 确认参数
  void Command5_Click();  // 帮 助
  void Command6_Click();  // 退 出
  void Command8_Click();  // 浏 览
  void Command9_Click();  // 应 用
  void Check8_Click();
  // The filter of the open dialog for the selected layout.
  QString BrowseFilter() const;
  const ResultCheckRun& run() const { return *run_; }

  QLabel* Label9;
  QLineEdit* Text14;
  QPushButton* Command8;
  QGroupBox* Frame1;  // 数据成果形式
  QRadioButton* Option3;
  QRadioButton* Option4;
  QRadioButton* Option6;
  QRadioButton* Option7;
  QRadioButton* Option8;
  QRadioButton* Option9;
  QGroupBox* Frame2;  // 桩号类型
  QRadioButton* Option1;
  QRadioButton* Option2;
  QLabel* Label1;
  QLineEdit* Text2;
  QLabel* Label2;
  QLineEdit* Text3;
  QLabel* Label3;
  QLineEdit* Text4;
  QLabel* Label4;
  QLineEdit* Text5;
  QLabel* Label6;
  QLineEdit* Text7;
  QLabel* Label5;
  QLineEdit* Text6;
  QLabel* Label7;
  QLineEdit* Text8;
  QLabel* Label8;
  QLineEdit* Text9;
  QGroupBox* Frame3;  // 检查项目选项
  QCheckBox* Check1;
  QCheckBox* Check2;
  QCheckBox* Check3;
  QCheckBox* Check4;
  QCheckBox* Check5;
  QCheckBox* Check6;
  QCheckBox* Check7;
  QCheckBox* Check8;
  QPushButton* Command4;
  QPushButton* Command1;
  QPushButton* Command3;
  QPushButton* Command2;
  QPushButton* Command9;
  QPushButton* Command5;
  QPushButton* Command6;
  QPlainTextEdit* Text1;
  PreviewBox Preview;
  QStatusBar* StatusBar1;

 public:
  // The boxes as the user left them (MakeResultCheckJob, ResultCheckSettingsOf), read as declared
  // (ResultCheckControls).
  ResultCheckBoxes boxes() const;

 private:
  // ResultCheckView
  void clearLog() override;
  void appendLog(const QString& text) override;
  void setCurrentStation(const QString& text) override;
  void setStatus(const QString& text) override;
  void setScales(long vertical, long horizontal) override;
  ResultPreviewCanvas& canvas() override { return Preview; }
  void runClosed() override;
  void showIdle(const QString& startText) override;
  void unload() override;

  void layoutClicked(QRadioButton* option);
  void stationKindClicked(bool standard);
  QString selectedLayout() const;
  // The list's entry of the checked button; nullptr when none is checked.
  const LayoutChoice* selectedChoice() const;
  std::array<QRadioButton*, 6> layoutButtons() const;
  QCheckBox* requiredBox(int i) const;
  // keepShown: the sections shown before the start stay in the summary (上一个, 重 绘).
  void startFromBoxes(bool previous, bool keepShown = false);

  WindowContext<ResultCheckState> context_;
  ResultCheckState state_;
  Ui& ui_;
  std::unique_ptr<ResultCheckRun> run_;
  // The scales last applied, loaded or chosen by the automatic scale: 比例自调 shows them again.
  long appliedScaleV_ = 200;
  long appliedScaleH_ = 1000;
};

}  // namespace velmora
