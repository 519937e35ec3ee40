#pragma once
// The large-section options window "大横断绘图选项": the rows of the table under each large-section
// page (name and code, ten pairs) and six table values, kept in dhdxx_file.dat. Loading it replaces
// the rows and values of ProfileRowTable; "保 存" writes them back.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

#include <array>
#include "largesection/largesection_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class dhdxxzdy : public QWidget {
  Q_OBJECT

 public:
  explicit dhdxxzdy(const WindowContext<LargeSectionState>& context);

  void Form_Load();
  void Command1_Click();  // 保 存
  void Command2_Click();  // 退 出
  void Command4_Click();  // 默 认 1
  void Command5_Click();  // 默 认 2
  void Command6_Click();  // 默 认 3

  QLineEdit* Text(int n) const { return text_[static_cast<size_t>(n)]; }  // Text1 .. Text26

  QGroupBox* Frame1;
  QGroupBox* Frame2;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

 private:
  void preset(int rows, std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs);

  LargeSectionState state_;
  Ui& ui_;
  std::array<QLineEdit*, 27> text_{};
};

}  // namespace velmora
