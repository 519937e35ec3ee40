/*
 * Collects the settings for merging two cross-section files and starts the merge. The constructor
 * builds and connects the boxes, then fills them from hdmhebing.dat, so stored values run the same
 * toggle handlers as the user's clicks. "应 用" writes that file in the order in which the
 * constructor reads it, while "确  定" makes a MergeJob, closes the window and runs
 * MergeTwoSectionFiles. The rows of kModes tie each placement option to its stored code, caption
 * and status text by index.
 */
#include "transform/ui/hbhdm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fieldcalc/section_layouts.h"
#include "platform/numtext.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "transform/merge_sections.h"
#include "transform/transform_common.h"
#include "transform/transform_controls.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

const QString kSettings = QStringLiteral("hdmhebing.dat");
const QString kFilter = QStringLiteral("ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*");

// The options' words and texts; the side each chooses is declared with the window's controls
// (MergeControls).
struct ModeRow {
  const char* code;  // as hdmhebing.dat keeps it
  const char16_t* caption;
  const char16_t* status;
};
// Row i belongs to Option i + 1, and the constructor, chosenMode and Command6_Click all rely on
// it. Changing a code would leave settings already saved with a word that matches no row.
const ModeRow kModes[] = {
    {"1", u"相对同一中桩，一个零点", u"合并两个断面，在同一个中桩，不需进行距离改正"},
    {"2", u"不在同一中桩，两个零点", u"第二个文件每行多加一个两桩距离，相对中桩左为负，右为正。"},
    {"z", u"以左侧最远点为基点，向左加", u"合并两个断面，不在同一个中桩，从左侧最远点，向左侧追加数据"},
    {"y", u"以右侧最远点为基点，向右加", u"合并两个断面，不在同一个中桩，从右侧最远点，向右侧追加数据"},
    {"y0", u"假定第二个断面最右点高程为0", u"第二个断面最右点假定高程为0，从第一个断面左侧最远点，向左侧追加数据"},
};

}  // namespace

hbhdm::hbhdm(const WindowContext<TransformState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("hbhdm"));
  setWindowTitle(QStringLiteral("合并横断面数据成果"));
  Check1 = Named(new QCheckBox(QStringLiteral("标准数据成果"), this), "Check1");
  Check2 = Named(new QCheckBox(QStringLiteral("生成 *.cgh"), this), "Check2");
  Check3 = Named(new QCheckBox(QStringLiteral("标准桩号形式"), this), "Check3");
  Check4 = Named(new QCheckBox(QStringLiteral("名称待定"), this), "Check4");
  Check1->setChecked(true);
  Check2->setChecked(true);
  Label1 = Named(new QLabel(QStringLiteral("起始桩号="), this), "Label1");
  Text1 = Named(new QLineEdit(QStringLiteral("0+000"), this), "Text1");
  Label2 = Named(new QLabel(QStringLiteral("终点桩号="), this), "Label2");
  Text2 = Named(new QLineEdit(QStringLiteral("5+100"), this), "Text2");
  Label3 = Named(new QLabel(QStringLiteral("合并个数="), this), "Label3");
  Text3 = Named(new QLineEdit(QStringLiteral("0"), this), "Text3");
  Label4 = Named(new QLabel(QStringLiteral("第一个文件参数="), this), "Label4");
  Text4 = Named(new QLineEdit(this), "Text4");
  Label5 = Named(new QLabel(QStringLiteral("第二个文件参数="), this), "Label5");
  Text5 = Named(new QLineEdit(this), "Text5");
  Command3 = Named(new QPushButton(QStringLiteral("主文件："), this), "Command3");
  Text6 = Named(new QLineEdit(this), "Text6");
  Command4 = Named(new QPushButton(QStringLiteral("子文件："), this), "Command4");
  Text7 = Named(new QLineEdit(this), "Text7");
  Command5 = Named(new QPushButton(QStringLiteral("合并后："), this), "Command5");
  Text8 = Named(new QLineEdit(this), "Text8");
  Frame1 = Named(new QGroupBox(QStringLiteral("数据类型"), this), "Frame1");
  // Holds the addresses of the members, so the loop can both create the buttons and store them.
  QRadioButton** options[] = {&Option1, &Option2, &Option3, &Option4, &Option5};
  auto* modes = new QVBoxLayout(Frame1);
  for (int i = 0; i < 5; ++i) {
    *options[i] = new QRadioButton(QString::fromUtf16(kModes[i].caption), Frame1);
    (*options[i])->setObjectName(QStringLiteral("Option%1").arg(i + 1));
    modes->addWidget(*options[i]);
  }
  // Checked before the toggled connections exist, so no status text appears yet; the stored side
  // may move the choice below.
  Option2->setChecked(true);
  Command1 = Named(new QPushButton(QStringLiteral("确  定"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("取  消"), this), "Command2");
  Command6 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command6");
  Command7 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command7");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* checks = new QHBoxLayout;
  for (QCheckBox* c : {Check1, Check2, Check3, Check4}) checks->addWidget(c);
  auto* boxes = new QGridLayout;
  boxes->addWidget(Label1, 0, 0);
  boxes->addWidget(Text1, 0, 1);
  boxes->addWidget(Label2, 0, 2);
  boxes->addWidget(Text2, 0, 3);
  boxes->addWidget(Label3, 1, 0);
  boxes->addWidget(Text3, 1, 1);
  boxes->addWidget(Label4, 2, 0);
  boxes->addWidget(Text4, 2, 1);
  boxes->addWidget(Label5, 2, 2);
  boxes->addWidget(Text5, 2, 3);
  auto* files = new QGridLayout;
  files->addWidget(Command3, 0, 0);
  files->addWidget(Text6, 0, 1);
  files->addWidget(Command4, 1, 0);
  files->addWidget(Text7, 1, 1);
  files->addWidget(Command5, 2, 0);
  files->addWidget(Text8, 2, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Command6, Command7}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(checks);
  main->addLayout(boxes);
  main->addLayout(files);
  main->addWidget(Frame1);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &hbhdm::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &hbhdm::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &hbhdm::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &hbhdm::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &hbhdm::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &hbhdm::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &hbhdm::Command7_Click);
  // Connected before the settings are read, so a stored flag that changes a check box runs its
  // handler at once. The handlers overwrite text boxes, which is why the stored texts are set
  // after the checks.
  connect(Check1, &QCheckBox::toggled, this, &hbhdm::check1Changed);
  connect(Check3, &QCheckBox::toggled, this, &hbhdm::check3Changed);
  for (int i = 0; i < 5; ++i) {
    // toggled fires for the button going off as well as for the one coming on, and only the latter
    // may write the status.
    connect(*options[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) StatusBar1->showMessage(QString::fromUtf16(kModes[i].status));
    });
  }

  // Form_Load.
  SetTwipsGeometry(this, 100, 2000, 7000, 6700);
  if (!SettingsFileExists(kSettings)) {
    SettingsWriter w;
    // One line for each read below, in the same order: layout word, copy word, station flag, range
    // start and end, section count, two parameter counts, side.
    for (const char* line : {"y", "*.cgh", "y", "0+000", "8+000", "0", "0", "0", "1"}) w.raw(QString::fromLatin1(line));
    w.save(kSettings);
  }
  SettingsReader r;
  r.open(kSettings);
  const QString records = r.text(QStringLiteral("y"));
  const QString copy = r.text(QStringLiteral("*.cgh"));
  const std::optional<bool> stations = ReadFlagOrOther(r, true);
  const QString start = r.text(QStringLiteral("0+000"));
  const QString end = r.text(QStringLiteral("8+000"));
  const int sections = RoundHalfEvenToInt32(r.number(0));
  const double mainCount = r.number(0);
  const double subCount = r.number(0);
  const QString side = r.text(QStringLiteral("1"));
  // The "standard results" box: the merge's word of the standard layout, or of the general one.
  const LayoutUse* layout = FindLayout(LayoutTool::Merge, records);
  // An unknown word finds no layout: the box then stays checked as built, the range below is
  // blanked and the parameter counts are not filled in.
  if (layout) Check1->setChecked(layout->layout == SectionLayout::Ccl);
  // Any word but these two leaves the box checked, as it was built.
  if (copy == QLatin1String("*.cgh")) Check2->setChecked(true);
  if (copy == QLatin1String("n")) Check2->setChecked(false);
  if (stations) Check3->setChecked(*stations);
  // The range boxes follow the standard-data flag here, not the station flag.
  const bool keyword = layout && layout->layout == SectionLayout::Ccl;
  // Replaces what check3Changed may just have written: under the standard layout a stored end of
  // 8+000 takes the place of the handler's 5+000.
  Text1->setText(keyword ? start : QString());
  Text2->setText(keyword ? end : QString());
  // A stored 0 is not written, so the box keeps its built "0", or stays blank if check3Changed has
  // cleared it.
  if (sections != 0) Text3->setText(IntegerDigits(sections));
  // Unchecking Check1 above made check1Changed put 0 in both boxes; the stored counts now replace
  // those zeros.
  if (layout && layout->layout == SectionLayout::General) {
    Text4->setText(PlainNumber(mainCount));
    Text5->setText(PlainNumber(subCount));
  }
  for (int i = 0; i < 5; ++i) {
    // Codes are compared whole, so "y" and "y0" stay apart. A code that matches no row leaves
    // Option2 chosen.
    if (side == QLatin1String(kModes[i].code)) (*options[i])->setChecked(true);
  }
}

// The parameter counts can be edited only while the standard layout is off. What was typed is lost
// either way: checking empties and locks the boxes, unchecking unlocks them with 0.
void hbhdm::check1Changed() {
  const bool on = Check1->isChecked();
  for (QLineEdit* t : {Text4, Text5}) {
    t->setText(on ? QString() : QStringLiteral("0"));
    t->setEnabled(!on);
  }
}

// Switches between a station range and a section count: the chosen form gets its defaults and the
// other is emptied, overwriting typed values.
void hbhdm::check3Changed() {
  if (Check3->isChecked()) {
    Text1->setText(QStringLiteral("0+000"));
    Text2->setText(QStringLiteral("5+000"));
    Text3->clear();
  } else {
    Text1->clear();
    Text2->clear();
    Text3->setText(QStringLiteral("1"));
  }
}

// The result also selects the row of kModes, so this array has to keep the order of the rows.
int hbhdm::chosenMode() const {
  const QRadioButton* const options[] = {Option1, Option2, Option3, Option4, Option5};
  for (int i = 0; i < 5; ++i) {
    if (options[i]->isChecked()) return i;
  }
  return -1;
}

MergeBoxes hbhdm::boxes() const {
  MergeBoxes b;  // no side chosen: none
  ReadControls(*this, MergeControls(), b);
  return b;
}

// Every refusal comes before the window is unloaded, so the user keeps the boxes and can correct
// them. The sub file is tested only once the main file has passed.
void hbhdm::Command1_Click() {
  const Made<MergeJob> made = MakeMergeJob(boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  for (const QString& f : {made.job().MergeMainFileName, made.job().MergeSubFileName}) {
    if (!InputReadable(ui_, f, QStringLiteral("横断面合并"))) return;
  }
  WindowRegistry::Unload(this);
  MergeTwoSectionFiles(made.job(), state_, ui_);
}

void hbhdm::Command2_Click() { WindowRegistry::Unload(this); }

// The main file's path also becomes the merged file's, replacing whatever Text8 held, so a
// different output has to be chosen after the main file.
void hbhdm::Command3_Click() {
  const QString name = AskOpenFileName(this, QStringLiteral("打开第一个数据成果文件(数据合并）"), kFilter);
  if (name.isEmpty()) return;
  Text6->setText(name);
  Text8->setText(name);
}

void hbhdm::Command4_Click() {
  const QString name = AskOpenFileName(this, QStringLiteral("打开第二个数据成果文件(数据合并）"), kFilter);
  if (!name.isEmpty()) Text7->setText(name);
}

void hbhdm::Command5_Click() {
  const QString name = AskSaveFileName(this, QStringLiteral("打开合并后数据成果文件(数据合并）"), kFilter);
  if (!name.isEmpty()) Text8->setText(name);
}

// Saves without merging or closing. The number check comes first, so a mistyped count leaves the
// settings file untouched.
void hbhdm::Command6_Click() {
  if (!BoxesAreNumbers(ui_, {{Text3, u"合并个数"}, {Text4, u"第一个文件参数"}, {Text5, u"第二个文件参数"}})) return;
  QString start = TrimBlanks(Text1->text());
  QString end = TrimBlanks(Text2->text());
  // A blank end is stored as 0, and shows as 0 when the window next opens with the standard
  // layout.
  if (start.isEmpty()) start = QStringLiteral("0");
  if (end.isEmpty()) end = QStringLiteral("0");
  const int side = chosenMode();
  // A missing file is created too: the message below says the settings were saved.
  SettingsWriter w;
  w.raw(LayoutCode(*UseOf(LayoutTool::Merge, Check1->isChecked() ? SectionLayout::Ccl : SectionLayout::General)));
  w.raw(Check2->isChecked() ? QStringLiteral("*.cgh") : QStringLiteral("n"));
  w.text(FlagWord(Check3->isChecked()));
  w.raw(start).raw(end);
  w.number(RoundHalfEvenToInt32(CheckedBoxValue(Text3))).number(CheckedBoxValue(Text4)).number(CheckedBoxValue(Text5));
  // The code is saved, not the index: Option3 has index 2 and is stored as "z". With no option
  // chosen, an empty text still takes the ninth place.
  w.raw(side < 0 ? QString() : QString::fromLatin1(kModes[side].code));
  SaveSettingsAndTell(ui_, w, kSettings);
}

void hbhdm::Command7_Click() { context_.windows.show(QStringLiteral("hdgeshihelp")); }

}  // namespace velmora
