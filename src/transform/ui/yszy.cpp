/*
 * Swaps the left and right sides of raw cross-section field data over a station range. The
 * constructor builds and wires the widgets, and the browse buttons fill the two file boxes. OK
 * reads the entries into a RawSwapJob and checks it, and then unloads the window and runs the swap
 * on the finished job. The data form in Frame1 governs Frame2: its choices are open for Option2,
 * cleared and disabled for Option1.
 */
#include "transform/ui/yszy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "transform/raw_swap.h"
#include "transform/transform_common.h"
#include "transform/transform_controls.h"
#include "transform/transform_state.h"

namespace velmora {

yszy::yszy(const WindowContext<TransformState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("yszy"));
  setWindowTitle(QStringLiteral("横断原始数据左右转换"));
  Label1 = Named(new QLabel(QStringLiteral("原始："), this), "Label1");
  Text1 = Named(new QLineEdit(this), "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command1");
  Label2 = Named(new QLabel(QStringLiteral("保存："), this), "Label2");
  Text2 = Named(new QLineEdit(this), "Text2");
  Command2 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command2");
  Label3 = Named(new QLabel(QStringLiteral("起点桩号="), this), "Label3");
  Text3 = Named(new QLineEdit(QStringLiteral("0+000"), this), "Text3");
  Label4 = Named(new QLabel(QStringLiteral("终点桩号="), this), "Label4");
  Text4 = Named(new QLineEdit(QStringLiteral("30+000"), this), "Text4");
  Frame1 = Named(new QGroupBox(QStringLiteral("数据形式"), this), "Frame1");
  Option1 = Named(new QRadioButton(QStringLiteral("距离、高差（水准）"), Frame1), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("距离、高程p"), Frame1), "Option2");
  Option1->setChecked(true);
  Frame2 = Named(new QGroupBox(QStringLiteral("数据特性"), this), "Frame2");
  // These three have Frame2 as parent, and Qt makes radio buttons exclusive per parent, so picking
  // one leaves the choice in Frame1 alone.
  Option3 = Named(new QRadioButton(QStringLiteral("含桩高程"), Frame2), "Option3");
  Option4 = Named(new QRadioButton(QStringLiteral("真高、假高"), Frame2), "Option4");
  Option5 = Named(new QRadioButton(QStringLiteral("不判断"), Frame2), "Option5");
  Command3 = Named(new QPushButton(QStringLiteral("确  定"), this), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("取  消"), this), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command5");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  // grid, frames and buttons start without a parent; main takes them over in addLayout.
  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Text1, 0, 1, 1, 3);
  grid->addWidget(Command1, 0, 4);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Text2, 1, 1, 1, 3);
  grid->addWidget(Command2, 1, 4);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(Text3, 2, 1);
  grid->addWidget(Label4, 2, 2);
  grid->addWidget(Text4, 2, 3);
  auto* forms = new QVBoxLayout(Frame1);
  forms->addWidget(Option1);
  forms->addWidget(Option2);
  auto* features = new QVBoxLayout(Frame2);
  for (QRadioButton* o : {Option3, Option4, Option5}) features->addWidget(o);
  auto* frames = new QHBoxLayout;
  frames->addWidget(Frame1);
  frames->addWidget(Frame2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command4, Command5}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(grid);
  main->addLayout(frames);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &yszy::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &yszy::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &yszy::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &yszy::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &yszy::Command5_Click);
  // clicked is not emitted by setChecked, so checking Option1 in code does not run this; the call
  // after the geometry sets the starting state instead.
  connect(Option1, &QRadioButton::clicked, this, [this] { featuresEnabled(false); });
  connect(Option2, &QRadioButton::clicked, this, [this] { featuresEnabled(true); });

  SetTwipsGeometry(this, 1000, 2000, 7000, 4500);
  if (Option1->isChecked()) featuresEnabled(false);
  StatusBar1->showMessage(QStringLiteral("分清要转换的左右文件"));
}

// Switching on selects nothing, so after a change from Option1 to Option2 none of the three is
// marked until the user picks one.
void yszy::featuresEnabled(bool on) {
  for (QRadioButton* o : {Option3, Option4, Option5}) {
    if (!on) {
      // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
      // around setChecked(false) and then put back for the next choice.
      o->setAutoExclusive(false);
      o->setChecked(false);
      o->setAutoExclusive(true);
    }
    o->setEnabled(on);
  }
}

void yszy::Command1_Click() {
  const QString name = AskOpenFileName(this, QStringLiteral("打开原始数据果文件窗口(数据左右转换）"),
                                       QStringLiteral("text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*"));
  if (name.isEmpty()) return;
  Text1->setText(name);
  // The save box follows a newly browsed input, so an output picked earlier has to be picked
  // again.
  Text2->setText(name);
}

void yszy::Command2_Click() {
  const QString name = AskSaveFileName(this, QStringLiteral("打开要保存的数据文件窗口(数据左右转换）"),
                                       QStringLiteral("text files(*.txt)|*.txt|dxf files(*.dxf)|*.dxf|all files(*.*)|*.*"));
  if (name.isEmpty()) return;
  Text2->setText(name);
}

RawSwapBoxes yszy::boxes() const {
  RawSwapBoxes b;
  ReadControls(*this, RawSwapControls(), b);
  return b;
}

void yszy::Command3_Click() {
  // The boxes are read before Unload; the run works from the job and does not go back to the
  // widgets.
  const Made<RawSwapJob> made = MakeRawSwapJob(boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  // The run opens the field book first; a book that cannot be read is refused while the entries are
  // still there.
  if (!InputReadable(ui_, made.job().InputFileName, QStringLiteral("左右转换错误信息提示"))) return;
  WindowRegistry::Unload(this);
  // state_ and ui_ are members, so the object must outlive Unload until this handler ends.
  SwapRawDataLeftRight(made.job(), state_, ui_);
}

void yszy::Command4_Click() { WindowRegistry::Unload(this); }

void yszy::Command5_Click() {
  // Help follows the data form: the levelling form of Option1 has its own page, otherwise ysgj
  // opens.
  context_.windows.show(Option1->isChecked() ? QStringLiteral("shuizhunhelp") : QStringLiteral("ysgj"));
}

}  // namespace velmora
