#include "transform/ui/hbhdm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fieldcalc/section_layouts.h"
#include "platform/numtext.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/text_util.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "transform/merge_sections.h"
#include "transform/transform_common.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

const QString kSettings = QStringLiteral("hdmhebing.dat");
const QString kFilter = QStringLiteral("ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*");

struct ModeRow {
  const char* code;
  const char16_t* caption;
  const char16_t* status;
};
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
  QRadioButton** options[] = {&Option1, &Option2, &Option3, &Option4, &Option5};
  auto* modes = new QVBoxLayout(Frame1);
  for (int i = 0; i < 5; ++i) {
    *options[i] = new QRadioButton(QString::fromUtf16(kModes[i].caption), Frame1);
    (*options[i])->setObjectName(QStringLiteral("Option%1").arg(i + 1));
    modes->addWidget(*options[i]);
  }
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
  connect(Check1, &QCheckBox::toggled, this, &hbhdm::check1Changed);
  connect(Check3, &QCheckBox::toggled, this, &hbhdm::check3Changed);
  for (int i = 0; i < 5; ++i) {
    connect(*options[i], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) StatusBar1->showMessage(QString::fromUtf16(kModes[i].status));
    });
  }

  // Form_Load.
  SetTwipsGeometry(this, 100, 2000, 7000, 6700);
  if (!SettingsFileExists(kSettings)) {
    SettingsWriter w;
    for (const char* line : {"y", "*.cgh", "y", "0+000", "8+000", "0", "0", "0", "1"}) w.raw(QString::fromLatin1(line));
    w.save(kSettings);
  }
  SettingsReader r;
  r.open(kSettings);
  JobParameters& job = state_.job;
  job.MergeModeFlag = r.text(QStringLiteral("y"));
  job.FileFilterCode = r.text(QStringLiteral("*.cgh"));
  job.StationKindFlag = r.text(QStringLiteral("y"));
  job.StartStationText = r.text(QStringLiteral("0+000"));
  job.EndStationText = r.text(QStringLiteral("8+000"));
  job.MergeSectionCount = RoundHalfEvenToInt32(r.number(0));
  job.MainParameterCount = r.number(0);
  job.SubParameterCount = r.number(0);
  job.MergeSideCode = r.text(QStringLiteral("1"));
  // The "standard results" box: the merge's word of the standard layout, or of the general one.
  const LayoutUse* records = FindLayout(LayoutTool::Merge, job.MergeModeFlag);
  if (records) Check1->setChecked(records->layout == SectionLayout::Ccl);
  if (job.FileFilterCode == QLatin1String("*.cgh")) Check2->setChecked(true);
  if (job.FileFilterCode == QLatin1String("n")) Check2->setChecked(false);
  if (job.StationKindFlag == QLatin1String("y")) Check3->setChecked(true);
  if (job.StationKindFlag == QLatin1String("n")) Check3->setChecked(false);
  // The range boxes follow the standard-data flag here, not the station flag.
  const bool keyword = records && records->layout == SectionLayout::Ccl;
  Text1->setText(keyword ? job.StartStationText : QString());
  Text2->setText(keyword ? job.EndStationText : QString());
  if (job.MergeSectionCount != 0) Text3->setText(IntegerDigits(job.MergeSectionCount));
  if (records && records->layout == SectionLayout::General) {
    Text4->setText(PlainNumber(job.MainParameterCount));
    Text5->setText(PlainNumber(job.SubParameterCount));
  }
  for (int i = 0; i < 5; ++i) {
    if (job.MergeSideCode == QLatin1String(kModes[i].code)) (*options[i])->setChecked(true);
  }
}

void hbhdm::check1Changed() {
  const bool on = Check1->isChecked();
  for (QLineEdit* t : {Text4, Text5}) {
    t->setText(on ? QString() : QStringLiteral("0"));
    t->setEnabled(!on);
  }
}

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

QString hbhdm::modeCode() const {
  const QRadioButton* const options[] = {Option1, Option2, Option3, Option4, Option5};
  for (int i = 0; i < 5; ++i) {
    if (options[i]->isChecked()) return QString::fromLatin1(kModes[i].code);
  }
  return QString();
}

bool hbhdm::setFromControls() {
  if (!BoxesAreNumbers(ui_, {{Text3, u"合并个数"}, {Text4, u"第一个文件参数"}, {Text5, u"第二个文件参数"}})) return false;
  JobParameters& job = state_.job;
  job.StationKindFlag = Check3->isChecked() ? QStringLiteral("y") : QStringLiteral("n");
  job.MergeSectionCount = RoundHalfEvenToInt32(CheckedBoxValue(Text3));
  job.MergeModeFlag =
      LayoutCode(*UseOf(LayoutTool::Merge, Check1->isChecked() ? SectionLayout::Ccl : SectionLayout::General));
  job.MainParameterCount = CheckedBoxValue(Text4);
  job.SubParameterCount = CheckedBoxValue(Text5);
  job.MergeSideCode = modeCode();
  job.FileFilterCode = Check2->isChecked() ? QStringLiteral("*.cgh") : QStringLiteral("n");
  return true;
}

void hbhdm::Command1_Click() {
  JobParameters& job = state_.job;
  job.StartStationText = Text1->text();
  job.EndStationText = Text2->text();
  if (!setFromControls()) return;
  const QString error = QStringLiteral("横断面合并错误信息提示");
  const QString merge = QStringLiteral("横断面合并");
  const auto refuse = [&](const QString& text, const QString& title, Icon icon, QLineEdit* focus) {
    ui_.message(text, Buttons::Ok, icon, title);
    focus->setFocus();
  };
  const bool standard = job.StationKindFlag == QLatin1String("y");
  if (standard && job.StartStationText.isEmpty()) return refuse(QStringLiteral("没有输入起点桩号"), error, Icon::Critical, Text1);
  if (standard && job.EndStationText.isEmpty()) return refuse(QStringLiteral("没有输入终点桩号"), error, Icon::Critical, Text2);
  if (Text6->text().isEmpty()) return refuse(QStringLiteral("第一断面数据文件名没有输入"), merge, Icon::Question, Text6);
  if (Text7->text().isEmpty()) return refuse(QStringLiteral("第二断面数据文件名没有输入"), merge, Icon::Question, Text7);
  if (Text8->text().isEmpty()) return refuse(QStringLiteral("合并断面数据文件名没有输入"), merge, Icon::Question, Text8);
  const auto same = [](const QLineEdit* a, const QLineEdit* b) {
    return a->text() == b->text() || SameFile(a->text(), b->text());
  };
  if (same(Text6, Text7)) {
    return refuse(QStringLiteral("第一断面数据文件与第二断面数据文件名重复，请重新选择！"), merge, Icon::Critical, Text7);
  }
  if (same(Text6, Text8)) {
    return refuse(QStringLiteral("第一断面数据文件与合并数据文件名重复，请重新选择！"), merge, Icon::Critical, Text8);
  }
  if (same(Text7, Text8)) {
    return refuse(QStringLiteral("第二断面数据文件与合并数据文件名重复，请重新选择！"), merge, Icon::Critical, Text8);
  }
  if (!Check1->isChecked()) {
    for (const double c : {job.MainParameterCount, job.SubParameterCount}) {
      if (c < 0 || c > 10 || c != static_cast<int>(c)) {
        return refuse(QStringLiteral("参数个数应为 0 到 10 之间的整数，请重新输入！"), merge, Icon::Critical, Text4);
      }
    }
  }
  if (Check2->isChecked()) {
    const QString copy = MergeCopyName(Text8->text());
    for (const QLineEdit* t : {Text6, Text7, Text8}) {
      if (copy == t->text() || SameFile(copy, t->text())) {
        return refuse(QStringLiteral("生成的 *.cgh 文件 %1 与其他数据文件名重复，请重新选择合并后文件名！").arg(copy), merge,
                      Icon::Critical, Text8);
      }
    }
  }
  if (job.MergeSideCode.isEmpty()) {
    ui_.message(QStringLiteral("请选择合并方式！"), Buttons::Ok, Icon::Critical, merge);
    return;
  }
  for (const QLineEdit* t : {Text6, Text7}) {
    if (!InputReadable(ui_, t->text(), merge)) return;
  }
  job.MergeMainFileName = Text6->text();
  job.MergeSubFileName = Text7->text();
  job.MergedFileName = Text8->text();
  WindowRegistry::Unload(this);
  MergeTwoSectionFiles(state_, ui_);
}

void hbhdm::Command2_Click() { WindowRegistry::Unload(this); }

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

void hbhdm::Command6_Click() {
  JobParameters& job = state_.job;
  if (!setFromControls()) return;
  job.StartStationText = TrimBlanks(Text1->text());
  job.EndStationText = TrimBlanks(Text2->text());
  if (job.StartStationText.isEmpty()) job.StartStationText = QStringLiteral("0");
  if (job.EndStationText.isEmpty()) job.EndStationText = QStringLiteral("0");
  // A missing file is created too: the message below says the settings were saved.
  SettingsWriter w;
  w.raw(job.MergeModeFlag).raw(job.FileFilterCode).raw(job.StationKindFlag);
  w.raw(job.StartStationText).raw(job.EndStationText);
  w.number(job.MergeSectionCount).number(job.MainParameterCount).number(job.SubParameterCount);
  w.raw(job.MergeSideCode);
  SaveSettingsAndTell(ui_, w, kSettings);
}

void hbhdm::Command7_Click() { context_.windows.show(QStringLiteral("hdgeshihelp")); }

}  // namespace velmora
