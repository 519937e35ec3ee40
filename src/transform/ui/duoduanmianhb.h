#pragma once
// The append dialog: one source file per press of "确 定" is added to the end of the output file
// (AppendSectionFile); the output name stays for the whole series. Keeps no settings.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QWidget>

#include "transform/append_sections.h"
#include "transform/transform_state.h"
#include "shell/ui/window_context.h"

namespace velmora {

class Ui;

class duoduanmianhb : public QWidget, public AppendPort {
  Q_OBJECT

 public:
  explicit duoduanmianhb(const WindowContext<TransformState>& context);

  void Command1_Click();  // browse source
  void Command2_Click();  // browse output
  void Command3_Click();  // 确 定
  void Command4_Click();  // 退 出
  // A source chosen in the browse dialog: the source box, and the output box before the first append.
  void SourceChosen(const QString& path);

  void clearSourceBox() override;
  void setStatus(const QString& text) override;

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Command1;
  QLabel* Label2;
  QLineEdit* Text2;
  QPushButton* Command2;
  QGroupBox* Frame1;
  QRadioButton* Option1;
  QRadioButton* Option2;
  QRadioButton* Option3;
  QRadioButton* Option5;
  QRadioButton* Option6;
  QRadioButton* Option4;
  QRadioButton* Option7;
  QRadioButton* Option8;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QStatusBar* StatusBar1;

  AppendBoxes boxes() const;  // the boxes as the user left them, read as declared (AppendControls)

 private:
  WindowContext<TransformState> context_;
  TransformState state_;
  Ui& ui_;
  QString dialogTitle_;
  AppendSeries series_;  // the series this window adds to (a new one each time it opens)
};

}  // namespace velmora
