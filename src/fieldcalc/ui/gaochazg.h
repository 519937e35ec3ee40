#pragma once
// The height-difference window, an independent top-level window: a levelling field book is
// rewritten with elevations in place of its readings ("(高差变高程).txt"). OK makes the job
// (MakeHeightDiffJob), runs ConvertHeightDiffToElevation on it and unloads the window; no settings are
// kept.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include "fieldcalc/fieldcalc_state.h"
#include "fieldcalc/height_diff.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class gaochazg : public QWidget {
  Q_OBJECT

 public:
  explicit gaochazg(const WindowContext<FieldCalcState>& context);

  void Command1_Click();  // browse for the field book
  void Command2_Click();  // browse for the save name
  void Command3_Click();  // OK
  void Command4_Click();  // cancel

  QLabel* Label1;
  QLineEdit* Text1;  // field book
  QPushButton* Command1;
  QLabel* Label4;
  QLineEdit* Text4;  // save name
  QPushButton* Command2;
  QLabel* Label2;
  QLineEdit* Text2;  // start station
  QLabel* Label3;
  QLineEdit* Text3;  // end station
  QGroupBox* Frame1;  // reading unit
  QRadioButton* Option3;
  QRadioButton* Option2;
  QRadioButton* Option1;
  QPushButton* Command3;
  QPushButton* Command4;

  // The boxes and the unit as the user left them, read as declared (HeightDiffControls).
  HeightDiffBoxes boxes() const;

 private:
  void unload();

  WindowContext<FieldCalcState> context_;
  FieldCalcState state_;
  Ui& ui_;
};

}  // namespace velmora
