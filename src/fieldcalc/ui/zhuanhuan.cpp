#include "fieldcalc/ui/zhuanhuan.h"

#include <QEvent>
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
#include "platform/ui/file_dialog.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "fieldcalc/fieldcalc_state.h"

namespace velmora {
namespace {

const QString kStandard = QStringLiteral("z_h");
const QString kNonStandard = QStringLiteral("fz_h");
const QString kCumulative = QStringLiteral("ljj");
const QString kIntervals = QStringLiteral("jj");

// The option buttons of the input forms, in the order of DistanceElevationInputForms().
QRadioButton* zhuanhuan::* const kInputFormOptions[] = {
    &zhuanhuan::Option1,  &zhuanhuan::Option3,  &zhuanhuan::Option2,  &zhuanhuan::Option4,  &zhuanhuan::Option10,
    &zhuanhuan::Option5,  &zhuanhuan::Option17, &zhuanhuan::Option18, &zhuanhuan::Option24,
};

// The seven second formats: option and its layout; caption, code word handed to the worker and word
// of the settings file are the layout's in the registry.
struct SecondFormatOption {
  QRadioButton* zhuanhuan::*option;
  const char* name;
  SectionLayout layout;
  const LayoutUse& use() const { return *UseOf(LayoutTool::SecondFormat, layout); }
};

const SecondFormatOption kSecondFormats[] = {
    {&zhuanhuan::Option11, "Option11", SectionLayout::Cgh},  {&zhuanhuan::Option12, "Option12", SectionLayout::Hsy},
    {&zhuanhuan::Option13, "Option13", SectionLayout::Cgl},  {&zhuanhuan::Option14, "Option14", SectionLayout::Nkl},
    {&zhuanhuan::Option15, "Option15", SectionLayout::County}, {&zhuanhuan::Option19, "Option19", SectionLayout::Nky},
    {&zhuanhuan::Option16, "Option16", SectionLayout::ShuHdm},
};

// The result name loses these extensions, in three steps.
const std::vector<QStringList>& ResultNameCuts() {
  static const std::vector<QStringList> cuts = {
      {u".txt"_qs, u".csv"_qs, u".ccl"_qs, u".hsy"_qs, u".cgl"_qs, u".hdm"_qs, u".xls"_qs},
      {u".hd"_qs},
      {u".xlsx"_qs},
  };
  return cuts;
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
  static_assert(std::size(kInputFormOptions) == 9);
  int i = 0;
  for (const InputFormInfo& f : inputForms) {
    QRadioButton* b = MakeOption(this, kInputFormOptions[i], f.option, f.caption, Frame2);
    forms->addWidget(b, i / 2, i % 2);
    ++i;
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
  Option11->setChecked(true);
  connect(Option14, &QRadioButton::clicked, this,
          [this] { setStatusText(QStringLiteral("农垦道路横断三行高差形式,纵断自动生成!")); });

  frame(Frame8, "Frame8", QStringLiteral("桩号形式"));
  auto* kinds = new QVBoxLayout(Frame8);
  kinds->addWidget(MakeOption(this, &zhuanhuan::Option8, "Option8", u"标准桩号", Frame8));
  kinds->addWidget(MakeOption(this, &zhuanhuan::Option9, "Option9", u"非标准桩号", Frame8));
  Option8->setChecked(true);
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
  Text2->installEventFilter(this);
}

bool zhuanhuan::eventFilter(QObject* watched, QEvent* event) {
  // The end station is taken over when its box loses the focus.
  if (watched == Text2 && event->type() == QEvent::FocusOut) state_.job.EndStationText = Text2->text();
  return QWidget::eventFilter(watched, event);
}

void zhuanhuan::Form_Load() {
  setWindowTitle(QStringLiteral("距离、高程模式横断原始数据计算（桩号模式）。"));
  SetTwipsGeometry(this, 5, 3680, 8800, 7200);
  setStatusText(QStringLiteral("按确定键进行计算、存盘。"));

  const QString file = SettingsFileName();
  if (!SettingsFileExists(file)) {
    SettingsWriter()
        .text(kStandard)
        .row(QStringLiteral("0+000"), QStringLiteral("10+000"))
        .text(kCumulative)
        .text(QStringLiteral("QWG"))
        .text(QStringLiteral("ccl"))
        .save(file);
  }
  // A short or hand-edited file gives the defaults for what it lacks; a word outside the tables
  // leaves the window's initial choice.
  SettingsReader in;
  in.open(file);
  JobParameters& job = state_.job;
  job.StationKindCode = in.text(kStandard);
  job.StartStationText = in.text(QStringLiteral("0+000"));
  job.EndStationText = in.text(QStringLiteral("10+000"));
  job.DistanceModeCode = in.text(kCumulative);
  job.MethodCode = in.text(QStringLiteral("QWG"));
  job.OutputFormatCode = in.text(QStringLiteral("ccl"));

  if (job.StationKindCode == kStandard) {
    Option8->setChecked(true);
    selectStationKind(true, false);
  } else if (job.StationKindCode == kNonStandard) {
    Option9->setChecked(true);
    selectStationKind(false, false);
  }
  Text1->setText(job.StartStationText);
  Text2->setText(job.EndStationText);
  if (job.DistanceModeCode == kCumulative) Option6->setChecked(true);
  if (job.DistanceModeCode == kIntervals) Option7->setChecked(true);
  if (const InputFormInfo* form = FindInputForm(job.MethodCode)) inputOption(form)->setChecked(true);
  if (job.MethodCode == QLatin1String("BEGIN")) {
    setStatusText(QStringLiteral(" 同时可自动处理掉高程还多余逗号，逗号时有时无不受限制！"));
  }
  for (const SecondFormatOption& f : kSecondFormats) {
    if (job.OutputFormatCode == QLatin1String(f.use().settingsWord)) (this->*f.option)->setChecked(true);
  }
}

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
    state_.job.StationKindCode = kNonStandard;
    Text1->setText(QStringLiteral("1"));
    Text2->setText(QStringLiteral("200"));
    setWindowTitle(QStringLiteral("距离、高程模式横断原始数据计算（非标准桩号模式）。"));
  }
}

QRadioButton* zhuanhuan::inputOption(const InputFormInfo* form) const {
  return this->*kInputFormOptions[form - DistanceElevationInputForms().data()];
}

const InputFormInfo* zhuanhuan::checkedInputForm() const {
  for (const InputFormInfo& f : DistanceElevationInputForms()) {
    if (inputOption(&f)->isChecked()) return &f;
  }
  return nullptr;
}

QString zhuanhuan::selectedInputForm() const {
  if (const InputFormInfo* form = checkedInputForm()) return QString::fromLatin1(form->code);
  return state_.job.MethodCode;
}

QString zhuanhuan::selectedSecondFormat(bool settingsWord) const {
  for (const SecondFormatOption& f : kSecondFormats) {
    if ((this->*f.option)->isChecked()) return QString::fromLatin1(settingsWord ? f.use().settingsWord : f.use().code);
  }
  return state_.job.OutputFormatCode;
}

QString zhuanhuan::openFilter() const {
  const InputFormInfo* form = checkedInputForm();
  return QString::fromUtf16((form ? form : &DistanceElevationInputForms().front())->filter);
}

void zhuanhuan::Command3_Click() {
  RawFileChosen(AskOpenFileName(this, QStringLiteral("打开横断数据转换文件窗口(）"), openFilter()));
}

void zhuanhuan::RawFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  state_.job.InputFileName = name;
  Text3->setText(name);
  Text4->setText(name);
}

void zhuanhuan::Command4_Click() {
  SaveFileChosen(AskSaveFileName(this, QStringLiteral("保存计算数据成果"),
                                 QStringLiteral("ccl files(*.ccl)|*.ccl|all files(*.*)|*.*|excl files(*.csv)|*.csv")));
}

void zhuanhuan::SaveFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  state_.job.SaveFileName = name;
  Text4->setText(name);
}

void zhuanhuan::Command5_Click() {
  JobParameters& job = state_.job;
  job.StationKindCode = Option9->isChecked() ? kNonStandard : kStandard;
  job.StartStationText = Text1->text();
  job.EndStationText = Text2->text();
  job.DistanceModeCode = Option7->isChecked() ? kIntervals : kCumulative;
  job.MethodCode = selectedInputForm();
  job.OutputFormatCode = selectedSecondFormat(true);
  SettingsWriter w;
  w.text(job.StationKindCode)
      .row(job.StartStationText, job.EndStationText)
      .text(job.DistanceModeCode)
      .text(job.MethodCode)
      .text(job.OutputFormatCode);
  SaveSettingsAndTell(ui_, w, SettingsFileName());
}

void zhuanhuan::Command6_Click() { context_.windows.show(QStringLiteral("ysgj")); }

void zhuanhuan::Command2_Click() { WindowRegistry::Unload(this); }

void zhuanhuan::copyControlsToJob() {
  JobParameters& job = state_.job;
  job.StationKindCode = Option9->isChecked() ? kNonStandard : kStandard;
  job.StartStationText = TrimBlanks(Text1->text());
  job.EndStationText = TrimBlanks(Text2->text());
  job.InputFileName = TrimBlanks(Text3->text());
  job.SaveFileName = TrimBlanks(Text4->text());
  job.DistanceModeCode = Option7->isChecked() ? kIntervals : kCumulative;
  job.MethodCode = selectedInputForm();
  job.OutputFormatCode = selectedSecondFormat(false);
}

void zhuanhuan::Command1_Click() {
  JobParameters& job = state_.job;
  if (TrimBlanks(Text3->text()).isEmpty()) {
    ui_.message(QStringLiteral("请选择原始数据文件！"));
    return;
  }
  if (Option4->isChecked() && Option16->isChecked()) {
    ui_.message(QStringLiteral("同为竖向没有意义！"));
    return;
  }
  copyControlsToJob();

  const bool standard = IsStandardStationKind(job.StationKindCode);
  const auto refuseAt = [&](QLineEdit* box, const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Question, ZhuanhuanTitle());
    box->setEnabled(true);
    box->setFocus();
  };
  if (standard && job.EndStationText.isEmpty()) {
    refuseAt(Text2, QStringLiteral("终点桩号没有输入"));
    return;
  }
  // A standard start needs "+" or "-" and a standard end "+", or they have no value.
  const StationRange range = DistanceElevationStationRange(job.StationKindCode, job.StartStationText, job.EndStationText);
  if (!range.problem.isEmpty()) {
    refuseAt(range.focus == QLatin1String("Text1") ? Text1 : Text2, range.problem);
    return;
  }
  if (job.SaveFileName.isEmpty()) {
    ui_.message(QStringLiteral("保存文件名没有输入"));
    return;
  }

  const std::optional<QString> result = CclResultName(job.SaveFileName, ResultNameCuts());
  if (!result) {
    ui_.message(RepeatedCclMessage(), Buttons::Ok, Icon::Question, ZhuanhuanTitle());
    return;
  }
  job.SaveFileName = *result;
  // The files the run will write, named as its worker names them: none may be the file that is read,
  // and every one that exists is named in the one question.
  switch (AskAboutDistanceElevationOutputs(ui_, job.MethodCode, job.OutputFormatCode, job.SaveFileName,
                                           job.InputFileName, ZhuanhuanTitle())) {
    case OutputsAnswer::Refused: return;
    case OutputsAnswer::Kept:
      setStatusText(QStringLiteral("现保存的文件名已经存在，请另起保存的文件名！"));
      return;
    case OutputsAnswer::Go: break;
  }
  RunDistanceElevationWorker(state_, ui_, *this, Parallelism::Usable());
}

void zhuanhuan::returnToEndStation() {
  Text2->setEnabled(true);
  showDialog();
  Text2->setFocus();
}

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
