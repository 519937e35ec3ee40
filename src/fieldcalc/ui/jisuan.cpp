/*
 * Lets the user set up a levelling computation, keeps the choices between sessions and starts the
 * run. The constructor builds the controls with their starting choices, then Form_Load lays the
 * settings file over them. Apply writes the choices back in the order Form_Load reads them; OK
 * turns the boxes into a job and hands it to ComputeLevelSections, with no settings written on
 * that path here. heldFormatWord_ links loading and applying: it carries the second format's word
 * for the case where no listed format is checked.
 */
#include "fieldcalc/ui/jisuan.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fieldcalc/fieldcalc_controls.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_layouts.h"
#include "platform/settings_file.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "fieldcalc/fieldcalc_state.h"

namespace velmora {
namespace {

// The caption of a second format's option.
QString Caption(SectionLayout layout) { return QString::fromUtf16(UseOf(LayoutTool::SecondFormat, layout)->caption); }

const QString kFieldBookFilter = QStringLiteral("text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv");

}  // namespace

// Form_Load comes last because it writes into the controls made here. The options checked here
// stay when the settings file holds a word that names no choice; the two range texts are replaced
// in either case.
jisuan::jisuan(const WindowContext<FieldCalcState>& context)
    : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("jisuan"));
  setWindowTitle(QStringLiteral("距离、高差模式原始数据计算参数输入"));

  Label3 = Named(new QLabel(QStringLiteral("原始文件："), this), "Label3");
  Text3 = Named(new QLineEdit(this), "Text3");
  Command3 = Named(new QPushButton(QStringLiteral("浏览"), this), "Command3");
  Label4 = Named(new QLabel(QStringLiteral("保存文件："), this), "Label4");
  Text4 = Named(new QLineEdit(this), "Text4");
  Command4 = Named(new QPushButton(QStringLiteral("浏览"), this), "Command4");

  // Each group of options has its own frame as parent, which makes it exclusive by itself: a
  // station kind and a distance kind can be checked side by side, two station kinds cannot.
  Frame8 = Named(new QGroupBox(QStringLiteral("桩号类型"), this), "Frame8");
  Option10 = Named(new QRadioButton(QStringLiteral("标准桩号"), Frame8), "Option10");
  Option11 = Named(new QRadioButton(QStringLiteral("非标准桩号"), Frame8), "Option11");
  Option10->setChecked(true);
  Label1 = Named(new QLabel(QStringLiteral("起点桩号="), this), "Label1");
  Text1 = Named(new QLineEdit(QStringLiteral("0+000"), this), "Text1");
  Label2 = Named(new QLabel(QStringLiteral("终点桩号="), this), "Label2");
  Text2 = Named(new QLineEdit(QStringLiteral("17+600"), this), "Text2");

  Frame5 = Named(new QGroupBox(QStringLiteral("数据特性"), this), "Frame5");
  Option8 = Named(new QRadioButton(QStringLiteral("水平距离已累加"), Frame5), "Option8");
  Option9 = Named(new QRadioButton(QStringLiteral("水平距离为间距"), Frame5), "Option9");
  Option8->setChecked(true);

  Frame3 = Named(new QGroupBox(QStringLiteral("高差输入精度"), this), "Frame3");
  Option5 = Named(new QRadioButton(QStringLiteral("米（m）"), Frame3), "Option5");
  Option6 = Named(new QRadioButton(QStringLiteral("厘米（cm）"), Frame3), "Option6");
  Option7 = Named(new QRadioButton(QStringLiteral("毫米（mm）"), Frame3), "Option7");
  Option7->setChecked(true);

  // No option of this group is checked here. Form_Load checks the one whose settings word matches
  // the file; with no match the group starts empty, a case Command6_Click provides for.
  Frame2 = Named(new QGroupBox(QStringLiteral("数据保存形式"), this), "Frame2");
  Option2 = Named(new QRadioButton(Caption(SectionLayout::Cgh), Frame2), "Option2");
  Option3 = Named(new QRadioButton(Caption(SectionLayout::Hsy), Frame2), "Option3");
  Option4 = Named(new QRadioButton(Caption(SectionLayout::Cgl), Frame2), "Option4");
  Option1 = Named(new QRadioButton(Caption(SectionLayout::Czj), Frame2), "Option1");
  Option12 = Named(new QRadioButton(Caption(SectionLayout::Nky), Frame2), "Option12");
  Option13 = Named(new QRadioButton(Caption(SectionLayout::Kss), Frame2), "Option13");
  Option14 = Named(new QRadioButton(Caption(SectionLayout::Nkl), Frame2), "Option14");
  Option15 = Named(new QRadioButton(Caption(SectionLayout::County), Frame2), "Option15");
  Option16 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame2), "Option16");

  Command1 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  Command5 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command6");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  // Layout: files on top, then station kind and range, the three option frames, the buttons.
  auto* files = new QGridLayout;
  files->addWidget(Label3, 0, 0);
  files->addWidget(Text3, 0, 1);
  files->addWidget(Command3, 0, 2);
  files->addWidget(Label4, 1, 0);
  files->addWidget(Text4, 1, 1);
  files->addWidget(Command4, 1, 2);

  auto* kind = new QHBoxLayout(Frame8);
  kind->addWidget(Option10);
  kind->addWidget(Option11);
  auto* range = new QGridLayout;
  range->addWidget(Label1, 0, 0);
  range->addWidget(Text1, 0, 1);
  range->addWidget(Label2, 1, 0);
  range->addWidget(Text2, 1, 1);
  auto* stations = new QHBoxLayout;
  stations->addWidget(Frame8);
  stations->addLayout(range);

  auto* distance = new QVBoxLayout(Frame5);
  distance->addWidget(Option8);
  distance->addWidget(Option9);
  auto* unit = new QVBoxLayout(Frame3);
  unit->addWidget(Option5);
  unit->addWidget(Option6);
  unit->addWidget(Option7);
  auto* formats = new QGridLayout(Frame2);
  // The order on screen, three to a row, is not the order of the numbers: index 3 is Option1 and
  // lands at row 1, column 0; index 8 is Option16 at row 2, column 2. The 9 in the loop is the
  // length of this array and changes with it.
  QRadioButton* const order[] = {Option2, Option3, Option4, Option1, Option12, Option13, Option14, Option15, Option16};
  for (int i = 0; i < 9; ++i) formats->addWidget(order[i], i / 3, i % 3);
  auto* frames = new QHBoxLayout;
  frames->addWidget(Frame5);
  frames->addWidget(Frame3);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command1);
  buttons->addWidget(Command6);
  buttons->addWidget(Command5);
  buttons->addWidget(Command2);

  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addLayout(stations);
  main->addLayout(frames);
  main->addWidget(Frame2);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  // These handlers hang on clicked, which a user's click sends and setChecked does not. Form_Load
  // can therefore check an option without Option10_Click or Option11_Click overwriting the range
  // it loads.
  connect(Option10, &QRadioButton::clicked, this, &jisuan::Option10_Click);
  connect(Option11, &QRadioButton::clicked, this, &jisuan::Option11_Click);
  connect(Option14, &QRadioButton::clicked, this, &jisuan::Option14_Click);
  connect(Command1, &QPushButton::clicked, this, &jisuan::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &jisuan::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &jisuan::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &jisuan::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &jisuan::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &jisuan::Command6_Click);

  SetTwipsGeometry(this, 10, 2000, 7300, 5700);
  Form_Load();
}

// Pairs each listed format's button with its settings word, for Form_Load and Command6_Click
// alike. The buttons are found by object name, so the controls must exist and the names in
// LevelSectionsFormatOptions must match those given in the constructor; both callers dereference
// the pointer.
std::vector<jisuan::FormatOption> jisuan::formatOptions() const {
  // The code word and the settings word are the layout's in the registry ("通用*.cgh" hands the
  // worker "cgh" but is stored as "ccl").
  std::vector<FormatOption> options;
  for (const LevelSectionsFormatOption& f : LevelSectionsFormatOptions()) {
    const LayoutUse& use = *UseOf(LayoutTool::SecondFormat, f.layout);
    options.push_back({findChild<QRadioButton*>(QLatin1String(f.option)), use.settingsWord});
  }
  return options;
}

// Changes the captions alone: with numbered sections the same two boxes hold the current section
// and the number of sections. The click handlers preset the box texts.
void jisuan::setStandardLabels(bool standard) {
  Label1->setText(standard ? QStringLiteral("起点桩号=") : QStringLiteral("当前断面="));
  Label2->setText(standard ? QStringLiteral("终点桩号=") : QStringLiteral("断面总数="));
}

void jisuan::Form_Load() {
  // A missing file is first written with the same words the reads below fall back on, so a first
  // start and a file cut short lead to the same choices.
  if (!SettingsFileExists(SettingsFileName())) {
    SettingsWriter()
        .text(QStringLiteral("z_h"))
        .row(QStringLiteral("0+000"), QStringLiteral("10+000"))
        .text(QStringLiteral("ljj"))
        .text(QStringLiteral("m"))
        .text(QStringLiteral("ccl"))
        .save(SettingsFileName());
  }
  // The reads go by position, so their order must stay that of the writer above and of
  // Command6_Click: station kind, start and end on one row, distance kind, unit, format word.
  SettingsReader r;
  r.open(SettingsFileName());
  const QString stationKind = r.text(QStringLiteral("z_h"));
  const QString start = r.text(QStringLiteral("0+000"));
  const QString end = r.text(QStringLiteral("10+000"));
  const QString distances = r.text(QStringLiteral("ljj"));
  const QString unit = r.text(QStringLiteral("m"));
  heldFormatWord_ = r.text(QStringLiteral("ccl"));

  // A word of no choice leaves the option the window starts with.
  if (const std::optional<StationKind> kind = StationKindOfWord(stationKind)) {
    (*kind == StationKind::Standard ? Option10 : Option11)->setChecked(true);
    // Needed because setChecked sends no clicked signal, so Option10_Click and Option11_Click do
    // not run and the captions would keep the constructor's wording.
    setStandardLabels(*kind == StationKind::Standard);
  }
  Text1->setText(start);
  Text2->setText(end);
  if (const std::optional<DistanceMode> mode = DistanceModeOfWord(distances)) {
    (*mode == DistanceMode::Cumulative ? Option8 : Option9)->setChecked(true);
  }
  if (const std::optional<ReadingUnit> u = ReadingUnitOfWord(unit)) {
    (*u == ReadingUnit::Metre ? Option5 : *u == ReadingUnit::Centimetre ? Option6 : Option7)->setChecked(true);
  }
  // A word that matches no button checks nothing, but it stays in heldFormatWord_ and Apply can
  // write it again.
  for (const FormatOption& f : formatOptions()) {
    if (heldFormatWord_ == QLatin1String(f.settingsWord)) f.option->setChecked(true);
  }
  StatusBar1->showMessage(QStringLiteral("按确定键进行计算、存盘。"));
}

LevelSectionsBoxes jisuan::boxes() const {
  LevelSectionsBoxes b;
  ReadControls(*this, LevelSectionsControls(), b);
  return b;
}

// Clicking replaces whatever range was typed, even when this option was already checked, since a
// radio button sends clicked on that click too.
void jisuan::Option10_Click() {
  setStandardLabels(true);
  Text1->setText(QStringLiteral("0+000"));
  Text2->setText(QStringLiteral("30+000"));
}

void jisuan::Option11_Click() {
  setStandardLabels(false);
  Text1->setText(QStringLiteral("1"));
  Text2->setText(QStringLiteral("50"));
}

void jisuan::Option14_Click() { StatusBar1->showMessage(QStringLiteral("农垦道路横断三行高差形式,纵断自动生成!")); }

void jisuan::Command3_Click() {
  const QString name = AskOpenFileName(this, QStringLiteral("打开原始数据文件窗口(计算）"), kFieldBookFilter);
  if (name.isEmpty()) return;
  Text3->setText(name);
  Text4->setText(name);
  // A disabled box cannot take the focus, so it is enabled first.
  Text2->setEnabled(true);
  Text2->setFocus();
}

void jisuan::Command4_Click() {
  const QString name =
      AskSaveFileName(this, QStringLiteral("保存计算数据成果") + Text3->text(),
                      QStringLiteral("ccl files(*.ccl)|*.ccl|all files(*.*)|*.*|excl files(*.csv)|*.csv"));
  if (name.isEmpty()) return;
  Text4->setText(name);
}

void jisuan::Command5_Click() { context_.windows.show(QStringLiteral("shuizhunhelp")); }

void jisuan::Command6_Click() {
  const LevelSectionsBoxes b = boxes();
  // With "名称待定" (or nothing) selected the word already held is kept, in its settings word.
  const LayoutUse* held = FindLayout(LayoutTool::SecondFormat, heldFormatWord_);
  QString word = held ? QString::fromLatin1(held->settingsWord) : heldFormatWord_;
  for (const FormatOption& f : formatOptions()) {
    if (f.option->isChecked()) word = QLatin1String(f.settingsWord);
  }
  // Kept as the new held word, so a later Apply with no listed format checked repeats this choice.
  heldFormatWord_ = word;
  SettingsWriter w;
  w.text(StationKindWord(b.StationKindCode))
      .row(b.StartStationText, b.EndStationText)
      .text(DistanceModeWord(b.DistanceModeCode))
      .text(ReadingUnitWord(b.ReadingUnitCode))
      .text(word);
  SaveSettingsAndTell(ui_, w, SettingsFileName());
}

// The end box is made ready before the job is made, so a refusal, which leaves the window loaded,
// finds it enabled. After the run the window unloads, and unload() stays the last call.
void jisuan::Command1_Click() {
  Text2->setEnabled(true);
  Text2->setFocus();
  const Made<LevelSectionsJob> made = MakeLevelSectionsJob(boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  ComputeLevelSections(made.job(), state_, ui_, Parallelism::Usable());
  unload();
}

void jisuan::Command2_Click() { unload(); }

void jisuan::unload() { WindowRegistry::Unload(this); }

}  // namespace velmora
