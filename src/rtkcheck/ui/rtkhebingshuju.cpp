/*
 * Joins two or three coordinate files into one through a small window. The open and save dialogs
 * only fill text boxes, and nothing is read or written until the confirm button is pressed. Then
 * boxes() collects the texts, MakeRtkMergeJob turns them into a job or a refusal, and
 * MergeRtkCoordinateFiles runs the job with this window as its port for status text and for
 * emptying the input boxes. The third input stays locked until the second box has received some
 * text.
 */
#include "rtkcheck/ui/rtkhebingshuju.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "rtkcheck/rtk_controls.h"
#include "rtkcheck/rtk_merge.h"
#include "rtksections/rtk_onestep.h"
#include "shell/ui/window_registry.h"
#include "rtkcheck/rtkcheck_state.h"

namespace velmora {
namespace {

// Label and pattern alternate between the bars, so a new file type needs both parts. The open
// dialogs and the save dialog share this one list.
const QString kFilter = QStringLiteral("dat files(*.dat)|*.dat|text files(*.txt)|*.txt|all files(*.*)|*.*");

}  // namespace

RTKhebingshuju::RTKhebingshuju(const WindowContext<RtkCheckState>& context) : state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("RTKhebingshuju"));
  setWindowTitle(QStringLiteral("RTK左右两个坐标断面数据合并"));
  Frame1 = Named(new QGroupBox(QStringLiteral("选择原始坐标文件"), this), "Frame1");
  Command1 = Named(new QPushButton(QStringLiteral("第一个子文件"), Frame1), "Command1");
  Text1 = Named(new QLineEdit(Frame1), "Text1");
  Command2 = Named(new QPushButton(QStringLiteral("第二个子文件"), Frame1), "Command2");
  Text2 = Named(new QLineEdit(Frame1), "Text2");
  Command7 = Named(new QPushButton(QStringLiteral("第三个子文件"), Frame1), "Command7");
  Text3 = Named(new QLineEdit(Frame1), "Text3");
  Frame2 = Named(new QGroupBox(QStringLiteral("目标文件"), this), "Frame2");
  Command3 = Named(new QPushButton(QStringLiteral("合并后文件名"), Frame2), "Command3");
  Text4 = Named(new QLineEdit(Frame2), "Text4");
  Command4 = Named(new QPushButton(QStringLiteral("确  定"), this), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("取  消"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("帮  助"), this), "Command6");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* inputs = new QGridLayout(Frame1);
  inputs->addWidget(Command1, 0, 0);
  inputs->addWidget(Text1, 0, 1);
  inputs->addWidget(Command2, 1, 0);
  inputs->addWidget(Text2, 1, 1);
  inputs->addWidget(Command7, 2, 0);
  inputs->addWidget(Text3, 2, 1);
  auto* target = new QHBoxLayout(Frame2);
  target->addWidget(Command3);
  target->addWidget(Text4);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command4, Command5, Command6}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Frame1);
  main->addWidget(Frame2);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &RTKhebingshuju::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &RTKhebingshuju::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &RTKhebingshuju::Command3_Click);
  connect(Command7, &QPushButton::clicked, this, &RTKhebingshuju::Command7_Click);
  connect(Command4, &QPushButton::clicked, this, &RTKhebingshuju::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &RTKhebingshuju::Command5_Click);
  // textChanged fires for typed text and for setText alike, so a name picked with Command2 unlocks
  // the third input just as a typed one does.
  connect(Text2, &QLineEdit::textChanged, this, &RTKhebingshuju::Text2_Change);
  SetTwipsGeometry(this, 200, 2000, 9200, 5600);
  // Comes last because Form_Load uses Text3, Command7 and StatusBar1, which must exist by then.
  Form_Load();
}

void RTKhebingshuju::Form_Load() {
  Text3->setEnabled(false);
  Command7->setEnabled(false);
  StatusBar1->showMessage(QStringLiteral("要求每个子文件中的横断面名称(桩号)要一一对应。"));
}

void RTKhebingshuju::Command1_Click() {
  const QString name = AskOpenFileName(this, QStringLiteral("打开第一个数据成果文件(数据合并）"), kFilter);
  // An empty name means the dialog was cancelled; the box then keeps what it had. The other three
  // choosers follow the same rule.
  if (!name.isEmpty()) FirstChosen(name);
}

void RTKhebingshuju::FirstChosen(const QString& name) {
  Text1->setText(name);
  // The merged file is proposed beside the first file, whatever its extension.
  state_.job.SourceFileName = RtkBaseOf(name, {".txt", ".dat", ".ism", ".csv"});
  // Replaces whatever output name stood in Text4, so the first file is best chosen before the
  // target is edited. For example, left.txt proposes left(合并).dat. A name typed straight into
  // Text1 proposes nothing, since only Command1 leads here.
  Text4->setText(TrimBlanks(state_.job.SourceFileName + QStringLiteral("(合并).dat")));
}

void RTKhebingshuju::Command2_Click() {
  const QString name = AskOpenFileName(this, QStringLiteral("打开第二个数据成果文件(数据合并）"), kFilter);
  if (!name.isEmpty()) Text2->setText(name);
}

void RTKhebingshuju::Command7_Click() {
  const QString name = AskOpenFileName(this, QStringLiteral("打开第二个数据成果文件(数据合并）"), kFilter);
  if (!name.isEmpty()) Text3->setText(name);
}

void RTKhebingshuju::Command3_Click() {
  const QString name = AskSaveFileName(this, QStringLiteral("打开合并后数据成果文件(数据合并）"), kFilter);
  if (!name.isEmpty()) Text4->setText(name);
}

// Unlocks in one direction only: emptying Text2 returns early and leaves the third input enabled.
// That also holds when clearInputBoxes empties the box.
void RTKhebingshuju::Text2_Change() {
  if (Text2->text().isEmpty()) return;
  Text3->setEnabled(true);
  Command7->setEnabled(true);
}

RtkMergeBoxes RTKhebingshuju::boxes() const {
  RtkMergeBoxes b;
  ReadControls(*this, RtkMergeControls(), b);
  return b;
}

void RTKhebingshuju::Command4_Click() {
  const auto made = MakeRtkMergeJob(boxes());
  // A refused job ends here, before any merging, and the boxes stay as typed so that the user can
  // correct them.
  if (!JobMadeIn(this, ui_, made)) return;
  MergeRtkCoordinateFiles(made.job(), state_, ui_, *this);
}

void RTKhebingshuju::Command5_Click() { WindowRegistry::Unload(this); }

void RTKhebingshuju::setStatusText(const QString& text) { StatusBar1->showMessage(text); }
// Text4 is left alone, so the output name remains after the inputs are emptied.
void RTKhebingshuju::clearInputBoxes() {
  Text1->clear();
  Text2->clear();
  Text3->clear();
}

}  // namespace velmora
