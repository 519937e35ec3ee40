/*
 * Collects the choices for computing cross-sections from distance and elevation data, stores them
 * in a settings file and starts the worker. Two tables drive the window: the input forms, paired
 * by position with option buttons, and kSecondFormats; building, loading, applying and making the
 * job use both. buildControls must run before Form_Load, which writes into the controls. OK makes
 * the job, asks about the output files and then calls RunDistanceElevationWorker with the window
 * itself as an argument; nothing here unloads the window afterwards.
 */
#include "fieldcalc/ui/zhuanhuan.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <iterator>
#include <optional>
#include <vector>

#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_layouts.h"
#include "platform/file_messages.h"
#include "platform/settings_file.h"
#include "fieldcalc/second_formats.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "fieldcalc/fieldcalc_state.h"

namespace velmora {
namespace {

// The option buttons of the input forms, in the order of DistanceElevationInputForms().
QRadioButton* zhuanhuan::* const kInputFormOptions[] = {
    &zhuanhuan::Option1,  &zhuanhuan::Option3,  &zhuanhuan::Option2,  &zhuanhuan::Option4,  &zhuanhuan::Option10,
    &zhuanhuan::Option5,  &zhuanhuan::Option17, &zhuanhuan::Option18, &zhuanhuan::Option24,
};

// The seven second formats: option and its layout; caption, code word handed to the worker and word
// of the settings file are the layout's in the registry.
struct SecondFormatOption {
  // A pointer to member, so the table can be constant and exist before any window; it names a
  // button once applied to a window, as in w.*f.option.
  QRadioButton* zhuanhuan::*option;
  const char* name;
  SectionLayout layout;
  const LayoutUse& use() const { return *UseOf(LayoutTool::SecondFormat, layout); }
};

// The row order is the order on screen, two to a line. A format added here also needs its
// QRadioButton member, a SecondFormat entry in the registry, which use() dereferences, and a code
// word that SecondFormatForCode knows, because boxes() dereferences that lookup.
const SecondFormatOption kSecondFormats[] = {
    {&zhuanhuan::Option11, "Option11", SectionLayout::Cgh},  {&zhuanhuan::Option12, "Option12", SectionLayout::Hsy},
    {&zhuanhuan::Option13, "Option13", SectionLayout::Cgl},  {&zhuanhuan::Option14, "Option14", SectionLayout::Nkl},
    {&zhuanhuan::Option15, "Option15", SectionLayout::County}, {&zhuanhuan::Option19, "Option19", SectionLayout::Nky},
    {&zhuanhuan::Option16, "Option16", SectionLayout::ShuHdm},
};

// The second format whose option is checked (one always is once the window is built).
const SecondFormatOption* CheckedSecondFormat(const zhuanhuan& w) {
  // The buttons share one parent and exclude each other, so at most one row matches. The null
  // result is for a group with nothing checked, and both callers test for it.
  for (const SecondFormatOption& f : kSecondFormats) {
    if ((w.*f.option)->isChecked()) return &f;
  }
  return nullptr;
}

QRadioButton* MakeOption(zhuanhuan* w, QRadioButton* zhuanhuan::*member, const char* name, const char16_t* caption,
                         QWidget* parent) {
  auto* b = new QRadioButton(QString::fromUtf16(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  w->*member = b;
  return b;
}

}  // namespace


zhuanhuan::zhuanhuan(const WindowContext<FieldCalcState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("zhuanhuan"));
  buildControls();
  Form_Load();
}

void zhuanhuan::buildControls() {
  const auto label = [&](QLabel*& member, const char* name, const QString& text) {
    member = new QLabel(text, this);
    member->setObjectName(QString::fromLatin1(name));
  };
  const auto box = [&](QLineEdit*& member, const char* name, const QString& text = QString()) {
    member = new QLineEdit(text, this);
    member->setObjectName(QString::fromLatin1(name));
  };
  const auto button = [&](QPushButton*& member, const char* name, const QString& text) {
    member = new QPushButton(text, this);
    member->setObjectName(QString::fromLatin1(name));
  };
  const auto frame = [&](QGroupBox*& member, const char* name, const QString& title) {
    member = new QGroupBox(title, this);
    member->setObjectName(QString::fromLatin1(name));
  };

  label(Label8, "Label8", QStringLiteral("原始数据："));
  box(Text3, "Text3");
  button(Command3, "Command3", QStringLiteral("浏 览"));
  label(Label3, "Label3", QStringLiteral("保存文件："));
  box(Text4, "Text4");
  button(Command4, "Command4", QStringLiteral("浏 览"));
  label(Label1, "Label1", QStringLiteral("起点桩号="));
  box(Text1, "Text1", QStringLiteral("0+000"));
  label(Label2, "Label2", QStringLiteral("终点桩号="));
  box(Text2, "Text2", QStringLiteral("4+000"));
  button(Command1, "Command1", QStringLiteral("确 定"));
  button(Command2, "Command2", QStringLiteral("退 出"));
  button(Command5, "Command5", QStringLiteral("应 用"));
  button(Command6, "Command6", QStringLiteral("帮 助"));

  frame(Frame2, "Frame2", QStringLiteral("原始数据形式"));
  auto* forms = new QGridLayout(Frame2);
  const auto inputForms = DistanceElevationInputForms();
  // This pins the length of the button table. The loop takes a button for each form by position,
  // so the form table must have as many entries in the same order; a form added to one needs its
  // button in the other.
  static_assert(std::size(kInputFormOptions) == 9);
  int i = 0;
  for (const InputFormInfo& f : inputForms) {
    QRadioButton* b = MakeOption(this, kInputFormOptions[i], f.option, f.caption, Frame2);
    forms->addWidget(b, i / 2, i % 2);
    ++i;
    // The hint is captured by value because the click comes after this loop has ended. A form
    // without a hint leaves the status text as it was.
    if (f.hint) {
      const QString hint = QString::fromUtf16(f.hint);
      connect(b, &QRadioButton::clicked, this, [this, hint] { setStatusText(hint); });
    }
  }
  Option1->setChecked(true);

  frame(Frame1, "Frame1", QStringLiteral("保存形式"));
  auto* formats = new QGridLayout(Frame1);
  i = 0;
  for (const SecondFormatOption& f : kSecondFormats) {
    formats->addWidget(MakeOption(this, f.option, f.name, f.use().caption, Frame1), i / 2, i % 2);
    ++i;
  }
  // One option is checked from the start, and a click in an exclusive group can move the check but
  // not remove it, so CheckedSecondFormat finds a row from here on.
  Option11->setChecked(true);
  connect(Option14, &QRadioButton::clicked, this,
          [this] { setStatusText(QStringLiteral("农垦道路横断三行高差形式,纵断自动生成!")); });

  frame(Frame8, "Frame8", QStringLiteral("桩号形式"));
  auto* kinds = new QVBoxLayout(Frame8);
  kinds->addWidget(MakeOption(this, &zhuanhuan::Option8, "Option8", u"标准桩号", Frame8));
  kinds->addWidget(MakeOption(this, &zhuanhuan::Option9, "Option9", u"非标准桩号", Frame8));
  Option8->setChecked(true);
  // A user's click passes true as second argument and so presets the range and the title.
  // setChecked sends no clicked signal, so Form_Load can check an option and leave the stored
  // range alone.
  connect(Option8, &QRadioButton::clicked, this, [this] { selectStationKind(true, true); });
  connect(Option9, &QRadioButton::clicked, this, [this] { selectStationKind(false, true); });

  frame(Frame5, "Frame5", QStringLiteral("距离特性"));
  auto* distances = new QVBoxLayout(Frame5);
  distances->addWidget(MakeOption(this, &zhuanhuan::Option6, "Option6", u"水平距离已累加", Frame5));
  distances->addWidget(MakeOption(this, &zhuanhuan::Option7, "Option7", u"水平距离为间距", Frame5));
  Option6->setChecked(true);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  // The status text lives in a label of its own, not in a temporary status bar message, so it
  // stays until setStatusText replaces it and statusText() can read it back.
  statusPanel_ = new QLabel(StatusBar1);
  statusPanel_->setObjectName(QStringLiteral("Panel1"));
  StatusBar1->addWidget(statusPanel_, 1);

  auto* grid = new QGridLayout;
  grid->addWidget(Label8, 0, 0);
  grid->addWidget(Text3, 0, 1);
  grid->addWidget(Command3, 0, 2);
  grid->addWidget(Label3, 1, 0);
  grid->addWidget(Text4, 1, 1);
  grid->addWidget(Command4, 1, 2);

  auto* stations = new QGridLayout;
  stations->addWidget(Label1, 0, 0);
  stations->addWidget(Text1, 0, 1);
  stations->addWidget(Label2, 1, 0);
  stations->addWidget(Text2, 1, 1);

  auto* middle = new QHBoxLayout;
  middle->addWidget(Frame2, 3);
  middle->addWidget(Frame1, 2);
  auto* lower = new QHBoxLayout;
  lower->addWidget(Frame8);
  lower->addWidget(Frame5);
  lower->addLayout(stations);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command5, Command6, Command2}) buttons->addWidget(b);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addLayout(middle);
  outer->addLayout(lower);
  outer->addLayout(buttons);
  outer->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &zhuanhuan::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &zhuanhuan::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &zhuanhuan::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &zhuanhuan::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &zhuanhuan::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &zhuanhuan::Command6_Click);
}

void zhuanhuan::Form_Load() {
  setWindowTitle(QStringLiteral("距离、高程模式横断原始数据计算（桩号模式）。"));
  SetTwipsGeometry(this, 5, 3680, 8800, 7200);
  setStatusText(QStringLiteral("按确定键进行计算、存盘。"));

  const QString file = SettingsFileName();
  if (!SettingsFileExists(file)) {
    SettingsWriter()
        .text(QStringLiteral("z_h"))
        .row(QStringLiteral("0+000"), QStringLiteral("10+000"))
        .text(QStringLiteral("ljj"))
        .text(QStringLiteral("QWG"))
        .text(QStringLiteral("ccl"))
        .save(file);
  }
  // A short or hand-edited file gives the defaults for what it lacks; a word outside the tables
  // leaves the window's initial choice.
  SettingsReader in;
  // Values are taken by position: kind, start and end, distances, method, format. Command5_Click
  // writes them in this order and both must change together.
  in.open(file);
  const QString stationKind = in.text(QStringLiteral("z_h"));
  const QString start = in.text(QStringLiteral("0+000"));
  const QString end = in.text(QStringLiteral("10+000"));
  const QString distances = in.text(QStringLiteral("ljj"));
  heldMethodWord_ = in.text(QStringLiteral("QWG"));
  heldFormatWord_ = in.text(QStringLiteral("ccl"));

  if (const std::optional<StationKind> kind = StationKindOfWord(stationKind)) {
    const bool standard = *kind == StationKind::Standard;
    (standard ? Option8 : Option9)->setChecked(true);
    // False leaves the range boxes and the title alone; the captions still follow the kind. The
    // range comes from the file just below.
    selectStationKind(standard, false);
  }
  Text1->setText(start);
  Text2->setText(end);
  if (const std::optional<DistanceMode> mode = DistanceModeOfWord(distances)) {
    (*mode == DistanceMode::Cumulative ? Option6 : Option7)->setChecked(true);
  }
  if (const InputFormInfo* form = FindInputForm(heldMethodWord_)) inputOption(form)->setChecked(true);
  // Checking the option from code does not trigger the hint connected to clicked, so the text for
  // this word is set here.
  if (heldMethodWord_ == QLatin1String("BEGIN")) {
    setStatusText(QStringLiteral(" 同时可自动处理掉高程还多余逗号，逗号时有时无不受限制！"));
  }
  for (const SecondFormatOption& f : kSecondFormats) {
    if (heldFormatWord_ == QLatin1String(f.use().settingsWord)) (this->*f.option)->setChecked(true);
  }
}

// The captions follow the kind in both uses; the early return separates loading from a click,
// which also overwrites a typed range. A click on standard gives 0+000 to 50+000, on numbered 1 to
// 200.
void zhuanhuan::selectStationKind(bool standard, bool presetBoxes) {
  Label1->setText(standard ? QStringLiteral("起点桩号=") : QStringLiteral("当前断面="));
  Label2->setText(standard ? QStringLiteral("终点桩号=") : QStringLiteral("断面总数="));
  if (!presetBoxes) return;
  // A click on an option also presets the boxes and the caption.
  if (standard) {
    Text1->setText(QStringLiteral("0+000"));
    Text2->setText(QStringLiteral("50+000"));
    setWindowTitle(QStringLiteral("距离、高程模式横断原始数据计算（标准桩号模式）。"));
  } else {
    Text1->setText(QStringLiteral("1"));
    Text2->setText(QStringLiteral("200"));
    setWindowTitle(QStringLiteral("距离、高程模式横断原始数据计算（非标准桩号模式）。"));
  }
}

// The distance of the form from the start of the table is the index of its button, so the argument
// must point into DistanceElevationInputForms() and not at a copy. The third form has index 2 and
// gives Option2; the fifth has index 4 and gives Option10.
QRadioButton* zhuanhuan::inputOption(const InputFormInfo* form) const {
  return this->*kInputFormOptions[form - DistanceElevationInputForms().data()];
}

const InputFormInfo* zhuanhuan::checkedInputForm() const {
  for (const InputFormInfo& f : DistanceElevationInputForms()) {
    if (inputOption(&f)->isChecked()) return &f;
  }
  return nullptr;
}



QString zhuanhuan::openFilter() const {
  const InputFormInfo* form = checkedInputForm();
  return QString::fromUtf16((form ? form : &DistanceElevationInputForms().front())->filter);
}

void zhuanhuan::Command3_Click() {
  RawFileChosen(AskOpenFileName(this, QStringLiteral("打开横断数据转换文件窗口(）"), openFilter()));
}

// An empty name, as from a cancelled dialog, changes nothing. A chosen one also replaces the save
// name, so a save name has to be picked after the raw file to last.
void zhuanhuan::RawFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  Text3->setText(name);
  Text4->setText(name);
}

void zhuanhuan::Command4_Click() {
  SaveFileChosen(AskSaveFileName(this, QStringLiteral("保存计算数据成果"),
                                 QStringLiteral("ccl files(*.ccl)|*.ccl|all files(*.*)|*.*|excl files(*.csv)|*.csv")));
}

void zhuanhuan::SaveFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  Text4->setText(name);
}

void zhuanhuan::Command5_Click() {
  // An option of each group is always checked; the words held from the settings file stand for a
  // group without one.
  const InputFormInfo* form = checkedInputForm();
  const SecondFormatOption* format = CheckedSecondFormat(*this);
  // The method is stored by its code, the format by its settings word, which can differ from the
  // code handed to the worker.
  if (form) heldMethodWord_ = QString::fromLatin1(form->code);
  if (format) heldFormatWord_ = QString::fromLatin1(format->use().settingsWord);
  SettingsWriter w;
  w.text(StationKindWord(Option9->isChecked() ? StationKind::Numbered : StationKind::Standard))
      .row(Text1->text(), Text2->text())
      .text(DistanceModeWord(Option7->isChecked() ? DistanceMode::Intervals : DistanceMode::Cumulative))
      .text(heldMethodWord_)
      .text(heldFormatWord_);
  SaveSettingsAndTell(ui_, w, SettingsFileName());
}

void zhuanhuan::Command6_Click() { context_.windows.show(QStringLiteral("ysgj")); }

void zhuanhuan::Command2_Click() { WindowRegistry::Unload(this); }

DistanceElevationBoxes zhuanhuan::boxes() const {
  DistanceElevationBoxes b;
  b.InputFileName = Text3->text();
  b.SaveFileName = Text4->text();
  b.StartStationText = Text1->text();
  b.EndStationText = Text2->text();
  if (const InputFormInfo* form = checkedInputForm()) b.MethodCode = form->form;
  // The layout reaches the job through its code word, not its settings word. The lookup must
  // succeed for every row of kSecondFormats, since its result is dereferenced.
  if (const SecondFormatOption* format = CheckedSecondFormat(*this)) {
    b.OutputFormatCode = *SecondFormatForCode(QString::fromLatin1(format->use().code));
  }
  b.StationKindCode = Option9->isChecked() ? StationKind::Numbered : StationKind::Standard;
  b.DistanceModeCode = Option7->isChecked() ? DistanceMode::Intervals : DistanceMode::Cumulative;
  return b;
}

// Works through gates in turn: the job must be made, then the answer about the output files must
// be Go. The worker starts after both, so an early return leaves the run unstarted and the boxes
// ready for correction.
void zhuanhuan::Command1_Click() {
  const Made<DistanceElevationJob> made = MakeDistanceElevationJob(boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  const DistanceElevationJob& job = made.job();
  // The files the run will write, named as its worker names them: none may be the file that is read,
  // and every one that exists is named in the one question.
  switch (AskAboutDistanceElevationOutputs(ui_, job.outputs, job.InputFileName, ZhuanhuanTitle())) {
    case OutputsAnswer::Refused: return;
    // Existing files are to be kept: the run is dropped and the status text asks for another save
    // name.
    case OutputsAnswer::Kept:
      setStatusText(QStringLiteral("现保存的文件名已经存在，请另起保存的文件名！"));
      return;
    case OutputsAnswer::Go: break;
  }
  RunDistanceElevationWorker(job, state_, ui_, *this, Parallelism::Usable());
}

// The box is enabled and the window shown before setFocus, because a disabled or hidden box cannot
// hold the keyboard focus.
void zhuanhuan::returnToEndStation() {
  Text2->setEnabled(true);
  showDialog();
  Text2->setFocus();
}

// Inside an MDI area the parent is the sub-window frame, which must be shown and made active as
// well as this widget. As a window of its own the cast gives null and the three calls below do the
// work.
void zhuanhuan::showDialog() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->show();
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
  }
  show();
  raise();
  activateWindow();
}

void zhuanhuan::clearRawFileBox() { Text3->clear(); }

void zhuanhuan::setStatusText(const QString& text) { statusPanel_->setText(text); }

QString zhuanhuan::statusText() const { return statusPanel_->text(); }

}  // namespace velmora
