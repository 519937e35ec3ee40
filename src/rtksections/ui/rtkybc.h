#pragma once
// The section-by-section extraction window: one coordinate file per section, browsed, previewed as a
// plan and converted by ExtractRtkSection into a standard section file plus a category file, or into
// a point-distance-height-code list. The choices are kept in the settings file RTKybc.dat.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QWidget>

#include "rtksections/rtk_extract.h"
#include "rtksections/rtksections_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class RtkPlanCanvas;
class Ui;

class Rtkybc : public QWidget, public RtkExtractPort {
  Q_OBJECT

 public:
  explicit Rtkybc(const WindowContext<RtkSectionsState>& context);

  static QString SettingsFileName() { return QStringLiteral("RTKybc.dat"); }

  void Form_Load();
  void Command1_Click();  // "浏 览": the coordinate file
  void Command2_Click();  // "浏 览": the output name
  void Command3_Click();  // "确定计算"
  void Command4_Click();  // "退 出"
  void Command5_Click();  // "预览1"
  void Command6_Click();  // "应 用"
  void Command7_Click();  // "重 绘"
  void Command8_Click();  // "帮 助"
  void Command9_Click();  // "预览2"
  void Command10_Click();  // "清 屏"
  void Option1_Click();
  void Option2_Click();
  void Option15_Click();
  void Option16_Click();
  void ModeClick(QRadioButton* option);
  // What the input browse does with the file the dialog gave: propose the output name, read, preview.
  void InputChosen(const QString& path);
  // The boxes as the user left them, for the job function.
  RtkExtractBoxes Boxes() const;
  // The preview of the points as they stand.
  void RTKpicture();

  // RtkExtractPort
  void clearInputBox() override;
  void clearOutputBox() override;
  void setStatusText(const QString& text) override;

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QLabel* Label2;
  QLineEdit* Text2;
  QPushButton* Command2;
  QGroupBox* Frame1;  // save mode
  QRadioButton* Option1;
  QRadioButton* Option2;
  QGroupBox* Frame2;  // source layout
  QRadioButton* Option3;
  QRadioButton* Option4;
  QGroupBox* Frame3;  // mode
  QRadioButton* Option5;
  QRadioButton* Option6;
  QRadioButton* Option9;
  QRadioButton* Option10;
  QRadioButton* Option17;
  QRadioButton* Option18;
  QGroupBox* Frame4;  // category
  QRadioButton* Option21;
  QRadioButton* Option14;
  QRadioButton* Option11;
  QRadioButton* Option8;
  QRadioButton* Option22;
  QRadioButton* Option19;
  QGroupBox* Frame6;  // target
  QRadioButton* Option15;
  QRadioButton* Option16;
  QGroupBox* Frame7;  // arrangement
  QRadioButton* Option7;
  QRadioButton* Option20;
  QGroupBox* Frame5;  // limits
  QLabel* Label3;
  QLineEdit* Text3;
  QLabel* Label4;
  QLineEdit* Text4;
  QPushButton* Command3;
  QPushButton* Command6;
  QPushButton* Command7;
  QPushButton* Command10;
  QPushButton* Command5;
  QPushButton* Command9;
  QPushButton* Command8;
  QPushButton* Command4;
  QWidget* Picture1;
  RtkPlanCanvas* Picture2;
  QScrollBar* HScroll1;
  QScrollBar* VScroll1;
  QStatusBar* StatusBar1;

 private:
  QString baseOfInput() const;
  RtkCoordinateLayout layout() const;  // the layout chosen (Option3 ZHD, else CASS)
  RtkDirection direction() const;      // the mode chosen or as loaded (名称待定: Custom)
  QString targetWord() const;          // the target chosen's settings word, or the word as loaded
  // False (the box named) when the offset or the scale box is no number.
  bool boxesTyped();
  bool readInput(const QString& path);

  WindowContext<RtkSectionsState> context_;
  RtkSectionsState state_;
  Ui& ui_;
  QString readPath_;  // the file whose points the arrays hold
  QString modeCode_;    // the mode's settings word, as loaded or last chosen
  QString targetCode_;  // the target's settings word, as loaded or last chosen
  QString arrangementWord_;  // the arrangement's settings word, as loaded or last chosen (any word kept)
  QString RtkSourceKind_;    // the coordinate source's settings word ("nf" Option3, "zhd" Option4), as loaded or last chosen
  QString categoryCode_;  // the category's settings word, as loaded or last chosen ("zdy1": none)
};

}  // namespace velmora
