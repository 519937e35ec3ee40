/*
 * Builds the dialog that turns a cross-section result file from one layout into another and keeps
 * its choices in the conversion settings. The constructor makes the controls, fills two tables
 * that tie radio buttons to layout words, lays the window out and then loads the settings over the
 * built-in defaults. The tables precede the layouts because the grids, the loading, sourceCode()
 * and target() walk them. Pressing 确 定 goes through boxes(), MakeConversionJob, the replace
 * question and ConvertSectionResultFormat in that order; 应 用 reads the same boxes but writes
 * settings instead. The settings fields hold what to save while no usable option is checked.
 */
#include "transform/ui/ssygs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "fieldcalc/section_layouts.h"
#include "platform/file_messages.h"
#include "platform/replace_question.h"
#include "platform/numtext.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/number_boxes.h"
#include "platform/text_util.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/settings_file.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "transform/transform_controls.h"
#include "transform/conversion_settings.h"
#include "transform/transform_common.h"
#include "transform/transform_state.h"

namespace velmora {
namespace {

// The conversion's entry of a word in the registry's lists, or nullptr (no dialog for it).
const LayoutChoice* ChoiceOf(LayoutTool tool, QStringView word) {
  // Whole words are compared, case included, and the first match wins. Callers must test the
  // result before they look at a filter or title.
  for (const LayoutChoice* c : LayoutChoicesOf(tool)) {
    if (word == QLatin1String(c->code)) return c;
  }
  return nullptr;
}

}  // namespace

// The option handlers hang on clicked, which setChecked does not emit, so loading the settings at
// the end cannot set off the handlers that refill boxes. For the same reason the loading code has
// to set the labels and texts itself.
ssygs::ssygs(const WindowContext<TransformState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("ssygs"));
  setWindowTitle(QStringLiteral("横断面数据成果格式改算"));
  Label3 = Named(new QLabel(QStringLiteral("源文件："), this), "Label3");
  Text3 = Named(new QLineEdit(this), "Text3");
  Command1 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command1");
  Label4 = Named(new QLabel(QStringLiteral("保存文件："), this), "Label4");
  Text4 = Named(new QLineEdit(this), "Text4");
  Command2 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command2");
  // Radio buttons with the same parent exclude one another, so giving each set its own group box
  // allows one choice of station form, one of source and one of target. A button moved to another
  // frame would join that frame's choice.
  Frame3 = Named(new QGroupBox(QStringLiteral("桩号特性"), this), "Frame3");
  Option1 = Named(new QRadioButton(QStringLiteral("标准桩号格式"), Frame3), "Option1");
  Option2 = Named(new QRadioButton(QStringLiteral("非标准桩号"), Frame3), "Option2");
  Option23 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame3), "Option23");
  Option24 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame3), "Option24");
  Option1->setChecked(true);
  Frame1 = Named(new QGroupBox(this), "Frame1");
  Label1 = Named(new QLabel(QStringLiteral("起点桩号="), Frame1), "Label1");
  Text1 = Named(new QLineEdit(QStringLiteral("0+000"), Frame1), "Text1");
  Label2 = Named(new QLabel(QStringLiteral("终点桩号="), Frame1), "Label2");
  Text2 = Named(new QLineEdit(QStringLiteral("30+000"), Frame1), "Text2");
  Frame5 = Named(new QGroupBox(QStringLiteral("源数据格式"), this), "Frame5");
  Option3 = Named(new QRadioButton(QStringLiteral("标准数据(*.ccl)"), Frame5), "Option3");
  Option4 = Named(new QRadioButton(QStringLiteral("自定义格式(*.hsy)"), Frame5), "Option4");
  Option7 = Named(new QRadioButton(QStringLiteral("通用标准格式(*.txt)"), Frame5), "Option7");
  Option8 = Named(new QRadioButton(QStringLiteral("设计格式(*.cgh)"), Frame5), "Option8");
  Option11 = Named(new QRadioButton(QStringLiteral("nky(*.hdm)"), Frame5), "Option11");
  Option12 = Named(new QRadioButton(QStringLiteral("竖向排列(多逗)"), Frame5), "Option12");
  Option17 = Named(new QRadioButton(QStringLiteral("nky横断（*.hd）"), Frame5), "Option17");
  Option18 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame5), "Option18");
  // Option8 here and Option9 below remain checked when the saved source or target word matches no
  // row.
  Option8->setChecked(true);
  Frame7 = Named(new QGroupBox(QStringLiteral("转换格式为："), this), "Frame7");
  Option5 = Named(new QRadioButton(QStringLiteral("自定义成果*.hsy"), Frame7), "Option5");
  Option6 = Named(new QRadioButton(QStringLiteral("标准数据格式*.cgh"), Frame7), "Option6");
  Option9 = Named(new QRadioButton(QStringLiteral("竖排横断成果(*.shd)"), Frame7), "Option9");
  Option10 = Named(new QRadioButton(QStringLiteral("纬地横断(*.hdm)"), Frame7), "Option10");
  Option13 = Named(new QRadioButton(QStringLiteral("竖向排列(*.*)"), Frame7), "Option13");
  Option14 = Named(new QRadioButton(QStringLiteral("横项排列（*.*）"), Frame7), "Option14");
  Option15 = Named(new QRadioButton(QStringLiteral("渠道设计(*.cvs)"), Frame7), "Option15");
  Option16 = Named(new QRadioButton(QStringLiteral("begin 格式数据"), Frame7), "Option16");
  Option19 = Named(new QRadioButton(QStringLiteral("nky(*.hdm)"), Frame7), "Option19");
  Option21 = Named(new QRadioButton(QStringLiteral("*(点距高代).txt"), Frame7), "Option21");
  Option22 = Named(new QRadioButton(QStringLiteral("nky横断（*.hd）"), Frame7), "Option22");
  Option25 = Named(new QRadioButton(QStringLiteral("省广水院（*.txt）"), Frame7), "Option25");
  Option20 = Named(new QRadioButton(QStringLiteral("*.cgh（保留参数）"), Frame7), "Option20");
  Option26 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame7), "Option26");
  Option27 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame7), "Option27");
  Option28 = Named(new QRadioButton(QStringLiteral("名称待定"), Frame7), "Option28");
  Option9->setChecked(true);
  Frame2 = Named(new QGroupBox(QStringLiteral("参数个数"), this), "Frame2");
  Label5 = Named(new QLabel(QStringLiteral("N="), Frame2), "Label5");
  Text5 = Named(new QLineEdit(Frame2), "Text5");
  Command3 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command3");
  Command4 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command6");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);

  // Position in this table is also position in the grid, two a row: Option12 at index 5 lands in
  // row 5 / 2 = 2, column 5 % 2 = 1. A null code marks an option that yields no source word.
  sources_ = {{Option3, "ccl"},        {Option4, "hsy"},     {Option7, "txt"},       {Option8, "cgh"},
              {Option11, "nky"},       {Option12, "sxddouhao"}, {Option17, "nkyhd"}, {Option18, nullptr}};
  // A target's run word and settings word are its layout's in the registry.
  const auto row = [](QRadioButton* option, SectionLayout layout) {
    // Dereferenced without a test, so a layout passed to row() must be registered for
    // LayoutTool::ConversionTarget. The row keeps the pointers and not copies of the text, so the
    // words must live as long as the dialog.
    const LayoutUse& use = *UseOf(LayoutTool::ConversionTarget, layout);
    return TargetRow{option, use.code, use.settingsWord};
  };
  // The rows with null words take a place in the grid and can be returned by target(), but they
  // match no saved word and give the save dialog and the settings nothing to use. Option20, at
  // index 12 with four a row, opens row 3.
  targets_ = {row(Option5, SectionLayout::Hsy),     row(Option6, SectionLayout::Cgh),
              row(Option9, SectionLayout::Shd),     row(Option10, SectionLayout::Steps),
              row(Option13, SectionLayout::Shu),    row(Option14, SectionLayout::Heng),
              row(Option15, SectionLayout::County), row(Option16, SectionLayout::Begin),
              row(Option19, SectionLayout::Nky),    row(Option21, SectionLayout::Djgd),
              row(Option22, SectionLayout::NkyHd),  row(Option25, SectionLayout::Gsy),
              {Option20, nullptr, nullptr},            {Option26, nullptr, nullptr},
              {Option27, nullptr, nullptr},            {Option28, nullptr, nullptr}};

  auto* files = new QGridLayout;
  files->addWidget(Label3, 0, 0);
  files->addWidget(Text3, 0, 1);
  files->addWidget(Command1, 0, 2);
  files->addWidget(Label4, 1, 0);
  files->addWidget(Text4, 1, 1);
  files->addWidget(Command2, 1, 2);
  // A layout built on a widget becomes that widget's layout at once. Those built without one
  // (files, left, middle, buttons) get their owner only when added, directly or through another
  // layout, to main.
  auto* kinds = new QVBoxLayout(Frame3);
  for (QRadioButton* o : {Option1, Option2, Option23, Option24}) kinds->addWidget(o);
  auto* range = new QGridLayout(Frame1);
  range->addWidget(Label1, 0, 0);
  range->addWidget(Text1, 0, 1);
  range->addWidget(Label2, 1, 0);
  range->addWidget(Text2, 1, 1);
  auto* count = new QHBoxLayout(Frame2);
  count->addWidget(Label5);
  count->addWidget(Text5);
  auto* sourceGrid = new QGridLayout(Frame5);
  for (size_t i = 0; i < sources_.size(); ++i) sourceGrid->addWidget(sources_[i].option, static_cast<int>(i / 2), static_cast<int>(i % 2));
  auto* targetGrid = new QGridLayout(Frame7);
  // Four a row (three made the window taller than a laptop's work area).
  for (size_t i = 0; i < targets_.size(); ++i) targetGrid->addWidget(targets_[i].option, static_cast<int>(i / 4), static_cast<int>(i % 4));
  auto* left = new QVBoxLayout;
  left->addWidget(Frame3);
  left->addWidget(Frame1);
  left->addWidget(Frame2);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left);
  middle->addWidget(Frame5);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command3, Command4, Command5, Command6}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(files);
  main->addLayout(middle);
  main->addWidget(Frame7);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &ssygs::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &ssygs::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &ssygs::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &ssygs::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &ssygs::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &ssygs::Command6_Click);
  // A click on a station form refills the range boxes with that form's defaults, so a range typed
  // earlier is replaced. Option23 and Option24 have no handler and leave labels and range alone.
  connect(Option1, &QRadioButton::clicked, this, [this] { stationKind(true); });
  connect(Option2, &QRadioButton::clicked, this, [this] { stationKind(false); });
  // Choosing the hsy source also moves the target to cgh and empties the parameter count.
  connect(Option4, &QRadioButton::clicked, this, [this] {
    Option6->setChecked(true);
    Text5->clear();
  });
  // The txt source starts from a count of 0, the cgh source from an empty box. Source options
  // without a handler leave the count as it was.
  connect(Option7, &QRadioButton::clicked, this, [this] { Text5->setText(QStringLiteral("0")); });
  connect(Option8, &QRadioButton::clicked, this, [this] { Text5->clear(); });
  connect(Option20, &QRadioButton::clicked, this, [this] { ui_.message(QStringLiteral("正在编写！。")); });

  // Form_Load.
  SetTwipsGeometry(this, 200, 500, 9000, 7300);
  EnsureConversionSettings();
  const ConversionSettings s = ReadConversionSettings();
  // Kept in fields because boxes() and Command5_Click() fall back on them. If Option18 is picked
  // later, sourceCode() is empty and the last usable source word is what gets written back.
  settingsStations_ = s.stationFlag;
  settingsSource_ = s.source;
  settingsTarget_ = s.target;
  for (const SourceRow& r : sources_) {
    if (r.code && s.source == QLatin1String(r.code)) r.option->setChecked(true);
  }
  // Targets are matched on the settings word, the one Command5_Click() writes, and not on the run
  // code as the sources are.
  for (const TargetRow& r : targets_) {
    if (r.settings && s.target == QLatin1String(r.settings)) r.option->setChecked(true);
  }
  Text5->setText(PlainNumber(s.parameterCount));
  // Done by hand and not through stationKind(), which would uncheck a just loaded Option16 or
  // Option11. With nky as the saved source and standard stations, for example, Option11 has to
  // remain checked.
  if (s.stationFlag) {
    Option1->setChecked(true);
    Label1->setText(QStringLiteral("起点桩号="));
    Label2->setText(QStringLiteral("终点桩号="));
  } else {
    Option2->setChecked(true);
    Label1->setText(QStringLiteral("当前断面="));
    Label2->setText(QStringLiteral("断面总数="));
  }
  Text1->setText(s.startText);
  Text2->setText(s.endText);
  // Has to follow the filling of Text5 above: for the ccl source the saved count is not shown.
  if (Option3->isChecked()) Text5->clear();
}

// An empty result has two causes: no source is checked, which stationKind() can bring about, or
// the checked one is a placeholder. Callers treat both alike.
QString ssygs::sourceCode() const {
  for (const SourceRow& r : sources_) {
    if (r.option->isChecked()) return r.code ? QString::fromLatin1(r.code) : QString();
  }
  return QString();
}

// The pointer leads into targets_, which is filled once in the constructor, so it holds while the
// dialog lives. Callers need two tests: nullptr when nothing is checked, and a null code when a
// placeholder is.
const ssygs::TargetRow* ssygs::target() const {
  for (const TargetRow& r : targets_) {
    if (r.option->isChecked()) return &r;
  }
  return nullptr;
}

// The two range boxes change meaning with the form: a first and last station (0+000 to 30+000) for
// standard stations, a current section and a section total (1 and 300) otherwise.
void ssygs::stationKind(bool standard) {
  Label1->setText(standard ? QStringLiteral("起点桩号=") : QStringLiteral("当前断面="));
  Label2->setText(standard ? QStringLiteral("终点桩号=") : QStringLiteral("断面总数="));
  Text1->setText(standard ? QStringLiteral("0+000") : QStringLiteral("1"));
  Text2->setText(standard ? QStringLiteral("30+000") : QStringLiteral("300"));
  // Option16, a target, and Option11, a source, do not stay chosen with standard stations. Nothing
  // is checked in their place, so target() may give nullptr and sourceCode() an empty string until
  // the user picks again.
  if (standard) {
    // Clearing a selection needs the group's exclusivity off for a moment.
    for (QRadioButton* o : {Option16, Option11}) {
      if (!o->isChecked()) continue;
      o->setAutoExclusive(false);
      o->setChecked(false);
      o->setAutoExclusive(true);
    }
  }
}

// More than a read: it also moves the current station form and source into the settings fields,
// and Command5_Click() relies on that when it takes settingsSource_ after the call. The same
// happens on 确 定, even if the job is then refused.
ConversionBoxes ssygs::boxes() {
  // The station form and the source stay as the settings left them while no option of theirs is chosen.
  if (Option1->isChecked()) settingsStations_ = true;
  // With Option23 or Option24 checked both tests fail and the earlier form stands: after Option2
  // has been read as false, switching to Option23 still gives false.
  if (Option2->isChecked()) settingsStations_ = false;
  if (const QString source = sourceCode(); !source.isEmpty()) settingsSource_ = source;
  // The controls, as declared (ConversionControls), over the station form the settings left.
  ConversionBoxes b;
  b.standardStations = settingsStations_;
  ReadControls(*this, ConversionControls(), b);
  return b;
}

void ssygs::Command1_Click() {
  // The source's dialog, its title and filter from the registry; a source without one keeps the
  // name last chosen.
  if (const LayoutChoice* c = ChoiceOf(LayoutTool::ConversionSource, sourceCode()); c && c->filter) {
    const QString name = AskOpenFileName(this, QString::fromUtf16(c->openTitle), QString::fromUtf16(c->filter));
    // Cancelling leaves both boxes and lastOpened_ as they were.
    if (name.isEmpty()) return;
    lastOpened_ = name;
  }
  // Also reached without a dialog, when the source has no filter. lastOpened_ is then the earlier
  // pick, or empty if there was none, and both boxes follow it.
  Text3->setText(lastOpened_);
  Text4->setFocus();
  Text4->setText(lastOpened_);
}

void ssygs::Command2_Click() {
  const TargetRow* chosen = target();
  // No dialog opens when no target is checked, when the checked one is a placeholder, or when the
  // registry has no entry or save filter for it. Text4 then gets lastSaved_, which is empty until
  // a name has been chosen in this window.
  const LayoutChoice* c = chosen && chosen->code ? ChoiceOf(LayoutTool::ConversionTarget, QString::fromLatin1(chosen->code)) : nullptr;
  if (c && c->saveFilter) {
    const QString name =
        AskSaveFileName(this, QStringLiteral("保存改算数据成果") + TrimBlanks(Text3->text()), QString::fromUtf16(c->saveFilter));
    if (name.isEmpty()) return;
    lastSaved_ = name;
  }
  Text4->setText(lastSaved_);
}

void ssygs::Command3_Click() {
  const Made<ConversionJob> made = MakeConversionJob(boxes());
  // made.job() is used only past this test. The replace question follows, so the conversion starts
  // only after the user has had the chance to keep an existing output.
  if (!JobMadeIn(this, ui_, made)) return;
  if (!MayReplaceConversionOutput(ui_, made.job())) {
    StatusBar1->showMessage(QStringLiteral("现保存的文件名已经存在，请另起保存的文件名！"));
    return;
  }
  // The dialog passes itself as the FormatConversionPort, through which the conversion can empty
  // the source box or open zhuanhuan.
  ConvertSectionResultFormat(made.job(), state_, ui_, *this, Parallelism::Usable());
}

// Choices not stored with 应 用 are not written on the way out.
void ssygs::Command4_Click() { WindowRegistry::Unload(this); }

void ssygs::Command5_Click() {
  // Comes first because CheckedBoxValue below takes the number from the same box. On a refusal
  // nothing is written and the settings fields are untouched.
  if (!BoxesAreNumbers(ui_, {{Text5, u"参数个数"}})) return;
  const ConversionBoxes b = boxes();
  ConversionSettings s;
  s.stationFlag = b.standardStations;
  s.startText = b.StartStationText;
  s.endText = b.EndStationText;
  s.source = settingsSource_;
  // With a placeholder or no target checked, the last usable settings word is written again
  // instead of a blank.
  if (const TargetRow* t = target(); t && t->code) settingsTarget_ = QString::fromLatin1(t->settings);
  s.target = settingsTarget_;
  s.parameterCount = CheckedBoxValue(Text5);
  TellSettingsSaved(ui_, WriteConversionSettings(s), ConversionSettingsFile());
}

void ssygs::Command6_Click() { context_.windows.show(QStringLiteral("hdgeshihelp")); }

// Empties only the box; lastOpened_ keeps the name, so Command1_Click() can put it back for a
// source without a dialog.
void ssygs::clearSourceBox() { Text3->clear(); }

void ssygs::showZhuanhuan() { context_.windows.show(QStringLiteral("zhuanhuan")); }

}  // namespace velmora
