#pragma once
// fansuanangle ("根据坐标反算管线折角"): the alignment tool's dialog. The user picks a point file of
// turning points, its layout, the output mode and name, the start chainage and the whole-station
// intervals. Layout, mode, intervals and start chainage are kept in dq_zhexianfansuanfile.dat. OK
// derives the output names from the output box and starts the worker of the mode.
#include <QString>
#include <QWidget>

#include <functional>

#include "alignment/alignment_port.h"
#include "alignment/alignment_run.h"
#include "alignment/alignment_state.h"
#include "shell/ui/window_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace velmora {

class Ui;

class fansuanangle : public QWidget, private AlignmentPort {
  Q_OBJECT

 public:
  using Driver = std::function<void(const AlignmentJob&, AlignmentState, Ui&, AlignmentPort&)>;

  explicit fansuanangle(const WindowContext<AlignmentState>& context);

  static QString SettingsFileName() { return QStringLiteral("dq_zhexianfansuanfile.dat"); }
  void setDriver(Driver driver) { driver_ = std::move(driver); }
  QString statusText() const;

  void Form_Load();
  void cmdCommand1_Click();  // 浏 览: input
  void cmdCommand2_Click();  // 浏 览: output
  void cmdCommand3_Click();  // 确  定
  void cmdCommand4_Click();  // 退  出
  void cmdCommand5_Click();  // 应  用
  void cmdCommand6_Click();  // 帮 助
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void Option5_Click();
  void Option6_Click();
  void Option7_Click();
  void Option8_Click();
  void Option9_Click();
  // What the browse buttons do with a chosen name (an empty name is a cancelled dialog).
  void InputFileChosen(const QString& name);
  void OutputFileChosen(const QString& name);
  QString inputFilter() const;
  AlignmentBoxes boxes() const;  // the boxes as the user left them
  QString chosenMethod() const;  // the input layout's option, else the word the settings left

 private:
  void buildControls();
  void setStatusText(const QString& text);
  void select(QRadioButton* option);
  void clearInputBox() override;

  WindowContext<AlignmentState> context_;
  AlignmentState state_;
  Ui& ui_;
  Driver driver_;
  QString lastInput_;  // the name last chosen with the input browse button
  // The words the settings left, kept where no option of a frame is chosen.
  QString methodCode_;
  QString outputFormatCode_;

 public:
  QLineEdit* txtText1 = nullptr;
  QPushButton* cmdCommand1 = nullptr;
  QGroupBox* Frame1 = nullptr;  // 原数据格式
  QRadioButton* Option4 = nullptr;
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option14 = nullptr;
  QRadioButton* Option6 = nullptr;
  QGroupBox* Frame2 = nullptr;  // 保存格式
  QRadioButton* Option5 = nullptr;
  QRadioButton* Option9 = nullptr;
  QRadioButton* Option7 = nullptr;
  QRadioButton* Option8 = nullptr;
  QRadioButton* Option12 = nullptr;
  QRadioButton* Option13 = nullptr;
  QGroupBox* Frame5 = nullptr;
  QLineEdit* Text3 = nullptr;   // 起点对应桩号=
  QGroupBox* Frame3 = nullptr;  // 纵断点间距（m）
  QLineEdit* Text1 = nullptr;   // 直线段=
  QLineEdit* Text2 = nullptr;   // 圆弧段=
  QLineEdit* txtText2 = nullptr;
  QPushButton* cmdCommand2 = nullptr;
  QPushButton* cmdCommand3 = nullptr;
  QPushButton* cmdCommand4 = nullptr;
  QPushButton* cmdCommand5 = nullptr;
  QPushButton* cmdCommand6 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  QLabel* statusPanel_ = nullptr;
};

}  // namespace velmora
