/*
 * Shows the form for rewriting a levelling field book with elevations and starts that run. The
 * constructor creates the controls, lays them out and connects the four buttons. The browse
 * buttons fill the file boxes, and OK passes the boxes through boxes(), MakeHeightDiffJob and
 * JobMadeIn to ConvertHeightDiffToElevation. A job that is not made ends the OK click early and
 * leaves the window loaded; a finished run and Cancel both unload it.
 */
#include "fieldcalc/ui/gaochazg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fieldcalc/fieldcalc_controls.h"
#include "fieldcalc/height_diff.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "fieldcalc/fieldcalc_state.h"

namespace velmora {

gaochazg::gaochazg(const WindowContext<FieldCalcState>& context)
    : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("gaochazg"));
  setWindowTitle(QStringLiteral("高差计算仍为原始数据"));

  Label1 = Named(new QLabel(QStringLiteral("原始文件："), this), "Label1");
  Text1 = Named(new QLineEdit(this), "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("浏览"), this), "Command1");
  Label4 = Named(new QLabel(QStringLiteral("保存文件："), this), "Label4");
  Text4 = Named(new QLineEdit(this), "Text4");
  Command2 = Named(new QPushButton(QStringLiteral("浏览"), this), "Command2");
  Label2 = Named(new QLabel(QStringLiteral("起点桩号="), this), "Label2");
  Text2 = Named(new QLineEdit(QStringLiteral("0+000"), this), "Text2");
  Label3 = Named(new QLabel(QStringLiteral("终点桩号="), this), "Label3");
  Text3 = Named(new QLineEdit(QStringLiteral("3+000"), this), "Text3");
  Frame1 = Named(new QGroupBox(QStringLiteral("仪器与高差输入精度"), this), "Frame1");
  // The three buttons have Frame1 as parent, so Qt keeps them exclusive: checking one clears the
  // other two. Metre is checked below, so a unit is chosen from the start.
  Option3 = Named(new QRadioButton(QStringLiteral("米"), Frame1), "Option3");
  Option2 = Named(new QRadioButton(QStringLiteral("厘米"), Frame1), "Option2");
  Option1 = Named(new QRadioButton(QStringLiteral("毫米"), Frame1), "Option1");
  Option3->setChecked(true);
  Command3 = Named(new QPushButton(QStringLiteral("确  定"), this), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("取  消"), this), "Command4");

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Text1, 0, 1, 1, 3);
  grid->addWidget(Command1, 0, 4);
  grid->addWidget(Label4, 1, 0);
  grid->addWidget(Text4, 1, 1, 1, 3);
  grid->addWidget(Command2, 1, 4);
  grid->addWidget(Label2, 2, 0);
  grid->addWidget(Text2, 2, 1);
  grid->addWidget(Label3, 2, 2);
  grid->addWidget(Text3, 2, 3);
  auto* units = new QHBoxLayout(Frame1);
  units->addWidget(Option3);
  units->addWidget(Option2);
  units->addWidget(Option1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command3);
  buttons->addWidget(Command4);
  // Built with the window as parent, this layout becomes the window's own; grid and buttons have
  // no parent until addLayout hands them to it.
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addWidget(Frame1);
  main->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, &gaochazg::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &gaochazg::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &gaochazg::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &gaochazg::Command4_Click);

  SetTwipsGeometry(this, 1000, 2000, 7200, 4000);
}

// The chosen name goes into both file boxes and replaces a save name picked earlier. A cancelled
// dialog gives an empty name and changes nothing. The focus ends in the save box, where the copied
// name can be edited.
void gaochazg::Command1_Click() {
  const QString name =
      AskOpenFileName(this, QStringLiteral("打开原始数据文件窗口(计算）"),
                      QStringLiteral("text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv"));
  if (name.isEmpty()) return;
  Text1->setText(name);
  Text4->setText(name);
  Text4->setFocus();
}

void gaochazg::Command2_Click() {
  const QString name = AskSaveFileName(
      this, Text1->text() + QStringLiteral("保存计算数据成果"),
      QStringLiteral("text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*|excl files(*.csv)|*.csv"));
  if (name.isEmpty()) return;
  Text4->setText(name);
}

HeightDiffBoxes gaochazg::boxes() const {
  HeightDiffBoxes b;
  ReadControls(*this, HeightDiffControls(), b);
  return b;
}

// The boxes are read once and the run works from the job made of them. made.job() is taken after
// JobMadeIn has accepted it, and unload() stays last because the window is given up there.
void gaochazg::Command3_Click() {
  const Made<HeightDiffJob> made = MakeHeightDiffJob(boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  ConvertHeightDiffToElevation(made.job(), state_, ui_);
  unload();
}

void gaochazg::Command4_Click() { unload(); }

void gaochazg::unload() { WindowRegistry::Unload(this); }

}  // namespace velmora
