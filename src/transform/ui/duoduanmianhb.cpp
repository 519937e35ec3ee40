/*
 * Joins section data files into one: each press of "确 定" turns the boxes into a job and lets
 * AppendSectionFile add that one source to the output. The window stays open between presses, and
 * series_ carries the state from one append to the next; its SectionCounter decides whether a
 * newly chosen source also names the output. During an append the window serves as the AppendPort,
 * through which its source box is emptied and its status line set.
 */
#include "transform/ui/duoduanmianhb.h"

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
#include "transform/transform_controls.h"
#include "transform/transform_state.h"

namespace velmora {

duoduanmianhb::duoduanmianhb(const WindowContext<TransformState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("duoduanmianhb"));
  setWindowTitle(QStringLiteral("多个数据文件并存为一个整体数据文件!"));
  Label1 = Named(new QLabel(QStringLiteral("原始文件："), this), "Label1");
  Text1 = Named(new QLineEdit(this), "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command1");
  Label2 = Named(new QLabel(QStringLiteral("保存文件："), this), "Label2");
  Text2 = Named(new QLineEdit(this), "Text2");
  Command2 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command2");
  Frame1 = Named(new QGroupBox(QStringLiteral("数据形式"), this), "Frame1");
  Option1 = Named(new QRadioButton(QStringLiteral("*.txt"), Frame1), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("*.hdm"), Frame1), "Option2");
  Option3 = Named(new QRadioButton(QStringLiteral("*.*"), Frame1), "Option3");
  Option5 = Named(new QRadioButton(QStringLiteral("*.ccl"), Frame1), "Option5");
  Option6 = Named(new QRadioButton(QStringLiteral("*.cgh"), Frame1), "Option6");
  Option4 = Named(new QRadioButton(QStringLiteral("文件名代替begin"), Frame1), "Option4");
  Option7 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame1), "Option7");
  Option8 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame1), "Option8");
  // The frame is the options' common parent, so checking one unchecks the others. This default
  // gives the first browse the HDM filter.
  Option4->setChecked(true);
  Command3 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command5");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* files = new QGridLayout;
  files->addWidget(Label1, 0, 0);
  files->addWidget(Text1, 0, 1);
  files->addWidget(Command1, 0, 2);
  files->addWidget(Label2, 1, 0);
  files->addWidget(Text2, 1, 1);
  files->addWidget(Command2, 1, 2);
  auto* modes = new QGridLayout(Frame1);
  // Screen order, not number order: index 5 is Option4, placed at row 5 / 4 = 1, column 5 % 4 = 1.
  QRadioButton* const options[] = {Option1, Option2, Option3, Option5, Option6, Option4, Option7, Option8};
  for (int i = 0; i < 8; ++i) modes->addWidget(options[i], i / 4, i % 4);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command4, Command5}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addWidget(Frame1);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &duoduanmianhb::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &duoduanmianhb::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &duoduanmianhb::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &duoduanmianhb::Command4_Click);

  // Form_Load: a new series.
  SetTwipsGeometry(this, 100, 2000, 7500, 5000);
  StatusBar1->showMessage(QStringLiteral("保存的文件名始终不变！每个源文件的数据形式也不改变，只起合并作用。"));
}

// While SectionCounter is 0, each new source overwrites the output box too. Later sources leave it
// alone, or the series would split over two files. The title set here serves the next browse, not
// the one that gave this path.
void duoduanmianhb::SourceChosen(const QString& path) {
  Text1->setText(path);
  if (series_.SectionCounter == 0) {
    Text2->setText(path);
    dialogTitle_ = QStringLiteral("打开原始数据成果文件(数据合并归一）");
  } else {
    dialogTitle_ = series_.WorkText;
  }
}

void duoduanmianhb::Command1_Click() {
  QString filter;
  if (Option1->isChecked()) {
    filter = QStringLiteral("text files(*.txt)|*.txt|HDM files(*.hdm)|*.hdm|ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*");
  } else if (Option5->isChecked()) {
    filter = QStringLiteral("ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|HDM files(*.hdm)|*.hdm|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*");
  } else if (Option2->isChecked() || Option4->isChecked()) {
    filter = QStringLiteral("HDM files(*.hdm)|*.hdm|text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*");
    // dialogTitle_ may date from a source chosen before the first append; once sections are
    // counted, the series' own text replaces it before the dialog opens.
    if (series_.SectionCounter > 0) dialogTitle_ = series_.WorkText;
  } else if (Option3->isChecked()) {
    filter = QStringLiteral("all files(*.*)|*.* |ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh");
  } else {
    return;
  }
  const QString name = AskOpenFileName(this, dialogTitle_, filter);
  if (!name.isEmpty()) SourceChosen(name);
}

// Changes the output box alone. Before the first append, a source chosen afterwards overwrites
// this name, so the output has to be picked after the source.
void duoduanmianhb::Command2_Click() {
  const QString name = AskSaveFileName(
      this, QStringLiteral("打开保存数据成果文件(数据合并归一）"),
      QStringLiteral("text files(*.txt)|*.txt|HDM files(*.HDM)|*.hdm|ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*"));
  if (!name.isEmpty()) Text2->setText(name);
}

AppendBoxes duoduanmianhb::boxes() const {
  AppendBoxes b;
  ReadControls(*this, AppendControls(), b);
  return b;
}

// A refused job returns before series_ is touched, so the user can correct the boxes and press
// again within the same series.
void duoduanmianhb::Command3_Click() {
  const Made<AppendJob> made = MakeAppendJob(boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  AppendSectionFile(made.job(), series_, ui_, *this);
}

void duoduanmianhb::Command4_Click() { WindowRegistry::Unload(this); }

// Only the source box is emptied; the output name has to stay for the next append.
void duoduanmianhb::clearSourceBox() { Text1->clear(); }
void duoduanmianhb::setStatus(const QString& text) { StatusBar1->showMessage(text); }

}  // namespace velmora
