/*
 * Gathers what is needed to correct the elevations in a cross-section file, by one typed shift or
 * by values at the ends of its lines. Browsing for the input also proposes an output name built
 * from the input, the shift and the layout. boxes() feeds both "确  定", which makes a job and runs
 * ShiftSectionElevations, and "应 用", which saves to hdmshujujs.dat in the order the constructor
 * reads. Two members outlast the boxes: shownShift_, the last shift read whole, and lastInput_,
 * the last input chosen.
 */
#include "transform/ui/hdgczj.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/numtext.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "transform/transform_common.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

const QString kSettings = QStringLiteral("hdmshujujs.dat");
const QString kTitle = QStringLiteral("横断面高程数据改算");
const QString kBrowseTitle = QStringLiteral("打开横断数据横断高程增加或减少");

}  // namespace

hdgczj::hdgczj(const WindowContext<TransformState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("hdgczj"));
  setWindowTitle(QStringLiteral("正在进行横断数据高程改正"));
  Label4 = Named(new QLabel(QStringLiteral("文件："), this), "Label4");
  Text4 = Named(new QLineEdit(this), "Text4");
  Command3 = Named(new QPushButton(QStringLiteral("浏览"), this), "Command3");
  Label5 = Named(new QLabel(QStringLiteral("保存："), this), "Label5");
  Text5 = Named(new QLineEdit(this), "Text5");
  Command4 = Named(new QPushButton(QStringLiteral("浏览"), this), "Command4");
  Frame1 = Named(new QGroupBox(QStringLiteral("原数据文件格式"), this), "Frame1");
  Option3 = Named(new QRadioButton(QStringLiteral("标准（*.ccl）数据文件"), Frame1), "Option3");
  Option4 = Named(new QRadioButton(QStringLiteral("标准（*.cgh）数据文件"), Frame1), "Option4");
  Option5 = Named(new QRadioButton(QStringLiteral("通用（*.txt）数据文件"), Frame1), "Option5");
  Option6 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame1), "Option6");
  Option3->setChecked(true);
  Frame2 = Named(new QGroupBox(QStringLiteral("数据成果参数"), this), "Frame2");
  Label3 = Named(new QLabel(QStringLiteral("参数个数="), Frame2), "Label3");
  Text3 = Named(new QLineEdit(Frame2), "Text3");
  Frame3 = Named(new QGroupBox(QStringLiteral("改正值位置"), this), "Frame3");
  Option1 = Named(new QRadioButton(QStringLiteral("数据文件行末端含变量"), Frame3), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("在屏幕输入同一改正值"), Frame3), "Option2");
  Option2->setChecked(true);
  Frame4 = Named(new QGroupBox(QStringLiteral("高程改正值"), this), "Frame4");
  Label6 = Named(new QLabel(QStringLiteral("改正值(m)="), Frame4), "Label6");
  Text6 = Named(new QLineEdit(QStringLiteral("-1.22"), Frame4), "Text6");
  Frame5 = Named(new QGroupBox(QStringLiteral("桩号形式"), this), "Frame5");
  Option7 = Named(new QRadioButton(QStringLiteral("标准桩号"), Frame5), "Option7");
  Option8 = Named(new QRadioButton(QStringLiteral("非标准桩号"), Frame5), "Option8");
  Option7->setChecked(true);
  Label1 = Named(new QLabel(QStringLiteral("起点桩号="), this), "Label1");
  Text1 = Named(new QLineEdit(QStringLiteral("0+000"), this), "Text1");
  Label2 = Named(new QLabel(QStringLiteral("终点桩号="), this), "Label2");
  Text2 = Named(new QLineEdit(QStringLiteral("30+000"), this), "Text2");
  Label7 = Named(new QLabel(QStringLiteral("起始断面="), this), "Label7");
  Text7 = Named(new QLineEdit(QStringLiteral("1"), this), "Text7");
  Label8 = Named(new QLabel(QStringLiteral("断面总数="), this), "Label8");
  Text8 = Named(new QLineEdit(QStringLiteral("50"), this), "Text8");
  Command1 = Named(new QPushButton(QStringLiteral("确  定"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("取  消"), this), "Command2");
  Command5 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command6");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* files = new QGridLayout;
  files->addWidget(Label4, 0, 0);
  files->addWidget(Text4, 0, 1);
  files->addWidget(Command3, 0, 2);
  files->addWidget(Label5, 1, 0);
  files->addWidget(Text5, 1, 1);
  files->addWidget(Command4, 1, 2);
  auto* layouts = new QGridLayout(Frame1);
  layouts->addWidget(Option3, 0, 0);
  layouts->addWidget(Option4, 0, 1);
  layouts->addWidget(Option5, 1, 0);
  layouts->addWidget(Option6, 1, 1);
  (new QHBoxLayout(Frame2))->addWidget(Label3), Frame2->layout()->addWidget(Text3);
  auto* modes = new QVBoxLayout(Frame3);
  modes->addWidget(Option1);
  modes->addWidget(Option2);
  (new QHBoxLayout(Frame4))->addWidget(Label6), Frame4->layout()->addWidget(Text6);
  auto* kinds = new QVBoxLayout(Frame5);
  kinds->addWidget(Option7);
  kinds->addWidget(Option8);
  auto* range = new QGridLayout;
  range->addWidget(Label1, 0, 0);
  range->addWidget(Text1, 0, 1);
  range->addWidget(Label2, 0, 2);
  range->addWidget(Text2, 0, 3);
  range->addWidget(Label7, 1, 0);
  range->addWidget(Text7, 1, 1);
  range->addWidget(Label8, 1, 2);
  range->addWidget(Text8, 1, 3);
  auto* row1 = new QHBoxLayout;
  row1->addWidget(Frame1, 1);
  row1->addWidget(Frame2);
  auto* row2 = new QHBoxLayout;
  row2->addWidget(Frame3);
  row2->addWidget(Frame4);
  row2->addWidget(Frame5);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Command5, Command6}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addLayout(row1);
  main->addLayout(row2);
  main->addLayout(range);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &hdgczj::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &hdgczj::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &hdgczj::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &hdgczj::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &hdgczj::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &hdgczj::Command6_Click);
  // clicked fires for the user's presses but not for setChecked, so loading the settings below
  // does not run these resets. Pressing an option that is already checked does, and clears the
  // boxes again.
  for (QRadioButton* o : {Option3, Option4}) {
    connect(o, &QRadioButton::clicked, this, [this] {
      Text3->clear();
      Text4->clear();
    });
  }
  // The general layout starts from a parameter count of 0, where the two standard ones leave it
  // blank.
  connect(Option5, &QRadioButton::clicked, this, [this] {
    Text3->setText(QStringLiteral("0"));
    Text4->clear();
  });
  connect(Option1, &QRadioButton::clicked, Text6, &QLineEdit::clear);
  // Pressing this option again also resets a typed shift to -1.88; the text change then carries
  // that value into shownShift_.
  connect(Option2, &QRadioButton::clicked, this, [this] { Text6->setText(QStringLiteral("-1.88")); });
  // A value being typed ("1.5x") keeps the last one read whole; OK names a typo.
  connect(Text6, &QLineEdit::textChanged, this, [this](const QString& t) {
    // Texts set from code arrive here too, since textChanged does not tell typing from setText.
    shownShift_ = CheckedBoxValue(t, shownShift_);
  });
  // Each station form has its own pair of boxes: a press fills that pair with defaults and blanks
  // the other.
  connect(Option7, &QRadioButton::clicked, this, [this] {
    Text1->setText(QStringLiteral("0+000"));
    Text2->setText(QStringLiteral("30+000"));
    Text7->clear();
    Text8->clear();
  });
  connect(Option8, &QRadioButton::clicked, this, [this] {
    Text1->clear();
    Text2->clear();
    Text7->setText(QStringLiteral("1"));
    Text8->setText(QStringLiteral("1"));
  });

  // Form_Load.
  SetTwipsGeometry(this, 200, 2000, 6400, 6300);
  StatusBar1->showMessage(QStringLiteral("适用横断成果形式：桩号，总点数，中心点，距离、高程....."));
  if (!SettingsFileExists(kSettings)) {
    SettingsWriter w;
    // Six lines hold the seven values read below, because both ends of the range share the second
    // line.
    for (const char* line : {"y", "0+000,30+000", "*.ccl", "shuru", "0", "0"}) w.raw(QString::fromLatin1(line));
    w.save(kSettings);
  }
  SettingsReader r;
  r.open(kSettings);
  const bool standard = ReadFlagOrOther(r, true).value_or(true);  // numbered only for "n"
  const QString start = r.text(QStringLiteral("0+000"));
  const QString end = r.text(QStringLiteral("30+000"));
  const QString word = r.text(QStringLiteral("*.ccl"));
  const bool automatic = r.text(QStringLiteral("shuru")) == QLatin1String("auto");
  const double shift = r.number(0);
  const double count = r.number(0);
  (standard ? Option7 : Option8)->setChecked(true);
  // The same two stored values serve either form, and the pair not in use is blanked. With the
  // flag "n" and the line "3,20", Text7 shows 3, Text8 shows 20 and both station boxes are empty.
  Text1->setText(standard ? start : QString());
  Text2->setText(standard ? end : QString());
  Text7->setText(standard ? QString() : start);
  Text8->setText(standard ? QString() : end);
  const std::pair<const char*, QRadioButton*> words[] = {
      {"*.ccl", Option3}, {"*.cgh", Option4}, {"*.txt", Option5}, {"*.zdy", Option6}};
  // A word outside the table leaves Option3 checked, as it was built.
  for (const auto& [w, option] : words) {
    if (word == QLatin1String(w)) option->setChecked(true);
  }
  if (automatic) {
    Option1->setChecked(true);
    Text6->clear();
  } else {
    Option2->setChecked(true);
    Text6->setText(FormatMask(shift, u"####0.0#"));
  }
  // Has to follow the changes to Text6, which have just run the textChanged handler. The mask has
  // two decimal places, so a stored -1.234 would otherwise be replaced by its shortened text.
  shownShift_ = shift;
  Text3->setText(PlainNumber(count));
}

// One word has three uses: the stored setting, the job's filter code and, without its star, the
// ending of the proposed output. The last return covers Option6 and also the case of no option
// checked.
QString hdgczj::layoutWord() const {
  if (Option3->isChecked()) return QStringLiteral("*.ccl");
  if (Option4->isChecked()) return QStringLiteral("*.cgh");
  if (Option5->isChecked()) return QStringLiteral("*.txt");
  return QStringLiteral("*.zdy");
}

// Takes the texts as typed: "确  定" leaves judging them to MakeElevationShiftJob, and "应 用" tests
// its numbers before it calls this.
ElevationShiftBoxes hdgczj::boxes() const {
  ElevationShiftBoxes b;
  b.InputFileName = Text4->text();
  b.SaveFileName = Text5->text();
  b.standardStations = Option7->isChecked();
  // Both forms travel in the same two fields, so standardStations has to go with them to tell
  // stations from section numbers.
  b.StartStationText = b.standardStations ? Text1->text() : Text7->text();
  b.EndStationText = b.standardStations ? Text2->text() : Text8->text();
  b.FileFilterCode = layoutWord();
  b.automatic = Option1->isChecked();
  b.ElevationShiftText = Text6->text();
  b.ParameterCountText = Text3->text();
  return b;
}

// With Option3 checked and a shift of -1.22, "k1.txt" becomes "k1(-1.22).ccl": the old ending is
// cut, the shift is put in brackets, and "*.ccl" loses its star.
QString hdgczj::ProposedOutput(const QString& input) const {
  QString base = input;
  for (const char* ext : {".txt", ".csv", ".ccl", ".cgh"}) {
    // Case is ignored and only one ending is cut, so "a.ccl.txt" becomes "a.ccl". An ending
    // outside the list, such as ".hdm", stays in the name.
    if (base.right(4).toLower() == QLatin1String(ext)) {
      base.chop(4);
      break;
    }
  }
  base = TrimBlanks(base);
  // This option adds neither the shift nor an ending.
  if (Option6->isChecked()) return base;
  return base + QLatin1Char('(') + FormatMask(shownShift_, u"##0.00") + QLatin1Char(')') +
         layoutWord().mid(1);
}

void hdgczj::Command3_Click() {
  QString filter;
  if (Option3->isChecked()) filter = QStringLiteral("ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*");
  if (Option4->isChecked()) filter = QStringLiteral("cgh files(*.cgh)|*.cgh|ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|all files(*.*)|*.*");
  if (Option5->isChecked()) filter = QStringLiteral("text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*");
  // Option6 sets no filter, so no dialog opens and the last chosen input is used again.
  if (!filter.isEmpty()) {
    const QString name = AskOpenFileName(this, kBrowseTitle, filter);
    // Cancelling leaves lastInput_ and both file boxes as they were.
    if (name.isEmpty()) return;
    lastInput_ = name;
  }
  // Text4 cannot supply the name here, because pressing a layout option may have emptied it.
  Text4->setText(lastInput_);
  // The name is built at this moment; a shift or layout changed later does not alter it until the
  // next browse.
  Text5->setText(ProposedOutput(lastInput_));
}

void hdgczj::Command4_Click() {
  const QString name = AskSaveFileName(
      this, kBrowseTitle, QStringLiteral("ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*"));
  if (name.isEmpty()) return;
  Text5->setText(name);
}

// The window is not unloaded here, so another file can follow with the same settings. A refused
// job returns before any elevation is shifted.
void hdgczj::Command1_Click() {
  const Made<ElevationShiftJob> made = MakeElevationShiftJob(boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  ShiftSectionElevations(made.job(), state_, ui_, *this, Parallelism::Usable());
}

void hdgczj::Command2_Click() { WindowRegistry::Unload(this); }

// Nothing is saved unless both number boxes pass. The values go out as flag, range, layout word,
// source of the shift, shift and parameter count, and the constructor's reads must keep to that
// order.
void hdgczj::Command5_Click() {
  if (!BoxesAreNumbers(ui_, {{Text3, u"参数个数"}, {Text6, u"高程改正值"}}, kTitle)) return;
  const ElevationShiftBoxes b = boxes();
  // A missing file is created too: the message says the settings were saved.
  SettingsWriter w;
  w.raw(FlagWord(b.standardStations))
      .raw(b.StartStationText + QLatin1Char(',') + b.EndStationText)
      .raw(b.FileFilterCode);
  // On loading, only "auto" selects the values at the line ends; any other word means a typed
  // shift.
  w.raw(b.automatic ? QStringLiteral("auto") : QStringLiteral("shuru"))
      .number(CheckedBoxValue(Text6))
      .number(CheckedBoxValue(Text3));
  SaveSettingsAndTell(ui_, w, kSettings);
}

void hdgczj::Command6_Click() { context_.windows.show(QStringLiteral("hdgeshihelp")); }

// lastInput_ is kept, so Command3_Click under Option6 can still bring the name back.
void hdgczj::clearFileBoxes() {
  Text4->clear();
  Text5->clear();
}

}  // namespace velmora
