/*
 * Swaps left and right in cross-section result files, for a chosen layout and a range given by
 * station or by section number. layouts_ ties each layout button to its registry entry, which
 * supplies the caption, the file filters and the code kept in the settings. The constructor fills
 * the widgets from zychange.dat, creating it with defaults if absent, and Command5_Click writes
 * the entries back. boxes_ carries values between settings, widgets and job; OK makes and checks
 * the job, unloads the window and runs the swap.
 */
#include "transform/ui/zh.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <iterator>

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
#include "transform/result_swap.h"
#include "transform/transform_common.h"
#include "transform/transform_controls.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

// Six lines, in this order: station form flag, start, end, layout code, code exchange flag,
// parameter count. The default writer and the reader in the constructor and the writer in
// Command5_Click must agree on it.
const QString kSettings = QStringLiteral("zychange.dat");

}  // namespace

zh::zh(const WindowContext<TransformState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("zh"));
  setWindowTitle(QStringLiteral("横断数据成果左右转换"));
  Label3 = Named(new QLabel(QStringLiteral("文件："), this), "Label3");
  Text5 = Named(new QLineEdit(this), "Text5");
  Command3 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command3");
  Label4 = Named(new QLabel(QStringLiteral("保存："), this), "Label4");
  Text4 = Named(new QLineEdit(this), "Text4");
  Command4 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command4");
  Label2 = Named(new QLabel(QStringLiteral("起点桩号="), this), "Label2");
  Text2 = Named(new QLineEdit(this), "Text2");
  Label5 = Named(new QLabel(QStringLiteral("终点桩号="), this), "Label5");
  Text3 = Named(new QLineEdit(this), "Text3");
  Label1 = Named(new QLabel(QStringLiteral("参数个数="), this), "Label1");
  Text1 = Named(new QLineEdit(QStringLiteral("3"), this), "Text1");
  Frame1 = Named(new QGroupBox(QStringLiteral("数据类型"), this), "Frame1");
  // The layouts are the registry's list for the exchange, in its order.
  QRadioButton** named[] = {&Option3, &Option4, &Option5, &Option6};
  const auto choices = LayoutChoicesOf(LayoutTool::ResultSwap);
  // The registry has to list at least four entries for this tool; a fifth would get no button.
  // Names start at 3: i = 0 gives Option3, i = 3 gives Option6. layouts_ keeps the entry's
  // address, so the entry must live as long as the window.
  for (size_t i = 0; i < std::size(named); ++i) {
    *named[i] = new QRadioButton(ChoiceCaption(*choices.at(i)), Frame1);
    (*named[i])->setObjectName(QStringLiteral("Option%1").arg(i + 3));
    layouts_.push_back({choices[i], *named[i]});
  }
  Frame2 = Named(new QGroupBox(this), "Frame2");
  Option1 = Named(new QRadioButton(QStringLiteral("标准桩号"), Frame2), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("非标准桩号"), Frame2), "Option2");
  Check1 = Named(new QCheckBox(QStringLiteral("特征符号方向改变"), this), "Check1");
  Check1->setChecked(true);
  Command1 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("取 消"), this), "Command2");
  Command5 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command6");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->showMessage(QStringLiteral("数据基本形式为：0+000，3，2，0，88.8，26，89.23，55，89.66"));

  auto* files = new QGridLayout;
  files->addWidget(Label3, 0, 0);
  files->addWidget(Text5, 0, 1);
  files->addWidget(Command3, 0, 2);
  files->addWidget(Label4, 1, 0);
  files->addWidget(Text4, 1, 1);
  files->addWidget(Command4, 1, 2);
  auto* layouts = new QGridLayout(Frame1);
  for (size_t i = 0; i < layouts_.size(); ++i) {
    layouts->addWidget(layouts_[i].button, static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  auto* kinds = new QVBoxLayout(Frame2);
  kinds->addWidget(Option1);
  kinds->addWidget(Option2);
  auto* boxes = new QGridLayout;
  boxes->addWidget(Label2, 0, 0);
  boxes->addWidget(Text2, 0, 1);
  boxes->addWidget(Label5, 0, 2);
  boxes->addWidget(Text3, 0, 3);
  boxes->addWidget(Label1, 1, 0);
  boxes->addWidget(Text1, 1, 1);
  boxes->addWidget(Check1, 1, 2, 1, 2);
  auto* options = new QHBoxLayout;
  options->addWidget(Frame1, 1);
  options->addWidget(Frame2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Command5, Command6}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addLayout(options);
  main->addLayout(boxes);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &zh::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &zh::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &zh::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &zh::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &zh::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &zh::Command6_Click);
  // A click replaces whatever range was typed with station defaults. The setChecked calls further
  // down do not emit clicked, so the range read from the settings survives them.
  connect(Option1, &QRadioButton::clicked, this, [this] {
    Label2->setText(QStringLiteral("起点桩号="));
    Label5->setText(QStringLiteral("终点桩号="));
    Text2->setText(QStringLiteral("0+000"));
    Text3->setText(QStringLiteral("10+000"));
  });
  // The same two boxes now hold a section number and a section count, so the labels change along
  // with the values.
  connect(Option2, &QRadioButton::clicked, this, [this] {
    Label2->setText(QStringLiteral("当前断面="));
    Label5->setText(QStringLiteral("断面总数="));
    Text2->setText(QStringLiteral("1"));
    Text3->setText(QStringLiteral("50"));
  });
  // Picking a layout resets the parameter count: empty for Option3 and Option4, 0 for Option5.
  // Option6 has no handler and leaves the box as it is.
  connect(Option3, &QRadioButton::clicked, Text1, &QLineEdit::clear);
  connect(Option4, &QRadioButton::clicked, Text1, &QLineEdit::clear);
  connect(Option5, &QRadioButton::clicked, this, [this] { Text1->setText(QStringLiteral("0")); });

  // Form_Load.
  SetTwipsGeometry(this, 100, 2000, 7400, 4700);
  // Writing the defaults out first lets the reading below serve a first start and later ones
  // alike.
  if (!SettingsFileExists(kSettings)) {
    SettingsWriter w;
    for (const char* line : {"y", "0+000", "30+000", "ccl", "y", "0"}) w.raw(QString::fromLatin1(line));
    w.save(kSettings);
  }
  SettingsReader r;
  r.open(kSettings);
  // b is boxes_ itself, so the values read here outlast the constructor.
  ResultSwapBoxes& b = boxes_;
  b.standardStations = ReadFlag(r, true);
  b.StartStationText = r.text(QStringLiteral("0+000"));
  b.EndStationText = r.text(QStringLiteral("30+000"));
  b.SourceLayoutCodeP = r.text(QStringLiteral("ccl"));
  b.exchangeCodes = ReadFlagOrOther(r, true).value_or(true);  // off only for "n"
  // Replaces the 3 the box was created with.
  Text1->setText(PlainNumber(r.number(0)));
  // A code that matches no entry leaves the buttons unmarked while boxes_ keeps the code; chosen()
  // then returns nullptr.
  for (const auto& [choice, button] : layouts_) {
    if (b.SourceLayoutCodeP == QLatin1String(choice->code)) button->setChecked(true);
  }
  Check1->setChecked(b.exchangeCodes);
  const bool standard = b.standardStations;
  (standard ? Option1 : Option2)->setChecked(true);
  // Set by hand because checking a button in code does not run the click handlers. A stored range
  // of 1 and 50 with the flag off comes up under the section labels.
  Label2->setText(standard ? QStringLiteral("起点桩号=") : QStringLiteral("当前断面="));
  Label5->setText(standard ? QStringLiteral("终点桩号=") : QStringLiteral("断面总数="));
  Text2->setText(b.StartStationText);
  Text3->setText(b.EndStationText);
  // Has to follow the loop that marks the buttons, as chosen() looks at them.
  if (const LayoutChoice* c = chosen(); c && !SwapTakesParameters(QString::fromLatin1(c->code))) Text1->clear();
}

const LayoutChoice* zh::chosen() const {
  for (const auto& [choice, button] : layouts_) {
    if (button->isChecked()) return choice;
  }
  return nullptr;
}

// Empty when no layout is chosen, and the browse handler then opens no file dialog.
QString zh::InputFilter() const {
  const LayoutChoice* c = chosen();
  return c ? QString::fromUtf16(c->filter) : QString();
}

QString zh::OutputFilter() const {
  const LayoutChoice* c = chosen();
  return c ? QString::fromUtf16(c->saveFilter) : QString();
}

void zh::Command3_Click() {
  const QString filter = InputFilter();
  if (filter.isEmpty()) return;
  const QString name = AskOpenFileName(this, QStringLiteral("打开横断数据转换文件窗口(）"), filter);
  if (name.isEmpty()) return;
  Text5->setText(name);
  // The output starts as the input's own path; browsing for input again overwrites an output
  // picked before.
  Text4->setText(name);
  setWindowTitle(QStringLiteral("需进行左右转换的文件 ：") + name);
}

void zh::Command4_Click() {
  const QString filter = OutputFilter();
  if (filter.isEmpty()) return;
  const QString name = AskSaveFileName(this, QStringLiteral("打开横断数据转换文件窗口(）"), filter);
  if (name.isEmpty()) return;
  Text4->setText(name);
}

// The boxes as the user left them, read as declared (ResultSwapControls); with no layout chosen, the
// one the settings named.
const ResultSwapBoxes& zh::boxes() {
  // boxes_ is updated in place and returned by reference, so a reference from an earlier call
  // shows the new values too.
  ReadControls(*this, ResultSwapControls(), boxes_);
  return boxes_;
}

// Everything the run would refuse is refused here, while the window and its entries are still there.
void zh::Command1_Click() {
  const Made<ResultSwapJob> made = MakeResultSwapJob(boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  if (!InputReadable(ui_, made.job().InputFileName, QStringLiteral("数据左右转换错误提示"))) return;
  WindowRegistry::Unload(this);
  SwapResultFileLeftRight(made.job(), state_, ui_, Parallelism::Usable());
}

void zh::Command2_Click() { WindowRegistry::Unload(this); }

void zh::Command5_Click() {
  // A count that is not a number ends the handler before the boxes are read or the file is
  // written.
  if (!BoxesAreNumbers(ui_, {{Text1, u"参数个数"}})) return;
  const ResultSwapBoxes& b = boxes();
  SettingsWriter w;
  // While no layout button is marked, the code written is the one the settings named.
  w.raw(FlagWord(b.standardStations)).raw(b.StartStationText).raw(b.EndStationText).raw(b.SourceLayoutCodeP);
  w.raw(FlagWord(b.exchangeCodes)).number(CheckedBoxValue(Text1));
  SaveSettingsAndTell(ui_, w, kSettings);
}

void zh::Command6_Click() { context_.windows.show(QStringLiteral("hdgeshihelp")); }

}  // namespace velmora
