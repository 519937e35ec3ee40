#pragma once
// The distance/elevation check window: a field data file in one of the window's layouts checked one
// section per press of "下一个", with the section's text beside its scaled drawing. Layout, limits,
// required codes, water-depth mode and scales are kept in gaochengcheck.dat. The window holds the run
// (ElevationCheck) and is its port.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

#include "rawcheck/elevation_check_job.h"
#include "rawcheck/ui/check_window.h"
#include "rawcheck/rawcheck_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class CheckCanvas;
class ElevationCheck;
class Ui;

// The file filter that "浏 览" sets for a layout code; empty for the layouts that keep the filter the
// dialog last had in the window ("begindouhao", and no code for the "名称待定" options).
QString BrowseFilterForLayout(const QString& methodCode);

class zj_zhpic : public CheckWindowBase {
  Q_OBJECT

 public:
  explicit zj_zhpic(const WindowContext<RawCheckState>& context);
  ~zj_zhpic() override;

  static QString SettingsFileName() { return QStringLiteral("gaochengcheck.dat"); }

  void Form_Load();
  void Command4_Click();  // OK: start a run
  void command1_Click();  // next section
  void Command3_Click();  // previous section
  void Command2_Click();  // redraw: restart at the section shown
  void Command9_Click();  // apply: save the settings
  void Command8_Click();  // browse
  void Command5_Click();  // help
  void Command6_Click();  // exit
  void Option1_Click();
  void Option2_Click();
  void Check8_Click();
  // The effects of selecting a layout option (status text and what the option does besides).
  void layoutSelected(QRadioButton* option);

  CheckCanvas* canvas() const { return Picture2; }
  ElevationCheck& run() const { return *run_; }
  // The code of the selected layout, empty for a "名称待定" option.
  QString selectedLayout() const;
  // The filter the last browse set (kept for the layouts that set none).
  const QString& lastFilter() const { return lastFilter_; }

  QLabel* Label13;
  QLineEdit* Text14;
  QPushButton* Command8;
  QGroupBox* Frame1;  // 桩号形式
  QRadioButton *Option1, *Option2;
  QGroupBox* Frame2;  // 数据形式
  QRadioButton *Option5, *Option6, *Option9, *Option10, *Option11, *Option12, *Option19, *Option8, *Option20,
      *Option13, *Option14, *Option7, *Option21, *Option22;
  QGroupBox* Frame3;  // limits
  QLabel *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
  QLineEdit *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11;
  QGroupBox* Frame4;  // 检查选项（高程对应代码）
  QCheckBox *Check1, *Check2, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8;
  QGroupBox* Frame5;  // 距离形式
  QRadioButton *Option3, *Option4;
  QGroupBox* Frame6;  // 水深改算方式
  QRadioButton *Option15, *Option16, *Option17, *Option18;
  QGroupBox* Frame7;  // scales
  QLabel* Label1;
  QLineEdit* Text2;
  QLabel* Label2;
  QLineEdit* Text3;
  QPlainTextEdit* Text1;
  QFrame* Picture1;
  CheckCanvas* Picture2;
  QScrollBar* HScroll1;
  QPushButton *Command4, *Command6, *command1, *Command3, *Command2, *Command9, *Command5;
  QStatusBar* StatusBar1;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void updateStepButtons() override;

 public:
  // The boxes and options as the user left them, for the button `press`, read as declared
  // (ElevationCheckControls); a "名称待定" option leaves the words the window held.
  ElevationCheckBoxes boxes(ElevationCheckPress press) const;

 private:
  struct Layout {
    QRadioButton* option;
    const char* code;  // nullptr: "名称待定"
  };
  std::vector<Layout> layouts() const;
  std::array<QCheckBox*, 7> codeBoxes() const;
  // boxes(press), the words it read held for the next run.
  ElevationCheckBoxes boxesOf(ElevationCheckPress press);
  // The job of `boxes` made (a refusal shown, its box focused) and its run started.
  void startRun(const ElevationCheckBoxes& boxes, bool excelNotice);
  // 上一个 and 重 画: the run started again from the boxes, one section back or at the one on show.
  void restart(ElevationCheckPress press);
  void setStandardForm(bool standard);
  void afterHandler();

  RawCheckState state_;
  Ui& ui_;
  WindowContext<RawCheckState> context_;
  std::unique_ptr<ElevationCheck> run_;
  QString lastFilter_;
  // The layout and water-depth mode of the settings or of the last OK: what a "名称待定" option keeps.
  QString methodCode_;
  QString waterDepthMode_;
};

}  // namespace velmora
