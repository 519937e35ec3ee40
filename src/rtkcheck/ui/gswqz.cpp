/*
 * Runs the window that converts a point-distance-height-code list into section files. Form_Load
 * brings the saved settings into the shared rtk record and the controls, and browsing fills the
 * two file names. The OK button turns the boxes into a job, asks about the files to be replaced,
 * then passes the window itself to the conversion as its port for status texts, clearing and
 * closing. The apply button saves the settings in the order Form_Load reads them. categoryCode_
 * and waterWord_ hold the values used when no category or water option is current.
 */
#include "rtkcheck/ui/gswqz.h"

#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_layouts.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "rtkcheck/rtk_controls.h"
#include "rtksections/rtk_onestep.h"
#include "shell/ui/window_registry.h"
#include "rtkcheck/rtkcheck_state.h"

namespace velmora {
namespace {

// The category list, as the registry orders it (the settings hold an entry's position).
const std::vector<const LayoutChoice*>& Categories() {
  static const std::vector<const LayoutChoice*> list = LayoutChoicesOf(LayoutTool::RtkConversion);
  return list;
}
int CategoryCount() { return static_cast<int>(Categories().size()); }
// The index goes straight into the vector, so callers check it against CategoryCount() first; -1
// would become a huge size_t.
QString CategoryCode(int index) { return QLatin1String(Categories()[static_cast<size_t>(index)]->code); }
}  // namespace

gswqz::gswqz(const WindowContext<RtkCheckState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("gswqz"));
  setWindowTitle(QStringLiteral("将点号、距离、高程、代码数据改为标准横断数据成果形式（RTK第二步）"));
  // Radio buttons exclude each other within one parent. The saving options therefore sit in Frame1
  // and the water options in Frame3; under a common parent, choosing a water option would clear
  // the saving choice.
  Frame1 = Named(new QGroupBox(QStringLiteral("源数据类型"), this), "Frame1");
  Option1 = Named(new QRadioButton(QStringLiteral("点取各个横断面文件存在一个固定文件中"), Frame1), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("以单独数据文件改算为标准数据"), Frame1), "Option2");
  Label1 = Named(new QLabel(QStringLiteral("数据文件："), this), "Label1");
  Text1 = Named(new QLineEdit(this), "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command1");
  Label2 = Named(new QLabel(QStringLiteral("保存文件："), this), "Label2");
  Text2 = Named(new QLineEdit(this), "Text2");
  Command4 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command4");
  Frame2 = Named(new QGroupBox(QStringLiteral("数据服务工程领域"), this), "Frame2");
  Combo1 = Named(new QComboBox(Frame2), "Combo1");
  Combo1->setEditable(true);  // a load shows the entry's load text
  Combo1->lineEdit()->setReadOnly(true);
  for (const LayoutChoice* c : Categories()) Combo1->addItem(ChoiceCaption(*c));
  Frame3 = Named(new QGroupBox(QStringLiteral("水深改算方式"), this), "Frame3");
  Option19 = Named(new QRadioButton(QStringLiteral("自动寻找所在断面水面高（S）"), Frame3), "Option19");
  Option20 = Named(new QRadioButton(QStringLiteral("依据自身高程进行加减"), Frame3), "Option20");
  Option21 = Named(new QRadioButton(QStringLiteral("不考虑水深代码"), Frame3), "Option21");
  Label3 = Named(new QLabel(QStringLiteral("加减高度差值（m）="), Frame3), "Label3");
  Text3 = Named(new QLineEdit(QStringLiteral("10.00"), Frame3), "Text3");
  Command2 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command2");
  Command3 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command3");
  Command5 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command6");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  auto* source = new QVBoxLayout(Frame1);
  source->addWidget(Option1);
  source->addWidget(Option2);
  auto* files = new QGridLayout;
  files->addWidget(Label1, 0, 0);
  files->addWidget(Text1, 0, 1);
  files->addWidget(Command1, 0, 2);
  files->addWidget(Label2, 1, 0);
  files->addWidget(Text2, 1, 1);
  files->addWidget(Command4, 1, 2);
  (new QVBoxLayout(Frame2))->addWidget(Combo1);
  auto* water = new QGridLayout(Frame3);
  water->addWidget(Option19, 0, 0, 1, 2);
  water->addWidget(Option20, 1, 0, 1, 2);
  water->addWidget(Option21, 2, 0, 1, 2);
  water->addWidget(Label3, 3, 0);
  water->addWidget(Text3, 3, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command2, Command6, Command5, Command3}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addWidget(Frame1);
  main->addLayout(files);
  main->addWidget(Frame2);
  main->addWidget(Frame3);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  // setCurrentIndex does not emit activated, and setChecked does not emit clicked. What Form_Load
  // sets in code thus runs none of these slots, and its hint stays in the status bar.
  connect(Combo1, &QComboBox::activated, this, &gswqz::Combo1_Click);
  connect(Option1, &QRadioButton::clicked, this, &gswqz::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &gswqz::Option2_Click);
  connect(Command1, &QPushButton::clicked, this, &gswqz::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &gswqz::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &gswqz::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &gswqz::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &gswqz::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &gswqz::Command6_Click);
  SetTwipsGeometry(this, 300, 3000, 8650, 5800);
  Form_Load();
}

void gswqz::Form_Load() {
  RtkJob& rtk = state_.rtk;
  // Zero means that no list has been chosen in appending mode since the window was loaded;
  // InputChosen tests and changes it.
  rtk.ZeroCodeIndex = 0;
  rtk.RtkCategoryIndex = 0;
  waterWord_ = WaterDepthWord(WaterDepthHandling::Ignored);
  rtk.DepthMode = 10;
  StatusBar1->showMessage(QStringLiteral("  零点代码处必须有 dx 代码 ，一步成界面会自动生成！"));
  // A first run writes the defaults and then reads them back below, so both cases load by one
  // path. The values go by position: saving mode, category position, water word, depth difference.
  // This writer, the reader below and Command6_Click must keep the same order.
  if (!SettingsFileExists(SettingsFileName())) {
    rtk.RtkSaveMode = 2;
    categoryCode_ = QStringLiteral("jsy");
    SettingsWriter().number(2).number(0).text(WaterDepthWord(WaterDepthHandling::Ignored)).number(10).save(SettingsFileName());
  }
  SettingsReader r;
  r.open(SettingsFileName());
  rtk.RtkSaveMode = RoundHalfEvenToInt16(r.number(2));
  rtk.RtkCategoryIndex = static_cast<int>(r.number(0));
  waterWord_ = r.text(WaterDepthWord(WaterDepthHandling::Ignored));
  rtk.DepthMode = r.number(10);
  // A source mode must be chosen: without one the run would have no output; danyi is the default.
  if (rtk.RtkSaveMode == 1) {
    Option1->setChecked(true);
  } else {
    Option2->setChecked(true);
  }
  if (rtk.RtkCategoryIndex >= 0 && rtk.RtkCategoryIndex < CategoryCount()) {
    Combo1->setCurrentIndex(rtk.RtkCategoryIndex);
    // This has to follow setCurrentIndex, which puts the entry's own caption into the edit line.
    // setEditText replaces only the text shown; the current index stays on the entry.
    Combo1->setEditText(ChoiceLoadCaption(*Categories()[static_cast<size_t>(rtk.RtkCategoryIndex)]));
  } else {
    // Adding the first item to the empty box made it current, so without -1 the first category
    // would look chosen although the settings name no entry of the list.
    Combo1->setCurrentIndex(-1);  // no entry: the category loaded last stays
    Combo1->setEditText(QString());
  }
  Text3->setText(PlainNumberLeadingZero(rtk.DepthMode));
  // A loaded word that matches none of the three checks no option here; waterWord_ keeps it, and
  // Boxes() starts from it.
  if (waterWord_ == WaterDepthWord(WaterDepthHandling::FromSurface)) Option19->setChecked(true);
  if (waterWord_ == WaterDepthWord(WaterDepthHandling::Direct)) Option20->setChecked(true);
  if (waterWord_ == WaterDepthWord(WaterDepthHandling::Ignored)) Option21->setChecked(true);
}

void gswqz::Combo1_Click(int index) {
  state_.rtk.RtkCategoryIndex = index;
  if (index >= 0 && index < CategoryCount()) categoryCode_ = CategoryCode(index);
}

void gswqz::Option1_Click() { StatusBar1->showMessage(QStringLiteral("注意选择保存的文件名。")); }
void gswqz::Option2_Click() { StatusBar1->showMessage(QStringLiteral("选择保存的文件名，改算后的数据文件以个为单位。")); }

void gswqz::Command1_Click() {
  const QString name = AskOpenFileName(this, QStringLiteral("打开点号、距离、高程、代码格式数据文件"),
                                       QStringLiteral("text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv"));
  if (!name.isEmpty()) InputChosen(name);
}

void gswqz::InputChosen(const QString& name) {
  RtkJob& rtk = state_.rtk;
  Text1->setText(name);
  const QString base = RtkListBaseOf(name, {".txt", ".ism", ".dat"});
  // When appending, only the first list names the output; ZeroCodeIndex then becomes 10000 and
  // later lists leave Text2 alone, so their sections go to the same file. In single mode each list
  // names its own. For example, choosing a.txt and then b.txt leaves a.ccl when appending and
  // b.ccl in single mode.
  if ((Option1->isChecked() && rtk.ZeroCodeIndex == 0) || Option2->isChecked()) {
    Text2->setText(TrimBlanks(base) + QStringLiteral(".ccl"));
    if (Option1->isChecked()) rtk.ZeroCodeIndex = 10000;
  }
  StatusBar1->showMessage(QStringLiteral("已选取文件：") + name);
}

void gswqz::Command4_Click() {
  const QString name = AskSaveFileName(this, QStringLiteral("打开要保存的数据文件窗口(RTK数据改化）"),
                                       QStringLiteral("CCL files(*.ccl)|*.ccl|text files(*.txt)|*.txt|all files(*.*)|*.*"));
  if (!name.isEmpty()) OutputChosen(name);
}

void gswqz::OutputChosen(const QString& name) {
  QString out = name;
  // When appending, the name is brought to the .ccl extension whatever known one was typed:
  // day.txt and day.cgh both become day.ccl. In single mode the chosen name is taken as it is.
  if (Option1->isChecked()) out = TrimBlanks(RtkListBaseOf(name, {".txt", ".ism", ".dat", ".ccl", ".cgh"}) + QStringLiteral(".ccl"));
  Text2->setText(out);
}

// Empty when no water option is checked, which tells Command6_Click to keep the word it has.
QString gswqz::selectedWater() const {
  if (Option19->isChecked()) return WaterDepthWord(WaterDepthHandling::FromSurface);
  if (Option20->isChecked()) return WaterDepthWord(WaterDepthHandling::Direct);
  if (Option21->isChecked()) return WaterDepthWord(WaterDepthHandling::Ignored);
  return {};
}

bool gswqz::DepthBoxTyped() {
  return BoxesAreNumbers(ui_, {{Text3, u"加减高度差值（m）"}}, QStringLiteral("数据计算"));
}

// The boxes as the user left them, read as declared (RtkConversionControls): with no category or water
// option current, the one loaded or chosen last.
RtkConversionBoxes gswqz::Boxes() const {
  RtkConversionBoxes boxes;
  boxes.category = categoryCode_;
  boxes.WaterDepthMode = waterWord_;
  ReadControls(*this, RtkConversionControls(), boxes);
  return boxes;
}

void gswqz::Command2_Click() {
  const auto made = MakeRtkConversionJob(Boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  const RtkConversionJob& job = made.job();
  // One question names every file the run will replace.
  if (!MayReplaceRtkConversionOutputs(job, ui_)) {
    StatusBar1->showMessage(QStringLiteral("现保存的文件名已经存在，请另起保存的文件名！"));
    return;
  }
  // Only a Summary end touches the status bar: after Aborted the run has already closed this
  // window through unloadWindow, and the other ends leave the last status text standing. The name
  // is taken from the job because the run can clear Text2 through the port.
  if (WritePointDistanceCodeFormats(job, state_, ui_, *this, Parallelism::Usable()) == RtkConversionEnd::Summary) {
    StatusBar1->showMessage(QStringLiteral("已生成：") + job.SourceFileName);
  }
}

void gswqz::Command6_Click() {
  RtkJob& rtk = state_.rtk;
  rtk.RtkSaveMode = Option1->isChecked() ? 1 : 2;
  if (rtk.RtkCategoryIndex >= 0 && rtk.RtkCategoryIndex < CategoryCount()) {
    categoryCode_ = CategoryCode(rtk.RtkCategoryIndex);
  }
  if (const QString water = selectedWater(); !water.isEmpty()) waterWord_ = water;
  // The depth text is tested before CheckedBoxValue reads it and before anything is saved. On a
  // refusal the settings file stays as it was, while the mode, category code and water word set
  // above already hold the new choices.
  if (!DepthBoxTyped()) return;
  rtk.DepthMode = CheckedBoxValue(Text3);
  SettingsWriter w;
  w.number(rtk.RtkSaveMode)
      .number(rtk.RtkCategoryIndex)
      .text(waterWord_)
      .number(rtk.DepthMode);
  SaveSettingsAndTell(ui_, w, SettingsFileName());
}

void gswqz::Command3_Click() { WindowRegistry::Unload(this); }
void gswqz::Command5_Click() { context_.windows.show(QStringLiteral("RTKdugdjisuanhelp")); }

// The conversion calls these on the window it was given as its port. unloadWindow leaves the same
// way as Command3_Click, so a run answered with Cancel closes the dialog just as the exit button
// does.
void gswqz::setStatusText(const QString& text) { StatusBar1->showMessage(text); }
void gswqz::clearInputBox() { Text1->clear(); }
void gswqz::clearOutputBox() { Text2->clear(); }
void gswqz::unloadWindow() { WindowRegistry::Unload(this); }

}  // namespace velmora
