#include "crosssection/ui/hdcad.h"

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
#include <iterator>
#include <optional>
#include <tuple>
#include <vector>
#include <utility>

#include "crosssection/begin_run.h"
#include "crosssection/cross_section_controls.h"
#include "crosssection/cross_section_job.h"
#include "crosssection/cross_section_run.h"
#include "crosssection/crosssection_state.h"
#include "crosssection/excel_drawing.h"
#include "drawing/choice_words.h"
#include "drawing/page_finishing.h"
#include "drawing/drawing_names.h"
#include "drawing/sheet_layout.h"
#include "drawing/ui/drawing_dialog.h"
#include "drawing/ui/drawing_panels.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_layouts.h"
#include "platform/numtext.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("绘制横断图");
const QString kYes = QStringLiteral("y");
const QString kNo = QStringLiteral("n");

// The source layouts' option buttons, one an entry of the drawing's list of layouts, in its order;
// their names are the declaration's (kCrossSectionLayoutOptions).
QRadioButton* hdcad::* const kLayoutOptions[] = {&hdcad::Option4,  &hdcad::Option8,  &hdcad::Option13, &hdcad::Option18,
                                                 &hdcad::Option14, &hdcad::Option21, &hdcad::Option19, &hdcad::Option20};
static_assert(std::size(kLayoutOptions) == std::size(kCrossSectionLayoutOptions));

const std::vector<const LayoutChoice*>& Sources() {
  static const std::vector<const LayoutChoice*> list = LayoutChoicesOf(LayoutTool::Drawing);
  return list;
}

// The layout an entry of the list gives: the registry's layout of its drawing word (every entry's
// word is one).
SectionLayout LayoutOfChoice(const LayoutChoice& choice) {
  return FindLayout(LayoutTool::Drawing, QString::fromLatin1(choice.code))->layout;
}

}  // namespace

CrossSectionDrivers DefaultCrossSectionDrivers(std::function<void(const QString&)> status,
                                               std::function<void(const QString&)> stopped) {
  return {[stopped](const CrossSectionDrawingJob& job, CrossSectionState state, Ui& ui) {
            DrawCrossSectionsDxf(job, state, ui, stopped, Parallelism{});
          },
          [stopped](const CrossSectionDrawingJob& job, CrossSectionState state, Ui& ui) {
            DrawBeginSectionsDxf(job, state, ui, stopped);
          },
          [status = std::move(status), stopped = std::move(stopped)](const CrossSectionDrawingJob& job,
                                                                     CrossSectionState state, Ui& ui) {
            DrawFromExcelWorkbook(job, state, ui, status, stopped);
          }};
}

hdcad::hdcad(const WindowContext<CrossSectionState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("hdcad"));
  drivers_ = DefaultCrossSectionDrivers([this](const QString& text) {
                                          runStatus_.update(0, [this, text] { statusPanel_->setText(text); });
                                        },
                                        [this](const QString& text) {
                                          setStatusText(text);
                                          runStopText_ = text;
                                          runStopped_ = true;
                                        });
  buildControls();
  Form_Load();
}

void hdcad::buildControls() {
  setWindowTitle(QStringLiteral("绘制横断图参数选项(通用)"));

  // Source file, drawing, station form and the station pair.
  const CrossSectionHead head =
      MakeCrossSectionHead(this, {"Option11", "Option12", "Option22", "Option23"}, QStringLiteral("10+700"));
  stations_ = head.stations;
  std::tie(Option11, Option12, Option22, Option23) =
      std::tuple(stations_->standard, stations_->numbered, stations_->spare1, stations_->spare2);
  Option11->setChecked(true);

  // Source layouts.
  Frame2 = Named(new QGroupBox(QStringLiteral("源数据格式"), this), "Frame2");
  auto* layouts = Compact(new QGridLayout(Frame2));
  Q_ASSERT(Sources().size() == std::size(kLayoutOptions));
  for (size_t i = 0; i < std::size(kLayoutOptions); ++i) {
    this->*kLayoutOptions[i] = Named(new QRadioButton(ChoiceCaption(*Sources()[i]), Frame2), kCrossSectionLayoutOptions[i]);
    layouts->addWidget(this->*kLayoutOptions[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
  }
  Option4->setChecked(true);

  // Drawing switches, four a line: three a line, the window was taller than the work area of a
  // 720-pixel screen with Noto Sans CJK.
  Frame3 = new SwitchGrid(this, "Frame3", QStringLiteral("绘图选项"),
                          {{&Check1, "Check1", u"打印数据", true},
                           {&Check10, "Check10", u"自动偏移", false},
                           {&Check5, "Check5", u"默认图数", true},
                           {&Check4, "Check4", u"添加竖线", false},
                           {&Check3, "Check3", u"绘制略图", true},
                           {&Check9, "Check9", u"标注坐标", false},
                           {&Check8, "Check8", u"绘外廓线", false},
                           {&Check7, "Check7", u"名称待定", false},
                           {&Check2, "Check2", u"绘制图签", true},
                           {&Check6, "Check6", u"绘加测点", false},
                           {&Check11, "Check11", u"绘比较图", false},
                           {&Check12, "Check12", u"名称待定", false}},
                          4, true);

  // Numeric boxes, two columns.
  Frame4 = MakeSheetGrid(
      this, u"总图数=", {"50", "5", "200", "200", "2", "-120", "", "1", "20", "1", "3", "2012.02"},
      {&Text3, &Text6, &Text4, &Text7, &Text5, &Text8, &Text9, &Text10, &Text14, &Text18, &Text12, &Text15});

  // Paper.
  paper_ = new PaperPanel(
      this,
      {"Frame5", "Combo1", "Label19", u"宽度(W)", "Text19", "Label21", "Label20", u"高度(E)", "Text20", "Label22"},
      {u"A0（84.1厘米*118.8厘米）", u"A1（59.4厘米*84.1厘米）", u"A2（42.0厘米*59.4厘米）", u"A3（29.7厘米*42.0厘米）",
       u"A4（21.0厘米*29.7厘米）", u"自定义"},
      true);
  std::tie(Frame5, Combo1, Text19, Text20) = std::tuple(paper_, paper_->combo, paper_->width, paper_->height);
  Combo1->setEditText(QStringLiteral("A3(29.7厘米*42厘米)"));
  Text19->setText(QStringLiteral("29.7"));
  Text20->setText(QStringLiteral("42.0"));

  using Arrange = ChoiceGroup::Arrange;
  Frame6 =
      new ChoiceGroup(this, "Frame6", QStringLiteral("打印方向"),
                      {{&Option9, "Option9", u"纵向", "z"}, {&Option10, "Option10", u"横向", "h"}}, Arrange::Row, true);
  Option10->setChecked(true);
  Frame7 = new ChoiceGroup(this, "Frame7", QStringLiteral("左右划分原则"),
                           {{&Option3, "Option3", u"以前进方向分左右", "q"},
                            {&Option7, "Option7", u"以水流方向分左右", "s"},
                            {&Option6, "Option6", u"不判断", "n"}},
                           Arrange::Row, true);
  Option7->setChecked(true);
  Frame8 = new ChoiceGroup(this, "Frame8", QStringLiteral("前进与水流关系"),
                           {{&Option1, "Option1", u"顺水而行", "ss"},
                            {&Option2, "Option2", u"逆水而行", "ns"},
                            {&Option5, "Option5", u"不判断", "n"}},
                           Arrange::Column, true);
  Option1->setChecked(true);
  Frame9 = new ChoiceGroup(this, "Frame9", QStringLiteral("迎水面位置"),
                           {{&Option15, "Option15", u"在断面左侧", "z"},
                            {&Option16, "Option16", u"在断面右侧", "y"},
                            {&Option17, "Option17", u"不判断", "n"}},
                           Arrange::Column, true);

  Command1 = Named(new QPushButton(QStringLiteral("确  定"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  Command5 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command6");
  statusPanel_ = MakeStatusBar(this, StatusBar1);

  // Arrangement: the source file on top; a left column (station form with the station pair,
  // switches, numbers, left/right basis) and a right column (layouts, paper, orientation, flow
  // beside the upstream face); the drawing's name, then the four buttons, at the bottom.
  auto* formRow = new QHBoxLayout;
  formRow->addWidget(Frame1);
  formRow->addLayout(stations_->pairLayout());
  auto* left = new QVBoxLayout;
  left->setSpacing(3);
  left->addLayout(formRow);
  left->addWidget(Frame3);
  left->addWidget(Frame4);
  left->addWidget(Frame7);

  auto* sides = new QHBoxLayout;
  sides->addWidget(Frame8);
  sides->addWidget(Frame9);
  auto* right = new QVBoxLayout;
  right->setSpacing(3);
  right->addWidget(Frame2);
  right->addWidget(Frame5);
  right->addWidget(Frame6);
  right->addLayout(sides);
  right->addStretch(1);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  // The buttons on a line of their own: beside them the drawing's name had room for a few letters.
  auto* buttons = ButtonRow({Command1, Command5, Command6, Command2});
  StackWindow(this, {{head.source.layout, 0}, {columns, 1}, {head.save.layout, 0}, {buttons, 0}}, StatusBar1)
      ->setSpacing(3);

  // Buttons.
  connect(Command1, &QPushButton::clicked, this, &hdcad::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &hdcad::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &hdcad::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &hdcad::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &hdcad::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &hdcad::Command6_Click);
  connect(Combo1, &QComboBox::activated, this, &hdcad::Combo1_Click);

  // Option buttons act when the user clicks them (the load calls the same effects itself).
  connect(Option9, &QRadioButton::clicked, this, [this] { orientationClicked(true); });
  connect(Option10, &QRadioButton::clicked, this, [this] { orientationClicked(false); });
  connect(Option11, &QRadioButton::clicked, this, [this] { selectStationForm(true); });
  connect(Option12, &QRadioButton::clicked, this, [this] { selectStationForm(false); });
  connect(Option4, &QRadioButton::clicked, this, [this] {
    Text12->clear();
    Text12->setEnabled(false);
  });
  for (QRadioButton* b : {Option8, Option13, Option14, Option19}) {
    connect(b, &QRadioButton::clicked, this, &hdcad::enableParameterCount);
  }
  connect(Option20, &QRadioButton::clicked, this, [this] {
    setStatusText(QStringLiteral("Excel的横断形式，分 Excel2003(*.xls)与Excel2007(*.xlsx) 两种!"));
  });

  // Check boxes act whenever their state changes, by the user or by the window itself.
  connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
    Text14->setText(on ? QStringLiteral("20") : QString());
    Text14->setEnabled(on);
  });
  connect(Check10, &QCheckBox::toggled, this, [this] { Text8->setText(QStringLiteral("0")); });
  connect(Check11, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      context_.windows.show(QStringLiteral("bjwjm"));
      setStatusText(QStringLiteral("绘制两个断面线，进行图形比较。"));
    } else {
      setStatusText(QStringLiteral("常规横断图绘制"));
    }
  });
  for (QCheckBox* b : {Check7, Check12}) {
    connect(b, &QCheckBox::toggled, this, [this] {
      ui_.message(QStringLiteral("您需要那种横断数据格式,这是给您留的!"), Buttons::Ok, Icon::Information,
                  QStringLiteral("Velmora信息提示"));
    });
  }

  connect(Text16, &QLineEdit::textChanged, this, [this] {
    setStatusText(QStringLiteral("按确定键后形成*.dxf格式图形文件，在AutoCAD下调阅(*.dxf格式)图形文件浏览。"));
  });
  // A count being typed ("1O") keeps the last one read whole; OK names a typo.
  connect(Text5, &QLineEdit::textChanged, this, [this](const QString& text) {
    state_.drawing.SectionsPerSheet = CheckedBoxValue(text, state_.drawing.SectionsPerSheet);
  });
  stations_->watchEnd(Option1, [this] {
    state_.job.EndStationText = Text2->text();
    if (state_.drawing.PageCountMode == PageTotal::Typed) Text9->setEnabled(false);
  });
}

void hdcad::setStatusText(const QString& text) {
  runStatus_.drop(0);
  statusPanel_->setText(text);
}

QString hdcad::statusText() const { return statusPanel_->text(); }

QString hdcad::sourceFilter() const {
  for (size_t i = 0; i < std::size(kLayoutOptions); ++i) {
    if ((this->*kLayoutOptions[i])->isChecked()) return QString::fromUtf16(Sources()[i]->filter);
  }
  return QString::fromUtf16(Sources()[0]->filter);
}

SectionLayout hdcad::selectedLayout() const {
  for (size_t i = 0; i < std::size(kLayoutOptions); ++i) {
    if ((this->*kLayoutOptions[i])->isChecked()) return LayoutOfChoice(*Sources()[i]);
  }
  return state_.job.SourceLayoutCode;
}

QString hdcad::layoutCaption(SectionLayout layout) const {
  for (const LayoutChoice* c : Sources()) {
    if (LayoutOfChoice(*c) == layout) return ChoiceCaption(*c);
  }
  return DrawingLayoutWord(layout);
}

void hdcad::selectStationForm(bool standard) { stations_->showForm(standard, "500"); }

void hdcad::enableParameterCount() {
  Text12->setEnabled(true);
  Text12->setText(parameterCountEmpty_ ? QString() : BoxNumber(state_.job.SheetParameterCount, Precision::Single));
}

// The paper of the list at `index` for an orientation: its name, the width and height boxes and,
// when asked, the combo text. An index outside the list changes nothing.
void hdcad::showPaper(int index, bool portrait, bool setComboText) {
  ShowDrawingPaper(state_.drawing, index, portrait, *paper_, setComboText);
}

void hdcad::orientationClicked(bool portrait) { showPaper(state_.drawing.PaperIndex, portrait, true); }

void hdcad::Combo1_Click(int index) {
  state_.drawing.PaperIndex = static_cast<int16_t>(index);
  const bool portrait = Option9->isChecked();
  showPaper(index, portrait, false);
  if (index == kCustomPaperIndex && portrait) Text19->setFocus();
}

// ---- settings file -------------------------------------------------------------------------------

void hdcad::writeDefaultSettings() const {
  SettingsWriter w;
  StationForm::Write(w, kYes, QStringLiteral("0+000"), QStringLiteral("10+000"));
  for (const char* line : {"y", "moren", "y", "y", "n", "n", "n", "n", "50", "5", "200", "200", "3", "0", "0", "1", "20",
                           "2", "3", "3", "h", "q", "ss", "z", "ccl", "shuxian"}) {
    w.raw(QString::fromLatin1(line));
  }
  w.number(42, Precision::Single).number(29.7, Precision::Single);
  w.save(SettingsFileName());
}

// A file that is short or holds text where a number belongs gives the defaults for those values.
// The two lines the window itself writes empty (the strip width after "绘制略图" was cleared, the
// parameter count of the ccl layout) load as empty boxes, their fields as OK reads an empty box:
// a default there would draw every section elsewhere after a restart and be saved at the next
// "应 用".
hdcad::LoadedBoxes hdcad::readSettings() {
  SettingsReader in;
  in.open(SettingsFileName());
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;
  StationForm::Read(in, stationWord_, job.StartStationText, job.EndStationText);
  d.PrintDataFlag = ReadFlag(in, true);
  d.PageCountMode = PageTotalOfWord(in.text(QStringLiteral("moren")), PageTotal::Counted);
  d.SketchStripFlag = ReadSwitch(in, true, Check3);
  d.TitleBlockFlag = ReadSwitch(in, true, Check2);
  d.OuterFrameFlag = ReadSwitch(in, false, Check8);
  d.AddedPointsFlag = ReadSwitch(in, false, Check6);
  d.CoordinateLabelFlag = ReadSwitch(in, false, Check9);
  job.ArrangementFlag = ReadFlag(in, false);
  d.PageRows = ReadInt16(in, 50);
  d.PageColumns = ReadInt16(in, 5);
  d.VerticalScale = in.number(200);
  d.HorizontalScale = in.number(200);
  d.SectionsPerSheet = in.number(3);
  d.CentreOffsetMm = in.number(0);
  d.TotalPages = ReadInt16(in, 0);
  d.PageNumber = ReadInt16(in, 1);
  LoadedBoxes loaded;
  const std::optional<double> width = in.numberOrEmpty(20);
  loaded.sketchWidth = !width;
  d.SketchStripWidth = width.value_or(0);
  d.DrawingStyleNumber = ReadInt16(in, 2);
  const std::optional<double> count = in.numberOrEmpty(3);
  loaded.parameterCount = !count;
  state_.job.SheetParameterCount = static_cast<float>(count.value_or(0));
  d.PaperIndex = ReadInt16(in, 3);
  d.SheetOrientation = in.text(QStringLiteral("h"));
  d.LeftRightBasis = LeftRightBasisOfWord(in.text(QStringLiteral("q")));
  d.FlowRelationCode = FlowRelationOfWord(in.text(QStringLiteral("ss")));
  sideWord_ = in.text(QStringLiteral("z"));
  d.SideBasisCode = SideBasisOfWord(sideWord_);
  if (const LayoutUse* source = FindLayout(LayoutTool::Drawing, in.text(QStringLiteral("ccl")))) {
    loaded.layout = source->layout;
    job.SourceLayoutCode = source->layout;
  }
  d.VerticalLineStyle = VerticalLineOfWord(in.text(QStringLiteral("shuxian")));
  d.PaperWidth = static_cast<float>(in.number(42));
  d.PaperHeight = static_cast<float>(in.number(29.7));
  return loaded;
}

void hdcad::Form_Load() {
  SetTwipsGeometry(this, 10, 2500, 9000, 8200);
  state_.run.SharedCounter = 0;
  AskForUnitName(ui_, state_.titleBlock, kTitle);
  if (!SettingsFileExists(SettingsFileName())) {
    EnsureSettingsDir();
    writeDefaultSettings();
  }
  const LoadedBoxes loaded = readSettings();
  parameterCountEmpty_ = loaded.parameterCount;
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;

  // Station form; its click effect presets the boxes, which then show the stored stations.
  if (stationWord_ == kYes) {
    Option11->setChecked(true);
    selectStationForm(true);
  } else if (stationWord_ == kNo) {
    Option12->setChecked(true);
    selectStationForm(false);
  }
  Text1->setText(job.StartStationText);
  Text2->setText(job.EndStationText);

  // Switches ("打印数据" is cleared by any word but "y"; the others keep their state for a word
  // they do not know). Changing a box runs its effect; the boxes below then show the stored values.
  Check1->setChecked(d.PrintDataFlag);
  Check5->setChecked(d.PageCountMode == PageTotal::Counted);
  Check3->setChecked(d.SketchStripFlag);
  Check2->setChecked(d.TitleBlockFlag);
  Check8->setChecked(d.OuterFrameFlag);
  Check6->setChecked(d.AddedPointsFlag);
  Check9->setChecked(d.CoordinateLabelFlag);
  Check10->setChecked(job.ArrangementFlag);

  Text3->setText(IntegerDigits(d.PageRows));
  Text6->setText(IntegerDigits(d.PageColumns));
  Text4->setText(BoxNumber(d.VerticalScale));
  Text7->setText(BoxNumber(d.HorizontalScale));
  Text5->setText(BoxNumber(d.SectionsPerSheet));
  Text8->setText(BoxNumber(d.CentreOffsetMm));
  if (d.TotalPages != 0) Text9->setText(IntegerDigits(d.TotalPages));
  Text10->setText(IntegerDigits(d.PageNumber));
  Text14->setText(loaded.sketchWidth ? QString() : BoxNumber(d.SketchStripWidth));
  Text18->setText(IntegerDigits(d.DrawingStyleNumber));
  Text12->setText(parameterCountEmpty_ ? QString() : BoxNumber(state_.job.SheetParameterCount, Precision::Single));

  // Paper, then the orientation button, whose effect shows the same paper again.
  const bool portrait = d.SheetOrientation == QLatin1String("z");
  showPaper(d.PaperIndex, portrait, true);
  (portrait ? Option9 : Option10)->setChecked(true);
  orientationClicked(portrait);

  Frame7->select(d.LeftRightBasis, LeftRightBasisWord);
  Frame8->select(d.FlowRelationCode, FlowRelationWord);
  Frame9->select(sideWord_);

  if (const std::optional<SectionLayout> layout = loaded.layout) {
    for (size_t i = 0; i < std::size(kLayoutOptions); ++i) {
      if (LayoutOfChoice(*Sources()[i]) == *layout) (this->*kLayoutOptions[i])->setChecked(true);
    }
    if (*layout == SectionLayout::Ccl) {
      Text12->setEnabled(false);
      Text12->clear();
    } else if (*layout == SectionLayout::Hsy || *layout == SectionLayout::Cgh || *layout == SectionLayout::Begin ||
               *layout == SectionLayout::General) {
      enableParameterCount();
    } else if (UseOf(LayoutTool::Drawing, *layout)->workbook) {
      setStatusText(QStringLiteral("Excel的横断形式，分 Excel2003(*.xls)与Excel2007(*.xlsx) 两种!"));
    }
  }
  Check4->setChecked(d.VerticalLineStyle == VerticalLineKind::Lines);

  ShowTitleBlockStyle(ui_, state_.titleBlock, [this](const QString& text) { setStatusText(text); },
                      {u"当前图签为样式%1。高程系统为：", true, Text15, true, kTitle});

  if (Check11->isChecked()) job.SecondFileName.clear();
  d.CompareFileFlag = false;
}

// "应 用": every control into its line (creating the file when it is missing).
void hdcad::Command5_Click() {
  if (!stations_->refuseSeparators(ui_, kTitle)) return;
  if (!BoxesAreNumbers(ui_, {{Text8, u"偏移(mm)"}, {Text9, u"总图数"}}, kTitle) || !paper_->sizeTyped(ui_, kTitle)) return;
  TellSettingsSaved(ui_, saveSettings(), SettingsFileName());
}

bool hdcad::saveSettings() {
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;
  stations_->takeKind(stationWord_);
  job.StartStationText = Text1->text();
  job.EndStationText = Text2->text();
  d.PrintDataFlag = Check1->isChecked();
  d.PageCountMode = PageTotalOf(Check5);
  d.SketchStripFlag = Check3->isChecked();
  d.TitleBlockFlag = Check2->isChecked();
  d.OuterFrameFlag = Check8->isChecked();
  d.AddedPointsFlag = Check6->isChecked();
  d.CoordinateLabelFlag = Check9->isChecked();
  job.ArrangementFlag = Check10->isChecked();
  d.SheetOrientation = Option9->isChecked() ? QStringLiteral("z") : QStringLiteral("h");
  const QString basisWord = Frame7->take(d.LeftRightBasis, LeftRightBasisWord, LeftRightBasisOfWord);
  const QString flowWord = Frame8->take(d.FlowRelationCode, FlowRelationWord, FlowRelationOfWord);
  Frame9->take(sideWord_);
  d.SideBasisCode = SideBasisOfWord(sideWord_);
  job.SourceLayoutCode = selectedLayout();
  const QString layoutWord = DrawingLayoutWord(job.SourceLayoutCode);
  d.VerticalLineStyle = Check4->isChecked() ? VerticalLineKind::Lines : VerticalLineKind::Plain;
  paper_->takeSize(d);

  SettingsWriter w;
  StationForm::Write(w, stationWord_, job.StartStationText, job.EndStationText);
  w.text(FlagWord(d.PrintDataFlag)).text(PageTotalWord(d.PageCountMode));
  for (const bool on : {d.SketchStripFlag, d.TitleBlockFlag, d.OuterFrameFlag, d.AddedPointsFlag, d.CoordinateLabelFlag,
                        job.ArrangementFlag}) {
    w.text(FlagWord(on));
  }
  w.text(Text3->text()).text(Text6->text()).text(Text4->text()).text(Text7->text()).text(Text5->text());
  w.number(CheckedBoxValue(Text8)).number(CheckedBoxValue(Text9));
  w.text(Text10->text()).text(Text14->text()).text(Text18->text()).text(Text12->text());
  w.number(d.PaperIndex);
  w.text(d.SheetOrientation).text(basisWord).text(flowWord).text(sideWord_);
  w.text(layoutWord).text(VerticalLineWord(d.VerticalLineStyle));
  w.number(d.PaperWidth, Precision::Single).number(d.PaperHeight, Precision::Single);
  return w.save(SettingsFileName());
}

// ---- buttons -------------------------------------------------------------------------------------

void hdcad::Command2_Click() { WindowRegistry::Unload(this); }

void hdcad::Command6_Click() { context_.windows.show(QStringLiteral("hdmhelp")); }

void hdcad::Command3_Click() {
  SourceFileChosen(AskOpenFileName(this, QStringLiteral("打开数据成果文件窗口(绘制横断图）"), sourceFilter()));
}

void hdcad::SourceFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  state_.job.SourceFileName = name;
  Text16->setText(name);
  Text17->setText(ProposedDrawingName(name));
  Text2->setEnabled(true);
  Text2->setFocus();
  Text9->setEnabled(false);
}

void hdcad::Command4_Click() {
  DrawingFileChosen(AskSaveFileName(this, QStringLiteral("打开数据成果文件窗口(绘制横断图）"),
                                    QStringLiteral("dxf files(*.dxf)|*.dxf|text files(*.txt)|*.txt|all files(*.*)|*.*")));
}

void hdcad::DrawingFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  state_.job.DxfFileName = name;
  Text17->setText(name);
}

CrossSectionDrawingBoxes hdcad::boxes() const {
  const JobParameters& job = state_.job;
  const DrawingOptions& d = state_.drawing;
  CrossSectionDrawingBoxes b;
  // What the window keeps in its records rather than in a control, and what a group without a choice
  // keeps: the layout and station form last taken, the paper the list last gave, the GS window's
  // title-block scope, the option groups' choices and the comparison file as bjwjm left it (a flag no
  // layout names reads standard records). The controls then, as declared (CrossSectionControls).
  b.SourceLayoutCode = job.SourceLayoutCode;
  b.StationKindFlag = stationWord_;
  b.sheet.PaperName = d.PaperName;
  b.sheet.titleBlockOnEveryPage = d.TitleBlockScope == TitleBlockScopeKind::EveryPage;
  b.FlowRelationCode = d.FlowRelationCode;
  b.LeftRightBasis = d.LeftRightBasis;
  b.SideBasisCode = d.SideBasisCode;
  b.comparison = {job.SecondFileName, d.CompareCclFlag, d.CompareParameterCount, job.MergeSideCode};
  ReadControls(*this, CrossSectionControls(), b);
  return b;
}

// "确  定".
void hdcad::Command1_Click() {
  const CrossSectionDrawingBoxes typed = boxes();
  // The settings the window shows again at its next load and saves with "应 用".
  DrawingOptions& d = state_.drawing;
  if (typed.sheet.PaperName == QLatin1String("zdy")) {
    // A custom paper keeps its centimetres here; the run gets millimetres in its own records.
    if (const std::optional<double> w = BoxValue(typed.sheet.PaperWidthText)) d.PaperWidth = static_cast<float>(*w);
    if (const std::optional<double> h = BoxValue(typed.sheet.PaperHeightText)) d.PaperHeight = static_cast<float>(*h);
  }
  const Made<CrossSectionDrawingJob> made = MakeCrossSectionDrawingJob(typed);
  if (!JobMadeIn(this, ui_, made)) return;
  const CrossSectionDrawingJob& job = made.job();
  parameterCountEmpty_ = false;  // the box has been read: an empty one now stands for 0

  if (state_.run.SharedCounter == 0) {
    ui_.message(QStringLiteral("再次确认高程系统、水流、前进方向、迎水面等关系！"), Buttons::Ok, Icon::Question,
                QStringLiteral("水流、前进方向等关系提示！"));
    state_.run.SharedCounter = static_cast<int16_t>(state_.run.SharedCounter + 1);
    return;
  }

  const auto status = [this](const QString& text) { setStatusText(text); };
  // A workbook is drawn through the section files converted from it, which the run replaces too.
  QStringList replaced{job.DxfFileName};
  if (const LayoutUse* source = UseOf(LayoutTool::Drawing, job.SourceLayoutCode); source && source->workbook) {
    const ExcelDrawingNames companions = ExcelDrawingFileNames(job.SourceFileName);
    replaced << companions.ccl << companions.cgh;
  }
  if (!KeepExistingDrawing(ui_, replaced, QStringLiteral("绘制横断图提示"), status)) return;
  dispatch(job);
}

// Hands the drawing to the driver of the source layout, which draws with its own copy of the
// records (the paper in millimetres), so the window's values stay as it shows them.
void hdcad::dispatch(const CrossSectionDrawingJob& job) {
  const SectionLayout layout = job.SourceLayoutCode;
  // The run follows the source's row: the section files the drawing reads itself (a drawing reader),
  // BEGIN files (the vertical reader) and a workbook. A layout the drawing does not name draws nothing.
  const LayoutUse* source = UseOf(LayoutTool::Drawing, layout);
  const LayoutReaders* readers = source ? LayoutInfo(layout).readers : nullptr;
  const bool conventional = readers && readers->drawing;
  const bool begin = !conventional && readers && readers->vertical;
  const bool workbook = !conventional && !begin && source && source->workbook;
  CrossSectionDrivers::Driver driver;
  if (conventional) {
    Check11->setChecked(false);
    driver = drivers_.conventional;
  } else if (begin) {
    driver = drivers_.begin;
  } else if (workbook) {
    setStatusText(QStringLiteral(" 该 Excel 数据格式打开较慢，请耐心等待......！"));
    driver = drivers_.excel;
  }
  if ((conventional || begin || workbook) && !driver) {
    ui_.message(QStringLiteral("源数据格式“%1”的绘图尚未提供，请选择其他数据格式。").arg(layoutCaption(layout)),
                Buttons::Ok, Icon::Information, kTitle);
    return;
  }
  if (driver) {
    runStopped_ = false;
    runStatus_.restart();
    driver(job, state_, ui_);
  }
  // A run that stopped keeps its stop text and the window's entries for the next try.
  if (runStopped_) return setStatusText(runStopText_);
  Text16->clear();
  Text17->clear();
  setStatusText(QStringLiteral("完成横断绘制：") + job.SourceFileName);
}

}  // namespace velmora
