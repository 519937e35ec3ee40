#pragma once
// gzhdcad: the window of the GS cross-section drawing ("绘制横断图参数选项（GS）"). The user picks the
// section file and the drawing's name, the station range, paper, page grid, scales, the drawing
// switches, the title-block scope and the relations of flow, direction of travel and the water face.
// The choices are kept in the settings file gzhdcad.dat (28 lines). OK hands the boxes to the job
// function (MakeGsDrawingJob), reminds the user once (while ProcessedCount is 0), guards an existing
// drawing and hands the job to DrawGsCrossSections. "绘比较断面" opens the comparison-file window
// bjwjm.
#include <QString>
#include <QWidget>

#include <functional>
#include "platform/ui_port.h"
#include "largesection/gs_job.h"
#include "largesection/largesection_state.h"
#include "shell/ui/window_context.h"

#include "drawing/ui/drawing_panels.h"

class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace velmora {

class Ui;

class gzhdcad : public QWidget {
  Q_OBJECT

 public:
  // The drawing OK hands the job to; it answers how the run ended. DrawGsCrossSections unless a test
  // puts a recorder in.
  using Driver = std::function<RunEnd(const GsDrawingJob&, LargeSectionState, Ui&)>;

  explicit gzhdcad(const WindowContext<LargeSectionState>& context);

  static QString SettingsFileName() { return QStringLiteral("gzhdcad.dat"); }

  void setDriver(Driver driver) { driver_ = std::move(driver); }
  QString statusText() const;
  void setStatusText(const QString& text);
  // The filter of the source file dialog: by "标准参数".
  QString sourceFilter() const;

  // Handlers, named as the controls and events they serve.
  void Form_Load();
  void Command1_Click();  // 确  定
  void Command2_Click();  // 退 出
  void Command3_Click();  // 浏 览: the section file
  void Command4_Click();  // 浏 览: the drawing
  void Command5_Click();  // 应 用
  void Command6_Click();  // 帮 助
  void Combo1_Click(int index);
  // What the browse buttons do with a chosen name (an empty name is a cancelled dialog).
  void SourceFileChosen(const QString& name);
  void DrawingFileChosen(const QString& name);

  // The boxes as the user left them, for the job function: its controls read as declared
  // (GsDrawingControls).
  GsDrawingBoxes boxes() const;

 private:
  void buildControls();
  void connectHandlers();
  void writeDefaultSettings() const;
  void readSettings();
  bool saveSettings();
  void selectStationForm(bool standard);
  void showPaper(int index, bool portrait, bool setComboText);
  void clearScope(bool enabled);
  void draw(const GsDrawingJob& job);

  WindowContext<LargeSectionState> context_;
  LargeSectionState state_;
  Ui& ui_;
  Driver driver_;
  StationForm* stations_ = nullptr;
  // 桩号形式 as the settings file gave it: a spare form keeps it.
  QString stationWord_;
  PaperPanel* paper_ = nullptr;

 public:
  // Controls, named as the window's design names them.
  QLabel* Label16 = nullptr;  // 文件：
  QLineEdit* Text16 = nullptr;
  QPushButton* Command3 = nullptr;
  QLabel* Label17 = nullptr;  // 保存：
  QLineEdit* Text17 = nullptr;
  QPushButton* Command4 = nullptr;

  QGroupBox* Frame1 = nullptr;  // 桩号形式
  QRadioButton* Option11 = nullptr;
  QRadioButton* Option12 = nullptr;
  QRadioButton* Option16 = nullptr;
  QRadioButton* Option17 = nullptr;
  QLabel* Label13 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* Label15 = nullptr;
  QLineEdit* Text2 = nullptr;

  QGroupBox* Frame4 = nullptr;  // 图形参数
  QLineEdit* Text3 = nullptr;   // 图形行数=
  QLineEdit* Text6 = nullptr;   // 图形列数=
  QLineEdit* Text4 = nullptr;   // 竖向比例=
  QLineEdit* Text7 = nullptr;   // 横向比例=
  QLineEdit* Text5 = nullptr;   // 每页个数=
  QLineEdit* Text8 = nullptr;   // 偏移(mm)=
  QLineEdit* Text9 = nullptr;   // 总图数号=
  QLineEdit* Text10 = nullptr;  // 当前页数=
  QLineEdit* Text14 = nullptr;  // 略图宽mm=
  QLineEdit* Text18 = nullptr;  // 基点超高=
  QLineEdit* Text12 = nullptr;  // 参数个数=
  QLineEdit* Text15 = nullptr;  // 测量日期=

  QGroupBox* Frame3 = nullptr;  // 绘图形式
  QCheckBox* Check2 = nullptr;  // 绘制图签
  QCheckBox* Check4 = nullptr;  // 标准参数
  QCheckBox* Check5 = nullptr;  // 默认总图
  QCheckBox* Check3 = nullptr;  // 绘制略图
  QCheckBox* Check1 = nullptr;  // 打印数据
  QCheckBox* Check6 = nullptr;  // 绘加测断面
  QCheckBox* Check7 = nullptr;  // 标注坐标
  QCheckBox* Check8 = nullptr;  // 绘比较断面

  QGroupBox* Frame5 = nullptr;  // 图纸型号
  QComboBox* Combo1 = nullptr;
  QLineEdit* Text19 = nullptr;  // 宽度(W), cm
  QLineEdit* Text20 = nullptr;  // 高度(E), cm

  ChoiceGroup* Frame6 = nullptr;  // 打印方向
  QRadioButton* Option9 = nullptr;
  QRadioButton* Option10 = nullptr;

  ChoiceGroup* Frame7 = nullptr;  // 左右划分原则
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option13 = nullptr;
  QRadioButton* Option8 = nullptr;

  ChoiceGroup* Frame8 = nullptr;  // 前进与水流关系
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option5 = nullptr;

  ChoiceGroup* Frame9 = nullptr;  // 迎水面位置
  QRadioButton* Option4 = nullptr;
  QRadioButton* Option14 = nullptr;
  QRadioButton* Option15 = nullptr;

  ChoiceGroup* Frame10 = nullptr;  // the title-block scope (no caption)
  QRadioButton* Option6 = nullptr;
  QRadioButton* Option7 = nullptr;

  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  QLabel* statusPanel_ = nullptr;
};

}  // namespace velmora
