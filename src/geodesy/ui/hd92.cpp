/*
 * Moves one point from the plane of one central meridian to that of another and shows a second
 * pass back as a check. Command1_Click empties the result boxes, builds a job from boxes() and
 * hands the outcome of ChangeZoneOfPoint to showOutcome. The choice of system also governs the
 * report box, so its options have handlers, and select() runs the same handlers when the settings
 * make the choice. Five example buttons load input through fill(), two of them depending on the
 * system. System, y mode and report flag persist in a settings file; coordinates do not.
 */
#include "geodesy/ui/hd92.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <iterator>
#include <optional>
#include <utility>

#include "geodesy/geodesy_controls.h"
#include "geodesy/single_point.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/file_dialog.h"
#include "geodesy/ui/geodesy_controls.h"
#include "platform/ui/box_fit.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "geodesy/geodesy_state.h"

namespace velmora {

namespace {
const QString kSite = QStringLiteral("测区");
const QString kRealExample = QStringLiteral("实际算例。");
// The quoted result belongs to the input that Command10_Click fills in, meridian 129 to 132.
// E=487043.378 is 500000 - 12956.622, a point west of 132 with the 500 km constant included.
const QString k1980Example = QStringLiteral("实际算例，换算132的结果：N=5280053.371,E=487043.378。");
const QString kSixDegreeExample = QStringLiteral("该点为实际算例，六度带坐标，结果经检查正确。");
}  // namespace

hd92::hd92(const WindowContext<GeodesyState>& context) : context_(context) {
  setObjectName(QStringLiteral("hd92"));
  setWindowTitle(QStringLiteral("单点坐标换带计算"));
  auto box = [](const char* name) { return Named(new QLineEdit, name); };
  auto label = [](const char* text) { return new QLabel(QString::fromUtf8(text)); };

  Text14 = box("Text14");
  Text3 = box("Text3");
  Text4 = box("Text4");
  Frame4 = Named(new QGroupBox(QStringLiteral("坐标系")), "Frame4");
  Option4 = Named(new QRadioButton(QStringLiteral("1954年北京坐标系(pc-1500版)"), Frame4), "Option4");
  Option1 = Named(new QRadioButton(QStringLiteral("1954年北京坐标系"), Frame4), "Option1");
  Option5 = Named(new QRadioButton(QStringLiteral("1980年西安坐标系"), Frame4), "Option5");
  Frame1 = Named(new QGroupBox(QStringLiteral("Y 值属性")), "Frame1");
  Option3 = Named(new QRadioButton(QStringLiteral("Y为自然值"), Frame1), "Option3");
  Option2 = Named(new QRadioButton(QStringLiteral("去带号含常数"), Frame1), "Option2");
  // Only the y mode gets a default here. The system stays open until loadSettings, and an unknown
  // word in the file leaves none of the three checked.
  Option2->setChecked(true);
  Check1 = Named(new QCheckBox(QStringLiteral("形成计算报告")), "Check1");
  Frame2 = Named(new QGroupBox(QStringLiteral("选择保存文件")), "Frame2");
  Text19 = Named(new QLineEdit(Frame2), "Text19");
  Command6 = Named(new QPushButton(QStringLiteral("..."), Frame2), "Command6");
  Text9 = box("Text9");
  Text10 = box("Text10");
  Text1 = box("Text1");
  Text2 = box("Text2");
  Text7 = box("Text7");
  Text8 = box("Text8");
  Text15 = box("Text15");
  Text16 = box("Text16");
  Text13 = box("Text13");
  Text11 = box("Text11");
  Text12 = box("Text12");
  Text17 = box("Text17");
  Text18 = box("Text18");
  Command3 = Named(new QPushButton(QStringLiteral("算例1")), "Command3");
  Command7 = Named(new QPushButton(QStringLiteral("算例2")), "Command7");
  Command8 = Named(new QPushButton(QStringLiteral("算例3")), "Command8");
  Command9 = Named(new QPushButton(QStringLiteral("算例4")), "Command9");
  Command10 = Named(new QPushButton(QStringLiteral("算例5")), "Command10");
  Command1 = Named(new QPushButton(QStringLiteral("计 算")), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("清 空")), "Command2");
  Command4 = Named(new QPushButton(QStringLiteral("退 出")), "Command4");
  Command11 = Named(new QPushButton(QStringLiteral("应 用")), "Command11");
  Command5 = Named(new QPushButton(QStringLiteral("帮  助")), "Command5");
  StatusBar1 = Named(new QStatusBar, "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  // Known values and options.
  auto* known = new QGridLayout;
  known->addWidget(label("点  名： "), 0, 0);
  known->addWidget(Text14, 0, 1, 1, 3);
  known->addWidget(label("第一带X(北坐标)="), 1, 0);
  known->addWidget(Text3, 1, 1, 1, 3);
  known->addWidget(label("第一带Y(东坐标)="), 2, 0);
  known->addWidget(Text4, 2, 1, 1, 3);
  known->addWidget(label("当前带"), 3, 0);
  known->addWidget(Text9, 3, 1);
  known->addWidget(label("所求带"), 3, 2);
  known->addWidget(Text10, 3, 3);
  known->addWidget(label("第一带轴子午线"), 4, 0);
  known->addWidget(Text1, 4, 1);
  known->addWidget(label("第二带轴子午线"), 4, 2);
  known->addWidget(Text2, 4, 3);
  // The meridians of the examples ("130.1959") show whole; the zone boxes take the same width.
  for (QLineEdit* b : {Text1, Text2}) FitBoxToText(b, QStringLiteral("130.1959"));
  auto* systems = new QVBoxLayout(Frame4);
  systems->addWidget(Option4);
  systems->addWidget(Option1);
  systems->addWidget(Option5);
  auto* modes = new QVBoxLayout(Frame1);
  modes->addWidget(Option3);
  modes->addWidget(Option2);
  auto* save = new QHBoxLayout(Frame2);
  save->addWidget(Text19);
  save->addWidget(Command6);
  auto* options = new QVBoxLayout;
  options->addWidget(Frame4);
  options->addWidget(Frame1);
  options->addWidget(Check1);
  auto* top = new QHBoxLayout;
  top->addLayout(known, 3);
  top->addLayout(options, 2);

  // Results and check.
  auto* results = new QGridLayout;
  results->addWidget(label("计算结果"), 0, 0);
  results->addWidget(label("X(北)坐标"), 1, 0);
  results->addWidget(Text7, 1, 1);
  results->addWidget(label("Y(东)坐标"), 1, 2);
  results->addWidget(Text8, 1, 3);
  results->addWidget(label("B:"), 2, 0);
  results->addWidget(Text15, 2, 1);
  results->addWidget(label("L:"), 2, 2);
  results->addWidget(Text16, 2, 3);
  results->addWidget(label("收敛角 r"), 3, 0);
  results->addWidget(Text13, 3, 1);
  results->addWidget(label("反算效核"), 4, 0);
  results->addWidget(label("第一带X"), 5, 0);
  results->addWidget(Text11, 5, 1);
  results->addWidget(label("第一带Y"), 5, 2);
  results->addWidget(Text12, 5, 3);
  results->addWidget(label("B："), 6, 0);
  results->addWidget(Text17, 6, 1);
  results->addWidget(label("L："), 6, 2);
  results->addWidget(Text18, 6, 3);

  auto* examples = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command7, Command8, Command9, Command10}) examples->addWidget(b);
  auto* actions = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Command4, Command11, Command5}) actions->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addWidget(Frame2);
  main->addLayout(results);
  main->addLayout(examples);
  main->addLayout(actions);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &hd92::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &hd92::Command2_Click);
  connect(Command4, &QPushButton::clicked, this, &hd92::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &hd92::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &hd92::Command6_Click);
  connect(Command11, &QPushButton::clicked, this, &hd92::Command11_Click);
  connect(Option4, &QRadioButton::clicked, this, &hd92::Option4_Click);
  connect(Option1, &QRadioButton::clicked, this, &hd92::Option1_Click);
  connect(Option5, &QRadioButton::clicked, this, &hd92::Option5_Click);
  connect(Command3, &QPushButton::clicked, this, &hd92::Command3_Click);
  connect(Command7, &QPushButton::clicked, this, &hd92::Command7_Click);
  connect(Command8, &QPushButton::clicked, this, &hd92::Command8_Click);
  connect(Command9, &QPushButton::clicked, this, &hd92::Command9_Click);
  connect(Command10, &QPushButton::clicked, this, &hd92::Command10_Click);

  SetTwipsGeometry(this, 50, 2300, 7200, 8380);
  // Needs StatusBar1, Check1 and the option frames, since selecting a system runs its handler at
  // once.
  loadSettings();
}

// Does what a user's click does. setChecked emits no clicked signal, so the handler is called by
// hand; without it the report box would stay usable under Option4. An option already on returns
// early and its handler does not run. Option2 and Option3 have no handler and are simply checked.
void hd92::select(QRadioButton* option) {
  if (option->isChecked()) return;
  option->setChecked(true);
  if (option == Option4) Option4_Click();
  if (option == Option1) Option1_Click();
  if (option == Option5) Option5_Click();
}

// Takes three words by position: system, y mode, report flag, the order Command11_Click writes.
// The first run stores 54, 500 and a cleared flag, then reads them back by the same path.
void hd92::loadSettings() {
  if (!SettingsFileExists(kSingleZoneChangeSettings)) {
    SettingsWriter().text(QStringLiteral("54")).text(QStringLiteral("500")).text(FlagWord(false)).save(
        kSingleZoneChangeSettings);
  }
  SettingsReader r;
  r.open(kSingleZoneChangeSettings);
  const QString system = r.text();
  if (system == u"54") select(Option4);
  if (system == u"54_2001") select(Option1);
  if (system == u"80") select(Option5);
  const QString mode = r.text();
  if (mode == u"500") select(Option2);
  if (mode == u"0") select(Option3);
  // A word other than the two, or none, leaves the box as it was.
  if (const std::optional<bool> report = FlagOfWord(r.text())) Check1->setChecked(*report);
}

// Reports are not offered with this system. The box is cleared as well as disabled, because
// Command6_Click and Command11_Click test the tick, not whether the box is enabled.
void hd92::Option4_Click() {
  StatusBar1->showMessage(kRealExample);
  Check1->setChecked(false);
  Check1->setEnabled(false);
}

// Makes the report box usable again but does not restore a tick that Option4_Click removed.
void hd92::Option1_Click() {
  StatusBar1->showMessage(kRealExample);
  Check1->setEnabled(true);
}

void hd92::Option5_Click() {
  StatusBar1->showMessage(k1980Example);
  Check1->setEnabled(true);
}

void hd92::Command1_Click() {
  Ui& ui = context_.ui;
  // The previous point's results go at once: a refused point must not show them beside its input.
  for (QLineEdit* box : {Text7, Text8, Text13, Text15, Text16, Text11, Text12, Text17, Text18}) box->clear();
  const Made<SingleZoneChangeJob> made = MakeSingleZoneChangeJob(boxes());
  if (!JobMadeIn(this, ui, made)) return;
  // With no system chosen the method ends here and the nine result boxes stay empty.
  if (made.job().system != SingleZoneSystem::None) showOutcome(ChangeZoneOfPoint(made.job(), ui));
}

SingleZoneChangeBoxes hd92::boxes() const {
  SingleZoneChangeBoxes b;
  b.system = SingleZoneSystem::None;  // no formula set chosen: nothing computed
  ReadControls(*this, SingleZoneChangeControls(), b);
  return b;
}

// The passes are tested separately, so a first result can appear without its check. Boxes of an
// absent pass are not touched and are empty only because Command1_Click cleared all nine
// beforehand: five for the first pass, four for the second.
void hd92::showOutcome(const ZoneChangeOutcome& outcome) {
  const ZoneChangeBoxes& b = outcome.boxes;
  if (outcome.firstPass) {
    Text7->setText(b.north);
    Text8->setText(b.east);
    Text13->setText(b.convergence);
    Text15->setText(b.latitude);
    Text16->setText(b.longitude);
  }
  if (outcome.secondPass) {
    Text11->setText(b.checkNorth);
    Text12->setText(b.checkEast);
    Text17->setText(b.checkLatitude);
    Text18->setText(b.checkLongitude);
  }
}

// Empties all seventeen text boxes, the report file name included; the system, y mode and report
// box keep their state.
void hd92::Command2_Click() {
  for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text7, Text8, Text9, Text10, Text11, Text12, Text13, Text14,
                         Text15, Text16, Text17, Text18, Text19}) {
    box->clear();
  }
  StatusBar1->clearMessage();
}

void hd92::Command4_Click() { WindowRegistry::Unload(this); }

void hd92::Command5_Click() { context_.windows.show(QStringLiteral("hdjssm")); }

void hd92::Command6_Click() {
  // Without a report there is no file to choose, so the button does nothing.
  if (!Check1->isChecked()) return;
  const QString name = AskSaveFileName(this, QStringLiteral("打开文件窗口"),
                                       QStringLiteral("hdb files(*.hdb)|*.hdb|text files(*.txt)|*.txt|all files(*.*)|*.*"));
  if (!name.isEmpty()) Text19->setText(name);
}

void hd92::Command11_Click() {
  // The words must match those loadSettings compares: 54 for Option4, 54_2001 for Option1, 80 for
  // Option5. Meridians, coordinates and the report file name are not stored.
  const QString system = Option4->isChecked()   ? QStringLiteral("54")
                         : Option1->isChecked() ? QStringLiteral("54_2001")
                         : Option5->isChecked() ? QStringLiteral("80")
                                                : QString();
  SettingsWriter w;
  w.text(system)
      .text(Option2->isChecked() ? QStringLiteral("500") : QStringLiteral("0"))
      .text(FlagWord(Check1->isChecked()));
  SaveSettingsAndTell(context_.ui, w, kSingleZoneChangeSettings, kZoneChangeTitle);
}

// Writes the input boxes only, so earlier results stay visible until the next computation. The y
// mode is left as set; example values such as 605350.73 carry the 500 km constant and presuppose
// Option2.
void hd92::fill(const Example& e) {
  Text1->setText(QLatin1String(e.first));
  Text2->setText(QLatin1String(e.second));
  Text3->setText(QLatin1String(e.x));
  Text4->setText(QLatin1String(e.y));
  Text9->setText(QLatin1String(e.widths[0]));
  Text10->setText(QLatin1String(e.widths[1]));
  Text14->setText(e.name);
  StatusBar1->showMessage(e.status);
}

// The values run first meridian, second meridian, x, y, the two zone widths, point name and status
// text. With the constant removed, the point lies 605350.73 - 500000 = 105350.73 m east of 129.
void hd92::Command3_Click() {
  fill({"129", "130.1959", "5185193.27", "605350.73", {"3", "3"}, kSite + QStringLiteral("三度带坐标"),
        QStringLiteral("该点实际算例，三度带换算为地方坐标系，结果经检查正确。")});
}

// The reverse of Command3_Click, with the meridians exchanged. Taking off the constant puts this
// point only 3549.688 m east of its axis 130.1959, as suits a local system.
void hd92::Command7_Click() {
  fill({"130.1959", "129", "5184269.611", "503549.688", {"3", "3"}, kSite + QStringLiteral("地方坐标"),
        QStringLiteral("该点为实际算例，地方坐标系换算为三度带，结果经检查正确。")});
}

void hd92::Command8_Click() {
  fill({"129", "129", "5185193.27", "605350.73", {"3", "3"}, kSite + QStringLiteral("三度带坐标"),
        QStringLiteral("该点为实际算例，三度带换算，结果经检查正确。")});
}

// The example depends on the system. Option4 gets the plane values of Command7_Click with 129 on
// both sides; Option5 gets a change from 129 to 132. With Option1, or no system, the boxes stay as
// they are.
void hd92::Command9_Click() {
  if (Option4->isChecked()) {
    fill({"129", "129", "5184269.611", "503549.688", {"6", "6"}, kSite + QStringLiteral("地方坐标"),
          kSixDegreeExample});
  } else if (Option5->isChecked()) {
    fill({"129", "132", "5284258.659", "712320.563", {"6", "3"}, kSite + QStringLiteral("RTK2"), kSixDegreeExample});
  }
}

// The three systems get the same numbers and differ only in the status text. The widths go from 6
// to 3 because 132 is a three-degree axis, 3 * 44, but not a six-degree one; those are 6n - 3,
// such as 129 and 135. With no system chosen nothing is filled in.
void hd92::Command10_Click() {
  if (Option4->isChecked() || Option1->isChecked()) {
    fill({"129", "132", "5283914.058", "712401.425", {"6", "3"}, kSite + QStringLiteral("RTK1"), kRealExample});
  } else if (Option5->isChecked()) {
    fill({"129", "132", "5283914.058", "712401.425", {"6", "3"}, kSite + QStringLiteral("RTK1"), k1980Example});
  }
}

}  // namespace velmora
