#pragma once
// The large-section report window "大横断报告格式选项": input and report files, station form and
// range, data format and the report's columns; kept in dhdbgxx.dat. OK runs WriteLargeSectionReport.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include <array>

#include "largesection/large_section_report.h"
#include "largesection/largesection_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class dhdxx : public QWidget {
  Q_OBJECT

 public:
  explicit dhdxx(const WindowContext<LargeSectionState>& context);

  void Form_Load();
  void Option1_Click();
  void Option2_Click();
  void Command1_Click();  // browse for the input
  void Command2_Click();  // browse for the report
  void Command3_Click();  // OK
  void Command4_Click();  // exit
  void Command5_Click();  // apply
  void Command6_Click();  // help
  // What the browse buttons do with a chosen name (empty: the dialog was cancelled).
  void SourceFileChosen(const QString& name);
  void ReportFileChosen(const QString& name);

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QLabel* Label2;
  QLineEdit* Text2;
  QPushButton* Command2;
  QGroupBox* Frame1;
  std::array<QCheckBox*, 9> Check{};  // Check1..Check8 at 1..8
  QGroupBox* Frame2;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QRadioButton* Option3;
  QRadioButton* Option4;
  QGroupBox* Frame3;
  QCheckBox* Check9;
  QGroupBox* Frame4;
  QLabel* Label3;
  QLineEdit* Text3;
  QGroupBox* Frame5;
  QLabel* Label4;
  QLineEdit* Text4;
  QLabel* Label5;
  QLineEdit* Text5;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QStatusBar* StatusBar1;

  // The boxes as the user left them, read as declared (LargeSectionReportControls).
  LargeSectionReportBoxes boxes() const;

 private:
  // False (the box named) when the parameter count is no number.
  bool takeCommonChoices();
  bool* flagField(int box);

  LargeSectionState state_;
  Ui& ui_;
};

}  // namespace velmora
