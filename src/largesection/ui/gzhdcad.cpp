#include "largesection/ui/gzhdcad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>
#include <utility>

#include "drawing/choice_words.h"
#include "drawing/page_finishing.h"
#include "drawing/drawing_names.h"
#include "drawing/parallel_dxf.h"
#include "drawing/sheet_layout.h"
#include "drawing/ui/drawing_dialog.h"
#include "drawing/ui/drawing_panels.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/section_layouts.h"
#include "largesection/gs_controls.h"
#include "largesection/gs_run.h"
#include "largesection/largesection_state.h"
#include "platform/numtext.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/box_fit.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("绘制横断图");
const QString kTag = QStringLiteral("（GS）");
const QString kYes = QStringLiteral("y");
const QString kNo = QStringLiteral("n");

// The lines of gzhdcad.dat after the station pair, as the load writes them when the file is missing.
const char* const kDefaultLines[] = {"y",  "moren", "y", "y", "n", "n", "ccl", "50", "5", "200", "200", "3", "0",
                                     "0",  "1",     "20", "2", "3", "3", "h",  "q",  "ss", "z",  "all", "100", "50"};

// An option button cleared by the window: an exclusive button cannot be cleared while exclusive.
void Clear(QRadioButton* button) {
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
}

// The drawing proposed for a section file: the path less ".txt", ".csv", ".ccl", ".cgh" or ".hsy",
// trimmed, followed by "横断图hd.dxf"; any other ending (".shd" among them) proposes the name alone.
QString GsProposedDrawingName(const QString& source) {
  using L = SectionLayout;
  static const QStringList kCut = LayoutFileEndings({L::General, L::County, L::Ccl, L::Cgh, L::Hsy});
  const QString cut = CutExtension(source, kCut);
  const QString base = cut.size() == source.size() ? QString() : TrimBlanks(cut);
  return TrimBlanks(base + QStringLiteral("横断图hd.dxf"));
}

}  // namespace

gzhdcad::gzhdcad(const WindowContext<LargeSectionState>& context)
    : context_(context), state_(context.state), ui_(context.ui), driver_([](const GsDrawingJob& job, LargeSectionState s, Ui& ui) {
        return DrawGsCrossSections(job, s, ui, DrawingParallelism());
      }) {
  setObjectName(QStringLiteral("gzhdcad"));
  buildControls();
  connectHandlers();
  Form_Load();
}

void gzhdcad::buildControls() {
  setWindowTitle(QStringLiteral("绘制横断图参数选项") + kTag);

  // Source file, drawing, station form and the station pair.
  const CrossSectionHead head =
      MakeCrossSectionHead(this, {"Option11", "Option12", "Option16", "Option17"}, QStringLiteral("10+000"));
  stations_ = head.stations;
  std::tie(Option11, Option12, Option16, Option17) =
      std::tuple(stations_->standard, stations_->numbered, stations_->spare1, stations_->spare2);

  Frame4 = MakeSheetGrid(
      this, u"总图数号=", {"", "", "", "", "", "", "", "", "", "", "", ""},
      {&Text3, &Text6, &Text4, &Text7, &Text5, &Text8, &Text9, &Text10, &Text14, &Text18, &Text12, &Text15});
  for (QLineEdit* box : {Text3, Text6, Text4, Text7, Text5, Text8, Text9, Text10, Text14, Text18, Text12, Text15}) {
    FitBoxToText(box, QStringLiteral("10000"));
  }
  FitBoxToText(Text15, QStringLiteral("2013.10.25"));  // the survey date

  Frame3 = new SwitchGrid(this, "Frame3", QStringLiteral("绘图形式"),
                          {{&Check2, "Check2", u"绘制图签", true},
                           {&Check4, "Check4", u"标准参数", true},
                           {&Check5, "Check5", u"默认总图", true},
                           {&Check3, "Check3", u"绘制略图", true},
                           {&Check1, "Check1", u"打印数据", true},
                           {&Check6, "Check6", u"绘加测断面", false},
                           {&Check7, "Check7", u"标注坐标", false},
                           {&Check8, "Check8", u"绘比较断面", false}},
                          3, true);

  paper_ = new PaperPanel(
      this,
      {"Frame5", "Combo1", "Label19", u"宽度(W)", "Text19", "Label21", "Label20", u"高度(E)", "Text20", "Label22"},
      {u"A0（84.1cm*118.8cm）", u"A1（59.4cm*84.1cm）", u"A2（42.0cm*59.4cm）", u"A3（29.7cm*42.0cm）",
       u"A4（21.0cm*29.7cm）", u"自定义"},
      true);
  std::tie(Frame5, Combo1, Text19, Text20) = std::tuple(paper_, paper_->combo, paper_->width, paper_->height);

  using Arrange = ChoiceGroup::Arrange;
  Frame6 = new ChoiceGroup(this, "Frame6", QStringLiteral("打印方向"),
                           {{&Option9, "Option9", u" 纵向", "z"}, {&Option10, "Option10", u"横向", "h"}}, Arrange::Row,
                           true);
  Frame7 = new ChoiceGroup(this, "Frame7", QStringLiteral("左右划分原则"),
                           {{&Option3, "Option3", u"按前进方向", "q"},
                            {&Option13, "Option13", u"按水流方向", "s"},
                            {&Option8, "Option8", u"不判断", "n"}},
                           Arrange::Column, true);
  Frame8 = new ChoiceGroup(this, "Frame8", QStringLiteral("前进与水流关系"),
                           {{&Option1, "Option1", u"顺水而行", "ss"},
                            {&Option2, "Option2", u"逆水而行", "ns"},
                            {&Option5, "Option5", u"不判断", "n"}},
                           Arrange::Column, true);
  Frame9 = new ChoiceGroup(this, "Frame9", QStringLiteral("迎水面位置"),
                           {{&Option4, "Option4", u"在断面左侧", "z"},
                            {&Option14, "Option14", u"在断面右侧", "y"},
                            {&Option15, "Option15", u"不判断", "n"}},
                           Arrange::Column, true);
  Frame10 =
      new ChoiceGroup(this, "Frame10", QString(),
                      {{&Option6, "Option6", u"每页绘图签", "all"}, {&Option7, "Option7", u"结束页绘图签", "single"}},
                      Arrange::Row, true);

  Command1 = Named(new QPushButton(QStringLiteral("确  定"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  Command5 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command6");
  statusPanel_ = MakeStatusBar(this, StatusBar1);

  // The state before loading (the switches are ticked as they are made): the load's changes then
  // run the rules of the boxes they change.
  for (QRadioButton* b : {Option11, Option10, Option3, Option1, Option15, Option6}) b->setChecked(true);

  // Arrangement: the section file on top; a left column (station form with the station pair, the
  // numbers, the switches) and a right column (paper, orientation, left/right basis, flow, water face,
  // title-block scope); the drawing's name and the four buttons at the bottom.
  auto* left = new QVBoxLayout;
  left->setSpacing(3);
  left->addWidget(Frame1);
  left->addLayout(stations_->pairLayout());
  left->addWidget(Frame4);
  left->addWidget(Frame3);

  auto* sides = new QHBoxLayout;
  sides->addWidget(Frame8);
  sides->addWidget(Frame9);
  auto* right = new QVBoxLayout;
  right->setSpacing(3);
  right->addWidget(Frame5);
  right->addWidget(Frame6);
  right->addWidget(Frame7);
  right->addLayout(sides);
  right->addWidget(Frame10);
  right->addStretch(1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* b : {Command1, Command5, Command6, Command2}) buttons->addWidget(b);

  StackWindow(this, {{head.source.layout, 0}, {columns, 1}, {head.save.layout, 0}, {buttons, 0}}, StatusBar1)
      ->setSpacing(2);
}

void gzhdcad::connectHandlers() {
  connect(Command1, &QPushButton::clicked, this, &gzhdcad::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &gzhdcad::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &gzhdcad::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &gzhdcad::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &gzhdcad::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &gzhdcad::Command6_Click);
  connect(Combo1, &QComboBox::activated, this, &gzhdcad::Combo1_Click);

  // Option buttons act when clicked; the load calls their effects itself where it selects them.
  connect(Option9, &QRadioButton::clicked, this, [this] { showPaper(state_.drawing.PaperIndex, true, true); });
  connect(Option10, &QRadioButton::clicked, this, [this] { showPaper(state_.drawing.PaperIndex, false, true); });
  connect(Option11, &QRadioButton::clicked, this, [this] { selectStationForm(true); });
  connect(Option12, &QRadioButton::clicked, this, [this] { selectStationForm(false); });

  // Check boxes act whenever their state changes, by the user or by the window itself.
  connect(Check2, &QCheckBox::toggled, this, [this](bool on) { clearScope(on); });
  connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
    // Re-ticked, the strip takes the default width of 20 mm (200 mm drew every section off its sheet).
    Text14->setText(on ? QStringLiteral("20") : QString());
    Text14->setEnabled(on);
  });
  connect(Check4, &QCheckBox::toggled, this, [this](bool on) {
    Text12->setText(on ? QString() : QStringLiteral("0"));
    Text12->setEnabled(!on);
  });
  connect(Check5, &QCheckBox::toggled, this, [this](bool on) {
    Text9->setText(on ? QString() : QStringLiteral("50"));
    Text9->setEnabled(!on);
  });
  connect(Check8, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      context_.windows.show(QStringLiteral("bjwjm"));
      setStatusText(QStringLiteral("绘制两个断面线，进行图形比较。"));
    } else {
      setStatusText(QStringLiteral("常规横断图绘制"));
    }
  });

  connect(Text16, &QLineEdit::textChanged, this,
          [this] { setStatusText(QStringLiteral("确定后形成*.dxf格式文件，在AutoCAD下调阅*.dxf文件。")); });
  // A count being typed ("1O") keeps the last one read whole; OK names a typo.
  connect(Text5, &QLineEdit::textChanged, this, [this](const QString& text) {
    state_.drawing.SectionsPerSheet = CheckedBoxValue(text, state_.drawing.SectionsPerSheet);
  });
  stations_->watchEnd(Option1, [this] {
    state_.job.EndStationText = Text2->text();
    if (state_.drawing.PageCountMode == PageTotal::Typed) Text9->setEnabled(false);
  });
}

void gzhdcad::setStatusText(const QString& text) { statusPanel_->setText(text); }

QString gzhdcad::statusText() const { return statusPanel_->text(); }

QString gzhdcad::sourceFilter() const {
  if (Check4->isChecked()) {
    return QStringLiteral("ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|all files(*.*)|*.*");
  }
  return QStringLiteral(
      "cgh files(*.cgh)|*.cgh|shd files(*.shd)|*.shd|hsy files(*.hsy)|*.hsy|text files(*.txt)|*.txt|all files(*.*)|*.*");
}

void gzhdcad::selectStationForm(bool standard) { stations_->showForm(standard, "200"); }

// "绘制图签": both scope options cleared, and enabled only with title blocks.
void gzhdcad::clearScope(bool enabled) {
  for (QRadioButton* b : {Option6, Option7}) {
    Clear(b);
    b->setEnabled(enabled);
  }
}

void gzhdcad::showPaper(int index, bool portrait, bool setComboText) {
  ShowDrawingPaper(state_.drawing, index, portrait, *paper_, setComboText);
}

void gzhdcad::Combo1_Click(int index) {
  state_.drawing.PaperIndex = static_cast<int16_t>(index);
  showPaper(index, Option9->isChecked(), false);
}

// ---- settings file -------------------------------------------------------------------------------

void gzhdcad::writeDefaultSettings() const {
  SettingsWriter w;
  StationForm::Write(w, kYes, QStringLiteral("0+000"), QStringLiteral("10+000"));
  for (const char* line : kDefaultLines) w.raw(QString::fromLatin1(line));
  w.save(SettingsFileName());
}

// A file that is short or holds text where a number belongs gives the defaults for those values.
void gzhdcad::readSettings() {
  SettingsReader in;
  in.open(SettingsFileName());
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;
  StationForm::Read(in, stationWord_, job.StartStationText, job.EndStationText);
  d.PrintDataFlag = ReadFlag(in, true);
  d.PageCountMode = PageTotalOfWord(in.text(QStringLiteral("moren")), PageTotal::Typed);
  d.SketchStripFlag = ReadFlag(in, true);
  d.TitleBlockFlag = ReadFlag(in, true);
  d.AddedPointsFlag = ReadFlag(in, false);
  d.CoordinateLabelFlag = ReadFlag(in, false);
  // 标准参数: the standard file's word; any other word stands for the general file, as the window
  // saves it.
  const bool standard = in.text(QStringLiteral("ccl")) == DrawingLayoutWord(SectionLayout::Ccl);
  job.SourceLayoutCode = standard ? SectionLayout::Ccl : SectionLayout::General;
  d.PageRows = ReadInt16(in, 50);
  d.PageColumns = ReadInt16(in, 5);
  d.VerticalScale = in.number(200);
  d.HorizontalScale = in.number(200);
  d.SectionsPerSheet = in.number(3);
  d.CentreOffsetMm = in.number(0);
  d.TotalPages = ReadInt16(in, 0);
  d.PageNumber = ReadInt16(in, 1);
  d.SketchStripWidth = in.number(20);
  d.DrawingStyleNumber = ReadInt16(in, 2);
  state_.job.SheetParameterCount = static_cast<float>(in.number(3));
  d.PaperIndex = ReadInt16(in, 3);
  d.SheetOrientation = in.text(QStringLiteral("h"));
  d.LeftRightBasis = LeftRightBasisOfWord(in.text(QStringLiteral("q")));
  d.FlowRelationCode = FlowRelationOfWord(in.text(QStringLiteral("ss")));
  d.SideBasisCode = SideBasisOfWord(in.text(QStringLiteral("z")));
  d.TitleBlockScope = TitleBlockScopeOfWord(in.text(QStringLiteral("all")));
  d.PaperWidth = static_cast<float>(in.number(100));
  d.PaperHeight = static_cast<float>(in.number(50));
}

void gzhdcad::Form_Load() {
  SetTwipsGeometry(this, 10, 2500, 7250, 7850);
  AskForUnitName(ui_, state_.titleBlock, kTitle);
  if (!SettingsFileExists(SettingsFileName())) {
    EnsureSettingsDir();
    writeDefaultSettings();
  }
  readSettings();
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;

  // Station form; its click effect presets the boxes, which then show the stored stations.
  if (stationWord_ == kYes || stationWord_ == kNo) {
    const bool standard = stationWord_ == kYes;
    (standard ? Option11 : Option12)->setChecked(true);
    selectStationForm(standard);
    Text1->setText(job.StartStationText);
    Text2->setText(job.EndStationText);
  }

  // Switches: each is ticked by its word and cleared by any other; a change runs its rule.
  Check1->setChecked(d.PrintDataFlag);
  Check5->setChecked(d.PageCountMode == PageTotal::Counted);
  Check3->setChecked(d.SketchStripFlag);
  Check2->setChecked(d.TitleBlockFlag);
  Check6->setChecked(d.AddedPointsFlag);
  Check7->setChecked(d.CoordinateLabelFlag);
  Check4->setChecked(job.SourceLayoutCode == SectionLayout::Ccl);

  Text3->setText(IntegerDigits(d.PageRows));
  Text6->setText(IntegerDigits(d.PageColumns));
  Text4->setText(BoxNumber(d.VerticalScale));
  Text7->setText(BoxNumber(d.HorizontalScale));
  Text5->setText(BoxNumber(d.SectionsPerSheet));
  Text8->setText(BoxNumber(d.CentreOffsetMm));
  if (d.TotalPages != 0) Text9->setText(IntegerDigits(d.TotalPages));
  Text10->setText(IntegerDigits(d.PageNumber));
  Text14->setText(BoxNumber(d.SketchStripWidth));
  Text18->setText(IntegerDigits(d.DrawingStyleNumber));
  Text12->setText(BoxNumber(state_.job.SheetParameterCount, Precision::Single));

  // Orientation (its click shows the paper of the index read), the three relations, the scope.
  const bool portrait = d.SheetOrientation == QLatin1String("z");
  if (portrait || d.SheetOrientation == QLatin1String("h")) {
    (portrait ? Option9 : Option10)->setChecked(true);
    showPaper(d.PaperIndex, portrait, true);
  }
  Frame7->select(d.LeftRightBasis, LeftRightBasisWord);
  Frame8->select(d.FlowRelationCode, FlowRelationWord);
  Frame9->select(d.SideBasisCode, SideBasisWord);
  (d.TitleBlockScope == TitleBlockScopeKind::EveryPage ? Option6 : Option7)->setChecked(true);
  Text19->setText(BoxNumber(d.PaperWidth, Precision::Single));
  Text20->setText(BoxNumber(d.PaperHeight, Precision::Single));

  // The paper of the stored index and orientation.
  showPaper(d.PaperIndex, portrait, true);

  ShowTitleBlockStyle(ui_, state_.titleBlock, [this](const QString& text) { setStatusText(text); },
                      {u"当前图签为样式%1 ， 高程系统为：", true, Text15, true, kTitle});
  if (Check4->isChecked()) {
    Text12->clear();
    Text12->setEnabled(false);
  }
}

// "应 用": every control into its line and its field (the file is created when it is missing).
void gzhdcad::Command5_Click() {
  if (!stations_->refuseSeparators(ui_, kTitle)) return;
  if (!BoxesAreNumbers(ui_, {{Text3, u"图形行数"}, {Text6, u"图形列数"}, {Text4, u"竖向比例"}, {Text7, u"横向比例"},
                             {Text5, u"每页个数"}, {Text8, u"偏移(mm)"}, {Text9, u"总图数号"}, {Text10, u"当前页数"},
                             {Text14, u"略图宽mm"}, {Text18, u"基点超高"}, {Text12, u"参数个数"}},
                       kTitle) ||
      !paper_->sizeTyped(ui_, kTitle)) {
    return;
  }
  TellSettingsSaved(ui_, saveSettings(), SettingsFileName());
}

bool gzhdcad::saveSettings() {
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;
  stations_->takeKind(stationWord_);
  job.StartStationText = Text1->text();
  job.EndStationText = Text2->text();
  d.PrintDataFlag = Check1->isChecked();
  d.PageCountMode = PageTotalOf(Check5);
  d.SketchStripFlag = Check3->isChecked();
  d.TitleBlockFlag = Check2->isChecked();
  d.AddedPointsFlag = Check6->isChecked();
  d.CoordinateLabelFlag = Check7->isChecked();
  job.SourceLayoutCode = Check4->isChecked() ? SectionLayout::Ccl : SectionLayout::General;
  const auto int16 = [](QLineEdit* box) { return RoundHalfEvenToInt16(CheckedBoxValue(box)); };
  d.PageRows = int16(Text3);
  d.PageColumns = int16(Text6);
  d.VerticalScale = CheckedBoxValue(Text4);
  d.HorizontalScale = CheckedBoxValue(Text7);
  d.SectionsPerSheet = CheckedBoxValue(Text5);
  d.CentreOffsetMm = CheckedBoxValue(Text8);
  d.TotalPages = int16(Text9);
  d.PageNumber = int16(Text10);
  d.SketchStripWidth = CheckedBoxValue(Text14);
  d.DrawingStyleNumber = int16(Text18);
  state_.job.SheetParameterCount = static_cast<float>(CheckedBoxValue(Text12));
  Frame6->take(d.SheetOrientation);
  const QString basisWord = Frame7->take(d.LeftRightBasis, LeftRightBasisWord, LeftRightBasisOfWord);
  const QString flowWord = Frame8->take(d.FlowRelationCode, FlowRelationWord, FlowRelationOfWord);
  const QString sideWord = Frame9->take(d.SideBasisCode, SideBasisWord, SideBasisOfWord);
  d.TitleBlockScope = Option6->isChecked() ? TitleBlockScopeKind::EveryPage : TitleBlockScopeKind::LastPage;
  const QString scopeWord = TitleBlockScopeWord(d.TitleBlockScope);
  paper_->takeSize(d);

  SettingsWriter w;
  StationForm::Write(w, stationWord_, job.StartStationText, job.EndStationText);
  w.text(FlagWord(d.PrintDataFlag)).text(PageTotalWord(d.PageCountMode));
  for (const bool on : {d.SketchStripFlag, d.TitleBlockFlag, d.AddedPointsFlag, d.CoordinateLabelFlag}) {
    w.text(FlagWord(on));
  }
  w.text(DrawingLayoutWord(job.SourceLayoutCode));
  w.number(d.PageRows).number(d.PageColumns).number(d.VerticalScale).number(d.HorizontalScale);
  w.number(d.SectionsPerSheet).number(d.CentreOffsetMm).number(d.TotalPages).number(d.PageNumber);
  w.number(d.SketchStripWidth).number(d.DrawingStyleNumber).number(state_.job.SheetParameterCount, Precision::Single);
  w.number(d.PaperIndex);
  w.text(d.SheetOrientation).text(basisWord).text(flowWord).text(sideWord).text(scopeWord);
  w.number(d.PaperWidth, Precision::Single).number(d.PaperHeight, Precision::Single);
  return w.save(SettingsFileName());
}

// ---- buttons -------------------------------------------------------------------------------------

void gzhdcad::Command2_Click() { WindowRegistry::Unload(this); }

void gzhdcad::Command6_Click() {
  ui_.message(QStringLiteral("本窗口绘制设计院格式的横断图（GS），各项参数的说明同常规横断图绘制窗口。"), Buttons::Ok,
              Icon::Information, kTitle);
  context_.windows.show(QStringLiteral("hdmhelp"));
}

void gzhdcad::Command3_Click() {
  SourceFileChosen(AskOpenFileName(this, QStringLiteral("打开数据成果文件窗口(绘制横断图）"), sourceFilter()));
}

void gzhdcad::SourceFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  state_.job.SourceFileName = name;
  Text16->setText(name);
  Text17->setText(GsProposedDrawingName(name));
  Text2->setEnabled(true);
  Text2->setFocus();
  Text9->setEnabled(false);
}

void gzhdcad::Command4_Click() {
  DrawingFileChosen(AskSaveFileName(this, QStringLiteral("打开要保存的数据成果文件窗口"),
                                    QStringLiteral("dxf files(*.dxf)|*.dxf|text files(*.txt)|*.txt|all files(*.*)|*.*")));
}

void gzhdcad::DrawingFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  state_.job.DxfFileName = name;
  Text17->setText(name);
}

GsDrawingBoxes gzhdcad::boxes() const {
  const JobParameters& job = state_.job;
  const DrawingOptions& d = state_.drawing;
  GsDrawingBoxes b;
  // What the window keeps in its records rather than in a control, and what a group without a choice
  // keeps: the station form last taken, the paper the list last gave and its orientation, the option
  // groups' choices and the comparison file as bjwjm left it (a flag no layout names reads standard
  // records). The controls then, as declared (GsDrawingControls).
  b.StationKindFlag = stationWord_;
  b.sheet.PaperName = d.PaperName;
  b.sheet.portrait = d.SheetOrientation == QLatin1String("z");
  b.FlowRelationCode = d.FlowRelationCode;
  b.LeftRightBasis = d.LeftRightBasis;
  b.SideBasisCode = d.SideBasisCode;
  b.comparison = {job.SecondFileName, d.CompareCclFlag, d.CompareParameterCount, job.MergeSideCode};
  ReadControls(*this, GsDrawingControls(), b);
  return b;
}

// "确  定".
void gzhdcad::Command1_Click() {
  const GsDrawingBoxes typed = boxes();
  // The settings the window shows again at its next load and saves with "应 用".
  DrawingOptions& d = state_.drawing;
  if (typed.sheet.PaperName == QLatin1String("zdy")) {
    // A custom paper keeps its centimetres here; the run gets millimetres in its own records.
    if (const std::optional<double> w = BoxValue(typed.sheet.PaperWidthText)) d.PaperWidth = static_cast<float>(*w);
    if (const std::optional<double> h = BoxValue(typed.sheet.PaperHeightText)) d.PaperHeight = static_cast<float>(*h);
  }
  const Made<GsDrawingJob> made = MakeGsDrawingJob(typed);
  if (!JobMadeIn(this, ui_, made)) return;
  const GsDrawingJob& job = made.job();

  if (state_.check.ProcessedCount == 0) {
    ui_.message(QStringLiteral("再次确定高程系统、水流与前进方向的关系、左右划分等！"), Buttons::Ok, Icon::Question,
                QStringLiteral("确定水流与方向等提示"));
    state_.check.ProcessedCount += 1;
    setStatusText(QStringLiteral("请点击确定键,形成*.DXF文件!"));
    return;
  }
  const auto status = [this](const QString& text) { setStatusText(text); };
  if (!KeepExistingDrawing(ui_, {job.DxfFileName}, QStringLiteral("绘制横断图提示") + kTag, status, false)) return;
  draw(job);
}

// Hands the job to the run, which draws with its own copy of the records (the paper in
// millimetres), so the window's values stay as it shows them. A run that stopped on a message leaves
// both file boxes filled.
void gzhdcad::draw(const GsDrawingJob& job) {
  const RunEnd end = driver_ ? driver_(job, state_, ui_) : RunEnd::NotWritten;
  // A stopped run keeps the window's entries for the next try.
  if (end == RunEnd::Stopped) setStatusText(RunStoppedMessage());
  if (end != RunEnd::Written) return;
  Text16->clear();
  Text17->clear();
  setStatusText(QStringLiteral("完成横断绘制：") + job.SourceFileName);
}

}  // namespace velmora
