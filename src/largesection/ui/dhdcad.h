#pragma once
// dhdcad: the window of the large cross-section drawing ("绘制大横断图"). The user picks the section
// file and its kind, the drawing, the station form and range, the page grid, scales, base-point
// height, page length, paper and print direction, sheet face, left/right basis, flow relation and
// six switches; kept in dhdcad.dat (25 lines). Loading also reads the table rows (dhdxx_file.dat)
// and the style-1 title-block texts. OK checks, warns about the page length once, reminds once, asks
// before replacing a drawing and calls the drawing run.
#include <QWidget>

#include <functional>
#include "platform/ui_port.h"
#include "largesection/large_section_job.h"
#include "largesection/largesection_state.h"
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

class dhdcad : public QWidget {
  Q_OBJECT

 public:
  // The drawing run OK calls with the window's job (DrawLargeCrossSections in the program; tests put a
  // recorder in). It answers how the run ended.
  using Driver = std::function<RunEnd(const LargeDrawingJob&, LargeSectionState, Ui&)>;

  explicit dhdcad(const WindowContext<LargeSectionState>& context);

  static QString SettingsFileName() { return QStringLiteral("dhdcad.dat"); }
  void setDriver(Driver driver) { driver_ = std::move(driver); }
  QString statusText() const;

  void Form_Load();
  void Command1_Click();  // 确 定
  // The boxes as the user left them (the job function's input).
  LargeDrawingBoxes boxes() const;
  void Command2_Click();  // 退 出
  void Command3_Click();  // 浏 览: the section file
  void Command4_Click();  // 浏 览: the drawing
  void Command5_Click();  // 帮 助
  void Command6_Click();  // 应 用
  void Command7_Click();  // 大横断绘图选项
  void Combo1_Click(int index);
  void SourceFileChosen(const QString& name);
  void DrawingFileChosen(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void setStatusText(const QString& text);
  void writeDefaultSettings() const;
  void readSettings();
  void showPaper(int index, bool portrait);
  void orientationClicked(bool portrait);
  void stationFormClicked(int form);
  void Check7_Click();
  void Check8_Click();
  QString styleStatus() const;
  bool refuseAt(QLineEdit* box, const QString& text);
  // False (the box named) when a number box holds anything but one number.
  bool boxesTyped();

  WindowContext<LargeSectionState> context_;
  LargeSectionState state_;
  Ui& ui_;
  Driver driver_;
  // 桩号形式 as the settings file gave it or a form click set it: a spare form keeps it.
  QString stationWord_;
  // 数据类型 as the settings file gave it or 应 用 set it ("ccl", "txt", "begin"): 名称待定 (Option14)
  // keeps it, and a word of no button (the defaults' "y") stays until 应 用 sets it.
  QString dataKindWord_;
  PaperPanel* paper_ = nullptr;

 public:
  QLabel* Label15 = nullptr;  // 数据:
  QLineEdit* Text15 = nullptr;
  QPushButton* Command3 = nullptr;
  QLabel* Label16 = nullptr;  // 保存:
  QLineEdit* Text16 = nullptr;
  QPushButton* Command4 = nullptr;

  ChoiceGroup* Frame1 = nullptr;  // 桩号形式
  QRadioButton* Option11 = nullptr;
  QRadioButton* Option17 = nullptr;
  QRadioButton* Option12 = nullptr;
  QRadioButton* Option18 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* Text3 = nullptr;

  ChoiceGroup* Frame2 = nullptr;  // 数据类型
  QRadioButton* Option7 = nullptr;
  QRadioButton* Option8 = nullptr;
  QRadioButton* Option13 = nullptr;
  QRadioButton* Option14 = nullptr;

  QGroupBox* Frame3 = nullptr;  // 图形参数
  QLineEdit* Text4 = nullptr;   // 图形行数
  QLineEdit* Text5 = nullptr;   // 图形列数
  QLineEdit* Text6 = nullptr;   // 总图数
  QLineEdit* Text7 = nullptr;   // 当前页数
  QLineEdit* Text8 = nullptr;   // 横向比例
  QLineEdit* Text9 = nullptr;   // 竖向比例
  QLineEdit* Text12 = nullptr;  // 参数个数
  QLineEdit* Text11 = nullptr;  // 基点超高
  QLineEdit* Text10 = nullptr;  // 页长(mm)
  QLineEdit* Text13 = nullptr;  // 名称待定

  QGroupBox* Frame4 = nullptr;  // 文件参数判断
  QCheckBox* Check2 = nullptr;  // 默认图数
  QCheckBox* Check4 = nullptr;  // 标注坐标
  QCheckBox* Check6 = nullptr;  // 绘制图签
  QCheckBox* Check7 = nullptr;  // 横向填充
  QCheckBox* Check3 = nullptr;  // 绘外廓线
  QCheckBox* Check8 = nullptr;  // 断面独幅
  QCheckBox* Check5 = nullptr;
  QCheckBox* Check1 = nullptr;

  QGroupBox* Frame5 = nullptr;  // 图纸型号
  QComboBox* Combo1 = nullptr;
  QLineEdit* Text1 = nullptr;   // 宽度(W), cm
  QLineEdit* Text14 = nullptr;  // 高度(E), cm

  ChoiceGroup* Frame6 = nullptr;  // 打印方向
  QRadioButton* Option9 = nullptr;
  QRadioButton* Option10 = nullptr;

  ChoiceGroup* Frame7 = nullptr;  // 左右划分依据
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option6 = nullptr;

  ChoiceGroup* Frame8 = nullptr;  // 前进方向与水流关系
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option4 = nullptr;
  QRadioButton* Option5 = nullptr;

  ChoiceGroup* Frame9 = nullptr;  // 图面形式
  QRadioButton* Option15 = nullptr;
  QRadioButton* Option16 = nullptr;

  QPushButton* Command7 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command5 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  QLabel* statusPanel_ = nullptr;
};

}  // namespace velmora
