/*
 * Shows the window for drawing land occupation lines, gathers its boxes into a job and runs that
 * job. The settings file supplies three words (layout, width rule, drawing mode) at load; they
 * live on in layoutCode_, ruleCode_ and modeCode_, which both a run and the apply button refresh.
 * The tables at the top tie each word to its radio button for loading, and boxes() goes the other
 * way, from the controls to the words. Controls must exist before the settings are loaded, because
 * loading checks buttons and writes the status text.
 */
#include "alignment/ui/TUzdline.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "alignment/alignment_controls.h"
#include "alignment/land_occupation.h"
#include "fieldcalc/output_naming.h"
#include "platform/settings_file.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "alignment/alignment_state.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("土地占地线数据读取错误提示！");

// An option and the settings word of its choice.
struct Coded {
  // A pointer to member, not to a button, so that the tables can be built once, before any window
  // exists; Form_Load applies it to its own window.
  QRadioButton* TUzdline::*option;
  QLatin1String word;
};
// The first row of each table is the choice written when there is no settings file yet, so the
// order of rows matters. Form_Load also names the rows one by one: a new row has to be added to
// its pick call too.
const Coded kLayouts[] = {{&TUzdline::Option1, LandInputLayoutWord(LandInputLayout::TwoWidths)},
                          {&TUzdline::Option2, LandInputLayoutWord(LandInputLayout::OneWidth)}};
const Coded kRules[] = {{&TUzdline::Option11, LandWidthRuleWord(LandWidthRule::RelativeFullWidths)},
                        {&TUzdline::Option12, LandWidthRuleWord(LandWidthRule::HalfWidths)},
                        {&TUzdline::Option13, LandWidthRuleWord(LandWidthRule::AbsoluteFullWidths)}};
// The sixth mode belongs to Option16, since Option11 to Option15 sit in the width rule frame.
const Coded kModes[] = {{&TUzdline::Option6, LandDrawingModeWord(LandDrawingMode::BothSidesTwoLines)},
                        {&TUzdline::Option7, LandDrawingModeWord(LandDrawingMode::LeftTwoLines)},
                        {&TUzdline::Option8, LandDrawingModeWord(LandDrawingMode::RightTwoLines)},
                        {&TUzdline::Option9, LandDrawingModeWord(LandDrawingMode::BothSidesOneLine)},
                        {&TUzdline::Option10, LandDrawingModeWord(LandDrawingMode::LeftOneLine)},
                        {&TUzdline::Option16, LandDrawingModeWord(LandDrawingMode::RightOneLine)}};

}  // namespace

TUzdline::TUzdline(const WindowContext<AlignmentState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("TUzdline"));
  driver_ = LandOccupationLines;
  buildControls();
  Form_Load();
}

void TUzdline::buildControls() {
  setWindowTitle(QStringLiteral("自动绘制土地占地线、生成边线坐标"));
  // Creates one radio button, stores it in the given member and connects its hint. The button's
  // parent is its frame: Qt makes radio buttons of one parent exclusive, so each frame holds one
  // choice independent of the others. The click handler outlives this call and therefore captures
  // the member pointer by value.
  const auto option = [this](QRadioButton* TUzdline::*member, const char* name, const char16_t* caption,
                             QGroupBox* frame, QGridLayout* grid, int row, int column) {
    this->*member = Named(new QRadioButton(QString::fromUtf16(caption), frame), name);
    grid->addWidget(this->*member, row, column);
    connect(this->*member, &QRadioButton::clicked, this, [this, member] { hint(this->*member); });
  };
  Text1 = Named(new QLineEdit(this), "Text1");
  Command1 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command1");

  Frame1 = Named(new QGroupBox(QStringLiteral("数据格式"), this), "Frame1");
  auto* g1 = new QGridLayout(Frame1);
  option(&TUzdline::Option1, "Option1", u"NO，，E，N，H，S1，S2（*.csv）", Frame1, g1, 0, 0);
  option(&TUzdline::Option2, "Option2", u"NO，，E，N，H，S1（*.csv）", Frame1, g1, 1, 0);
  option(&TUzdline::Option3, "Option3", u"待定义", Frame1, g1, 2, 0);
  option(&TUzdline::Option4, "Option4", u"待定义", Frame1, g1, 3, 0);
  option(&TUzdline::Option5, "Option5", u"待定义", Frame1, g1, 4, 0);

  Frame3 = Named(new QGroupBox(QStringLiteral("占地宽度数值特性"), this), "Frame3");
  auto* g3 = new QGridLayout(Frame3);
  option(&TUzdline::Option11, "Option11", u"永久与临时为各自相对全宽度数据", Frame3, g3, 0, 0);
  option(&TUzdline::Option12, "Option12", u"永久与临时为断面半宽数据（相对中桩）", Frame3, g3, 1, 0);
  option(&TUzdline::Option13, "Option13", u"永久与临时为断面全宽（临时包含永久）", Frame3, g3, 2, 0);
  option(&TUzdline::Option14, "Option14", u"待定义", Frame3, g3, 3, 0);
  option(&TUzdline::Option15, "Option15", u"待定义", Frame3, g3, 4, 0);

  Frame2 = Named(new QGroupBox(QStringLiteral("保存格式"), this), "Frame2");
  auto* g2 = new QGridLayout(Frame2);
  option(&TUzdline::Option6, "Option6", u"绘制两侧永久与临时占地线、生成坐标数据", Frame2, g2, 0, 0);
  option(&TUzdline::Option7, "Option7", u"绘制左侧永久与临时占地线、生成坐标数据", Frame2, g2, 1, 0);
  option(&TUzdline::Option8, "Option8", u"绘制右侧永久与临时占地线、生成坐标数据", Frame2, g2, 2, 0);
  option(&TUzdline::Option9, "Option9", u"绘制两侧永久占地线、生成坐标数据", Frame2, g2, 3, 0);
  option(&TUzdline::Option10, "Option10", u"绘制左侧永久占地线、生成坐标数据", Frame2, g2, 0, 1);
  option(&TUzdline::Option16, "Option16", u"绘制右侧永久占地线、生成坐标数据", Frame2, g2, 1, 1);
  option(&TUzdline::Option17, "Option17", u"待定义", Frame2, g2, 2, 1);
  option(&TUzdline::Option18, "Option18", u"待定义", Frame2, g2, 3, 1);

  Text2 = Named(new QLineEdit(this), "Text2");
  Command2 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command2");
  Command3 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command6");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  statusPanel_ = Named(new QLabel(StatusBar1), "Panel1");
  StatusBar1->addWidget(statusPanel_, 1);

  // The row layouts start without a parent; addLayout gives each to outer, which belongs to the
  // window, so none is deleted by hand.
  auto* input = new QHBoxLayout;
  input->addWidget(Named(new QLabel(QStringLiteral("原数据名："), this), "Label1"));
  input->addWidget(Text1, 1);
  input->addWidget(Command1);
  auto* groups = new QHBoxLayout;
  groups->addWidget(Frame1);
  groups->addWidget(Frame3, 1);
  auto* output = new QHBoxLayout;
  output->addWidget(Named(new QLabel(QStringLiteral("保存文件："), this), "Label2"));
  output->addWidget(Text2, 1);
  output->addWidget(Command2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command4, Command5, Command6}) buttons->addWidget(b);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 4, 6, 0);
  outer->addLayout(input);
  outer->addLayout(groups);
  outer->addWidget(Frame2);
  outer->addLayout(output);
  outer->addLayout(buttons);
  outer->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &TUzdline::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &TUzdline::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &TUzdline::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &TUzdline::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &TUzdline::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &TUzdline::Command6_Click);
}

void TUzdline::setStatusText(const QString& text) { statusPanel_->setText(text); }
QString TUzdline::statusText() const { return statusPanel_->text(); }

// An option without a text here, such as a drawing mode, leaves the previous text standing.
void TUzdline::hint(QRadioButton* option) {
  if (option == Option1) setStatusText(QStringLiteral("在dat格式数据后直接加入两个距离！"));
  if (option == Option2) setStatusText(QStringLiteral("在dat格式数据后直接加入一个距离！"));
  if (option == Option11) {
    // By this text, widths of 20 permanent and 10 temporary give each side 20/2 = 10 and (20+10)/2
    // = 15.
    setStatusText(QStringLiteral("多为设计提供（软件按：每一侧永久占地宽=永久/2，每一侧临时占地宽=（永久+临时）/2进行改正）！"));
  }
  if (option == Option12) {
    // The same strip is entered here as 10 and 15, the distances from the centre themselves.
    setStatusText(QStringLiteral("相对中桩每一侧的距离，临时的半宽已包含永久的半宽数据，此数据多为测量为方便放样整理！"));
  }
  if (option == Option13) {
    // Here the same strip is entered as 20 and 30, giving 20/2 = 10 and 30/2 = 15 a side.
    setStatusText(QStringLiteral("临时已包含永久宽（软件按：每一侧永久占宽=永久/2，每侧临时宽=（临时）/2，此格式很少使用！"));
  }
}

// setChecked does not emit clicked, so the hint has to be given here as well.
void TUzdline::select(QRadioButton* option) {
  option->setChecked(true);
  hint(option);
}

void TUzdline::Form_Load() {
  SetTwipsGeometry(this, 20, 2000, 8750, 7380);
  // With no settings file, one is written with the default choices first, so that the reading
  // below has a single path for first and later starts.
  if (!SettingsFileExists(SettingsFileName())) {
    EnsureSettingsDir();
    SettingsWriter w;
    w.text(kLayouts[0].word).text(kRules[0].word).text(kModes[0].word);
    w.text(QStringLiteral("n")).text(QStringLiteral("n"));
    w.save(SettingsFileName());
  }
  SettingsReader in;
  in.open(SettingsFileName());
  // The entries are read in the order they are written: layout, rule, mode, then two more whose
  // values are dropped. A change of order must be made here, in the default file above and in
  // Command5_Click together.
  layoutCode_ = in.text(kLayouts[0].word);
  ruleCode_ = in.text(kRules[0].word);
  modeCode_ = in.text(kModes[0].word);
  in.text();
  in.text();
  // A word that matches no row checks nothing, while the member still holds it as read. The order
  // of the three calls decides the status text: with the default words Option1 shows its hint,
  // Option11 replaces it, and Option6 has none, so the rule's hint remains.
  const auto pick = [this](const QString& value, std::initializer_list<Coded> group) {
    for (const Coded& c : group) {
      if (value == c.word) select(this->*c.option);
    }
  };
  pick(layoutCode_, {kLayouts[0], kLayouts[1]});
  pick(ruleCode_, {kRules[0], kRules[1], kRules[2]});
  pick(modeCode_, {kModes[0], kModes[1], kModes[2], kModes[3], kModes[4], kModes[5]});
}

void TUzdline::Command1_Click() {
  // With neither known layout checked no file dialog opens; the last input name is put back into
  // both boxes instead, or nothing happens if there is none yet.
  if (!Option1->isChecked() && !Option2->isChecked()) {
    InputFileChosen(lastInput_);
    return;
  }
  InputFileChosen(AskOpenFileName(
      this, QStringLiteral("打开原始数据文件窗口"),
      QStringLiteral("csv files(*.csv)|*.csv|text files(*.txt)|*.txt|dat files(*.dat)|*.dat|xls files(*.xls)|*.xls|"
                     "xlsx files(*.xlsx)|*xlsx|all files(*.*)|*.*")));
}

// Replaces the output name too, so an output chosen before the input is lost. An empty name
// changes nothing.
void TUzdline::InputFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  lastInput_ = name;
  Text1->setText(name);
  Text2->setText(name);
}

void TUzdline::Command2_Click() {
  OutputFileChosen(AskSaveFileName(this, QStringLiteral("打开保存计算成果文件窗口"),
                                   QStringLiteral("excl files(*.csv)|*.csv|text files(*.txt)|*.txt|all files(*.*)|*.*")));
}

void TUzdline::OutputFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  Text2->setText(name);
}

// Starts from the kept layout and rule words, then lets the controls overwrite them.
LandOccupationBoxes TUzdline::boxes() const {
  LandOccupationBoxes b;
  b.LandInputLayoutCode = layoutCode_;
  b.DistanceModeCode = ruleCode_;
  // Not filled from modeCode_: left empty, it tells Command5_Click that no drawing mode is
  // checked.
  b.OutputFormatCode.clear();
  ReadControls(*this, LandOccupationControls(), b);
  return b;
}

void TUzdline::Command3_Click() {
  const LandOccupationBoxes b = boxes();
  const Made<LandOccupationJob> made = MakeLandOccupationJob(b);
  // A refused job returns before the kept words change, and made.job() is used only past this
  // point.
  if (!JobMadeIn(this, ui_, made)) return;
  // The words as chosen: a word of the settings file that no option stands for is kept as read.
  layoutCode_ = b.LandInputLayoutCode;
  ruleCode_ = b.DistanceModeCode;
  modeCode_ = b.OutputFormatCode;
  if (!made.job().notice.isEmpty()) ui_.message(made.job().notice, Buttons::Ok, Icon::Critical, kTitle);
  // The run itself starts after the notice, and gets this window as its last argument. Nothing is
  // saved to the settings here; that is left to Command5_Click.
  driver_(made.job(), state_, ui_, *this);
}

// lastInput_ and the output box keep their names, so Command1_Click can still restore the input.
void TUzdline::clearInputBox() { Text1->clear(); }

void TUzdline::Command4_Click() { WindowRegistry::Unload(this); }

void TUzdline::Command5_Click() {
  // Takes the choices straight from the controls without making a job, so they can be stored while
  // the file boxes are still empty.
  const LandOccupationBoxes b = boxes();
  layoutCode_ = b.LandInputLayoutCode;
  ruleCode_ = b.DistanceModeCode;
  // Where no drawing mode is chosen, the settings keep the mode of the last run or load.
  if (!b.OutputFormatCode.isEmpty()) modeCode_ = b.OutputFormatCode;
  EnsureSettingsDir();
  SettingsWriter w;
  w.text(layoutCode_).text(ruleCode_).text(modeCode_);
  // Fills the last two of the five entries, keeping the shape that Form_Load reads.
  w.text(QStringLiteral("n")).text(QStringLiteral("n"));
  SaveSettingsAndTell(ui_, w, SettingsFileName(), kTitle);
}

void TUzdline::Command6_Click() { context_.windows.show(QStringLiteral("yuanxuxianhelp")); }

}  // namespace velmora
