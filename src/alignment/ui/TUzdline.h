#pragma once
// TUzdline ("自动绘制土地占地线、生成边线坐标"): the land-occupation tool's dialog. The user picks the
// centre-line file with its widths, its layout, the width rule and the lines to draw, and an output
// name from which OK derives the drawing and the coordinate files. The three choices are kept in
// TDzhandiLinefile.dat.
#include <QString>
#include <QWidget>

#include <functional>

#include "alignment/alignment_port.h"
#include "alignment/alignment_state.h"
#include "alignment/land_occupation.h"
#include "shell/ui/window_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace velmora {

class Ui;

class TUzdline : public QWidget, private AlignmentPort {
  Q_OBJECT

 public:
  using Driver = std::function<void(const LandOccupationJob&, AlignmentState, Ui&, AlignmentPort&)>;

  explicit TUzdline(const WindowContext<AlignmentState>& context);

  static QString SettingsFileName() { return QStringLiteral("TDzhandiLinefile.dat"); }
  void setDriver(Driver driver) { driver_ = std::move(driver); }
  QString statusText() const;

  void Form_Load();
  void Command1_Click();  // 浏 览: input
  void Command2_Click();  // 浏 览: output
  void Command3_Click();  // 确 定
  void Command4_Click();  // 退 出
  void Command5_Click();  // 应 用
  void Command6_Click();  // 帮 助
  void InputFileChosen(const QString& name);
  void OutputFileChosen(const QString& name);
  // The boxes as the user left them, read as declared (LandOccupationControls) over the words the
  // settings gave.
  LandOccupationBoxes boxes() const;

 private:
  void buildControls();
  void setStatusText(const QString& text);
  void select(QRadioButton* option);
  void hint(QRadioButton* option);
  void clearInputBox() override;

  WindowContext<AlignmentState> context_;
  AlignmentState state_;
  Ui& ui_;
  Driver driver_;
  QString lastInput_;
  // The words the settings left, kept where no option of a frame is chosen.
  QString layoutCode_;
  QString ruleCode_;
  QString modeCode_;

 public:
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;
  QGroupBox* Frame1 = nullptr;  // 数据格式
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option4 = nullptr;
  QRadioButton* Option5 = nullptr;
  QGroupBox* Frame3 = nullptr;  // 占地宽度数值特性
  QRadioButton* Option11 = nullptr;
  QRadioButton* Option12 = nullptr;
  QRadioButton* Option13 = nullptr;
  QRadioButton* Option14 = nullptr;
  QRadioButton* Option15 = nullptr;
  QGroupBox* Frame2 = nullptr;  // 保存格式
  QRadioButton* Option6 = nullptr;
  QRadioButton* Option7 = nullptr;
  QRadioButton* Option8 = nullptr;
  QRadioButton* Option9 = nullptr;
  QRadioButton* Option10 = nullptr;
  QRadioButton* Option16 = nullptr;
  QRadioButton* Option17 = nullptr;
  QRadioButton* Option18 = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  QLabel* statusPanel_ = nullptr;
};

}  // namespace velmora
