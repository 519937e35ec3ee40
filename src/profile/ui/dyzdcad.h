#pragma once
// dyzdcad ("单一纵断绘图窗口"): the window of the single longitudinal profile. The user picks the data
// file (a single-profile text or a reclamation profile file), the station form and range, the
// drawing style, sheet and scale settings and the drawing's name. The choices are kept in
// dyzdmrcad.dat (21 lines); the table rows come from dyzdxxzdyfile.dat, edited in dyzdxxzdy ("帮 助").
// OK checks the boxes, reminds once after every load, guards an existing drawing, reads the row file
// again and hands everything to the drawer of the chosen format and style.
#include <QString>
#include <QWidget>

#include <functional>
#include "platform/ui_port.h"
#include "profile/profile_job.h"
#include "profile/profile_state.h"
#include "shell/ui/window_context.h"

#include "drawing/ui/drawing_panels.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace velmora {

class Ui;

class dyzdcad : public QWidget {
  Q_OBJECT

 public:
  using Driver = std::function<RunEnd(const SingleProfileJob&, ProfileState, Ui&)>;

  explicit dyzdcad(const WindowContext<ProfileState>& context);

  static QString SettingsFileName() { return QStringLiteral("dyzdmrcad.dat"); }
  // The drawers OK dispatches to (the single-profile drawers unless a test puts its own in).
  void setDrivers(Driver grid, Driver lines, Driver nky);
  QString statusText() const;
  // The boxes as the user left them (the window's job: MakeSingleProfileJob).
  SingleProfileBoxes boxes() const;
  QString dataFilter() const;
  int formatIndex() const { return formatIndex_; }

  void Form_Load();
  void Combo1_Click(int index);  // paper
  void Combo2_Click(int index);  // data format
  void Command1_Click();         // 确 定
  void Command2_Click();         // 退 出
  void Command3_Click();         // 浏 览: the data file
  void Command4_Click();         // 浏 览: the drawing
  void Command6_Click();         // 帮 助: dyzdxxzdy
  void Command7_Click();         // 应 用
  // What the browse buttons do with a chosen name (an empty name is a cancelled dialog).
  void DataFileChosen(const QString& name);
  void DrawingFileChosen(const QString& name);

 private:
  void buildControls();
  void setStatusText(const QString& text);
  void showPaper(int index, bool portrait, bool withLength);
  bool writeSettings();

  WindowContext<ProfileState> context_;
  ProfileState state_;
  Ui& ui_;
  PaperPanel* paper_ = nullptr;
  Driver grid_, lines_, nky_;
  QString stationKind_;  // 桩号形式 as the settings hold it ("y", "n"): kept when no form is chosen
  int formatIndex_ = 0;  // SingleProfileFormat: the list index of the data format

 public:
  QLineEdit* Text11 = nullptr;  // 数据：
  QPushButton* Command3 = nullptr;
  QLineEdit* Text19 = nullptr;  // 保存：
  QPushButton* Command4 = nullptr;
  ChoiceGroup* Frame1 = nullptr;  // 桩号形式
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option4 = nullptr;
  ChoiceGroup* Frame2 = nullptr;  // 图面形式
  QRadioButton* Option5 = nullptr;
  QRadioButton* Option6 = nullptr;
  QGroupBox* Frame3 = nullptr;  // 数据格式
  QComboBox* Combo2 = nullptr;
  QLineEdit* Text1 = nullptr;  // 起点桩号=
  QLineEdit* Text2 = nullptr;  // 终点桩号=
  QGroupBox* Frame4 = nullptr;  // 绘图参数
  QCheckBox* Check1 = nullptr;  // 绘制图签
  QCheckBox* Check2 = nullptr;  // 总图默认
  QCheckBox* Check3 = nullptr;  // 图形独幅
  QCheckBox* Check4 = nullptr;  // 绘外廓线
  QCheckBox* Check5 = nullptr;  // 名称待定
  QCheckBox* Check8 = nullptr;  // 名称待定
  QLineEdit* Text14 = nullptr;  // 名称待定
  QGroupBox* Frame5 = nullptr;  // CAD参数
  QLineEdit* Text3 = nullptr;   // 图形行数
  QLineEdit* Text4 = nullptr;   // 图形列数
  QLineEdit* Text5 = nullptr;   // 横向比例
  QLineEdit* Text6 = nullptr;   // 竖向比例
  QLineEdit* Text7 = nullptr;   // 总图数
  QLineEdit* Text8 = nullptr;   // 当前页数
  QLineEdit* Text10 = nullptr;  // 基点超高
  QLineEdit* Text21 = nullptr;  // 测量日期
  QLineEdit* Text9 = nullptr;   // 页长(mm)
  QGroupBox* Frame6 = nullptr;  // 图纸型号
  QComboBox* Combo1 = nullptr;
  QLineEdit* Text12 = nullptr;  // 宽度(W)
  QLineEdit* Text13 = nullptr;  // 高度(E)
  ChoiceGroup* Frame7 = nullptr;  // 打印方向
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command6 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  QLabel* statusPanel_ = nullptr;
};

}  // namespace velmora
