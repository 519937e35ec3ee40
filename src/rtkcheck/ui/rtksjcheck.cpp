/*
 * Checks a coordinate file section by section and draws each section in a preview. Form_Load fills
 * the window from a settings file, and Command6 writes the same values back. Choosing a file
 * enables Command3, which builds a job from the boxes and starts the run; Command4 then reads and
 * checks a section at a time, while Command2 and Command8 close the run and start it again for a
 * redraw or a step back. The run reports through the port methods at the end, and plotSection
 * draws from the points, scale and options held in state_.
 */
#include "rtkcheck/ui/rtksjcheck.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/ui/number_boxes.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "rtksections/rtk_plan_plot.h"
#include "rtksections/ui/rtk_plan_canvas.h"
#include "shell/ui/window_registry.h"
#include "rtkcheck/rtk_controls.h"
#include "rtkcheck/rtkcheck_state.h"

namespace velmora {
namespace {

const QString kNoFile = QStringLiteral("没有选择原始文件!");

// Ties a mode button to its word in the settings. Loading, saving and the click connections all
// walk this table, so a mode added here is covered by all three, but plotSection has its own list
// of words and must be extended too.
struct Mode {
  QRadioButton* RTKsjcheck::*option;
  const char* code;
};
constexpr Mode kModes[] = {{&RTKsjcheck::Option1, "auto"},        {&RTKsjcheck::Option2, "z_y_zhixian"},
                           {&RTKsjcheck::Option3, "y_z_zhixian"}, {&RTKsjcheck::Option4, "z_y_zhexian"},
                           {&RTKsjcheck::Option5, "y_z_zhexian"}, {&RTKsjcheck::Option8, "mid"}};

// Ticked is on; cleared and grayed are off.
bool Ticked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }
void Tick(QCheckBox* box, bool on) { box->setCheckState(on ? Qt::Checked : Qt::Unchecked); }

// The eight switches of the settings' lines 7 to 14, in file order (Check1 … Check8), and where the
// window keeps them.
constexpr bool kSwitchDefaults[] = {true, true, true, false, false, false, true, true};
// Returns pointers rather than values, so loading and saving go through one list and cannot differ
// in order. The pointers reach into check and rtk and are valid only while those two live. Index i
// must belong to the same switch as index i of kSwitchDefaults and of switchBoxes().
std::array<bool*, 8> Switches(CheckRunState& check, RtkJob& rtk) {
  return {&check.ReqLeftEnd,
          &check.ReqRightEnd,
          &check.ReqCentreStake,
          &check.RequiredCodes[ReqDitchBottom],
          &check.CheckOptionFlag,
          &check.RequiredCodes[ReqRightSlopeToe],
          &rtk.RtkCheckFlag,
          &rtk.RtkYesNoOption};
}

}  // namespace

// run_ receives this window before any widget has been created, so it must not call the port
// during its own construction. The widgets follow, then the layouts and connections, and Form_Load
// runs last because it writes to nearly all of them.
RTKsjcheck::RTKsjcheck(const WindowContext<RtkCheckState>& context)
    : context_(context), state_(context.state), ui_(context.ui), run_(context.state, context.ui, *this) {
  setObjectName(QStringLiteral("RTKsjcheck"));
  setWindowTitle(QStringLiteral("检查--RTK横断面坐标格式数据"));
  Command1 = Named(new QPushButton(QStringLiteral("数据文件"), this), "Command1");
  Text1 = Named(new QLineEdit(this), "Text1");
  Label1 = Named(new QLabel(QStringLiteral("断面起点="), this), "Label1");
  // The numbers given to the five boxes here are only placeholders, since Form_Load overwrites
  // them. Without a settings file, Text5 goes from 2000 to 10000.
  Text2 = Named(new QLineEdit(QStringLiteral("1"), this), "Text2");
  Label2 = Named(new QLabel(QStringLiteral("断面总数="), this), "Label2");
  Text3 = Named(new QLineEdit(QStringLiteral("500"), this), "Text3");
  Label3 = Named(new QLabel(QStringLiteral("偏航限值(m)="), this), "Label3");
  Text4 = Named(new QLineEdit(QStringLiteral("5"), this), "Text4");
  Label4 = Named(new QLabel(QStringLiteral("屏显比例 1："), this), "Label4");
  Text5 = Named(new QLineEdit(QStringLiteral("2000"), this), "Text5");
  Label5 = Named(new QLabel(QStringLiteral("加减高度限差(m)="), this), "Label5");
  Text6 = Named(new QLineEdit(QStringLiteral("10"), this), "Text6");
  Frame1 = Named(new QGroupBox(QStringLiteral("检查选项"), this), "Frame1");
  Check1 = Named(new QCheckBox(QStringLiteral("左符号hz"), Frame1), "Check1");
  Check2 = Named(new QCheckBox(QStringLiteral("右符号hy"), Frame1), "Check2");
  Check3 = Named(new QCheckBox(QStringLiteral("中桩符 dx"), Frame1), "Check3");
  Check4 = Named(new QCheckBox(QStringLiteral("沟底符m"), Frame1), "Check4");
  Check5 = Named(new QCheckBox(QStringLiteral("图形填充"), Frame1), "Check5");
  Check6 = Named(new QCheckBox(QStringLiteral("自定义2"), Frame1), "Check6");
  Frame2 = Named(new QGroupBox(QStringLiteral("检查模式"), this), "Frame2");
  Option1 = Named(new QRadioButton(QStringLiteral("左右自动判读"), Frame2), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("自左向右采点"), Frame2), "Option2");
  Option3 = Named(new QRadioButton(QStringLiteral("自右向左采点"), Frame2), "Option3");
  Option4 = Named(new QRadioButton(QStringLiteral("自左向右折线"), Frame2), "Option4");
  Option5 = Named(new QRadioButton(QStringLiteral("自右向左折线"), Frame2), "Option5");
  Option8 = Named(new QRadioButton(QStringLiteral("自中桩向两端"), Frame2), "Option8");
  // Radio buttons exclude each other among siblings of one parent. A frame of its own keeps the
  // data form independent of the mode in Frame2.
  Frame3 = Named(new QGroupBox(QStringLiteral("数据形式"), this), "Frame3");
  Option6 = Named(new QRadioButton(QStringLiteral("CASS(*.dat)"), Frame3), "Option6");
  Option7 = Named(new QRadioButton(QStringLiteral("zdy"), Frame3), "Option7");
  Frame4 = Named(new QGroupBox(QStringLiteral("数据特性"), this), "Frame4");
  Check7 = Named(new QCheckBox(QStringLiteral("横断组含题头 n"), Frame4), "Check7");
  Check8 = Named(new QCheckBox(QStringLiteral("题头可代表中桩"), Frame4), "Check8");
  Command3 = Named(new QPushButton(QStringLiteral("参数确定"), this), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("下一个断面"), this), "Command4");
  Command8 = Named(new QPushButton(QStringLiteral("上一步"), this), "Command8");
  Command2 = Named(new QPushButton(QStringLiteral("重 绘"), this), "Command2");
  Command6 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command6");
  Command7 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command7");
  Command5 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command5");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  // The viewport helper supplies the picture labels and scroll bars, and the members only point to
  // them. plotSection later hands Picture2 and both bars to ShowPlanPlot.
  const PlanViewport viewport = MakePlanViewport(this, 6380);
  QWidget* preview = viewport.area;
  Picture1 = viewport.picture1;
  Picture2 = viewport.picture2;
  HScroll1 = viewport.hScroll;
  VScroll1 = viewport.vScroll;

  auto column = [](QGroupBox* box, std::initializer_list<QWidget*> widgets) {
    auto* l = new QVBoxLayout(box);
    for (QWidget* w : widgets) l->addWidget(w);
  };
  column(Frame1, {Check1, Check2, Check3, Check4, Check5, Check6});
  column(Frame2, {Option1, Option2, Option3, Option4, Option5, Option8});
  column(Frame3, {Option6, Option7});
  column(Frame4, {Check7, Check8});
  auto* file = new QHBoxLayout;
  file->addWidget(Command1);
  file->addWidget(Text1);
  auto* boxes = new QGridLayout;
  const std::pair<QLabel*, QLineEdit*> rows[] = {{Label1, Text2}, {Label2, Text3}, {Label3, Text4}, {Label4, Text5}, {Label5, Text6}};
  for (int i = 0; i < 5; ++i) {
    boxes->addWidget(rows[i].first, i, 0);
    boxes->addWidget(rows[i].second, i, 1);
  }
  auto* right = new QVBoxLayout;
  right->addLayout(boxes);
  auto* frames = new QGridLayout;
  frames->addWidget(Frame1, 0, 0);
  frames->addWidget(Frame2, 0, 1);
  frames->addWidget(Frame3, 1, 0);
  frames->addWidget(Frame4, 1, 1);
  right->addLayout(frames);
  auto* buttons = new QGridLayout;
  QPushButton* const order[] = {Command3, Command4, Command8, Command2, Command6, Command7, Command5};
  // Four buttons to a row: index 3 lands in row 0, column 3, and index 4 starts row 1 at column 0.
  for (int i = 0; i < 7; ++i) buttons->addWidget(order[i], i / 4, i % 4);
  right->addLayout(buttons);
  right->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(preview, 0, Qt::AlignTop);
  middle->addLayout(right);
  auto* main = new QVBoxLayout(this);
  main->addLayout(file);
  main->addLayout(middle);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &RTKsjcheck::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &RTKsjcheck::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &RTKsjcheck::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &RTKsjcheck::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &RTKsjcheck::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &RTKsjcheck::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &RTKsjcheck::Command7_Click);
  connect(Command8, &QPushButton::clicked, this, &RTKsjcheck::Command8_Click);
  connect(Check7, &QCheckBox::clicked, this, &RTKsjcheck::Check7_Click);
  for (const Mode& m : kModes) {
    QRadioButton* option = this->*m.option;
    // The button is captured by value because the loop variable is gone by the time of a click.
    // The clicked signal comes from the user and not from setChecked, which is why Form_Load calls
    // ModeClick itself.
    connect(option, &QRadioButton::clicked, this, [this, option] { ModeClick(option); });
  }

  SetTwipsGeometry(this, 100, 2500, 13920, 8250);
  Form_Load();
}

RTKsjcheck::~RTKsjcheck() = default;

void RTKsjcheck::Form_Load() {
  // These need a file and a confirmed job first. InputChosen enables Command3, and a successful
  // Command3 enables Command2 and Command4; Command8 waits for the first Command4.
  for (QPushButton* b : {Command2, Command3, Command4, Command8}) b->setEnabled(false);
  RtkJob& rtk = state_.rtk;
  CheckRunState& check = state_.check;
  // When there is no settings file, one with the defaults is written and then read back, so there
  // is a single loading path. The file holds fifteen values by position: data form, mode, limit,
  // scale, start, end, eight switches, height tolerance. This writer, the reader below and the
  // writer in Command6_Click must keep the same order.
  if (!SettingsFileExists(SettingsFileName())) {
    SettingsWriter w;
    w.text(QStringLiteral("nf"))
        .text(QStringLiteral("mid"))
        .number(5)
        .number(10000)
        .text(QStringLiteral("1"))
        .text(QStringLiteral("500"));
    for (const bool on : kSwitchDefaults) w.text(FlagWord(on));
    w.number(10).save(SettingsFileName());
  }
  SettingsReader r;
  r.open(SettingsFileName());
  RtkSourceKind_ = r.text(QStringLiteral("nf"));
  modeCode_ = r.text(QStringLiteral("mid"));
  rtk.RtkOffsetLimit = r.number(5);
  check.PreviewScaleH = RoundHalfEvenToInt32(r.number(10000));
  // Start and end stay text from the file to the boxes and are not turned into numbers here.
  const QString startText = r.text(QStringLiteral("1"));
  const QString endText = r.text(QStringLiteral("500"));
  const std::array<bool*, 8> switches = Switches(check, rtk);
  // Each switch has its own fallback from the same table that fills a new file.
  for (size_t i = 0; i < switches.size(); ++i) *switches[i] = ReadFlag(r, kSwitchDefaults[i]);
  // DepthMode holds the height tolerance shown in Text6, not a mode.
  rtk.DepthMode = r.number(10);

  Text4->setText(PlainNumberLeadingZero(rtk.RtkOffsetLimit));
  Text5->setText(IntegerDigits(check.PreviewScaleH));
  Text6->setText(PlainNumberLeadingZero(rtk.DepthMode));
  Text2->setText(startText);
  Text3->setText(endText);
  // A word that is neither of the two checks no button, and RtkSourceKind_ keeps it. Command6 then
  // saves it again unless the user picks a form.
  if (RtkSourceKind_ == u"nf") Option6->setChecked(true);
  if (RtkSourceKind_ == u"zdy") Option7->setChecked(true);
  for (const Mode& m : kModes) {
    if (modeCode_ == QLatin1String(m.code)) {
      (this->*m.option)->setChecked(true);
      ModeClick(this->*m.option);
    }
  }
  const std::array<QCheckBox*, 8> boxes = switchBoxes();
  // Must follow the mode loop, because ModeClick sets check boxes to the presets of the mode and
  // the stored switches have to win. With the default file, "mid" first grays Check2 and Check8,
  // and this loop then ticks both because their stored value is on.
  for (size_t i = 0; i < boxes.size(); ++i) Tick(boxes[i], *switches[i]);
  HScroll1->setEnabled(false);
  VScroll1->setEnabled(false);
}

// Applies the presets of a mode and the unit of the limit: degrees for Option8, metres for the
// others. Only the caption changes, so a 5 in Text4 turns from 5 m into 5° without conversion.
// Option8 and Option1 leave Check3 as it was, while the four remaining modes clear it along with
// Check1, Check2, Check7 and Check8.
void RTKsjcheck::ModeClick(QRadioButton* option) {
  if (option == Option8) {
    Label3->setText(QStringLiteral("偏航限值(°)="));
    Tick(Check7, true);
    Tick(Check1, true);
    // Gray counts as off in Ticked, so Command6 stores a box left in this state as off.
    Check8->setCheckState(Qt::PartiallyChecked);
    Check2->setCheckState(Qt::PartiallyChecked);
    return;
  }
  Label3->setText(QStringLiteral("偏航限值(m)="));
  if (option == Option1) {
    for (QCheckBox* b : {Check1, Check2, Check7, Check8}) Tick(b, true);
  } else {
    for (QCheckBox* b : {Check1, Check2, Check3, Check7, Check8}) Tick(b, false);
  }
}

void RTKsjcheck::Check7_Click() {
  // Without a header in the section group there is none to stand for the centre stake, so Check8
  // goes off with Check7. Ticking Check7 again does not bring Check8 back.
  if (Check7->checkState() != Qt::Checked) Tick(Check8, false);
}

// The boxes as the user left them, read as declared (RtkCheckControls): with no mode checked, the one
// loaded or confirmed last; the limit box's caption; what a redraw and a step back keep.
RtkCheckBoxes RTKsjcheck::Boxes(RtkCheckPress press) const {
  RtkCheckBoxes boxes;
  boxes.press = press;
  // Set before ReadControls so that a checked mode button can replace it. In the other order the
  // remembered mode would override the user's choice.
  boxes.direction = RtkDirectionOf(modeCode_);
  ReadControls(*this, RtkCheckControls(), boxes);
  boxes.offsetName = BoxCaption(Label3->text());
  boxes.keptDepthTolerance = state_.rtk.DepthMode;
  boxes.keptHeaderMode = state_.rtk.RtkCheckFlag;
  return boxes;
}

// Builds the job for the given press and starts the run. A refused job returns false before
// state_, modeCode_ or the run is touched. Callers close the previous run first.
bool RTKsjcheck::Start(RtkCheckPress press) {
  const auto made = MakeRtkCheckJob(Boxes(press));
  if (!JobMadeIn(this, ui_, made)) return false;
  const RtkCheckJob& job = made.job();
  // The job can move the start station up. On a confirm the box shows the station really used; on
  // a redraw or a step back the box is left alone and stepping back is switched off.
  if (job.startRaised) {
    if (press == RtkCheckPress::Confirm) {
      Text2->setText(job.StartStationText);
    } else {
      Command8->setEnabled(false);
    }
  }
  // What a redraw and a step back keep, and what the plot of a section reads.
  state_.rtk.DepthMode = job.DepthTolerance;
  state_.rtk.RtkCheckFlag = job.headerMode;
  state_.rtk.RtkOffsetLimit = job.RtkOffsetLimit;
  state_.check.PreviewScaleH = job.PreviewScaleH;
  state_.check.CheckOptionFlag = job.fit;
  // A job without a direction leaves the remembered mode in place, and plotSection falls back on
  // that mode.
  if (job.direction) modeCode_ = RtkDirectionCode(*job.direction);
  // Comes after the state is stored, because a plot requested by the run reads the scale, the fit
  // switch and the limit from state_.
  run_.StartRtkCheck(job);
  return true;
}

void RTKsjcheck::Command1_Click() {
  // The drawing and the current run go before the dialog opens, so a cancelled choice ends the
  // check as well, though Text1 keeps its path.
  Picture2->clear();
  run_.close();
  const QString path = AskOpenFileName(
      this, QStringLiteral("打开坐标数据文件"),
      QStringLiteral("Cass files(*.dat)|*.dat|text files(*.txt)|*.txt|ISM files(*.ism)|*.ism|all files(*.*)|*.*"));
  if (path.isEmpty()) return;
  InputChosen(path);
}

// A new path must be confirmed before stepping, so both step buttons go off until Command3 has
// built a job for it.
void RTKsjcheck::InputChosen(const QString& path) {
  Text1->setText(path);
  Command3->setEnabled(true);
  Command4->setEnabled(false);
  Command8->setEnabled(false);
}

void RTKsjcheck::Command3_Click() {
  run_.close();
  // A refused job leaves the buttons as they were, so a newly chosen file cannot be stepped
  // through until its boxes are accepted.
  if (!Start(RtkCheckPress::Confirm)) return;
  Command2->setEnabled(true);
  Command4->setEnabled(true);
}

// Shared by redraw and step back. The buttons are enabled before Start, so that a disableStepping
// call made while the run starts has the last word. The result of Start is not used: after a
// refusal the buttons stay enabled and the old run stays closed.
void RTKsjcheck::restart(RtkCheckPress press) {
  run_.close();
  Command2->setEnabled(true);
  Command4->setEnabled(true);
  Start(press);
}

void RTKsjcheck::Command2_Click() { restart(RtkCheckPress::Redraw); }
void RTKsjcheck::Command8_Click() { restart(RtkCheckPress::Previous); }

void RTKsjcheck::Command4_Click() {
  if (Text1->text().isEmpty()) {
    ui_.message(kNoFile);
    return;
  }
  // Enabled before the read so that a disableStepping call during the read still holds; afterwards
  // it would switch stepping back on.
  Command8->setEnabled(true);
  run_.ReadAndCheckRtkSection();
}

void RTKsjcheck::Command5_Click() {
  // The run holds this window as its port, so it is closed while the window is still up.
  run_.close();
  WindowRegistry::Unload(this);
}

void RTKsjcheck::Command6_Click() {
  // All three numbers are checked before anything is stored, so a refusal leaves both state_ and
  // the settings file unchanged. The start and end boxes are not checked here and are saved as
  // typed. The caption of Text4 is read from Label3 because its unit follows the mode.
  if (!BoxesAreNumbers(ui_, {{Text4, BoxCaption(Label3->text())}, {Text5, u"屏显比例"}, {Text6, u"加减高度限差(m)"}})) return;
  RtkJob& rtk = state_.rtk;
  CheckRunState& check = state_.check;
  rtk.RtkOffsetLimit = CheckedBoxValue(Text4);
  check.PreviewScaleH = RoundHalfEvenToInt32(CheckedBoxValue(Text5));
  rtk.DepthMode = CheckedBoxValue(Text6);
  // The second data form has one code, "zdy", with every button and at load.
  if (Option6->isChecked()) RtkSourceKind_ = QStringLiteral("nf");
  if (Option7->isChecked()) RtkSourceKind_ = QStringLiteral("zdy");
  for (const Mode& m : kModes) {
    if ((this->*m.option)->isChecked()) modeCode_ = QLatin1String(m.code);
  }
  const std::array<bool*, 8> switches = Switches(check, rtk);
  const std::array<QCheckBox*, 8> boxes = switchBoxes();
  // Writes through the pointers straight into state_, and the save loop below reads the same
  // places, so file and state agree.
  for (size_t i = 0; i < switches.size(); ++i) *switches[i] = Ticked(boxes[i]);
  SettingsWriter w;
  w.text(RtkSourceKind_)
      .text(modeCode_)
      .number(rtk.RtkOffsetLimit)
      .number(check.PreviewScaleH)
      .text(Text2->text())
      .text(Text3->text());
  for (const bool* on : switches) w.text(FlagWord(*on));
  w.number(rtk.DepthMode);
  SaveSettingsAndTell(ui_, w, SettingsFileName());
}

void RTKsjcheck::Command7_Click() { context_.windows.show(QStringLiteral("RTKcheckhelp")); }

void RTKsjcheck::setStartSectionText(const QString& text) { Text2->setText(text); }
void RTKsjcheck::setStatusText(const QString& text) { StatusBar1->showMessage(text); }
// Redraw and confirm are left alone, so the user can still start the run again.
void RTKsjcheck::disableStepping() {
  Command4->setEnabled(false);
  Command8->setEnabled(false);
}
void RTKsjcheck::clearInputBox() { Text1->clear(); }
void RTKsjcheck::clearCanvas() { Picture2->clear(); }
void RTKsjcheck::closeWindow() { WindowRegistry::Unload(this); }

void RTKsjcheck::plotSection() {
  // The direction of the running job goes before modeCode_, since Command6 may have changed
  // modeCode_ after the run was started.
  const QString mode = run_.job().direction ? QString(RtkDirectionCode(*run_.job().direction)) : modeCode_;
  const bool byMode = mode == u"auto" || mode == u"z_y_zhixian" || mode == u"y_z_zhixian" || mode == u"z_y_zhexian" ||
                      mode == u"y_z_zhexian";
  // The five left and right modes share one plot routine and "mid" has the other. With any other
  // word nothing is drawn and the picture stays as it is.
  if (!byMode && mode != u"mid") return;
  // A reference, so a scale that the plot routine sets is kept in state_ for the next section.
  // With fit on, Text5 is rewritten from it below.
  int32_t& scale = state_.check.PreviewScaleH;
  const bool fit = state_.check.CheckOptionFlag;
  const PlanPlot plot = byMode ? PlotRtkSectionByMode(state_.rtkPoints, state_.current.PointCount, mode, fit, scale,
                                                      state_.rtk)
                               : PlotRtkSectionSimple(state_.rtkPoints, state_.current.PointCount, fit, scale, state_.rtk);
  if (fit) Text5->setText(IntegerDigits(scale));
  ShowPlanPlot(plot, Picture2, HScroll1, VScroll1);
  // Shown after the picture is put up, so the user has the section in view while reading the
  // message.
  if (!plot.message.isEmpty()) ui_.message(plot.message);
}

}  // namespace velmora
