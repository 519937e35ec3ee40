#pragma once
// The code-list conversion window (RTK second step): a point-distance-height-code list into the
// standard section file and one category format. The choices are kept in RTKfeet2.dat.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include "rtkcheck/rtk_codelist.h"
#include "rtkcheck/rtkcheck_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class gswqz : public QWidget, public RtkConversionPort {
  Q_OBJECT

 public:
  explicit gswqz(const WindowContext<RtkCheckState>& context);

  static QString SettingsFileName() { return QStringLiteral("RTKfeet2.dat"); }

  void Form_Load();
  void Combo1_Click(int index);
  void Option1_Click();
  void Option2_Click();
  void Command1_Click();  // browse for the input
  void Command4_Click();  // browse for the output
  void Command2_Click();  // OK
  void Command6_Click();  // apply
  void Command3_Click();  // exit
  void Command5_Click();  // help
  void InputChosen(const QString& name);
  void OutputChosen(const QString& name);
  // The boxes as the user left them, for the job function.
  RtkConversionBoxes Boxes() const;

  // RtkConversionPort
  void setStatusText(const QString& text) override;
  void clearInputBox() override;
  void clearOutputBox() override;
  void unloadWindow() override;

  QGroupBox* Frame1;  // source
  QRadioButton* Option1;
  QRadioButton* Option2;
  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QLabel* Label2;
  QLineEdit* Text2;
  QPushButton* Command4;
  QGroupBox* Frame2;  // category
  QComboBox* Combo1;
  QGroupBox* Frame3;  // water depths
  QRadioButton* Option19;
  QRadioButton* Option20;
  QRadioButton* Option21;
  QLabel* Label3;
  QLineEdit* Text3;
  QPushButton* Command2;
  QPushButton* Command3;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

 private:
  QString selectedWater() const;
  // False (the box named) when the depth difference box is no number.
  bool DepthBoxTyped();

  WindowContext<RtkCheckState> context_;
  RtkCheckState state_;
  Ui& ui_;
  QString categoryCode_;  // the category chosen last (kept when the list holds no entry of the settings)
  QString waterWord_;     // the water option's settings word, as loaded or last chosen (any word kept)
};

}  // namespace velmora
