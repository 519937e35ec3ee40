#pragma once
// zhuanhuan: the dialog of the distance/elevation computation. The user picks the field data, its
// input form, the station kind, the distance kind, the station range and the second section format;
// OK makes the job (MakeDistanceElevationJob), asks about the outputs that exist and runs the worker
// of the input form on the job. The window stays
// open while the worker runs and after it; the worker reaches back into it through ZhuanhuanPort.
// The choices are kept in the settings file gaochengjisuan.dat.
#include <QString>
#include <QWidget>

#include "fieldcalc/distance_elevation_job.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "fieldcalc/fieldcalc_state.h"
#include "shell/ui/window_context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace velmora {

struct InputFormInfo;
class Ui;

class zhuanhuan : public QWidget, public ZhuanhuanPort {
  Q_OBJECT

 public:
  explicit zhuanhuan(const WindowContext<FieldCalcState>& context);

  static QString SettingsFileName() { return QStringLiteral("gaochengjisuan.dat"); }

  // ZhuanhuanPort.
  void returnToEndStation() override;
  void showDialog() override;
  void clearRawFileBox() override;
  void setStatusText(const QString& text) override;
  QString statusText() const;

  // Handlers, named as the controls and events they serve.
  void Form_Load();
  void Command1_Click();  // 确 定
  void Command2_Click();  // 退 出
  void Command3_Click();  // browse for the field data
  void Command4_Click();  // browse for the result name
  void Command5_Click();  // 应 用
  void Command6_Click();  // 帮 助: the help window ysgj
  // What the browse buttons do with a chosen name (an empty name is a cancelled dialog).
  void RawFileChosen(const QString& name);
  void SaveFileChosen(const QString& name);

 private:
  void buildControls();
  void selectStationKind(bool standard, bool presetBoxes);
  QRadioButton* inputOption(const InputFormInfo* form) const;
  const InputFormInfo* checkedInputForm() const;
  // The boxes and options as the user left them.
  DistanceElevationBoxes boxes() const;
  QString openFilter() const;

  WindowContext<FieldCalcState> context_;
  FieldCalcState state_;
  Ui& ui_;
  // The input form's and the second format's settings words as loaded or last applied.
  QString heldMethodWord_;
  QString heldFormatWord_;

 public:
  // Controls, named as the window's design names them.
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label8 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QLineEdit* Text4 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QGroupBox* Frame1 = nullptr;  // 保存形式
  QGroupBox* Frame2 = nullptr;  // 原始数据形式
  QGroupBox* Frame5 = nullptr;  // 距离特性
  QGroupBox* Frame8 = nullptr;  // 桩号形式
  // Input forms.
  QRadioButton* Option1 = nullptr;
  QRadioButton* Option2 = nullptr;
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option4 = nullptr;
  QRadioButton* Option5 = nullptr;
  QRadioButton* Option10 = nullptr;
  QRadioButton* Option17 = nullptr;
  QRadioButton* Option18 = nullptr;
  QRadioButton* Option24 = nullptr;
  // Distance kind and station kind.
  QRadioButton* Option6 = nullptr;
  QRadioButton* Option7 = nullptr;
  QRadioButton* Option8 = nullptr;
  QRadioButton* Option9 = nullptr;
  // Second formats.
  QRadioButton* Option11 = nullptr;
  QRadioButton* Option12 = nullptr;
  QRadioButton* Option13 = nullptr;
  QRadioButton* Option14 = nullptr;
  QRadioButton* Option15 = nullptr;
  QRadioButton* Option16 = nullptr;
  QRadioButton* Option19 = nullptr;
  QStatusBar* StatusBar1 = nullptr;

 private:
  QLabel* statusPanel_ = nullptr;
};

}  // namespace velmora
