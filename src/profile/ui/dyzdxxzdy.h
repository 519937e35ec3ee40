#pragma once
// dyzdxxzdy ("单一纵断绘制选项字定义"): the table under a single longitudinal profile: ten rows of a
// name and a code (row 1 at the bottom), the row spacing, plan-sketch width, digit height, text
// ratio, a spare value and the row count, with four ready-made tables. It shows the shared record
// (loaded from dyzdxxzdyfile.dat every time it loads) and writes the file with "保 存".
#include <QString>
#include <QWidget>

#include <array>
#include "profile/profile_state.h"
#include "shell/ui/window_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace velmora {

class RowTablePanel;
class Ui;

class dyzdxxzdy : public QWidget {
  Q_OBJECT

 public:
  explicit dyzdxxzdy(const WindowContext<ProfileState>& context);

  QString statusText() const;

  void Form_Load();
  void Text21_Change(const QString& text);
  void Preset_Click(int preset);  // 0 .. 3: "默认1" .. "默认4"
  void Command1_Click();          // 保 存
  void Command2_Click();          // 退 出

  // The name box (column 0) or code box (column 1) of row k, 1..10.
  QLineEdit* rowBox(int k, int column) const { return Text[static_cast<size_t>(2 * k - 1 + column)]; }

 private:
  void buildControls();

  ProfileState state_;
  Ui& ui_;
  RowTablePanel* rows_ = nullptr;

 public:
  QGroupBox* Frame1 = nullptr;        // 名称及代码
  std::array<QLineEdit*, 27> Text{};  // Text1 .. Text26: rows in Text1..Text20, parameters Text21..Text26
  QGroupBox* Frame2 = nullptr;        // 绘制参数
  QGroupBox* Frame3 = nullptr;        // 名称示例
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;
  QPlainTextEdit* Text27 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  QLabel* statusPanel_ = nullptr;
};

}  // namespace velmora
