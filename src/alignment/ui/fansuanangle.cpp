/*
 * Builds a dialog that gathers alignment job choices from text boxes and radio buttons, and keeps
 * part of them in a settings file. Construction makes the widgets first and then loads the
 * settings into them. OK snapshots the widgets with boxes(), turns that into a job, settles which
 * output files may be written and hands the job to driver_; Apply takes the same snapshot but only
 * saves settings. methodCode_ and outputFormatCode_ carry the last known words between these paths
 * and stand in when no checked option supplies one.
 */
#include "alignment/ui/fansuanangle.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <optional>

#include "alignment/alignment_input.h"
#include "alignment/alignment_run.h"
#include "fieldcalc/output_naming.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/settings_file.h"
#include "platform/text_util.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "alignment/alignment_state.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("根据坐标反算折角、里程！");

}  // namespace

// The controls must exist before Form_Load(), which writes into them through the member pointers.
// The default driver can be replaced with setDriver(); it asks for the usable parallelism at each
// run, not once at construction.
fansuanangle::fansuanangle(const WindowContext<AlignmentState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("fansuanangle"));
  driver_ = [](const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port) {
    RunAlignmentWorker(job, state, ui, port, Parallelism::Usable());
  };
  buildControls();
  Form_Load();
}

void fansuanangle::buildControls() {
  setWindowTitle(QStringLiteral("根据坐标反算管线折角"));
  // The frame is the button's parent, which makes the options of one frame mutually exclusive
  // while leaving the other frame alone. The frame needs its layout before the first call, because
  // the button is added through frame->layout().
  const auto option = [](QRadioButton*& member, const char* name, const char16_t* caption, QGroupBox* frame) {
    member = Named(new QRadioButton(QString::fromUtf16(caption), frame), name);
    frame->layout()->addWidget(member);
  };
  txtText1 = Named(new QLineEdit(this), "txtText1");
  cmdCommand1 = Named(new QPushButton(QStringLiteral("浏 览"), this), "cmdCommand1");

  Frame1 = Named(new QGroupBox(QStringLiteral("原数据格式"), this), "Frame1");
  new QVBoxLayout(Frame1);
  option(Option4, "Option4", u"南方cass数据格式( *.dat)", Frame1);
  option(Option3, "Option3", u"NO，N，E，H", Frame1);
  option(Option1, "Option1", u"NO，N，E", Frame1);
  option(Option2, "Option2", u"NO，E，N", Frame1);
  option(Option14, "Option14", u"待定义", Frame1);
  option(Option6, "Option6", u"待定义", Frame1);
  // This default stays in force when the saved layout word matches no known layout.
  Option4->setChecked(true);

  Frame2 = Named(new QGroupBox(QStringLiteral("保存格式"), this), "Frame2");
  new QVBoxLayout(Frame2);
  option(Option5, "Option5", u"折点、整桩号及坐标成果表(*.CSV)（已连线*.dxf文件）", Frame2);
  option(Option9, "Option9", u"折点、整桩号及曲线要素表（已连线dxf格式文件）", Frame2);
  option(Option7, "Option7", u"界址点坐标表(*.CSV)与autocad连线文件（*.dxf）", Frame2);
  option(Option8, "Option8", u"autocad连线文件（*.dxf）", Frame2);
  option(Option12, "Option12", u"待定义", Frame2);
  option(Option13, "Option13", u"待定义", Frame2);
  // Checked directly rather than through select(): Option5_Click() writes to statusPanel_, which
  // is not created until further down.
  Option5->setChecked(true);

  Frame5 = Named(new QGroupBox(this), "Frame5");
  auto* start = new QHBoxLayout(Frame5);
  start->addWidget(Named(new QLabel(QStringLiteral("起点对应桩号="), Frame5), "Label3"));
  Text3 = Named(new QLineEdit(QStringLiteral("0+000"), Frame5), "Text3");
  start->addWidget(Text3);

  Frame3 = Named(new QGroupBox(QStringLiteral("纵断点间距（m）"), this), "Frame3");
  auto* spacing = new QHBoxLayout(Frame3);
  spacing->addWidget(Named(new QLabel(QStringLiteral("直线段="), Frame3), "Label1"));
  Text1 = Named(new QLineEdit(QStringLiteral("100"), Frame3), "Text1");
  spacing->addWidget(Text1);
  spacing->addWidget(Named(new QLabel(QStringLiteral("圆弧段="), Frame3), "Label2"));
  Text2 = Named(new QLineEdit(QStringLiteral("100"), Frame3), "Text2");
  spacing->addWidget(Text2);

  txtText2 = Named(new QLineEdit(this), "txtText2");
  cmdCommand2 = Named(new QPushButton(QStringLiteral("浏 览"), this), "cmdCommand2");
  cmdCommand3 = Named(new QPushButton(QStringLiteral("确  定"), this), "cmdCommand3");
  cmdCommand4 = Named(new QPushButton(QStringLiteral("退  出"), this), "cmdCommand4");
  cmdCommand5 = Named(new QPushButton(QStringLiteral("应  用"), this), "cmdCommand5");
  cmdCommand6 = Named(new QPushButton(QStringLiteral("帮 助"), this), "cmdCommand6");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  statusPanel_ = Named(new QLabel(StatusBar1), "Panel1");
  StatusBar1->addWidget(statusPanel_, 1);

  auto* input = new QHBoxLayout;
  input->addWidget(Named(new QLabel(QStringLiteral("原文件名："), this), "lblLabel3"));
  input->addWidget(txtText1, 1);
  input->addWidget(cmdCommand1);
  auto* frames = new QGridLayout;
  frames->addWidget(Frame1, 0, 0);
  frames->addWidget(Frame2, 0, 1);
  frames->addWidget(Frame5, 1, 0);
  frames->addWidget(Frame3, 1, 1);
  frames->setColumnStretch(1, 2);
  auto* output = new QHBoxLayout;
  output->addWidget(Named(new QLabel(QStringLiteral("保存文件："), this), "lblLabel2"));
  output->addWidget(txtText2, 1);
  output->addWidget(cmdCommand2);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {cmdCommand3, cmdCommand4, cmdCommand5, cmdCommand6}) buttons->addWidget(b);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 4, 6, 0);
  outer->addLayout(input);
  outer->addLayout(frames, 1);
  outer->addLayout(output);
  outer->addLayout(buttons);
  outer->addWidget(StatusBar1);

  connect(cmdCommand1, &QPushButton::clicked, this, &fansuanangle::cmdCommand1_Click);
  connect(cmdCommand2, &QPushButton::clicked, this, &fansuanangle::cmdCommand2_Click);
  connect(cmdCommand3, &QPushButton::clicked, this, &fansuanangle::cmdCommand3_Click);
  connect(cmdCommand4, &QPushButton::clicked, this, &fansuanangle::cmdCommand4_Click);
  connect(cmdCommand5, &QPushButton::clicked, this, &fansuanangle::cmdCommand5_Click);
  connect(cmdCommand6, &QPushButton::clicked, this, &fansuanangle::cmdCommand6_Click);
  // The handlers hang on clicked, which setChecked() does not emit, so checking an option from
  // code runs a handler only when select() calls it. Option4, Option12, Option13 and Option14 have
  // no handler.
  connect(Option1, &QRadioButton::clicked, this, &fansuanangle::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &fansuanangle::Option2_Click);
  connect(Option3, &QRadioButton::clicked, this, &fansuanangle::Option3_Click);
  connect(Option5, &QRadioButton::clicked, this, &fansuanangle::Option5_Click);
  connect(Option6, &QRadioButton::clicked, this, &fansuanangle::Option6_Click);
  connect(Option7, &QRadioButton::clicked, this, &fansuanangle::Option7_Click);
  connect(Option8, &QRadioButton::clicked, this, &fansuanangle::Option8_Click);
  connect(Option9, &QRadioButton::clicked, this, &fansuanangle::Option9_Click);
}

void fansuanangle::setStatusText(const QString& text) { statusPanel_->setText(text); }
QString fansuanangle::statusText() const { return statusPanel_->text(); }

// Selecting an option from the code runs its click handler, as a click would.
void fansuanangle::select(QRadioButton* option) {
  // A handler may call select() again: select(Option1) runs Option1_Click(), which selects Option5
  // and so sets its status text. The chain ends there, since the handlers of the output options
  // only write text.
  option->setChecked(true);
  if (option == Option1) Option1_Click();
  if (option == Option2) Option2_Click();
  if (option == Option3) Option3_Click();
  if (option == Option5) Option5_Click();
  if (option == Option7) Option7_Click();
  if (option == Option8) Option8_Click();
  if (option == Option9) Option9_Click();
}

// Picking one of these three layouts puts the output mode back to Option5, discarding a mode
// picked earlier. Option4 leaves the mode as it is.
void fansuanangle::Option1_Click() { select(Option5); }
void fansuanangle::Option2_Click() { select(Option5); }
void fansuanangle::Option3_Click() { select(Option5); }
void fansuanangle::Option5_Click() { setStatusText(QStringLiteral("不含曲线要素！")); }
void fansuanangle::Option6_Click() {}
void fansuanangle::Option7_Click() { setStatusText(QStringLiteral("将界址点连成线！")); }
void fansuanangle::Option8_Click() { setStatusText(QStringLiteral("只起到连线的作用！")); }
void fansuanangle::Option9_Click() { setStatusText(QStringLiteral(" 处理含曲线要素的折线！")); }

// Restores the saved choices, first creating the file with defaults if there is none. The layout
// has to be restored before the mode, because selecting Option1, Option2 or Option3 also selects
// Option5. With Dne and BoundaryLine saved, select(Option1) moves the mode to Option5 and the
// later select(Option8) sets it right; in the opposite order BoundaryLine would be lost.
void fansuanangle::Form_Load() {
  SetTwipsGeometry(this, 500, 3000, 9300, 6670);
  if (!SettingsFileExists(SettingsFileName())) {
    EnsureSettingsDir();
    SettingsWriter w;
    // The field order is a contract shared with the reads below and with cmdCommand5_Click():
    // layout, mode, straight interval, arc interval, start station. A field added or moved in one
    // place must change in all three.
    w.text(AlignmentLayoutWord(AlignmentLayout::Dat))
        .text(AlignmentModeWord(AlignmentMode::TurningPointTable))
        .number(0)
        .number(0)
        .text(QStringLiteral("0+000"));
    w.save(SettingsFileName());
  }
  SettingsReader in;
  in.open(SettingsFileName());
  // The raw word is kept even if it names no known layout, so chosenMethod() can still return it
  // when none of the four layout options is checked.
  methodCode_ = in.text(AlignmentLayoutWord(AlignmentLayout::Dat));
  outputFormatCode_ = in.text(AlignmentModeWord(AlignmentMode::TurningPointTable));
  const int16_t straight = RoundHalfEvenToInt16(in.number(0));
  const int16_t arc = RoundHalfEvenToInt16(in.number(0));
  Text3->setText(in.text(QStringLiteral("0+000")));

  // An unknown word gives an empty optional, and the option checked in buildControls() stays.
  if (const std::optional<AlignmentLayout> m = AlignmentLayoutOf(methodCode_)) {
    switch (*m) {
      case AlignmentLayout::Dne: select(Option1); break;
      case AlignmentLayout::Den: select(Option2); break;
      case AlignmentLayout::Dneh: select(Option3); break;
      case AlignmentLayout::Dat: select(Option4); break;
    }
  }
  if (const std::optional<AlignmentMode> o = AlignmentModeOf(outputFormatCode_)) {
    switch (*o) {
      case AlignmentMode::TurningPointTable: select(Option5); break;
      // The curve-element table has no option of its own: its word selects the spare input option.
      case AlignmentMode::CurveElementTable: select(Option6); break;
      // The text is set after select(), because Option7_Click() writes its own message, which
      // would otherwise replace this one.
      case AlignmentMode::BoundaryPointTable:
        select(Option7);
        setStatusText(QStringLiteral("自动附加生成折线坐标表 *.dxf 文件，在AUTOcad 中调阅！"));
        break;
      case AlignmentMode::BoundaryLine: select(Option8); break;
      case AlignmentMode::TurningPointsCurvesStations: select(Option9); break;
    }
  }
  // Replaces the 100 that buildControls() put in both boxes, so on a first start they show the
  // zeros just written to the new file.
  Text1->setText(IntegerDigits(straight));
  Text2->setText(IntegerDigits(arc));
}

// Each list is made of label and pattern pairs separated by bars. The checked option decides which
// extension leads: dat for Option4, csv for Option6, txt for the rest.
QString fansuanangle::inputFilter() const {
  if (Option4->isChecked()) {
    return QStringLiteral("dat files(*.dat)|*.dat|text files(*.txt)|*.txt|csv files(*.csv)|*.csv|xls files(*.xls)|*xls|"
                          "all files(*.*)|*.*");
  }
  if (Option6->isChecked()) {
    return QStringLiteral("csv files(*.csv)|*.csv|text files(*.txt)|*.txt|dat files(*.dat)|*.dat|xls files(*.xls)|*.xls|"
                          "xlsx files(*.xlsx)|*xlsx|all files(*.*)|*.*");
  }
  return QStringLiteral("text files(*.txt)|*.txt|dat files(*.dat)|*.dat|csv files(*.csv)|*.csv|xls files(*.xls)|*xls|"
                        "all files(*.*)|*.*");
}

void fansuanangle::cmdCommand1_Click() {
  // No dialog opens for this option: the last chosen name is put back into both boxes, and nothing
  // happens if none has been chosen yet.
  if (Option14->isChecked()) {
    InputFileChosen(lastInput_);
    return;
  }
  InputFileChosen(AskOpenFileName(this, QStringLiteral("打开原始数据文件窗口"), inputFilter()));
}

// The input name also becomes the output name, so an output chosen earlier is overwritten. Choose
// the input first, then the output.
void fansuanangle::InputFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  lastInput_ = name;
  txtText1->setText(name);
  txtText2->setText(name);
}

void fansuanangle::cmdCommand2_Click() {
  OutputFileChosen(AskSaveFileName(this, QStringLiteral("打开保存计算成果文件窗口"),
                                   QStringLiteral("excl files(*.csv)|*.csv|text files(*.txt)|*.txt|all files(*.*)|*.*")));
}

void fansuanangle::OutputFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  txtText2->setText(name);
}

QString fansuanangle::chosenMethod() const {
  if (Option1->isChecked()) return AlignmentLayoutWord(AlignmentLayout::Dne);
  if (Option2->isChecked()) return AlignmentLayoutWord(AlignmentLayout::Den);
  if (Option3->isChecked()) return AlignmentLayoutWord(AlignmentLayout::Dneh);
  if (Option4->isChecked()) return AlignmentLayoutWord(AlignmentLayout::Dat);
  // Reached when Option14 or Option6 is checked, as they share the frame with the four layout
  // options and so uncheck them.
  return methodCode_;
}

// Takes the texts as typed, without checking them; that is left to the callers, through
// MakeAlignmentJob() and MakeAlignmentIntervals().
AlignmentBoxes fansuanangle::boxes() const {
  AlignmentBoxes b;
  b.SourceFileName = txtText1->text();
  b.SaveFileName = txtText2->text();
  b.StartStationText = Text3->text();
  b.StraightIntervalText = Text1->text();
  b.ArcIntervalText = Text2->text();
  b.MethodCode = chosenMethod();
  // Option12 belongs to the output frame yet overrides the layout word too, so this must follow
  // the chosenMethod() line. With Option1 and Option12 checked, both codes become zdy while
  // chosenMethod() still gives the word for Dne.
  if (Option12->isChecked()) b.MethodCode = QStringLiteral("zdy");
  // Starts from the remembered word, which survives when Option13 is checked, since no line below
  // tests that option.
  b.OutputFormatCode = outputFormatCode_;
  if (Option5->isChecked()) b.OutputFormatCode = AlignmentModeWord(AlignmentMode::TurningPointTable);
  if (Option7->isChecked()) b.OutputFormatCode = AlignmentModeWord(AlignmentMode::BoundaryPointTable);
  if (Option8->isChecked()) b.OutputFormatCode = AlignmentModeWord(AlignmentMode::BoundaryLine);
  if (Option9->isChecked()) b.OutputFormatCode = AlignmentModeWord(AlignmentMode::TurningPointsCurvesStations);
  if (Option12->isChecked()) b.OutputFormatCode = QStringLiteral("zdy");
  return b;
}

void fansuanangle::cmdCommand3_Click() {
  const AlignmentBoxes b = boxes();
  const Made<AlignmentJob> made = MakeAlignmentJob(b);
  // made.job() is used only past this check, and a refused job leaves the remembered codes
  // untouched.
  if (!JobMadeIn(this, ui_, made)) return;
  // The choices of a run are those of the next OK where no option of a frame is chosen.
  methodCode_ = b.MethodCode;
  // Both codes are remembered before the output checks, so they change even if the user then
  // declines to replace files. They reach the settings file only through Apply.
  outputFormatCode_ = b.OutputFormatCode;
  // One question names every file the run would replace. The earlier drawing is replaced only when
  // the run ends well: a refused run leaves it beside the earlier table. A name that cannot be
  // written is told with its cause, not as a name that exists.
  const QStringList outputs = made.job().outputs();
  if (!OutputNamesMayBeWritten(ui_, outputs, kTitle)) return;
  if (!MayReplaceAlignmentOutputs(ui_, outputs)) {
    setStatusText(QStringLiteral("现保存的文件名已经存在，请另起保存的文件名！"));
    return;
  }
  // The dialog passes itself as the AlignmentPort, a conversion possible here because the private
  // base is accessible inside the class.
  driver_(made.job(), state_, ui_, *this);
}

// Called through the port. Only the input box is emptied; the output name and lastInput_ remain,
// so browsing with Option14 checked can bring the name back.
void fansuanangle::clearInputBox() { txtText1->clear(); }

void fansuanangle::cmdCommand4_Click() { WindowRegistry::Unload(this); }

// Builds the intervals alone, not a whole job, and starts no run. If they are refused, neither the
// file nor the remembered codes change.
void fansuanangle::cmdCommand5_Click() {
  const AlignmentBoxes b = boxes();
  const Made<AlignmentIntervals> intervals = MakeAlignmentIntervals(b);
  if (!JobMadeIn(this, ui_, intervals)) return;
  // The spare mode saves the layout chosen, not its own word.
  methodCode_ = chosenMethod();
  outputFormatCode_ = b.OutputFormatCode;
  EnsureSettingsDir();
  SettingsWriter w;
  // Writes the intervals from the converted values, not the typed text, in the order Form_Load()
  // reads them.
  w.text(methodCode_)
      .text(b.OutputFormatCode)
      .number(intervals.job().straight)
      .number(intervals.job().arc)
      .text(TrimBlanks(b.StartStationText));
  SaveSettingsAndTell(ui_, w, SettingsFileName(), kTitle);
}

void fansuanangle::cmdCommand6_Click() { context_.windows.show(QStringLiteral("yuanxuxianhelp")); }

}  // namespace velmora
