/*
 * Converts a whole file of points from one central meridian to another, with the choices taken
 * from a dialog. The constructor builds the widgets and loadSettings fills them from the stored
 * words. On a run, boxes() collects the choices, MakeMultiZoneJob turns them into a job or a
 * refusal, and Command1_Click hands the job to the routine for the chosen formula set. That
 * routine also receives the dialog itself as its port, through which it can hide, show and clear
 * it. settingsInput_ and settingsOutput_ stand in for the layout codes while the selected option
 * has none.
 */
#include "geodesy/ui/hdddjs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <iterator>
#include <optional>
#include <utility>

#include "geodesy/geodesy_controls.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "geodesy/ui/geodesy_controls.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "geodesy/geodesy_state.h"

namespace velmora {

namespace {
// Captions and patterns alternate between the bars, so an entry is added as a pair. The output
// dialog uses this list, and so does the input dialog for cg and cb.
const QString kFileFilterText =
    QStringLiteral("text files(*.txt)|*.txt|ZHD files(*.ism)|*.ism|CASS files(*.dat)|*.dat|all files(*.*)|*.*|excl files(*.csv)|*.csv");
}  // namespace

// The widgets are created without a parent and gain one when the finished layouts are attached to
// this window. The texts given here are starting values that loadSettings may replace, so it runs
// last, once the boxes exist.
hdddjs::hdddjs(const WindowContext<GeodesyState>& context) : context_(context) {
  setObjectName(QStringLiteral("hdddjs"));
  setWindowTitle(QStringLiteral("多点坐标数据换带计算"));
  Option14 = GeodesyOption("1954年北京坐标系(pc-1500)", "Option14");
  Option11 = GeodesyOption("1954年北京坐标系", "Option11");
  Option15 = GeodesyOption("1980年西安坐标系", "Option15");
  Label1 = Named(new QLabel(QStringLiteral("第一带子午线=")), "Label1");
  Text1 = Named(new QLineEdit(QStringLiteral("130.20")), "Text1");
  Label6 = Named(new QLabel(QStringLiteral(" 当前带数=")), "Label6");
  Text5 = Named(new QLineEdit(QStringLiteral("3")), "Text5");
  Label2 = Named(new QLabel(QStringLiteral("第二带子午线=")), "Label2");
  Text2 = Named(new QLineEdit(QStringLiteral("129")), "Text2");
  Label7 = Named(new QLabel(QStringLiteral("转换带数=")), "Label7");
  Text6 = Named(new QLineEdit(QStringLiteral("3")), "Text6");
  Option12 = GeodesyOption("去带号只含加常数", "Option12");
  Option13 = GeodesyOption("Y 为自然值", "Option13");
  Option1 = GeodesyOption("No，N， E", "Option1");
  Option3 = GeodesyOption("No，N，E，H", "Option3");
  Option8 = GeodesyOption("中海达ISM", "Option8");
  Option4 = GeodesyOption("南方Cass(*.dat)", "Option4");
  Option2 = GeodesyOption("山维.cor", "Option2");
  Option16 = GeodesyOption("名称待定", "Option16");
  Option5 = GeodesyOption("No，N，E", "Option5");
  Option7 = GeodesyOption("No，N，E，H", "Option7");
  Option9 = GeodesyOption("中海达ISM", "Option9");
  Option10 = GeodesyOption("南方CASS(*.dat)", "Option10");
  Option6 = GeodesyOption("山维.cor", "Option6");
  Option17 = GeodesyOption("名称待定", "Option17");
  // Starting choices for y mode, input and output, kept when the settings hold a word that matches
  // no option of the group. The coordinate system gets none here.
  for (QRadioButton* o : {Option12, Option4, Option10}) o->setChecked(true);
  Check1 = Named(new QCheckBox(QStringLiteral("生成换带计算报告")), "Check1");
  Check1->setChecked(true);
  Label5 = Named(new QLabel(QStringLiteral("原始：")), "Label5");
  Text7 = Named(new QLineEdit, "Text7");
  Command4 = Named(new QPushButton(QStringLiteral("浏览")), "Command4");
  Label8 = Named(new QLabel(QStringLiteral("保存：")), "Label8");
  Text8 = Named(new QLineEdit, "Text8");
  Command5 = Named(new QPushButton(QStringLiteral("浏览")), "Command5");
  Command1 = Named(new QPushButton(QStringLiteral("确 定")), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("取  消")), "Command2");
  Command3 = Named(new QPushButton(QStringLiteral("帮  助")), "Command3");
  Command6 = Named(new QPushButton(QStringLiteral("应 用")), "Command6");
  StatusBar1 = Named(new QStatusBar, "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->showMessage(QStringLiteral("按 \"确定\" 键保存计算成果。"));

  auto* meridians = new QGridLayout;
  meridians->addWidget(Label1, 0, 0);
  meridians->addWidget(Text1, 0, 1);
  meridians->addWidget(Label6, 0, 2);
  meridians->addWidget(Text5, 0, 3);
  meridians->addWidget(Label2, 1, 0);
  meridians->addWidget(Text2, 1, 1);
  meridians->addWidget(Label7, 1, 2);
  meridians->addWidget(Text6, 1, 3);
  auto* options = new QGridLayout;
  // Radio buttons exclude each other within one parent, so each choice needs a frame of its own;
  // in a common frame, picking an output format would deselect the coordinate system.
  options->addWidget(GeodesyOptionFrame(QStringLiteral("坐标系"), {Option14, Option11, Option15}), 0, 0);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("Y 值属性"), {Option12, Option13}), 0, 1);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("源数据格式"), {Option1, Option3, Option8, Option4, Option2, Option16}),
                     1, 0);
  options->addWidget(GeodesyOptionFrame(QStringLiteral("保存类型"), {Option5, Option7, Option9, Option10, Option6, Option17}),
                     1, 1);
  options->addWidget(Check1, 2, 0, 1, 2);
  auto* files = new QGridLayout;
  files->addWidget(Label5, 0, 0);
  files->addWidget(Text7, 0, 1);
  files->addWidget(Command4, 0, 2);
  files->addWidget(Label8, 1, 0);
  files->addWidget(Text8, 1, 1);
  files->addWidget(Command5, 1, 2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Command3, Command6}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(meridians);
  main->addLayout(options);
  main->addLayout(files);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &hdddjs::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &hdddjs::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &hdddjs::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &hdddjs::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &hdddjs::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &hdddjs::Command6_Click);
  // clicked comes from a user's click and not from setChecked, so code that selects Option2 itself
  // has to call Option2_Click too, as loadSettings does.
  connect(Option2, &QRadioButton::clicked, this, &hdddjs::Option2_Click);

  SetTwipsGeometry(this, 50, 1400, 8060, 7200);
  loadSettings();
}

// Reads the words by position: system, y mode, first width, first meridian, second width, second
// meridian, input, output, report. Command6_Click writes in the same order, so a change to one
// needs the same change to the other.
void hdddjs::loadSettings() {
  if (!SettingsFileExists(kMultiZoneSettings)) {
    SettingsWriter w;
    // Without a settings file a default one is written first, so the reading below has a single
    // path. Its input word "0" matches no option, and Option4 from the constructor stays selected.
    for (const char* v : {"54", "500", "3", "129", "6", "132", "0", "CASS", "n"}) w.text(QLatin1String(v));
    w.save(kMultiZoneSettings);
  }
  SettingsReader r;
  r.open(kMultiZoneSettings);
  const QString system = r.text();
  if (system == u"54") Option14->setChecked(true);
  if (system == u"54_2001") Option11->setChecked(true);
  if (system == u"80") Option15->setChecked(true);
  const QString mode = r.text();
  if (mode == u"500") Option12->setChecked(true);
  if (mode == u"0") Option13->setChecked(true);
  // Each width precedes its meridian. The default words 3, 129, 6, 132 therefore give Text5 = 3,
  // Text1 = 129, Text6 = 6 and Text2 = 132.
  Text5->setText(PlainNumber(r.number()));
  Text1->setText(PlainNumber(r.number()));
  Text6->setText(PlainNumber(r.number()));
  Text2->setText(PlainNumber(r.number()));
  const QString input = r.text();
  // Kept as read, even when it matches no option, because boxes() and Command6_Click fall back on
  // it.
  settingsInput_ = input;
  if (input == u"cg") Option1->setChecked(true);
  if (input == u"cb") Option3->setChecked(true);
  if (input == u"CASS") Option4->setChecked(true);
  if (input == u"RTK") Option8->setChecked(true);
  // This has to come before the output word is applied: Option2_Click selects Option6, and a
  // recognised output code below then takes precedence. With COR followed by CASS, the output ends
  // on Option10.
  if (input == u"COR" && !Option2->isChecked()) {
    Option2->setChecked(true);
    Option2_Click();
  }
  const QString output = r.text();
  settingsOutput_ = output;
  if (output == u"cg") Option5->setChecked(true);
  if (output == u"cb") Option7->setChecked(true);
  if (output == u"CASS") Option10->setChecked(true);
  if (output == u"RTK") Option9->setChecked(true);
  // A word other than the two, or none, leaves the box as it was.
  if (const std::optional<bool> report = FlagOfWord(r.text())) Check1->setChecked(*report);
}

MultiZoneBoxes hdddjs::boxes() const {
  MultiZoneBoxes b;
  b.yWith500km = false;  // no y option chosen: natural y
  // An input or output option not selected leaves the layout the settings gave.
  const QString in = settingsInput_;
  // A code outside these five, such as the default "0", presets None.
  b.layout = in == u"cg"     ? ZoneLayout::Cg
             : in == u"cb"   ? ZoneLayout::Cb
             : in == u"RTK"  ? ZoneLayout::Rtk
             : in == u"CASS" ? ZoneLayout::Cass
             : in == u"COR"  ? ZoneLayout::Cor
                             : ZoneLayout::None;
  const QString& out = settingsOutput_;
  b.rows = out == u"cg"     ? ZoneRows::Cg
           : out == u"cb"   ? ZoneRows::Cb
           : out == u"CASS" ? ZoneRows::Cass
           : out == u"RTK"  ? ZoneRows::Rtk
                            : ZoneRows::None;
  // Runs after the presets because a selected option overwrites them; the other way round, a
  // stored code would replace the user's choice.
  ReadControls(*this, MultiZoneControls(), b);
  return b;
}

// The words must stay the same as those compared in loadSettings, boxes() and Command4_Click. An
// empty result makes Command6_Click use settingsInput_ and makes Command4_Click open no dialog.
QString hdddjs::inputCode() const {
  return Option1->isChecked()   ? QStringLiteral("cg")
         : Option3->isChecked() ? QStringLiteral("cb")
         : Option8->isChecked() ? QStringLiteral("RTK")
         : Option4->isChecked() ? QStringLiteral("CASS")
         : Option2->isChecked() ? QStringLiteral("COR")
                                : QString();
}

// Option6 and Option17 both end in the empty result, so an empty code does not tell them apart.
// Command6_Click then writes settingsOutput_ again.
QString hdddjs::outputCode() const {
  return Option5->isChecked()   ? QStringLiteral("cg")
         : Option7->isChecked() ? QStringLiteral("cb")
         : Option9->isChecked() ? QStringLiteral("RTK")
         : Option10->isChecked() ? QStringLiteral("CASS")
                                 : QString();
}

// Works one way: selecting Option6 leaves the input alone, and the user may still pick another
// output afterwards.
void hdddjs::Option2_Click() { Option6->setChecked(true); }

// The filter list begins with the file type that suits the selected input. Without an input code
// the filter stays empty and no dialog opens; a cancelled dialog leaves both file boxes as they
// were.
void hdddjs::Command4_Click() {
  QString filter;
  const QString code = inputCode();
  if (code == u"cg" || code == u"cb") filter = kFileFilterText;
  if (code == u"COR") {
    filter = QStringLiteral("cor files(*.cor)|*.cor|all files(*.*)|*.*");
  } else if (code == u"CASS") {
    filter = QStringLiteral(
        "CASS files(*.dat)|*.dat|text files(*.txt)|*.txt|ZHD files(*.ism)|*.ism|all files(*.*)|*.*|excl files(*.csv)|*.csv");
  }
  if (code == u"RTK") {
    filter = QStringLiteral(
        "ZHD files(*.ism)|*.ism|CASS files(*.dat)|*.dat|text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv");
  }
  if (filter.isEmpty()) return;
  const QString name = AskOpenFileName(this, QStringLiteral("打开数据成果文件窗口(多点换带计算）"), filter);
  if (name.isEmpty()) return;
  Text7->setText(name);
  // The proposal uses the second meridian as typed at this moment, so a later edit of Text2 does
  // not renew it. With the other layouts Text8 receives the input's name itself.
  Text8->setText(code == u"CASS" ? ZoneChangeOutputProposal(name, Text2->text()) : name);
}

// The name goes into the box before the comparison, so a name equal to the input's is reported but
// stays there. Surrounding blanks do not count as a difference.
void hdddjs::Command5_Click() {
  const QString name = AskSaveFileName(this, QStringLiteral("输入保存数据文件名窗口(多点换带计算）"), kFileFilterText);
  if (name.isEmpty()) return;
  Text8->setText(name);
  if (TrimBlanks(name) == TrimBlanks(Text7->text())) {
    context_.ui.message(QStringLiteral("文件名重复"), Buttons::Ok, Icon::Critical, kMultiZoneTitle);
  }
}

void hdddjs::Command6_Click() {
  // Meridians no run would take are not saved for the next one.
  const bool dms = (inputCode().isEmpty() ? settingsInput_ : inputCode()) != u"COR";
  // The second meridian is looked at once the first has passed, and a refusal of either returns
  // before anything is written. The dms flag is false for COR input; with no coded option
  // selected, settingsInput_ decides it.
  if (!MeridianBox(context_.ui, Text1, QStringLiteral("第一带子午线"), dms, kMultiZoneTitle) ||
      !MeridianBox(context_.ui, Text2, QStringLiteral("第二带子午线"), dms, kMultiZoneTitle)) {
    return;
  }
  SettingsWriter w;
  if (Option14->isChecked()) w.text(QStringLiteral("54"));
  if (Option11->isChecked()) w.text(QStringLiteral("54_2001"));
  if (Option15->isChecked()) w.text(QStringLiteral("80"));
  if (Option12->isChecked()) w.text(QStringLiteral("500"));
  if (Option13->isChecked()) w.text(QStringLiteral("0"));
  // Same width-then-meridian order as in loadSettings. A width that does not parse as a number is
  // saved as 0.
  for (QLineEdit* box : {Text5, Text1, Text6, Text2}) w.number(StrictNumber(box->text()).value_or(0));
  const QString in = inputCode(), out = outputCode();
  // An option without a code writes back the code last loaded or last run, so applying does not
  // erase it.
  w.text(in.isEmpty() || Option16->isChecked() ? settingsInput_ : in);
  w.text(out.isEmpty() ? settingsOutput_ : out);
  w.text(FlagWord(Check1->isChecked()));
  SaveSettingsAndTell(context_.ui, w, kMultiZoneSettings, kMultiZoneTitle);
}

void hdddjs::Command1_Click() {
  Ui& ui = context_.ui;
  const Made<MultiZoneJob> made = MakeMultiZoneJob(boxes());
  // made.job() may be used below because a refused job has already returned here.
  if (!JobMadeIn(this, ui, made)) return;
  // Remembered after the job is made, so a refused run leaves the fallback codes alone. After a
  // run with Option4, selecting Option16 makes boxes() start from Cass.
  if (!inputCode().isEmpty()) settingsInput_ = inputCode();
  if (!outputCode().isEmpty()) settingsOutput_ = outputCode();
  const MultiZoneJob& job = made.job();
  const Parallelism parallelism = Parallelism::Usable();
  // With no formula set chosen there is nothing to dispatch on, and the run ends here.
  if (!job.system) return;
  switch (*job.system) {
    case ZoneSystem::Series54:
      // Within this formula set the .cor layout has a routine of its own, which takes no
      // parallelism. The two numeric sets pass the job on whatever its layout.
      if (job.InputLayoutCode == ZoneLayout::Cor) {
        ZoneChangeMultiCor(job, ui, *this);
      } else {
        ZoneChangeMultiSeries54(job, ui, *this, parallelism);
      }
      break;
    case ZoneSystem::Numeric54: ZoneChangeMulti54(job, ui, *this, parallelism); break;
    case ZoneSystem::Numeric80: ZoneChangeMulti80(job, ui, *this, parallelism); break;
  }
}

void hdddjs::Command2_Click() { WindowRegistry::Unload(this); }

void hdddjs::Command3_Click() { context_.windows.show(QStringLiteral("hdjssm")); }

// Inside an MDI area the parent is the subwindow frame, which has to disappear together with its
// content. Elsewhere the cast gives null and the dialog hides itself.
void hdddjs::hideDialog() {
  auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (frame) {
    frame->hide();
  } else {
    hide();
  }
}

void hdddjs::showDialog() { context_.windows.show(QStringLiteral("hdddjs")); }

// Meridians, widths and options stay as they are, ready for another file with the same zones.
void hdddjs::clearFileBoxes() {
  Text7->clear();
  Text8->clear();
}

}  // namespace velmora
