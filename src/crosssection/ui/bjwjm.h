#pragma once
// bjwjm: the comparison-file window ("调阅第二个横断面文件(参考文件)"). The user names a second
// section file whose sections are drawn over those of the first, and says how its records end: with
// a standard trailer (a .ccl file) or a fixed number of parameter values, and whether each carries a
// centre-correction distance after them. "确 定" stores the four choices in the shared records
// (SecondFileName, CompareCclFlag, MergeSideCode, CompareParameterCount) and closes the window; whether
// a comparison is drawn is decided by the calling dialog's own switch. No settings file.
#include <QWidget>
#include "crosssection/crosssection_state.h"
#include "shell/ui/window_context.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace velmora {

class Ui;

class bjwjm : public QWidget {
  Q_OBJECT

 public:
  explicit bjwjm(const WindowContext<CrossSectionState>& context);

  QString statusText() const;

  void Form_Load();
  void Command1_Click();  // 打开
  void Command2_Click();  // 确 定
  void Command3_Click();  // 取 消
  // What "打开" does with a chosen name (an empty name is a cancelled dialog).
  void SecondFileChosen(const QString& name);

  QLabel* Label1 = nullptr;  // 文件2：
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;
  QGroupBox* Frame1 = nullptr;  // 现数据格式
  QCheckBox* Check1 = nullptr;
  QGroupBox* Frame2 = nullptr;  // 此数据参数
  QLabel* Label2 = nullptr;     // 参数个数=
  QLineEdit* Text2 = nullptr;
  QGroupBox* Frame3 = nullptr;  // 合并数据特性
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QLabel* Label3 = nullptr;  // the four notes
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  CrossSectionState state_;
  Ui& ui_;
  QLabel* statusPanel_ = nullptr;
};

}  // namespace velmora
