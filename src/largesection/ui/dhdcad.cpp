/*
 * Runs the window that sets up and starts the large cross-section drawing. Opening it builds the
 * controls, reads the settings file into the shared records and fills the boxes from them; several
 * handlers then write single choices straight back into the records. 应用 checks the boxes, stores
 * them in the records and saves the settings file, while 确定 makes a job directly from the boxes
 * and hands it to the driver, so a drawing does not need 应用 first. The settings are positional, so
 * the defaults, the reader and the writer must keep the same order.
 */
#include "largesection/ui/dhdcad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <tuple>

#include "drawing/choice_words.h"
#include "drawing/page_finishing.h"
#include "drawing/parallel_dxf.h"
#include "drawing/ui/drawing_panels.h"
#include "fieldcalc/output_naming.h"
#include "largesection/large_section_controls.h"
#include "largesection/large_section_names.h"
#include "largesection/large_section_run.h"
#include "platform/numtext.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/row_files.h"
#include "shell/title_block_files.h"
#include "shell/ui/window_registry.h"
#include "largesection/largesection_state.h"

namespace velmora {
namespace {

const QString kYes = QStringLiteral("y");
const QString kBrowseTitle = QStringLiteral("打开数据成果文件窗口(绘制大横断图）");
const QString kParamTitle = QStringLiteral("绘制大横断图参数提示");
// Index of the custom entry in kPapers, which is also the last one, so the range checks on a paper
// index use it as their upper bound.
constexpr int kCustomPaper = 5;

// One paper of the list. The sizes are texts in centimetres as the boxes show them, while the page
// lengths and the limit are in millimetres. The order of kPapers must match the entries of Combo1,
// because the combo index is used directly as the table index.
struct PaperOption {
  const char* name;
  const char16_t* comboText;  // set on loading and on a print-direction change
  const char* portraitWidth;
  const char* portraitHeight;
  int portraitLength;
  int landscapeLength;
  int limit;  // page lengths above it are questioned on OK; 0: never
};
constexpr PaperOption kPapers[] = {
    {"A0", u" A0（84.1厘米*118.8厘米）", "84.1", "118.8", 700, 1000, 0},
    {"A1", u" A1（59.4厘米*84.1厘米）", "59.4", "84.1", 500, 700, 500},
    {"A2", u"A2（42.0厘米*59.4厘米）", "42", "59.4", 300, 500, 400},
    {"A3", u"A3(29.7厘米*42厘米)", "29.7", "42", 200, 300, 300},
    {"A4", u" A4（21.0厘米*29.7厘米）", "21", "29.7", 150, 200, 200},
    {"zdy", u"自定义", "", "", 0, 0, 0},
};

// Written as they stand, one entry a line, when no settings file exists. The second entry holds
// two values, the start and end stations, so 25 lines give the 26 values readSettings takes.
constexpr const char* kDefaults[] = {"y",  "0+000,10+000", "moren", "y",  "n",       "n", "50", "5",  "200",
                                     "200", "0",           "1",     "2",  "3",       "3", "h",  "q",  "ss",
                                     "shuxian", "y",       "n",     "42", "29.7",    "n", " 300 "};


}  // namespace

// The controls must exist before Form_Load, which fills them. The drawing is called through
// driver_, set here to the real run with the window's parallelism; Command1_Click treats an empty
// driver_ as a drawing not written.
dhdcad::dhdcad(const WindowContext<LargeSectionState>& context)
    : context_(context), state_(context.state), ui_(context.ui), driver_([](const LargeDrawingJob& job, LargeSectionState s, Ui& ui) {
        return DrawLargeCrossSections(job, s, ui, DrawingParallelism());
      }) {
  buildControls();
  Form_Load();
}

void dhdcad::buildControls() {
  setObjectName(QStringLiteral("dhdcad"));
  const FileRow data = MakeFileRow(this, "Label15", QStringLiteral("数据:"), "Text15", "Command3");
  const FileRow save = MakeFileRow(this, "Label16", QStringLiteral("保存:"), "Text16", "Command4");
  std::tie(Label15, Text15, Command3) = std::tuple(data.label, data.box, data.browse);
  std::tie(Label16, Text16, Command4) = std::tuple(save.label, save.box, save.browse);

  using Arrange = ChoiceGroup::Arrange;
  Frame1 = new ChoiceGroup(this, "Frame1", QStringLiteral("桩号形式"),
                           {{&Option11, "Option11", u"标准（0+000）", "y"},
                            {&Option17, "Option17", u"桩号（K0+000）", "K0+000"},
                            {&Option12, "Option12", u"非标准桩号", "n"},
                            {&Option18, "Option18", u"名称待定", nullptr}},
                           Arrange::Column, false);
  // The starting choices are made before the signals are connected at the end of this method, so
  // they run no handler. Form_Load relies on knowing which buttons are already on.
  Option12->setChecked(true);
  auto* range = new QGroupBox(this);
  range->setObjectName(QStringLiteral("FrameRange"));
  Label3 = Named(new QLabel(QStringLiteral("起点桩号="), range), "Label3");
  Text2 = Named(new QLineEdit(QStringLiteral("0+000"), range), "Text2");
  Label4 = Named(new QLabel(QStringLiteral("终点桩号="), range), "Label4");
  Text3 = Named(new QLineEdit(QStringLiteral("30+000"), range), "Text3");
  auto* rangeGrid = new QGridLayout(range);
  rangeGrid->addWidget(Label3, 0, 0);
  rangeGrid->addWidget(Text2, 0, 1);
  rangeGrid->addWidget(Label4, 1, 0);
  rangeGrid->addWidget(Text3, 1, 1);

  Frame2 = new ChoiceGroup(this, "Frame2", QStringLiteral("数据类型"),
                           {{&Option7, "Option7", u"标准格式(*.ccl)", "ccl"},
                            {&Option8, "Option8", u"通用格式(*.txt)", "txt"},
                            {&Option13, "Option13", u"名称待定", "begin"},
                            {&Option14, "Option14", u"名称待定", nullptr}},
                           Arrange::Column, false);
  Option7->setChecked(true);

  Frame3 = new NumberGrid(this, "Frame3", QStringLiteral("图形参数"),
                          {{&Text4, "Text4", "Label5", u"图形行数", "50"},
                           {&Text5, "Text5", "Label6", u"图形列数", "5"},
                           {&Text6, "Text6", "Label7", u"总图数", ""},
                           {&Text7, "Text7", "Label8", u"当前页数", "1"},
                           {&Text8, "Text8", "Label9", u"横向比例", "2000"},
                           {&Text9, "Text9", "Label10", u"竖向比例", "200"},
                           {&Text12, "Text12", "Label2", u"参数个数", "3"},
                           {&Text11, "Text11", "Label12", u"基点超高", "2"},
                           {&Text10, "Text10", "Label11", u"页长(mm)", "300"},
                           {&Text13, "Text13", "Label13", u"名称待定", ""}},
                          2, false);

  Frame4 = new SwitchGrid(this, "Frame4", QStringLiteral("文件参数判断"),
                          {{&Check2, "Check2", u"默认图数", true},
                           {&Check4, "Check4", u"标注坐标", true},
                           {&Check6, "Check6", u"绘制图签", true},
                           {&Check7, "Check7", u"横向填充", false},
                           {&Check3, "Check3", u"绘外廓线", false},
                           {&Check8, "Check8", u"断面独幅", false},
                           {&Check5, "Check5", u"名称待定", false},
                           {&Check1, "Check1", u"名称待定", false}},
                          2, false);

  paper_ = new PaperPanel(
      this, {"Frame5", "Combo1", "Label1", u"宽度(W)：", "Text1", nullptr, "Label14", u"高度(E)：", "Text14", nullptr},
      {u"A0(84.1厘米*118.8厘米)", u"A1(59.4厘米*84.1厘米)", u"A2(42.0厘米*59.4厘米)", u"A3(29.7厘米*42.0厘米)",
       u"A4(21.0厘米*29.7厘米)", u"自定义"},
      false);
  std::tie(Frame5, Combo1, Text1, Text14) = std::tuple(paper_, paper_->combo, paper_->width, paper_->height);
  Combo1->setEditText(QStringLiteral("A3(29.7cm*42.0cm)"));
  Text1->setText(QStringLiteral("29.7"));
  Text14->setText(QStringLiteral("42.0"));

  Frame6 = new ChoiceGroup(this, "Frame6", QStringLiteral("打印方向"),
                           {{&Option9, "Option9", u"纵向", "z"}, {&Option10, "Option10", u"横向", "h"}}, Arrange::Row,
                           false);
  Option10->setChecked(true);
  Frame7 = new ChoiceGroup(this, "Frame7", QStringLiteral("左右划分依据"),
                           {{&Option1, "Option1", u"顺水方向", "q"},
                            {&Option2, "Option2", u"前进方向 ", "s"},
                            {&Option6, "Option6", u"不判断", "n"}},
                           Arrange::Row, false);
  Option1->setChecked(true);
  Frame8 = new ChoiceGroup(this, "Frame8", QStringLiteral("前进方向与水流关系"),
                           {{&Option3, "Option3", u"顺水而行", "ss"},
                            {&Option4, "Option4", u"逆水而行", "ns"},
                            {&Option5, "Option5", u"不判断", "n"}},
                           Arrange::Row, false);
  Option3->setChecked(true);
  Frame9 = new ChoiceGroup(this, "Frame9", QStringLiteral("图面形式"),
                           {{&Option15, "Option15", u"绘制网格", "y"}, {&Option16, "Option16", u"绘制竖线", "shuxian"}},
                           Arrange::Row, false);

  Command7 = Named(new QPushButton(QStringLiteral("大横断绘图选项"), this), "Command7");
  Command1 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  Command6 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command6");
  Command5 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command5");
  statusPanel_ = MakeStatusBar(this, StatusBar1);

  // Three columns: in two the window was taller than a laptop's screen.
  const std::initializer_list<QWidget*> columnWidgets[] = {
      {Frame1, Frame2, Frame6},
      {range, Frame3, Frame4},
      {Frame5, Frame7, Frame8, Frame9, Command7},
  };
  auto* columns = new QHBoxLayout;
  for (const auto& widgets : columnWidgets) {
    auto* column = new QVBoxLayout;
    for (QWidget* w : widgets) column->addWidget(w);
    column->addStretch();
    columns->addLayout(column);
  }
  auto* buttons = ButtonRow({Command1, Command2, Command6, Command5});
  auto* main = new QVBoxLayout(this);
  main->addLayout(data.layout);
  main->addLayout(columns);
  main->addLayout(save.layout);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &dhdcad::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &dhdcad::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &dhdcad::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &dhdcad::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &dhdcad::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &dhdcad::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &dhdcad::Command7_Click);
  // activated comes only from a choice by the user, so the setEditText calls in showPaper and
  // Check8_Click do not run Combo1_Click again.
  connect(Combo1, &QComboBox::activated, this, &dhdcad::Combo1_Click);
  // Code-made changes run the handlers as clicks do, but only when the value really changes.
  connect(Option9, &QRadioButton::toggled, this, [this](bool on) {
    if (on) orientationClicked(true);
  });
  connect(Option10, &QRadioButton::toggled, this, [this](bool on) {
    if (on) orientationClicked(false);
  });
  connect(Option11, &QRadioButton::toggled, this, [this](bool on) {
    if (on) stationFormClicked(0);
  });
  connect(Option17, &QRadioButton::toggled, this, [this](bool on) {
    if (on) stationFormClicked(1);
  });
  connect(Option12, &QRadioButton::toggled, this, [this](bool on) {
    if (on) stationFormClicked(2);
  });
  // Choosing the standard format empties the parameter-count box; choosing another format
  // afterwards does not fill it again.
  connect(Option7, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Text12->clear();
  });
  // The drawing form goes into the shared record as soon as it is chosen, without waiting for 应用.
  // boxes() starts from that record.
  connect(Option15, &QRadioButton::toggled, this, [this](bool on) {
    if (on) state_.drawing.VerticalLineStyle = VerticalLineKind::Grid;
  });
  connect(Option16, &QRadioButton::toggled, this, [this](bool on) {
    if (on) state_.drawing.VerticalLineStyle = VerticalLineKind::Lines;
  });
  connect(Check7, &QCheckBox::toggled, this, &dhdcad::Check7_Click);
  connect(Check8, &QCheckBox::toggled, this, &dhdcad::Check8_Click);
  Text3->installEventFilter(this);
  Text10->installEventFilter(this);
}

// Leaving the end-station box stores its text in the job record at once; the event still goes on
// to the box. Enter in the page-length box moves the focus to 确定 and is swallowed there, so it
// takes a second key press to start the drawing.
bool dhdcad::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Text3 && event->type() == QEvent::FocusOut) state_.job.EndStationText = Text3->text();
  if (watched == Text10 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Command1->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void dhdcad::setStatusText(const QString& text) { statusPanel_->setText(text); }
QString dhdcad::statusText() const { return statusPanel_->text(); }

QString dhdcad::styleStatus() const {
  return QStringLiteral(" 当前图签为样式 1 ;") + QStringLiteral(" 高程系统为 ：") + state_.titleBlock.TbElevationSystem;
}

// The entries go out raw, because the second one already contains the comma that separates its two
// stations.
void dhdcad::writeDefaultSettings() const {
  SettingsWriter w;
  for (const char* line : kDefaults) w.raw(QString::fromLatin1(line));
  w.save(SettingsFileName());
}

// The 25 lines in order; a missing or faulty value takes its default.
void dhdcad::readSettings() {
  // The reads are positional and must follow the order of kDefaults and of the writer in
  // Command6_Click. A value added in one place only shifts all the values after it. The vertical
  // scale comes before the horizontal one; swapping them would go unnoticed, since both are plain
  // numbers.
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;
  SettingsReader r;
  r.open(SettingsFileName());
  stationWord_ = r.text(kYes);
  job.StartStationText = r.text(QStringLiteral("0+000"));
  job.EndStationText = r.text(QStringLiteral("10+000"));
  d.PageCountMode = PageTotalOfWord(r.text(QStringLiteral("moren")), PageTotal::Counted);
  d.TitleBlockFlag = ReadSwitch(r, true, Check6);
  d.OuterFrameFlag = ReadSwitch(r, false, Check3);
  d.GsOptionFlag = ReadSwitch(r, false, Check4);
  d.PageRows = ReadInt16(r, 50);
  d.PageColumns = ReadInt16(r, 5);
  d.VerticalScale = r.number(200);
  d.HorizontalScale = r.number(200);
  d.TotalPages = ReadInt16(r, 0);
  d.PageNumber = ReadInt16(r, 1);
  d.BaseRaise = ReadInt16(r, 2);
  job.ParameterCount = r.number(3);
  d.PaperIndex = ReadInt16(r, 3);
  d.SheetOrientation = r.text(QStringLiteral("h"));
  d.LeftRightBasis = LargeLeftRightBasisOfWord(r.text(QStringLiteral("q")));
  d.FlowRelationCode = FlowRelationOfWord(r.text(QStringLiteral("ss")));
  d.VerticalLineStyle = VerticalLineOfWord(r.text(QStringLiteral("shuxian")));
  dataKindWord_ = r.text(kYes);
  d.CheckOptionFlag = ReadFlag(r, false);
  d.PaperWidth = static_cast<float>(r.number(42));
  d.PaperHeight = static_cast<float>(r.number(29.7));
  d.ProfileFlag = ReadFlag(r, false);
  d.SheetDrawLength = static_cast<float>(r.number(300));
}

void dhdcad::Form_Load() {
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;
  TitleBlockFields& tb = state_.titleBlock;
  SetTwipsGeometry(this, 50, 2500, 8370, 8650);
  AskForUnitName(ui_, tb, QStringLiteral("绘制大横断图"));
  // A first start writes the defaults and then reads them back, so both cases take the same path
  // through readSettings.
  if (!SettingsFileExists(SettingsFileName())) writeDefaultSettings();
  readSettings();
  Text10->setText(BoxNumber(d.SheetDrawLength, Precision::Single));
  // Must come before the two station boxes are filled. Turning on another button runs
  // stationFormClicked, which puts that form's sample range into them: with a stored y, Option11
  // replaces the initial Option12 and the end box gets 50+000, until the stored station overwrites
  // it below.
  Frame1->select(stationWord_);
  Text2->setText(job.StartStationText);
  Text3->setText(job.EndStationText);
  Check2->setChecked(d.PageCountMode == PageTotal::Counted);
  Check6->setChecked(d.TitleBlockFlag);
  Check3->setChecked(d.OuterFrameFlag);
  Check4->setChecked(d.GsOptionFlag);
  Text4->setText(QString::number(d.PageRows));
  Text5->setText(QString::number(d.PageColumns));
  Text9->setText(BoxNumber(d.VerticalScale));
  Text8->setText(BoxNumber(d.HorizontalScale));
  Text7->setText(QString::number(d.PageNumber));
  Text11->setText(QString::number(d.BaseRaise));
  Text12->setText(BoxNumber(job.ParameterCount));
  // A total of 0 is shown as an empty box.
  Text6->setText(d.TotalPages != 0 ? QString::number(d.TotalPages) : QString());
  // Called directly because the buttons alone would not do it: Option10 is already on after
  // buildControls, so checking it again for h emits no signal and orientationClicked does not run.
  // For z, Option9 does change and showPaper simply runs a second time with the same values.
  if (d.SheetOrientation == u"z" || d.SheetOrientation == u"h") showPaper(d.PaperIndex, d.SheetOrientation == u"z");
  (d.SheetOrientation == u"z" ? Option9 : Option10)->setChecked(true);
  Frame7->select(d.LeftRightBasis, LargeLeftRightBasisWord);
  Frame8->select(d.FlowRelationCode, FlowRelationWord);
  (d.VerticalLineStyle == VerticalLineKind::Grid ? Option15 : Option16)->setChecked(true);
  Frame2->select(dataKindWord_);
  // With the fill option stored as on, the horizontal scale box is left empty, as Check7_Click
  // also does, because that scale is then found automatically. The stored number stays in the
  // record.
  if (d.CheckOptionFlag) {
    Check7->setChecked(true);
    Text8->clear();
  } else {
    Check7->setChecked(false);
    Text8->setText(PlainNumber(d.HorizontalScale));
  }
  // A stored tick runs Check8_Click, which puts 1 into the column box and 10 into the raise box
  // filled above.
  Check8->setChecked(d.ProfileFlag);
  // Command1_Click uses these two shared counters to show its paper question and its reminder
  // once. Setting them to 0 here brings both back each time the window is loaded.
  state_.check.ProcessedCount = 0;
  state_.run.SharedCounter = 0;
  ShowTitleBlockStyle(ui_, tb, [this](const QString& text) { setStatusText(text); },
                      {u"当前图签为样式%1。高程系统为：", true, nullptr, false, kParamTitle});
  setWindowTitle(QStringLiteral("绘制大横断图"));
  // Without a row file the row table, the sketch strip width and the large-section option keep
  // what the shared records already hold.
  if (SettingsFileExists(RowFileName(RowFile::LargeSection))) {
    RowFileValues v;
    ReadRowFile(RowFile::LargeSection, v);
    LoadRowTable(v, state_.profileRows);
    d.SketchStripWidth = v.PlanSketchRowHeight;
    d.LargeSectionOption = v.LargeSectionOption;
  }
  if (SettingsFileExists(QStringLiteral("tuqianzdy1.dat"))) ReadStyleFile(1, tb);
}

// The paper of the list at `index` for a print direction: its name, the combo text and the size
// boxes; an index outside the list changes nothing.
void dhdcad::showPaper(int index, bool portrait) {
  if (index < 0 || index > kCustomPaper) return;
  DrawingOptions& d = state_.drawing;
  const PaperOption& p = kPapers[index];
  // Unlike Combo1_Click, this leaves the page-length box alone. The stored length therefore
  // survives loading, and turning the sheet keeps the length already typed.
  d.PaperName = QString::fromLatin1(p.name);
  Combo1->setEditText(QString::fromUtf16(p.comboText));
  paper_->showSize(d, p.portraitWidth, p.portraitHeight, portrait);
}

// The index comes from the record, not from the combo box, whose text can be edited and need not
// match an entry.
void dhdcad::orientationClicked(bool portrait) { showPaper(state_.drawing.PaperIndex, portrait); }

void dhdcad::Combo1_Click(int index) {
  if (index < 0 || index > kCustomPaper) return;
  DrawingOptions& d = state_.drawing;
  // Stored at once, because a later change of print direction looks up the paper by this index.
  d.PaperIndex = static_cast<int16_t>(index);
  const bool portrait = Option9->isChecked();
  const PaperOption& p = kPapers[index];
  d.PaperName = QString::fromLatin1(p.name);
  paper_->showSize(d, p.portraitWidth, p.portraitHeight, portrait);
  // The custom paper has no lengths in the table, so the length follows from its width,
  // centimetres to millimetres: 42 gives 420. The listed papers take their own length for the
  // direction, for A3 200 upright and 300 across.
  if (index == kCustomPaper) {
    Text10->setText(BoxNumber(static_cast<double>(d.PaperWidth) * 10));
  } else {
    Text10->setText(QString::number(portrait ? p.portraitLength : p.landscapeLength));
  }
  Combo1->setEditText(Combo1->itemText(index));
}

// The form is an index into the three arrays below, so it must be 0, 1 or 2. Form 2 counts
// sections instead of naming stations: the labels change to the current section and the number of
// sections, and the range becomes 1 and 300. Any range typed before is replaced.
void dhdcad::stationFormClicked(int form) {
  const bool numbered = form == 2;
  Label3->setText(numbered ? QStringLiteral("当前断面=") : QStringLiteral("起点桩号="));
  Label4->setText(numbered ? QStringLiteral("断面总数=") : QStringLiteral("终点桩号="));
  const char* starts[] = {"0+000", "K0+000", "1"};
  const char* ends[] = {"50+000", "K50+000", "300"};
  const char* flags[] = {"y", "K0+000", "n"};
  Text2->setText(QString::fromLatin1(starts[form]));
  Text3->setText(QString::fromLatin1(ends[form]));
  // This word is what boxes() passes to the job as the station form. Option18 is not connected to
  // this method, so choosing it leaves the last form in place here.
  stationWord_ = QString::fromLatin1(flags[form]);
}

// 横向填充 and 断面独幅 exclude each other; each handler reads its own box again before its second
// part, because the first part may have changed it through the other handler.
void dhdcad::Check7_Click() {
  if (Check7->isChecked()) {
    Text8->clear();
    Check8->setChecked(false);
    Check8->setEnabled(false);
    setStatusText(QStringLiteral(" 横向比例尺自动判读，只需设置竖向比例尺 。"));
  }
  // Deliberately not an else. If 断面独幅 was ticked, unticking it above runs Check8_Click, which
  // unticks this box and so runs this method again inside itself. Back in the outer call the box
  // is now off, so this part runs too: both boxes end up unticked and Check8 is enabled again.
  if (!Check7->isChecked()) {
    Check8->setEnabled(true);
    Check8->setChecked(false);
    // The box was emptied when the fill was ticked, so the number comes back from the record; a
    // record of 0 shows 2000.
    const double h = state_.drawing.HorizontalScale;
    Text8->setText(h == 0 ? QStringLiteral("2000") : PlainNumber(h));
    setStatusText(styleStatus());
  }
}

void dhdcad::Check8_Click() {
  // Also reached when Check7_Click unticks this box, not only by a click of the user. The sheet
  // goes back to fixed A3 values rather than to what stood there before the tick.
  if (!Check8->isChecked()) {
    Check7->setEnabled(true);
    Check7->setChecked(false);
    Combo1->setEditText(QStringLiteral("A3(29.7厘米*42厘米)"));
    state_.drawing.PaperName = QStringLiteral("A3");
    Text1->setEnabled(true);
    Text14->setEnabled(true);
    Text1->setText(QStringLiteral("29.7"));
    Text14->setText(QStringLiteral("42"));
    Option10->setChecked(true);
    // The column count returns to a fixed 5, not to the number typed before.
    Text5->setText(QStringLiteral("5"));
    setStatusText(styleStatus());
  }
  // One section a page means one column, and the raise is set to 10 because the status text
  // advises a generous one.
  if (Check8->isChecked()) {
    Text5->setText(QStringLiteral("1"));
    Text11->setText(QStringLiteral("10"));
    setStatusText(QStringLiteral(" 长度自动判读，不小于所设图幅 ，列数1列 ，如落建筑物纵横比例尺统一，超高宜大 。"));
  }
}

// The data type chosen decides which kind of file the dialog offers first. Option14 has no filter
// of its own, so with it the button opens nothing.
void dhdcad::Command3_Click() {
  QString filter;
  if (Option7->isChecked()) {
    filter = QStringLiteral("ccl files(*.ccl)|*.ccl|text files(*.txt)|*.txt|all files(*.*)|*.*|cgh files(*.cgh)|*.cgh");
  } else if (Option8->isChecked()) {
    filter = QStringLiteral("text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*");
  } else if (Option13->isChecked()) {
    filter = QStringLiteral(
        "HDM files(*.hdm)|*.hdm|text files(*.txt)|*.txt|cgh files(*.cgh)|*.cgh|ccl files(*.ccl)|*.ccl|all files(*.*)|*.*");
  } else {
    return;
  }
  SourceFileChosen(AskOpenFileName(this, kBrowseTitle, filter));
}

void dhdcad::SourceFileChosen(const QString& name) {
  // An empty name changes nothing: the previous file and the proposed drawing name stay.
  if (name.isEmpty()) return;
  state_.job.SourceFileName = name;
  Text15->setText(name);
  // Proposes a drawing name from the source name: a base of river gives river图dhd.dxf. It replaces
  // whatever stood in the box, and only the box changes; DxfFileName in the shared record is set
  // by DrawingFileChosen.
  Text16->setText((KnownInputBase(name).trimmed() + QStringLiteral("图dhd.dxf")).trimmed());
}

void dhdcad::Command4_Click() {
  DrawingFileChosen(AskSaveFileName(this, kBrowseTitle,
                                    QStringLiteral("dxf files(*.dxf)|*.dxf|text files(*.txt)|*.txt|all files(*.*)|*.*")));
}

void dhdcad::DrawingFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  state_.job.DxfFileName = name;
  Text16->setText(name);
}

void dhdcad::Command2_Click() { WindowRegistry::Unload(this); }
void dhdcad::Command5_Click() { context_.windows.show(QStringLiteral("dhdhtshuoming")); }
void dhdcad::Command7_Click() { context_.windows.show(QStringLiteral("dhdxxzdy")); }

// Every check comes before the first assignment, so a refused entry leaves the entries below
// unstored and the settings file unwritten.
void dhdcad::Command6_Click() {
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;
  // Line 2 holds both station texts separated by a comma.
  for (QLineEdit* box : {Text2, Text3}) {
    if (box->text().contains(u',') || box->text().contains(u'"')) {
      refuseAt(box, QStringLiteral("桩号中不能含有逗号或双引号：%1").arg(box->text()));
      return;
    }
  }
  // The calls below take the box texts as numbers already checked, so this must stay ahead of
  // every CheckedBoxValue.
  if (!boxesTyped() || !paper_->sizeTyped(ui_, kParamTitle)) return;
  Frame1->take(stationWord_);
  job.StartStationText = Text2->text();
  job.EndStationText = Text3->text();
  d.PageCountMode = PageTotalOf(Check2);
  d.TitleBlockFlag = Check6->isChecked();
  d.OuterFrameFlag = Check3->isChecked();
  d.GsOptionFlag = Check4->isChecked();
  d.PageRows = RoundHalfEvenToInt16(CheckedBoxValue(Text4));
  d.PageColumns = RoundHalfEvenToInt16(CheckedBoxValue(Text5));
  d.VerticalScale = CheckedBoxValue(Text9);
  d.HorizontalScale = CheckedBoxValue(Text8);
  d.TotalPages = RoundHalfEvenToInt16(CheckedBoxValue(Text6));
  d.PageNumber = RoundHalfEvenToInt16(CheckedBoxValue(Text7));
  d.BaseRaise = RoundHalfEvenToInt16(CheckedBoxValue(Text11));
  job.ParameterCount = CheckedBoxValue(Text12);
  d.SheetOrientation = Option9->isChecked() ? QStringLiteral("z") : QStringLiteral("h");
  // Each take stores the choice in the record and returns its word, which is kept for the settings
  // file further down.
  const QString basisWord = Frame7->take(d.LeftRightBasis, LargeLeftRightBasisWord, LargeLeftRightBasisOfWord);
  const QString flowWord = Frame8->take(d.FlowRelationCode, FlowRelationWord, FlowRelationOfWord);
  const QString linesWord = Frame9->take(d.VerticalLineStyle, VerticalLineWord, VerticalLineOfWord);
  Frame2->take(dataKindWord_);
  d.CheckOptionFlag = Check7->isChecked();
  paper_->takeSize(d);
  d.ProfileFlag = Check8->isChecked();
  d.SheetDrawLength = static_cast<float>(CheckedBoxValue(Text10));

  // The order must stay that of readSettings, with both stations on one line.
  SettingsWriter w;
  w.text(stationWord_).raw(job.StartStationText + QLatin1Char(',') + job.EndStationText);
  w.text(PageTotalWord(d.PageCountMode)).text(FlagWord(d.TitleBlockFlag)).text(FlagWord(d.OuterFrameFlag)).text(FlagWord(d.GsOptionFlag));
  w.number(d.PageRows).number(d.PageColumns).number(d.VerticalScale).number(d.HorizontalScale);
  w.number(d.TotalPages).number(d.PageNumber).number(d.BaseRaise).number(job.ParameterCount);
  // The paper index has no control read here; it is the one last loaded or chosen in Combo1_Click.
  w.raw(QString::number(d.PaperIndex)).text(d.SheetOrientation).text(basisWord).text(flowWord);
  w.text(linesWord).text(dataKindWord_).text(FlagWord(d.CheckOptionFlag));
  // Single precision keeps the texts short: as a double, the float 29.7 would be written as
  // 29.700000762939453.
  w.number(d.PaperWidth, Precision::Single).number(d.PaperHeight, Precision::Single).text(FlagWord(d.ProfileFlag));
  w.number(d.SheetDrawLength, Precision::Single);
  SaveSettingsAndTell(ui_, w, SettingsFileName());
}

// The box is enabled before it gets the focus, because a disabled widget cannot take it. The
// result is always false, so a check can return this call directly.
bool dhdcad::refuseAt(QLineEdit* box, const QString& text) {
  ui_.message(text, Buttons::Ok, Icon::Critical, kParamTitle);
  box->setEnabled(true);
  box->setFocus();
  return false;
}

// The names given here repeat the labels of Frame3, so that a message names the box as the user
// sees it; a changed label must be changed in both places. Text13 is not checked.
bool dhdcad::boxesTyped() {
  return BoxesAreNumbers(ui_, {{Text4, u"图形行数"}, {Text5, u"图形列数"}, {Text6, u"总图数"}, {Text7, u"当前页数"},
                               {Text8, u"横向比例"}, {Text9, u"竖向比例"}, {Text12, u"参数个数"}, {Text11, u"基点超高"},
                               {Text10, u"页长(mm)"}},
                         kParamTitle);
}

LargeDrawingBoxes dhdcad::boxes() const {
  // What the window keeps in its records rather than in a control, and what a group without a choice
  // keeps: the station form, data kind and drawing form last taken, the paper the list last gave. The
  // controls then, as declared (LargeDrawingControls).
  LargeDrawingBoxes b;
  b.StationKindFlag = stationWord_;
  b.FileFilterCode = dataKindWord_;
  b.sheet.PaperName = state_.drawing.PaperName;
  b.VerticalLineStyle = state_.drawing.VerticalLineStyle;
  // Must stay after the assignments above; the other way round, the values kept in the records
  // would replace what the controls show.
  ReadControls(*this, LargeDrawingControls(), b);
  return b;
}

// Starts the drawing after up to two notices, each of which ends the click. With an A3 page length
// of 350, the first click questions the length, the second shows the reminder about flow and
// direction, and the third goes on to the drawing. With a length in range the reminder comes on
// the first click.
void dhdcad::Command1_Click() {
  ProfileRowTable& rows = state_.profileRows;
  const Made<LargeDrawingJob> made = MakeLargeDrawingJob(boxes());
  if (!JobMadeIn(this, ui_, made)) return;
  const LargeDrawingJob& job = made.job();
  // Rows are numbered from 1, so element 0 is left alone. A row counts as drawn when it has a
  // name; the flags go into the shared table that the driver receives through state_.
  for (int i = 1; i <= 10; ++i) {
    rows.ProfileRowFlags[static_cast<size_t>(i)] = rows.ProfileRowNames[static_cast<size_t>(i)].isEmpty() ? 0 : 1;
  }
  if (state_.check.ProcessedCount == 0) {
    for (const PaperOption& p : kPapers) {
      // Only a length above the limit is questioned: on A3 300 passes and 301 does not. Papers
      // with a limit of 0, A0 and the custom one, are skipped.
      if (p.limit > 0 && job.sheet.PaperName == QLatin1String(p.name) && job.PageLength > static_cast<float>(p.limit)) {
        ui_.message(QStringLiteral("图纸型号与每页绘图长度匹配是否合理？"), Buttons::Ok, Icon::Question, kParamTitle);
        // Counting here lets the next click pass even if the length is unchanged, so the question
        // warns without forbidding.
        state_.check.ProcessedCount += 1;
        return;
      }
    }
  }
  if (state_.run.SharedCounter == 0) {
    ui_.message(QStringLiteral("再次确定高程系统、水流、前进方向、迎水面等关系！"), Buttons::Ok, Icon::Question,
                QStringLiteral("确定水流、前进方向等关系提示"));
    state_.run.SharedCounter = static_cast<int16_t>(state_.run.SharedCounter + 1);
    return;
  }
  const auto status = [this](const QString& text) { setStatusText(text); };
  // Asked after both notices, so that the question about an existing drawing comes only on the
  // click that would really draw.
  if (!KeepExistingDrawing(ui_, {job.DxfFileName}, QStringLiteral("绘制大横断图提示"), status)) return;
  const RunEnd end = driver_ ? driver_(job, state_, ui_) : RunEnd::NotWritten;
  // A stopped run keeps the window's entries for the next try.
  if (end == RunEnd::Stopped) setStatusText(RunStoppedMessage());
  // The file boxes are emptied only after a written drawing; any other end keeps them for another
  // try.
  if (end != RunEnd::Written) return;
  Text16->clear();
  Text15->clear();
  // The source name is taken from the job, since its box has just been cleared.
  setStatusText(QStringLiteral("完成大横断绘制：") + job.SourceFileName);
}

}  // namespace velmora
