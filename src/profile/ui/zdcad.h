#pragma once
// zdcad ("纵断CAD 参数输入窗口"): the window of the longitudinal profile drawn from cross-section
// results. The user picks the section file and its format, the station range, sheet, scale and
// elevation settings, the left/right, flow and ground-point options and the drawing's name. The
// choices are kept in zdmrcad.dat (24 lines); the table rows come from zdxxzdyfile.dat, edited in
// zdxxzdy ("帮 助"). OK checks the boxes, reminds once after every load, guards an existing drawing,
// reads the row file again and hands everything to DrawProfileFromSections.
#include <QString>
#include <QWidget>

#include <functional>

#include "drawing/ui/drawing_panels.h"
#include "profile/profile_from_sections.h"
#include "profile/profile_state.h"
#include "shell/ui/window_context.h"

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

class zdcad : public QWidget {
  Q_OBJECT

 public:
  using Driver = std::function<void(const ProfileDrawingJob&, ProfileState, Ui&, const ProfileRunPort&)>;

  explicit zdcad(const WindowContext<ProfileState>& context);

  static QString SettingsFileName() { return QStringLiteral("zdmrcad.dat"); }
  // The drawing OK hands the job to (DrawProfileFromSections unless a test puts its own in).
  void setDriver(Driver driver) { driver_ = std::move(driver); }
  QString statusText() const;
  // The boxes as the user left them (the window's job: MakeProfileDrawingJob).
  ProfileDrawingBoxes boxes() const;
  void setStatusText(const QString& text);
  QString dataFilter() const;

  void Form_Load();
  void Combo1_Click(int index);
  void Command1_Click();  // 确 定
  void Command2_Click();  // 退 出
  void Command3_Click();  // 浏 览: the drawing
  void Command4_Click();  // 浏 览: the data file
  void Command5_Click();  // 帮 助: zdxxzdy
  void Command6_Click();  // 应 用
  // What the browse buttons do with a chosen name (an empty name is a cancelled dialog).
  void DataFileChosen(const QString& name);
  void DrawingFileChosen(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void writeDefaultSettings() const;
  void readSettings();
  bool saveSettings();
  bool refuseAt(QLineEdit* box, const QString& text);

  WindowContext<ProfileState> context_;
  ProfileState state_;
  Ui& ui_;
  Driver driver_;
  int formatIndex_ = 0;    // ProfileFormatIndex: the list index of the data format
  // 左右划分原则's settings word as read or last taken: a word of no button is written back as read.
  QString sidesWord_;
  int paperWarnings_ = 0;  // paper-length warnings given since the window loaded

 public:
  QLineEdit* Text17 = nullptr;  // 数据:
  QPushButton* Command4 = nullptr;
  QLineEdit* Text16 = nullptr;  // 保存：
  QPushButton* Command3 = nullptr;
  QGroupBox* Frame1 = nullptr;  // 数据格式
  QComboBox* Combo1 = nullptr;
  QGroupBox* Frame2 = nullptr;  // 桩 号
  QLineEdit* Text1 = nullptr;   // 起点=
  QLineEdit* Text2 = nullptr;   // 终点=
  ChoiceGroup* Frame3 = nullptr;  // 左右划分原则
  QRadioButton* Option4 = nullptr;
  QRadioButton* Option5 = nullptr;
  QRadioButton* Option6 = nullptr;
  ChoiceGroup* Frame4 = nullptr;  // 前进与水流关系
  QRadioButton* Option9 = nullptr;
  QRadioButton* Option10 = nullptr;
  QRadioButton* Option11 = nullptr;
  ChoiceGroup* Frame5 = nullptr;  // 地面点位置
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option3 = nullptr;
  QGroupBox* Frame6 = nullptr;  // 选择参数
  QCheckBox* Check2 = nullptr;   // 绘制图签
  QCheckBox* Check1 = nullptr;   // 总图数默认
  QCheckBox* Check5 = nullptr;   // 绘加点线
  QCheckBox* Check11 = nullptr;  // 绘制网格线
  QCheckBox* Check12 = nullptr;  // 既有工程
  QCheckBox* Check3 = nullptr;   // 绘外廓线
  QCheckBox* Check8 = nullptr;   // 图形独幅
  QCheckBox* Check6 = nullptr;   // 基点自动读
  QCheckBox* Check7 = nullptr;   // 纵断文本
  QCheckBox* Check4 = nullptr;   // 名称待定
  QGroupBox* Frame7 = nullptr;   // 图面设置
  QLineEdit* Text3 = nullptr;    // 图形行数
  QLineEdit* Text4 = nullptr;    // 图形列数
  QLineEdit* Text9 = nullptr;    // 总 图 数
  QLineEdit* Text10 = nullptr;   // 当前页数
  QLineEdit* Text12 = nullptr;   // 参数个数
  QLineEdit* Text5 = nullptr;    // 竖向比例
  QLineEdit* Text6 = nullptr;    // 横向比例
  QLineEdit* Text7 = nullptr;    // 高程基点
  QLineEdit* Text8 = nullptr;    // 基点超高
  QLineEdit* Text14 = nullptr;   // 测量日期
  QLineEdit* Text13 = nullptr;   // 名称待定
  QLineEdit* Text18 = nullptr;   // 名称待定
  QPushButton* Command1 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command2 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  QLabel* statusPanel_ = nullptr;
};

}  // namespace velmora
