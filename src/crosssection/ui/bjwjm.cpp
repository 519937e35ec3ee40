/*
 * Builds the window that picks a second section file and stores the choice in the shared records.
 * The constructor makes the controls, lays them out, connects them and then runs Form_Load. A file
 * name comes either from typing in Text1 or from the open dialog through SecondFileChosen. On OK
 * the boxes become a ComparisonFile, which is written to the records only if it was accepted;
 * cancel closes the window without writing anything.
 */
#include "crosssection/ui/bjwjm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "platform/numtext.h"
#include "platform/text_util.h"
#include "crosssection/cross_section_job.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "crosssection/crosssection_state.h"

namespace velmora {

bjwjm::bjwjm(const WindowContext<CrossSectionState>& context) : state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("bjwjm"));
  setWindowTitle(QStringLiteral("调阅第二个横断面文件(参考文件)"));

  Label1 = Named(new QLabel(QStringLiteral("文件2："), this), "Label1");
  Text1 = Named(new QLineEdit(this), "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("打开"), this), "Command1");

  Frame1 = Named(new QGroupBox(QStringLiteral("现数据格式"), this), "Frame1");
  Check1 = Named(new QCheckBox(QStringLiteral("标准参数（*.ccl）"), Frame1), "Check1");
  // The tick is set before the toggled handler is connected further down, so the handler does not
  // run for it. Text2 is therefore disabled by hand below to match; change the starting tick and
  // that line must change too.
  Check1->setChecked(true);
  (new QVBoxLayout(Frame1))->addWidget(Check1);

  Frame2 = Named(new QGroupBox(QStringLiteral("此数据参数"), this), "Frame2");
  Label2 = Named(new QLabel(QStringLiteral("参数个数="), Frame2), "Label2");
  Text2 = Named(new QLineEdit(Frame2), "Text2");
  Text2->setEnabled(false);
  auto* count = new QHBoxLayout(Frame2);
  count->addWidget(Label2);
  count->addWidget(Text2);

  Frame3 = Named(new QGroupBox(QStringLiteral("合并数据特性"), this), "Frame3");
  // The two buttons exclude each other because they share the parent Frame3. OK reads only
  // Option2, so Option1 stands for "no distance correction".
  Option1 = Named(new QRadioButton(QStringLiteral("中桩为同一点"), Frame3), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("需进行距离改正，变为同一中桩"), Frame3), "Option2");
  Option1->setChecked(true);
  auto* merge = new QVBoxLayout(Frame3);
  merge->addWidget(Option1);
  merge->addWidget(Option2);

  Command2 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command2");
  Command3 = Named(new QPushButton(QStringLiteral("取 消"), this), "Command3");
  Label3 = Named(new QLabel(QStringLiteral("1.改正距离值不占参数个数。"), this), "Label3");
  Label4 = Named(new QLabel(QStringLiteral("2.原中桩(第二个断面)在新桩的左侧，改正距离为负，右为正，单位为米。"), this), "Label4");
  Label5 = Named(new QLabel(QStringLiteral("3.移动距离值加在原（第二个）横断数据成果各断面尾部不计入参数个数。"), this),
                 "Label5");
  Label6 = Named(new QLabel(QStringLiteral("4.(*.ccl)文件参数自动判断,其它形式输入。"), this), "Label6");
  // Without wrapping, each of these long notes would need its full length on one line and force
  // the window wider.
  for (QLabel* note : {Label4, Label5}) note->setWordWrap(true);
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  statusPanel_ = Named(new QLabel(StatusBar1), "Panel1");
  StatusBar1->addWidget(statusPanel_, 1);

  auto* file = new QHBoxLayout;
  file->addWidget(Label1);
  file->addWidget(Text1, 1);
  file->addWidget(Command1);
  auto* frames = new QHBoxLayout;
  frames->addWidget(Frame1);
  frames->addWidget(Frame2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(file);
  outer->addLayout(frames);
  outer->addWidget(Frame3);
  for (QLabel* note : {Label3, Label4, Label5, Label6}) outer->addWidget(note);
  outer->addLayout(buttons);
  outer->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &bjwjm::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &bjwjm::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &bjwjm::Command3_Click);
  // Each toggle replaces the text of Text2: ticking empties and locks it, unticking puts in "0"
  // and unlocks it. A count of 5 typed earlier is therefore gone after ticking and unticking
  // again.
  connect(Check1, &QCheckBox::toggled, this, [this](bool ticked) {
    Text2->setText(ticked ? QString() : QStringLiteral("0"));
    Text2->setEnabled(!ticked);
  });
  // Comes last because Form_Load writes to statusPanel_, which must exist by then.
  Form_Load();
}

QString bjwjm::statusText() const { return statusPanel_->text(); }

void bjwjm::Form_Load() {
  SetTwipsGeometry(this, 500, 2000, 6500, 5300);
  // The first file's name is read once here; a later change of SourceFileName shows only when
  // Form_Load runs again.
  statusPanel_->setText(QStringLiteral("文件1：") + TrimBlanks(state_.job.SourceFileName));
}

void bjwjm::Command1_Click() {
  SecondFileChosen(AskOpenFileName(this, QStringLiteral("打开数据成果文件窗口(绘制横断图）"),
                                   QStringLiteral("ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|"
                                                  "all files(*.*)|*.*")));
}

void bjwjm::SecondFileChosen(const QString& name) {
  // A cancelled dialog keeps the name already in Text1. The name is not checked here; it is judged
  // with the other choices on OK.
  if (!name.isEmpty()) Text1->setText(name);
}

// OK: the choice is handed to the drawing windows only when it can be drawn with; a refused one
// leaves the earlier choice in place for the next drawing.
void bjwjm::Command2_Click() {
  const Made<ComparisonFile> made =
      MakeComparisonFile({Text1->text(), Check1->isChecked(), Text2->text(), Option2->isChecked()});
  // A refusal returns before the records are touched and leaves the window open, so the entries
  // can be corrected.
  if (!JobMadeIn(this, ui_, made)) return;
  PutComparisonFile(made.job(), state_);
  // Closing comes after the choice is stored, and nothing here uses the window afterwards.
  WindowRegistry::Unload(this);
}

void bjwjm::Command3_Click() { WindowRegistry::Unload(this); }

}  // namespace velmora
