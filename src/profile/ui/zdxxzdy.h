#pragma once
// zdxxzdy ("纵断选项"): the table under the profile drawn from sections: paper and print direction,
// the row spacing, plan-sketch width, digit height, text ratio, drawing length per sheet and up to
// twelve rows of a name and a code, with ten ready-made tables. It shows the shared records
// themselves (loaded from zdxxzdyfile.dat every time it loads) and writes the file with "保存修改".
#include <QString>
#include <QWidget>

#include <array>
#include "profile/profile_state.h"
#include "shell/ui/window_context.h"

#include "drawing/ui/drawing_panels.h"
#include "drawing/ui/row_table_panel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace velmora {

class Ui;

class zdxxzdy : public QWidget {
  Q_OBJECT

 public:
  explicit zdxxzdy(const WindowContext<ProfileState>& context);

  QString statusText() const;
  void setStatusText(const QString& text);

  void Form_Load();
  void Combo1_Click(int index);
  void Option7_Click();  // 纵向打印
  void Option8_Click();  // 横向打印
  void Text25_Change(const QString& text);
  void Preset_Click(int command);  // Command3 .. Command12
  void Command13_Click();          // zdy1
  void Command1_Click();           // 保存修改
  void Command2_Click();           // 退 出

  // The name box (column 0) or code box (column 1) of row k, 1..12.
  QLineEdit* rowBox(int k, int column) const { return Text[static_cast<size_t>(2 * k - 1 + column)]; }

 private:
  void buildControls();
  void showPaperForDirection(int index, bool portrait);

  ProfileState state_;
  Ui& ui_;
  PaperPanel* paper_ = nullptr;
  RowTablePanel* rows_ = nullptr;

 public:
  QGroupBox* Frame1 = nullptr;  // 图纸型号
  QComboBox* Combo1 = nullptr;
  QLineEdit* Text32 = nullptr;  // 宽度(W)=, cm
  QLineEdit* Text31 = nullptr;  // 高度(E)=, cm
  ChoiceGroup* Frame2 = nullptr;  // 打印方向
  QRadioButton* Option7 = nullptr;
  QRadioButton* Option8 = nullptr;
  QGroupBox* Frame3 = nullptr;  // 绘图参数
  QLineEdit* Text25 = nullptr;  // 绘制项数：
  QLineEdit* Text26 = nullptr;  // 行距离(mm)：
  QLineEdit* Text27 = nullptr;  // 略图宽(mm)：
  QLineEdit* Text28 = nullptr;  // 数字高(mm)：
  QLineEdit* Text29 = nullptr;  // 字高比：
  QLineEdit* Text30 = nullptr;  // 每页长度(mm):
  QGroupBox* Frame4 = nullptr;  // 名称及代码
  std::array<QLineEdit*, 25> Text{};  // Text1 .. Text24: row k's name in Text(2k - 1), code in Text(2k)
  QGroupBox* Frame5 = nullptr;        // 选项示例
  std::array<QPushButton*, 15> Command{};  // Command1 .. Command14
  QPlainTextEdit* Text33 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  QLabel* statusPanel_ = nullptr;
};

}  // namespace velmora
