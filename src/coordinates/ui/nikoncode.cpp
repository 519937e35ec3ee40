/*
 * Runs the window that converts a coordinate file from one data format to another. The radio
 * buttons of both frames come from the ConversionOptions() table, and a click on one plays that
 * row's steps, which may change labels, status text, boxes or other options. A press of the
 * convert button copies the boxes into a plain record, has MakeCoordinateConversionJob check it
 * and hands the job to ConvertCoordinateFile. The settings file carries words, corrections, point
 * range and custom code between sessions: Form_Load reads it in the same field order as
 * Command3_Click writes it. targetWord_ links these paths, as loading, applying and converting all
 * set it.
 */
#include "coordinates/ui/nikoncode.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <iterator>
#include <optional>
#include <utility>

#include "coordinates/conversion_options.h"
#include "coordinates/conversion_records.h"
#include "coordinates/coordinate_conversion_run.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/text_util.h"
#include "platform/ui/box_fit.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/option_frame.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "coordinates/coordinates_state.h"

namespace velmora {
namespace {

// The input-file filters by source option; an option not listed gets all files.
struct InputFilter {
  // Entries a row does not fill are null, and inputFilter skips them. A row with a seventh control
  // needs a larger bound here.
  const char* controls[6];
  const char16_t* filter;
};
// Rows are tried from the top and the first with a selected control wins, so a control belongs in
// one row. Each filter alternates a description and its pattern, separated by a bar; the rows
// differ mainly in which pair comes first.
const InputFilter kInputFilters[] = {
    {{"HcLineOption"}, u"Lns files(*.lns)|*.lns|text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv|cass files(*.dat)|*.dat"},
    {{"Option7"}, u"Ism files(*.ism)|*.ism|text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv|cass files(*.dat)|*.dat"},
    {{"Option8", "Option22", "Option11", "Option33", "Option44"},
     u"cass files(*.dat)|*.dat|text files(*.txt)|*.txt|Ism files(*.ism)|*.ism|all files(*.*)|*.*|excl files(*.csv)|*.csv"},
    {{"Option14", "Option12", "Option1", "Option20", "Option21", "Option2"},
     u"excl files(*.csv)|*.csv|cass files(*.dat)|*.dat|Ism files(*.ism)|*.ism|text files(*.txt)|*.txt|all files(*.*)|*.*"},
    {{"Option6", "Option32", "Option41", "Option43"},
     u"text files(*.txt)|*.txt|excl files(*.csv)|*.csv|cass files(*.dat)|*.dat|Ism files(*.ism)|*.ism|all files(*.*)|*.*"},
    {{"Option31", "Option34"},
     u"hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|excl files(*.csv)|*.csv|cass files(*.dat)|*.dat|Ism files(*.ism)|*.ism|all files(*.*)|*.*"},
};

}  // namespace

// The order matters: Form_Load writes into boxes and selects options that exist only after
// buildControls.
nikoncode::nikoncode(const WindowContext<CoordinatesState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("nikoncode"));
  buildControls();
  Form_Load();
}

namespace {
// Inside a frame: the title above is the frame's own; a few pixels round the controls.
constexpr QMargins kFrameMargins(6, 2, 6, 2);
}  // namespace

// Creates the controls first, then the layouts, then the click connections, since each stage uses
// the pointers set by the one before.
void nikoncode::buildControls() {
  setWindowTitle(QStringLiteral("坐标数据格式转换"));
  // The member is taken by reference, so creating the widget also sets the window's pointer to it.
  // The same holds for the three helpers below.
  const auto label = [&](QLabel*& member, const char* name, const QString& text) {
    member = new QLabel(text, this);
    member->setObjectName(QString::fromLatin1(name));
  };
  const auto box = [&](QLineEdit*& member, const char* name, const QString& text = QString()) {
    member = new QLineEdit(text, this);
    member->setObjectName(QString::fromLatin1(name));
  };
  const auto button = [&](QPushButton*& member, const QString& name, const QString& text) {
    member = new QPushButton(text, this);
    member->setObjectName(name);
  };
  const auto frame = [&](QGroupBox*& member, const char* name, const QString& title) {
    member = new QGroupBox(title, this);
    member->setObjectName(QString::fromLatin1(name));
  };

  box(Text1, "Text1");
  button(Command2, u"Command2"_qs, u"原始文件"_qs);
  frame(Frame1, "Frame1", u"原始文件数据类型"_qs);
  frame(Frame2, "Frame2", u"保存文件的数据形式"_qs);
  sources_ = new OptionFrame(this);
  targets_ = new OptionFrame(this);
  // Option rows close together and the frames' margins thin, the value frames below on one line
  // each, and the save box on the line of the buttons: the window fits the work area of a 720-pixel
  // screen with Noto Sans CJK, whose option buttons are 24 px high.
  auto* sourceGrid = new QGridLayout(Frame1);
  auto* targetGrid = new QGridLayout(Frame2);
  for (QGridLayout* grid : {sourceGrid, targetGrid}) {
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(kFrameMargins);
  }
  // Each frame counts its own buttons, because source and target rows share one table. The grids
  // fill column by column: with 5 rows, for example, the button with index 7 goes to row 7 % 5 =
  // 2, column 7 / 5 = 1.
  int sourceIndex = 0;
  int targetIndex = 0;
  for (const ConversionOption& o : ConversionOptions()) {
    auto* b = new QRadioButton(QString::fromUtf16(o.caption), o.source ? Frame1 : Frame2);
    b->setObjectName(QString::fromLatin1(o.control));
    options_.insert(b->objectName(), b);
    // The callback keeps this pointer as long as the button can be clicked, so the rows of
    // ConversionOptions() must stay in place for the life of the window.
    const ConversionOption* row = &o;
    if (o.source) {
      sourceGrid->addWidget(b, sourceIndex % kSourceRows, sourceIndex / kSourceRows);
      ++sourceIndex;
      sources_->add(b, [this, row] { runSteps(*row); });
    } else {
      targetGrid->addWidget(b, targetIndex % kTargetRows, targetIndex / kTargetRows);
      ++targetIndex;
      targets_->add(b, [this, row] { runSteps(*row); });
    }
  }
  // Selected when the window is created, before its load.
  option("Option8")->setChecked(true);
  // option() gives null for a name it does not know, and the result is used directly here, so
  // Option8 and Option13 must both stay in the table.
  option("Option13")->setChecked(true);

  frame(Frame3, "Frame3", u"提取点号"_qs);
  label(Label4, "Label4", u"起点="_qs);
  // The range texts 1 and 10 given here last only until Form_Load clears both boxes.
  box(Text6, "Text6", u"1"_qs);
  label(Label5, "Label5", u"终点="_qs);
  box(Text7, "Text7", u"10"_qs);
  frame(Frame4, "Frame4", u"改正值选项"_qs);
  label(Label2, "Label2", u"N(m) ="_qs);
  box(Text4, "Text4");
  label(Label3, "Label3", u"E(m) ="_qs);
  box(Text5, "Text5");
  frame(Frame5, "Frame5", u"高程改正值"_qs);
  label(Label1, "Label1", u"H(m) ="_qs);
  box(Text3, "Text3");
  frame(Frame6, "Frame6", u"提取代码自定义"_qs);
  label(Label6, "Label6", u"代码符号="_qs);
  box(Text8, "Text8");
  // Puts label and box pairs on one line of a frame. Adding them to the layout also makes the
  // frame their parent in place of the window. The boxes share the spare width, and the sample
  // text sets the size each is fitted to.
  const auto pairs = [](QGroupBox* f, std::initializer_list<std::pair<QLabel*, QLineEdit*>> rows) {
    auto* line = new QHBoxLayout(f);
    line->setContentsMargins(kFrameMargins);
    for (const auto& [l, t] : rows) {
      line->addWidget(l);
      line->addWidget(t, 1);
      FitBoxToText(t, QStringLiteral("-1000.000"));
    }
  };
  pairs(Frame3, {{Label4, Text6}, {Label5, Text7}});
  pairs(Frame4, {{Label2, Text4}, {Label3, Text5}});
  pairs(Frame5, {{Label1, Text3}});
  pairs(Frame6, {{Label6, Text8}});

  box(Text2, "Text2");
  // A different button from Command3 below, despite the similar name: this one browses for the
  // save file, while Command3 stores the settings.
  button(commmand3, u"commmand3"_qs, u"保存浏览"_qs);
  button(ConvertButton, u"转换"_qs, u"确 定"_qs);
  button(CloseButton, u"关闭"_qs, u"退 出"_qs);
  button(Command3, u"Command3"_qs, u"应 用"_qs);
  button(Command1, u"Command1"_qs, u"格式说明"_qs);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  // The status text lives in this label, not in the status bar's temporary messages, so statusText
  // can read back what setStatusText wrote.
  statusPanel_ = new QLabel(StatusBar1);
  statusPanel_->setObjectName(QStringLiteral("Panel1"));
  StatusBar1->addWidget(statusPanel_, 1);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 4, 6, 0);
  outer->setSpacing(3);
  auto* top = new QHBoxLayout;
  top->addWidget(Text1, 1);
  top->addWidget(Command2);
  outer->addLayout(top);
  outer->addWidget(Frame1);
  outer->addWidget(Frame2);
  auto* small = new QHBoxLayout;
  for (QGroupBox* f : {Frame3, Frame4, Frame5, Frame6}) small->addWidget(f);
  outer->addLayout(small);
  auto* saveAndButtons = new QHBoxLayout;
  saveAndButtons->addWidget(Text2, 1);
  saveAndButtons->addWidget(commmand3);
  saveAndButtons->addSpacing(12);
  for (QPushButton* b : {ConvertButton, CloseButton, Command3, Command1}) saveAndButtons->addWidget(b);
  outer->addLayout(saveAndButtons);
  outer->addWidget(StatusBar1);

  connect(ConvertButton, &QPushButton::clicked, this, &nikoncode::Convert_Click);
  connect(CloseButton, &QPushButton::clicked, this, &nikoncode::Close_Click);
  connect(Command1, &QPushButton::clicked, this, &nikoncode::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &nikoncode::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &nikoncode::Command3_Click);
  connect(commmand3, &QPushButton::clicked, this, &nikoncode::commmand3_Click);
}

QRadioButton* nikoncode::option(const char* control) const { return options_.value(QString::fromLatin1(control)); }

// An unknown name counts as not selected, so callers may test a name without checking that it
// exists.
bool nikoncode::isSelected(const char* control) const {
  const QRadioButton* b = option(control);
  return b != nullptr && b->isChecked();
}

OptionFrame* nikoncode::frameOf(const ConversionOption& o) const { return o.source ? sources_ : targets_; }

// The table row tells which frame owns the button, and the change goes through that OptionFrame
// instead of straight to the button. An unknown name does nothing.
void nikoncode::selectOption(const char* control) {
  if (const ConversionOption* o = FindConversionOption(QLatin1StringView(control))) frameOf(*o)->select(option(control));
}

void nikoncode::unselectOption(const char* control) {
  if (const ConversionOption* o = FindConversionOption(QLatin1StringView(control))) frameOf(*o)->unselect(option(control));
}

// Plays the steps in table order until the first None, which ends the list. Order counts, because
// a conditional Select sees the selections made by the steps before it.
void nikoncode::runSteps(const ConversionOption& o) {
  for (const ClickStep& step : o.steps) {
    switch (step.kind) {
      case ClickStepKind::None: return;
      case ClickStepKind::Label: Label1->setText(QString::fromUtf16(step.text)); break;
      case ClickStepKind::Status: setStatusText(QString::fromUtf16(step.text)); break;
      case ClickStepKind::Select:
        // A step without a condition always selects; otherwise the option named in when must be
        // selected at this moment.
        if (step.when == nullptr || isSelected(step.when)) selectOption(step.control);
        break;
      case ClickStepKind::Unselect: unselectOption(step.control); break;
      case ClickStepKind::Points:
        Text6->setText(QString::fromUtf16(step.text));
        Text7->setText(QString::fromUtf16(step.text2));
        break;
      case ClickStepKind::Message:
        ui_.message(QString::fromUtf16(step.text), Buttons::Ok, Icon::Information, u"Velmora信息提示"_qs);
        break;
    }
  }
}

// Gives the first selected row of the wanted side, or null when that frame has no selection, so
// callers must test the result.
const ConversionOption* nikoncode::selectedOption(bool source) const {
  for (const ConversionOption& o : ConversionOptions()) {
    if (o.source == source && isSelected(o.control)) return &o;
  }
  return nullptr;
}

void nikoncode::setStatusText(const QString& text) { statusPanel_->setText(text); }
QString nikoncode::statusText() const { return statusPanel_->text(); }
void nikoncode::clearInputBox() { Text1->clear(); }
void nikoncode::focusOutputBox() { Text2->setFocus(); }
void nikoncode::focusStartPointBox() { Text6->setFocus(); }

void nikoncode::Form_Load() {
  // A twip is 1/1440 inch, so 12000 and 9300 twips come to 800 and 620 pixels at 96 dpi.
  SetTwipsGeometry(this, 10, 670, 12000, 9300);
  Text6->clear();
  Text7->clear();
  Label1->setText(u"H(m) ="_qs);
  const QString file = SettingsFileName();
  // A missing settings file is created with eight defaults first, so the reading below follows one
  // path in both cases.
  if (!SettingsFileExists(file)) {
    SettingsWriter w;
    for (const char* v : {"CASS", "cass", "0", "0", "0", "0", "0", "n"}) w.text(QString::fromLatin1(v));
    w.save(file);
  }
  // Values are read by position: source word, target word, the N, E and H corrections, start, end,
  // custom code. A field added or moved here must change in the defaults above and in
  // Command3_Click as well.
  SettingsReader in;
  in.open(file);
  sourceSettingsWord_ = in.text(u"CASS"_qs);
  const QString& sourceWord = sourceSettingsWord_;
  targetWord_ = in.text(u"cass"_qs);
  const double shiftN = in.number(0);
  const double shiftE = in.number(0);
  const double shiftH = in.number(0);
  const QString startText = in.text(u"0"_qs);
  const QString endText = in.text(u"0"_qs);
  const QString customCode = in.text(u"n"_qs);
  // The word n stands for no custom code; Command3_Click writes it when the box is empty.
  Text8->setText(customCode == u"n" ? QString() : customCode);
  setStatusText(u" 请先选取保存数据格式形式，再选取源数据文件！"_qs);

  // The match is exact, including case: CASS is the default source word and cass the default
  // target word. A word that matches no row leaves the selection made in buildControls.
  for (const ConversionOption& o : ConversionOptions()) {
    if (o.source && o.settingsWord != nullptr && sourceWord == QStringView(o.settingsWord)) {
      selectOption(o.control);
      break;
    }
  }
  // Runs after the selection so that these texts replace the general hint set above.
  if (sourceWord == u"GPS72TXT") {
    setStatusText(u" MapSource 中另保存为文本（制表符分隔）*.txt文件--所形成的文件！"_qs);
  } else if (sourceWord == u"biaozhun-water") {
    Label1->setText(u"标准水面高程="_qs);
    setStatusText(u" 将代码处的水深加减到高程,编码保留,水深值必须有+-号之分，水面高程依据标准水面高程！。"_qs);
  }

  const QString& target = targetWord_;
  for (const ConversionOption& o : ConversionOptions()) {
    // Rows without a settings word are passed over before any comparison. The word zypj is
    // accepted as a further name for Option30.
    if (!o.source && o.settingsWord != nullptr &&
        (target == QStringView(o.settingsWord) || (target == u"zypj" && QLatin1StringView(o.control) == u"Option30"))) {
      selectOption(o.control);
      break;
    }
  }
  // Takes the text from the option's own first Status step, so loading shows the same words as a
  // click. The control must be in the table, as the lookup result is used without a test.
  const auto statusOf = [](const char* control) {
    for (const ClickStep& s : FindConversionOption(QLatin1StringView(control))->steps) {
      if (s.kind == ClickStepKind::Status) return QString::fromUtf16(s.text);
    }
    return QString();
  };
  // Only the hdm target brings back the saved point range, and 0 means no saved end. With 12 and 0
  // stored, the start box shows 12 and the end box stays empty.
  if (target == u"hdm") {
    if (startText != u"0") Text6->setText(startText);
    if (endText != u"0") Text7->setText(endText);
  } else if (target == u"dyzd") {
    setStatusText(statusOf("Option28"));
  } else if (target == u"cass_fy") {
    setStatusText(statusOf("Option29"));
  }

  // A zero correction is left out, so its box stays empty instead of showing 0.
  if (shiftN != 0) Text4->setText(PlainNumber(shiftN));
  if (shiftE != 0) Text5->setText(PlainNumber(shiftE));
  if (shiftH != 0) Text3->setText(PlainNumber(shiftH));
  // Comes after both saved words are applied: while Option8 is selected, Option35 is taken off
  // even if a saved word has just selected it.
  if (isSelected("Option8")) unselectOption("Option35");
}

void nikoncode::Command3_Click() {
  // The file is written whether or not it existed: the message tells what was saved.
  const QString file = SettingsFileName();
  const CoordinateConversionBoxes b = boxes();
  if (const ConversionOption* s = selectedOption(true)) sourceSettingsWord_ = QString::fromUtf16(s->settingsWord);
  // A target option without a settings word keeps the word already held from loading or from the
  // last conversion.
  if (const ConversionOption* t = selectedOption(false); t != nullptr && t->settingsWord != nullptr) {
    targetWord_ = QString::fromUtf16(t->settingsWord);
  }
  double shifts[3] = {0, 0, 0};
  // Corrections that cannot be read stop the save here, before anything is written to the file.
  if (!readShifts(b, shifts)) return;
  const QString code = TrimBlanks(b.CustomCodeText);
  SettingsWriter w;
  // The eight fields go out in the order Form_Load reads them.
  w.text(sourceSettingsWord_)
      .text(targetWord_)
      .number(shifts[0])
      .number(shifts[1])
      .number(shifts[2])
      .text(TrimBlanks(b.StartStationText))
      .text(TrimBlanks(b.EndStationText))
      .text(code.isEmpty() ? u"n"_qs : code);
  SaveSettingsAndTell(ui_, w, file);
}

QString nikoncode::inputFilter() const {
  for (const InputFilter& f : kInputFilters) {
    for (const char* control : f.controls) {
      if (control != nullptr && isSelected(control)) return QString::fromUtf16(f.filter);
    }
  }
  // The Sokkia export and a frame without a selection: any file.
  return u"all files(*.*)|*.*"_qs;
}

// The selected target decides which file type comes first: dat for Option13, Option18 and
// Option24, ism for Option9, lns for hclineKOption, and txt for any other target or none.
QString nikoncode::outputFilter() const {
  if (isSelected("Option13") || isSelected("Option18") || isSelected("Option24")) {
    return u"cass files(*.dat)|*.dat|Ism files(*.ism)|*.ism|all files(*.*)|*.*|text files(*.txt)|*.txt|excl files(*.csv)|*.csv"_qs;
  }
  if (isSelected("Option9")) {
    return u"Ism files(*.ism)|*.ism|cass files(*.dat)|*.dat|all files(*.*)|*.*|text files(*.txt)|*.txt|excl files(*.csv)|*.csv"_qs;
  }
  if (isSelected("hclineKOption")) {
    return u"Lns files(*.lns)|*.lns|cass files(*.dat)|*.dat|all files(*.*)|*.*|text files(*.txt)|*.txt|excl files(*.csv)|*.csv"_qs;
  }
  return u"text files(*.txt)|*.txt|cass files(*.dat)|*.dat|Ism files(*.ism)|*.ism|all files(*.*)|*.*|excl files(*.csv)|*.csv"_qs;
}

void nikoncode::Command2_Click() { InputFileChosen(AskOpenFileName(this, u"打开原始数据文件窗口"_qs, inputFilter())); }

// An empty name means no file was chosen, and the boxes keep their text. Otherwise the save box
// takes the input name too, so a save name picked earlier is replaced.
void nikoncode::InputFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  Text1->setText(name);
  Text2->setText(name);
  setStatusText(QString());
}

void nikoncode::commmand3_Click() { OutputFileChosen(AskSaveFileName(this, u"保存数据文件窗口"_qs, outputFilter())); }

void nikoncode::OutputFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  Text2->setText(name);
}

void nikoncode::Command1_Click() { context_.windows.show(u"zbzhhelp"_qs); }

void nikoncode::Close_Click() { close(); }

// Copies the window into a record without widgets, which the job function can check. A frame
// without a selection leaves its control name empty. OutputFormatCode carries targetWord_, which
// can be older than the target option now selected, so both are passed on.
CoordinateConversionBoxes nikoncode::boxes() const {
  CoordinateConversionBoxes b;
  b.InputFileName = Text1->text();
  b.SaveFileName = Text2->text();
  b.StartStationText = Text6->text();
  b.EndStationText = Text7->text();
  b.ShiftNText = Text4->text();
  b.ShiftEText = Text5->text();
  b.ShiftHText = Text3->text();
  b.CustomCodeText = Text8->text();
  if (const ConversionOption* s = selectedOption(true)) b.sourceControl = QString::fromLatin1(s->control);
  if (const ConversionOption* t = selectedOption(false)) b.targetControl = QString::fromLatin1(t->control);
  b.OutputFormatCode = targetWord_;
  return b;
}

// Fills shifts only when the job could be made; after a refusal the array keeps the caller's
// values and the result is false.
bool nikoncode::readShifts(const CoordinateConversionBoxes& b, double (&shifts)[3]) {
  // The job function reads the corrections; the settings take them without the other checks.
  CoordinateConversionBoxes only;
  only.InputFileName = only.SaveFileName = u"-"_qs;
  only.ShiftNText = b.ShiftNText;
  only.ShiftEText = b.ShiftEText;
  only.ShiftHText = b.ShiftHText;
  const Made<CoordinateConversionJob> made = MakeCoordinateConversionJob(only);
  if (!JobMadeIn(this, ui_, made)) return false;
  shifts[0] = made.job().ShiftN;
  shifts[1] = made.job().ShiftE;
  shifts[2] = made.job().ShiftH;
  return true;
}

void nikoncode::Convert_Click() {
  ConversionRequest& request = state_.conversion;
  const CoordinateConversionBoxes b = boxes();
  const Made<CoordinateConversionJob> made = MakeCoordinateConversionJob(b);
  // The check comes before the range question, so a refused press neither asks it nor changes the
  // flag.
  if (!JobMadeIn(this, ui_, made)) return;
  const CoordinateConversionJob& job = made.job();
  // Keeps the word of the format the job settled on, or the unknown word as it was, for the next
  // press and for Command3_Click.
  targetWord_ = job.OutputFormatCode ? QString(CoordinateTargetWord(*job.OutputFormatCode)) : job.UnknownTargetWord;
  // The extraction of cross-section points asks once before it runs: the range boxes are checked.
  if (b.targetControl == u"Option24" && !request.RangeQuestionAsked) {
    ui_.message(u"再次确定要保存的文件名!起止点号名称!"_qs, Buttons::Ok, Icon::Question, u"摘取横断面坐标数据提示！"_qs);
    // Kept in state_ and not in a local variable, so the next press finds it set, skips this block
    // and runs the extraction.
    request.RangeQuestionAsked = true;
    // Shows the range about to be extracted: boxes holding 3 and 18 give 3-18 in the status line.
    setStatusText(u"现提取点号："_qs + TrimBlanks(Text6->text()) + u"-"_qs + TrimBlanks(Text7->text()) +
                  u"，请按确定键提取数据存盘！"_qs);
    return;
  }
  request.RangeQuestionAsked = false;  // this press runs: the next extraction is asked about again
  // Done before the run, so the save box already shows the job's own text while the file is
  // converted.
  Text2->setText(made.job().ConverterOptionText);
  ConvertCoordinateFile(made.job(), state_, ui_, *this, Parallelism::Usable());
  // Clears the status line when the call returns, including anything written to it during the run.
  setStatusText(QString());
}

// Sets pppp8 to 1 when hhh is one of the listed codes and otherwise leaves it untouched, so the
// caller must give it a starting value. The comparison is of text, not numbers: 106 matches, 0106
// or 106 with a blank does not.
void nikoncode::daimadingyi(const QString& hhh, int& pppp8) {
  static const char* const kCodes[] = {"106", "904", "107", "105", "120", "200", "557", "700",
                                       "601", "314", "779", "918", "735", "921", "558", "826"};
  for (const char* c : kCodes) {
    if (hhh == QLatin1StringView(c)) {
      pppp8 = 1;
      return;
    }
  }
}

}  // namespace velmora
