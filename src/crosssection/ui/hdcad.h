#pragma once
// hdcad: the window of the conventional cross-section drawing ("绘制横断图参数选项(通用)"). The user
// picks the source file and its layout, the drawing's name, the station range, paper, sheet grid,
// scales, the drawing switches and the relations of flow, direction of travel and the upstream face.
// The choices are kept in the settings file hdcad.dat (30 lines). OK hands the boxes to the
// job function (MakeCrossSectionDrawingJob), reminds the user once after every load, guards an
// existing drawing and hands the job to the driver of the source layout. "绘比较图" opens the comparison-file
// window bjwjm.
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include "crosssection/cross_section_job.h"
#include "crosssection/crosssection_state.h"
#include "shell/ui/window_context.h"

#include "drawing/ui/drawing_panels.h"
#include "platform/ui/held_updates.h"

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

// The drawing drivers OK hands a drawing to, by source layout; an empty driver is one that is not
// built yet (OK then says so). The program uses DefaultCrossSectionDrivers(); tests may put their
// own in.
struct CrossSectionDrivers {
  using Driver = std::function<void(const CrossSectionDrawingJob&, CrossSectionState, Ui&)>;
  Driver conventional;  // the drawing's words of the layout registry (ccl, zdy, cgh, hsy, nky, nkyhd)
  Driver begin;         // "begin": DrawBeginSectionsDxf
  Driver excel;         // "tyxhd": DrawFromExcelWorkbook
};
// `status` receives the Excel run's reading and stop texts (the window's status bar).
// `stopped` receives the stop text of a run that ends without a drawing (an Excel run's stop, a run
// with nothing in its range, a run stopped from its progress window).
CrossSectionDrivers DefaultCrossSectionDrivers(std::function<void(const QString&)> status = {},
                                               std::function<void(const QString&)> stopped = {});

class hdcad : public QWidget {
  Q_OBJECT

 public:
  explicit hdcad(const WindowContext<CrossSectionState>& context);

  static QString SettingsFileName() { return QStringLiteral("hdcad.dat"); }

  void setDrivers(CrossSectionDrivers drivers) { drivers_ = std::move(drivers); }
  QString statusText() const;
  void setStatusText(const QString& text);
  // The filter of the source file dialog for the selected layout.
  QString sourceFilter() const;

  // Handlers, named as the controls and events they serve.
  void Form_Load();
  void Command1_Click();  // 确  定
  void Command2_Click();  // 退 出
  void Command3_Click();  // 浏 览: the source file
  void Command4_Click();  // 浏 览: the drawing
  void Command5_Click();  // 应 用
  void Command6_Click();  // 帮 助: the help window hdmhelp
  void Combo1_Click(int index);
  // What the browse buttons do with a chosen name (an empty name is a cancelled dialog).
  void SourceFileChosen(const QString& name);
  void DrawingFileChosen(const QString& name);
  // The boxes as the user left them, for the job function: its controls read as declared
  // (CrossSectionControls).
  CrossSectionDrawingBoxes boxes() const;

 private:
  void buildControls();
  void writeDefaultSettings() const;
  // Which of the boxes the window can empty were stored empty, and the layout of the stored
  // 源数据格式 word (none for a word no option gives: no option is chosen by it).
  struct LoadedBoxes {
    bool sketchWidth = false;
    bool parameterCount = false;
    std::optional<SectionLayout> layout;
  };
  LoadedBoxes readSettings();
  bool saveSettings();
  void selectStationForm(bool standard);
  void orientationClicked(bool portrait);
  void showPaper(int index, bool portrait, bool setComboText);
  void enableParameterCount();
  SectionLayout selectedLayout() const;
  QString layoutCaption(SectionLayout layout) const;
  void dispatch(const CrossSectionDrawingJob& job);

  WindowContext<CrossSectionState> context_;
  CrossSectionState state_;
  Ui& ui_;
  CrossSectionDrivers drivers_;
  StationForm* stations_ = nullptr;
  // 桩号形式 as the settings file gave it: a spare form keeps it.
  QString stationWord_;
  // 迎水面位置 as the settings file gave it: no button stands for a word of none of its choices, which
  // is written back as it came.
  QString sideWord_;
  PaperPanel* paper_ = nullptr;
  // SheetParameterCount holds the empty "参数个数=" that "应 用" stored, until OK reads the box: the
  // box then shows it empty, not as 0.
  bool parameterCountEmpty_ = false;
  // The run just handed over stopped without a drawing and left its stop text in the status bar.
  bool runStopped_ = false;
  QString runStopText_;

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
  QRadioButton* Option22 = nullptr;
  QRadioButton* Option23 = nullptr;
  QLabel* Label13 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* Label15 = nullptr;
  QLineEdit* Text2 = nullptr;

  QGroupBox* Frame2 = nullptr;  // 源数据格式
  QRadioButton* Option4 = nullptr;
  QRadioButton* Option8 = nullptr;
  QRadioButton* Option13 = nullptr;
  QRadioButton* Option18 = nullptr;
  QRadioButton* Option14 = nullptr;
  QRadioButton* Option21 = nullptr;
  QRadioButton* Option19 = nullptr;
  QRadioButton* Option20 = nullptr;

  QGroupBox* Frame3 = nullptr;  // 绘图选项
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check10 = nullptr;
  QCheckBox* Check5 = nullptr;
  QCheckBox* Check4 = nullptr;
  QCheckBox* Check3 = nullptr;
  QCheckBox* Check9 = nullptr;
  QCheckBox* Check8 = nullptr;
  QCheckBox* Check7 = nullptr;
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check6 = nullptr;
  QCheckBox* Check11 = nullptr;
  QCheckBox* Check12 = nullptr;

  QGroupBox* Frame4 = nullptr;  // 图形参数
  QLineEdit* Text3 = nullptr;   // 图形行数=
  QLineEdit* Text6 = nullptr;   // 图形列数=
  QLineEdit* Text4 = nullptr;   // 竖向比例=
  QLineEdit* Text7 = nullptr;   // 横向比例=
  QLineEdit* Text5 = nullptr;   // 每页个数=
  QLineEdit* Text8 = nullptr;   // 偏移(mm)=
  QLineEdit* Text9 = nullptr;   // 总图数=
  QLineEdit* Text10 = nullptr;  // 当前页数=
  QLineEdit* Text14 = nullptr;  // 略图宽mm=
  QLineEdit* Text18 = nullptr;  // 基点超高=
  QLineEdit* Text12 = nullptr;  // 参数个数=
  QLineEdit* Text15 = nullptr;  // 测量日期=

  QGroupBox* Frame5 = nullptr;  // 图纸型号
  QComboBox* Combo1 = nullptr;
  QLineEdit* Text19 = nullptr;  // 宽度(W), cm
  QLineEdit* Text20 = nullptr;  // 高度(E), cm

  ChoiceGroup* Frame6 = nullptr;  // 打印方向
  QRadioButton* Option9 = nullptr;
  QRadioButton* Option10 = nullptr;

  ChoiceGroup* Frame7 = nullptr;  // 左右划分原则
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option7 = nullptr;
  QRadioButton* Option6 = nullptr;

  ChoiceGroup* Frame8 = nullptr;  // 前进与水流关系
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option5 = nullptr;

  ChoiceGroup* Frame9 = nullptr;  // 迎水面位置
  QRadioButton* Option15 = nullptr;
  QRadioButton* Option16 = nullptr;
  QRadioButton* Option17 = nullptr;

  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  QLabel* statusPanel_ = nullptr;
  // The status a run gives per section (the workbook drawing's station being read), at the progress
  // rate; what the window writes itself goes at once and drops it.
  HeldUpdates runStatus_{this};
};

}  // namespace velmora
