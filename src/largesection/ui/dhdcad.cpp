#include "largesection/ui/dhdcad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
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

#include "fieldcalc/output_naming.h"
#include "largesection/large_section_names.h"
#include "largesection/large_section_run.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/text_util.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/app_state.h"
#include "shell/row_files.h"
#include "shell/title_block_files.h"
#include "shell/ui/window_registry.h"

namespace velmora {
namespace {

const QString kYes = QStringLiteral("y");
const QString kNo = QStringLiteral("n");
const QString kBrowseTitle = QStringLiteral("打开数据成果文件窗口(绘制大横断图）");
const QString kDrawTitle = QStringLiteral("绘制大横断");
const QString kParamTitle = QStringLiteral("绘制大横断图参数提示");
constexpr int kCustomPaper = 5;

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
constexpr const char16_t* kPaperList[] = {u"A0(84.1厘米*118.8厘米)", u"A1(59.4厘米*84.1厘米)", u"A2(42.0厘米*59.4厘米)",
                                          u"A3(29.7厘米*42.0厘米)", u"A4(21.0厘米*29.7厘米)", u"自定义"};

constexpr const char* kDefaults[] = {"y",  "0+000,10+000", "moren", "y",  "n",       "n", "50", "5",  "200",
                                     "200", "0",           "1",     "2",  "3",       "3", "h",  "q",  "ss",
                                     "shuxian", "y",       "n",     "42", "29.7",    "n", " 300 "};

QString YesNo(const QCheckBox* box) { return box->isChecked() ? kYes : kNo; }
// A number shown in a box: no blanks, a zero before the point.
QString BoxNumber(double value, Precision precision = Precision::Double) {
  return PlainNumberLeadingZero(value, precision);
}
int16_t ReadInt16(SettingsReader& in, int16_t def) {
  bool ok = true;
  const int16_t v = RoundHalfEvenToInt16(in.number(def), &ok);
  return ok ? v : def;
}
// The name with its known extension cut, trimmed, and ".dxf" added.
QString DrawingName(const QString& box) {
  QString name = box.trimmed();
  static const QStringList kCut = {QStringLiteral(".txt"), QStringLiteral(".csv"), QStringLiteral(".ccl"),
                                   QStringLiteral(".cgh"), QStringLiteral(".dxf"), QStringLiteral(".hsy"),
                                   QStringLiteral(".hdm")};
  if (kCut.contains(name.right(4).toLower())) name.chop(4);
  return name.trimmed() + QStringLiteral(".dxf");
}
QGroupBox* Group(const QString& caption, QWidget* parent, const char* name) {
  return Named(new QGroupBox(caption, parent), name);
}

}  // namespace

dhdcad::dhdcad(ShellContext& context)
    : context_(context), state_(context.state), ui_(context.ui), driver_(DrawLargeCrossSections) {
  buildControls();
  Form_Load();
}

void dhdcad::buildControls() {
  setObjectName(QStringLiteral("dhdcad"));
  const auto label = [this](const char16_t* text, QWidget* parent, const char* name) {
    return Named(new QLabel(QString::fromUtf16(text), parent), name);
  };
  const auto box = [](const char16_t* text, QWidget* parent, const char* name) {
    return Named(new QLineEdit(QString::fromUtf16(text), parent), name);
  };
  const auto radio = [](const char16_t* text, QWidget* parent, const char* name) {
    return Named(new QRadioButton(QString::fromUtf16(text), parent), name);
  };
  const auto check = [](const char16_t* text, QWidget* parent, const char* name) {
    return Named(new QCheckBox(QString::fromUtf16(text), parent), name);
  };
  Label15 = label(u"数据:", this, "Label15");
  Text15 = box(u"", this, "Text15");
  Command3 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command3");
  Label16 = label(u"保存:", this, "Label16");
  Text16 = box(u"", this, "Text16");
  Command4 = Named(new QPushButton(QStringLiteral("浏 览"), this), "Command4");

  Frame1 = Group(QStringLiteral("桩号形式"), this, "Frame1");
  Option11 = radio(u"标准（0+000）", Frame1, "Option11");
  Option17 = radio(u"桩号（K0+000）", Frame1, "Option17");
  Option12 = radio(u"非标准桩号", Frame1, "Option12");
  Option18 = radio(u"名称待定", Frame1, "Option18");
  Option12->setChecked(true);
  auto* stations = new QVBoxLayout(Frame1);
  for (QRadioButton* b : {Option11, Option17, Option12, Option18}) stations->addWidget(b);
  auto* range = new QGroupBox(this);
  range->setObjectName(QStringLiteral("FrameRange"));
  Label3 = label(u"起点桩号=", range, "Label3");
  Text2 = box(u"0+000", range, "Text2");
  Label4 = label(u"终点桩号=", range, "Label4");
  Text3 = box(u"30+000", range, "Text3");
  auto* rangeGrid = new QGridLayout(range);
  rangeGrid->addWidget(Label3, 0, 0);
  rangeGrid->addWidget(Text2, 0, 1);
  rangeGrid->addWidget(Label4, 1, 0);
  rangeGrid->addWidget(Text3, 1, 1);

  Frame2 = Group(QStringLiteral("数据类型"), this, "Frame2");
  Option7 = radio(u"标准格式(*.ccl)", Frame2, "Option7");
  Option8 = radio(u"通用格式(*.txt)", Frame2, "Option8");
  Option13 = radio(u"名称待定", Frame2, "Option13");
  Option14 = radio(u"名称待定", Frame2, "Option14");
  Option7->setChecked(true);
  auto* kinds = new QVBoxLayout(Frame2);
  for (QRadioButton* b : {Option7, Option8, Option13, Option14}) kinds->addWidget(b);

  Frame3 = Group(QStringLiteral("图形参数"), this, "Frame3");
  auto* params = new QGridLayout(Frame3);
  const struct {
    const char16_t* caption;
    const char* labelName;
    QLineEdit** box;
    const char16_t* text;
    const char* boxName;
  } numbers[] = {{u"图形行数", "Label5", &Text4, u"50", "Text4"},    {u"图形列数", "Label6", &Text5, u"5", "Text5"},
                 {u"总图数", "Label7", &Text6, u"", "Text6"},         {u"当前页数", "Label8", &Text7, u"1", "Text7"},
                 {u"横向比例", "Label9", &Text8, u"2000", "Text8"},   {u"竖向比例", "Label10", &Text9, u"200", "Text9"},
                 {u"参数个数", "Label2", &Text12, u"3", "Text12"},    {u"基点超高", "Label12", &Text11, u"2", "Text11"},
                 {u"页长(mm)", "Label11", &Text10, u"300", "Text10"}, {u"名称待定", "Label13", &Text13, u"", "Text13"}};
  int k = 0;
  for (const auto& n : numbers) {
    *n.box = box(n.text, Frame3, n.boxName);
    params->addWidget(label(n.caption, Frame3, n.labelName), k / 2, (k % 2) * 2);
    params->addWidget(*n.box, k / 2, (k % 2) * 2 + 1);
    ++k;
  }

  Frame4 = Group(QStringLiteral("文件参数判断"), this, "Frame4");
  Check2 = check(u"默认图数", Frame4, "Check2");
  Check4 = check(u"标注坐标", Frame4, "Check4");
  Check6 = check(u"绘制图签", Frame4, "Check6");
  Check7 = check(u"横向填充", Frame4, "Check7");
  Check3 = check(u"绘外廓线", Frame4, "Check3");
  Check8 = check(u"断面独幅", Frame4, "Check8");
  Check5 = check(u"名称待定", Frame4, "Check5");
  Check1 = check(u"名称待定", Frame4, "Check1");
  for (QCheckBox* c : {Check2, Check4, Check6}) c->setChecked(true);
  auto* switches = new QGridLayout(Frame4);
  k = 0;
  for (QCheckBox* c : {Check2, Check4, Check6, Check7, Check3, Check8, Check5, Check1}) {
    switches->addWidget(c, k / 2, k % 2);
    ++k;
  }

  Frame5 = Group(QStringLiteral("图纸型号"), this, "Frame5");
  Combo1 = Named(new QComboBox(Frame5), "Combo1");
  Combo1->setEditable(true);
  for (const char16_t* p : kPaperList) Combo1->addItem(QString::fromUtf16(p));
  Combo1->setEditText(QStringLiteral("A3(29.7cm*42.0cm)"));
  Text1 = box(u"29.7", Frame5, "Text1");
  Text14 = box(u"42.0", Frame5, "Text14");
  auto* paper = new QGridLayout(Frame5);
  paper->addWidget(Combo1, 0, 0, 1, 3);
  paper->addWidget(label(u"宽度(W)：", Frame5, "Label1"), 1, 0);
  paper->addWidget(Text1, 1, 1);
  paper->addWidget(new QLabel(QStringLiteral("厘米"), Frame5), 1, 2);
  paper->addWidget(label(u"高度(E)：", Frame5, "Label14"), 2, 0);
  paper->addWidget(Text14, 2, 1);
  paper->addWidget(new QLabel(QStringLiteral("厘米"), Frame5), 2, 2);

  Frame6 = Group(QStringLiteral("打印方向"), this, "Frame6");
  Option9 = radio(u"纵向", Frame6, "Option9");
  Option10 = radio(u"横向", Frame6, "Option10");
  Option10->setChecked(true);
  auto* direction = new QHBoxLayout(Frame6);
  direction->addWidget(Option9);
  direction->addWidget(Option10);

  Frame7 = Group(QStringLiteral("左右划分依据"), this, "Frame7");
  Option1 = radio(u"顺水方向", Frame7, "Option1");
  Option2 = radio(u"前进方向 ", Frame7, "Option2");
  Option6 = radio(u"不判断", Frame7, "Option6");
  Option1->setChecked(true);
  auto* basis = new QHBoxLayout(Frame7);
  for (QRadioButton* b : {Option1, Option2, Option6}) basis->addWidget(b);
  Frame8 = Group(QStringLiteral("前进方向与水流关系"), this, "Frame8");
  Option3 = radio(u"顺水而行", Frame8, "Option3");
  Option4 = radio(u"逆水而行", Frame8, "Option4");
  Option5 = radio(u"不判断", Frame8, "Option5");
  Option3->setChecked(true);
  auto* flow = new QHBoxLayout(Frame8);
  for (QRadioButton* b : {Option3, Option4, Option5}) flow->addWidget(b);
  Frame9 = Group(QStringLiteral("图面形式"), this, "Frame9");
  Option15 = radio(u"绘制网格", Frame9, "Option15");
  Option16 = radio(u"绘制竖线", Frame9, "Option16");
  auto* face = new QHBoxLayout(Frame9);
  face->addWidget(Option15);
  face->addWidget(Option16);

  Command7 = Named(new QPushButton(QStringLiteral("大横断绘图选项"), this), "Command7");
  Command1 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  Command6 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command6");
  Command5 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command5");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  statusPanel_ = new QLabel(StatusBar1);
  StatusBar1->addWidget(statusPanel_, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(Label15);
  top->addWidget(Text15);
  top->addWidget(Command3);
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
  auto* save = new QHBoxLayout;
  save->addWidget(Label16);
  save->addWidget(Text16);
  save->addWidget(Command4);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command2, Command6, Command5}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addLayout(columns);
  main->addLayout(save);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &dhdcad::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &dhdcad::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &dhdcad::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &dhdcad::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &dhdcad::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &dhdcad::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &dhdcad::Command7_Click);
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
  connect(Option7, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Text12->clear();
  });
  connect(Option15, &QRadioButton::toggled, this, [this](bool on) {
    if (on) state_.drawing.VerticalLineStyle = kYes;
  });
  connect(Option16, &QRadioButton::toggled, this, [this](bool on) {
    if (on) state_.drawing.VerticalLineStyle = QStringLiteral("shuxian");
  });
  connect(Check7, &QCheckBox::toggled, this, &dhdcad::Check7_Click);
  connect(Check8, &QCheckBox::toggled, this, &dhdcad::Check8_Click);
  Text3->installEventFilter(this);
  Text10->installEventFilter(this);
}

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

void dhdcad::writeDefaultSettings() const {
  SettingsWriter w;
  for (const char* line : kDefaults) w.raw(QString::fromLatin1(line));
  w.save(SettingsFileName());
}

// The 25 lines in order; a missing or faulty value takes its default.
void dhdcad::readSettings() {
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;
  SettingsReader r;
  r.open(SettingsFileName());
  job.StationKindFlag = r.text(kYes);
  job.StartStationText = r.text(QStringLiteral("0+000"));
  job.EndStationText = r.text(QStringLiteral("10+000"));
  d.PageCountMode = r.text(QStringLiteral("moren"));
  d.TitleBlockFlag = r.text(kYes);
  d.OuterFrameFlag = r.text(kNo);
  d.GsOptionFlag = r.text(kNo);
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
  d.LeftRightBasis = r.text(QStringLiteral("q"));
  d.FlowRelationCode = r.text(QStringLiteral("ss"));
  d.VerticalLineStyle = r.text(QStringLiteral("shuxian"));
  job.FileFilterCode = r.text(kYes);
  d.CheckOptionFlag = r.text(kNo);
  d.PaperWidth = static_cast<float>(r.number(42));
  d.PaperHeight = static_cast<float>(r.number(29.7));
  d.ProfileFlag = r.text(kNo);
  d.SheetDrawLength = static_cast<float>(r.number(300));
}

void dhdcad::Form_Load() {
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;
  TitleBlockFields& tb = state_.titleBlock;
  SetTwipsGeometry(this, 50, 2500, 8370, 8650);
  if (tb.TbUnit == u"Orvane") {
    ui_.message(QStringLiteral("请在图签设置中输入单位名称!"), Buttons::Ok, Icon::Question, QStringLiteral("绘制大横断图"));
  }
  if (!SettingsFileExists(SettingsFileName())) writeDefaultSettings();
  readSettings();
  Text10->setText(BoxNumber(d.SheetDrawLength, Precision::Single));
  if (job.StationKindFlag == kYes) Option11->setChecked(true);
  if (job.StationKindFlag == kNo) Option12->setChecked(true);
  if (job.StationKindFlag == u"K0+000") Option17->setChecked(true);
  Text2->setText(job.StartStationText);
  Text3->setText(job.EndStationText);
  if (d.PageCountMode == u"moren") Check2->setChecked(true);
  if (d.PageCountMode == u"shuru") Check2->setChecked(false);
  for (const auto& [box, flag] : {std::pair{Check6, d.TitleBlockFlag}, std::pair{Check3, d.OuterFrameFlag},
                                  std::pair{Check4, d.GsOptionFlag}}) {
    if (flag == kYes) box->setChecked(true);
    if (flag == kNo) box->setChecked(false);
  }
  Text4->setText(QString::number(d.PageRows));
  Text5->setText(QString::number(d.PageColumns));
  Text9->setText(BoxNumber(d.VerticalScale));
  Text8->setText(BoxNumber(d.HorizontalScale));
  Text7->setText(QString::number(d.PageNumber));
  Text11->setText(QString::number(d.BaseRaise));
  Text12->setText(BoxNumber(job.ParameterCount));
  Text6->setText(d.TotalPages != 0 ? QString::number(d.TotalPages) : QString());
  if (d.SheetOrientation == u"z" || d.SheetOrientation == u"h") showPaper(d.PaperIndex, d.SheetOrientation == u"z");
  (d.SheetOrientation == u"z" ? Option9 : Option10)->setChecked(true);
  if (d.LeftRightBasis == u"q") Option1->setChecked(true);
  if (d.LeftRightBasis == u"s") Option2->setChecked(true);
  if (d.LeftRightBasis == kNo) Option6->setChecked(true);
  if (d.FlowRelationCode == u"ss") Option3->setChecked(true);
  if (d.FlowRelationCode == u"ns") Option4->setChecked(true);
  if (d.FlowRelationCode == kNo) Option5->setChecked(true);
  (d.VerticalLineStyle == kYes ? Option15 : Option16)->setChecked(true);
  if (job.FileFilterCode == u"ccl") Option7->setChecked(true);
  if (job.FileFilterCode == u"txt") Option8->setChecked(true);
  if (job.FileFilterCode == u"begin") Option13->setChecked(true);
  if (d.CheckOptionFlag == kYes) {
    Check7->setChecked(true);
    Text8->clear();
  } else {
    Check7->setChecked(false);
    Text8->setText(PlainNumber(d.HorizontalScale));
  }
  Check8->setChecked(d.ProfileFlag == kYes);
  state_.check.ProcessedCount = 0;
  state_.run.AuxCount() = 0;
  if (tb.TitleBlockStyle == 0) {
    ui_.message(QStringLiteral("没用选择图签！"));
  } else if (tb.TitleBlockStyle >= 1 && tb.TitleBlockStyle <= 3) {
    setStatusText(QStringLiteral("当前图签为样式%1。").arg(tb.TitleBlockStyle) + QStringLiteral("高程系统为：") +
                  tb.TbElevationSystem);
  }
  setWindowTitle(QStringLiteral("绘制大横断图"));
  if (SettingsFileExists(RowFileName(RowFile::LargeSection))) {
    RowFileValues v;
    ReadRowFile(RowFile::LargeSection, v);
    LoadRowTable(v, state_.profileRows);
    d.TextLayerName() = v.PlanSketchRowHeight;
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
  d.PaperName = QString::fromLatin1(p.name);
  Combo1->setEditText(QString::fromUtf16(p.comboText));
  if (index == kCustomPaper) {
    Text1->setText(BoxNumber(d.PaperWidth, Precision::Single));
    Text14->setText(BoxNumber(d.PaperHeight, Precision::Single));
    return;
  }
  const QString w = QString::fromLatin1(p.portraitWidth);
  const QString h = QString::fromLatin1(p.portraitHeight);
  Text1->setText(portrait ? w : h);
  Text14->setText(portrait ? h : w);
}

void dhdcad::orientationClicked(bool portrait) { showPaper(state_.drawing.PaperIndex, portrait); }

void dhdcad::Combo1_Click(int index) {
  if (index < 0 || index > kCustomPaper) return;
  DrawingOptions& d = state_.drawing;
  d.PaperIndex = static_cast<int16_t>(index);
  const bool portrait = Option9->isChecked();
  const PaperOption& p = kPapers[index];
  d.PaperName = QString::fromLatin1(p.name);
  if (index == kCustomPaper) {
    Text1->setText(BoxNumber(d.PaperWidth, Precision::Single));
    Text14->setText(BoxNumber(d.PaperHeight, Precision::Single));
    Text10->setText(BoxNumber(static_cast<double>(d.PaperWidth) * 10));
  } else {
    const QString w = QString::fromLatin1(p.portraitWidth);
    const QString h = QString::fromLatin1(p.portraitHeight);
    Text1->setText(portrait ? w : h);
    Text14->setText(portrait ? h : w);
    Text10->setText(QString::number(portrait ? p.portraitLength : p.landscapeLength));
  }
  Combo1->setEditText(Combo1->itemText(index));
}

void dhdcad::stationFormClicked(int form) {
  const bool numbered = form == 2;
  Label3->setText(numbered ? QStringLiteral("当前断面=") : QStringLiteral("起点桩号="));
  Label4->setText(numbered ? QStringLiteral("断面总数=") : QStringLiteral("终点桩号="));
  const char* starts[] = {"0+000", "K0+000", "1"};
  const char* ends[] = {"50+000", "K50+000", "300"};
  const char* flags[] = {"y", "K0+000", "n"};
  Text2->setText(QString::fromLatin1(starts[form]));
  Text3->setText(QString::fromLatin1(ends[form]));
  state_.job.StationKindFlag = QString::fromLatin1(flags[form]);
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
  if (!Check7->isChecked()) {
    Check8->setEnabled(true);
    Check8->setChecked(false);
    const double h = state_.drawing.HorizontalScale;
    Text8->setText(h == 0 ? QStringLiteral("2000") : PlainNumber(h));
    setStatusText(styleStatus());
  }
}

void dhdcad::Check8_Click() {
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
    Text5->setText(QStringLiteral("5"));
    setStatusText(styleStatus());
  }
  if (Check8->isChecked()) {
    Text5->setText(QStringLiteral("1"));
    Text11->setText(QStringLiteral("10"));
    setStatusText(QStringLiteral(" 长度自动判读，不小于所设图幅 ，列数1列 ，如落建筑物纵横比例尺统一，超高宜大 。"));
  }
}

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
  if (name.isEmpty()) return;
  state_.job.SourceFileName = name;
  Text15->setText(name);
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
  if (Option11->isChecked()) job.StationKindFlag = kYes;
  if (Option12->isChecked()) job.StationKindFlag = kNo;
  if (Option17->isChecked()) job.StationKindFlag = QStringLiteral("K0+000");
  job.StartStationText = Text2->text();
  job.EndStationText = Text3->text();
  d.PageCountMode = Check2->isChecked() ? QStringLiteral("moren") : QStringLiteral("shuru");
  d.TitleBlockFlag = YesNo(Check6);
  d.OuterFrameFlag = YesNo(Check3);
  d.GsOptionFlag = YesNo(Check4);
  d.PageRows = RoundHalfEvenToInt16(LeadingNumber(Text4->text()));
  d.PageColumns = RoundHalfEvenToInt16(LeadingNumber(Text5->text()));
  d.VerticalScale = LeadingNumber(Text9->text());
  d.HorizontalScale = LeadingNumber(Text8->text());
  d.TotalPages = RoundHalfEvenToInt16(LeadingNumber(Text6->text()));
  d.PageNumber = RoundHalfEvenToInt16(LeadingNumber(Text7->text()));
  d.BaseRaise = RoundHalfEvenToInt16(LeadingNumber(Text11->text()));
  job.ParameterCount = LeadingNumber(Text12->text());
  d.SheetOrientation = Option9->isChecked() ? QStringLiteral("z") : QStringLiteral("h");
  d.LeftRightBasis = Option1->isChecked() ? QStringLiteral("q") : (Option2->isChecked() ? QStringLiteral("s") : kNo);
  d.FlowRelationCode = Option3->isChecked() ? QStringLiteral("ss") : (Option4->isChecked() ? QStringLiteral("ns") : kNo);
  if (Option15->isChecked()) d.VerticalLineStyle = kYes;
  if (Option16->isChecked()) d.VerticalLineStyle = QStringLiteral("shuxian");
  if (Option7->isChecked()) job.FileFilterCode = QStringLiteral("ccl");
  if (Option8->isChecked()) job.FileFilterCode = QStringLiteral("txt");
  if (Option13->isChecked()) job.FileFilterCode = QStringLiteral("begin");
  d.CheckOptionFlag = YesNo(Check7);
  d.PaperWidth = static_cast<float>(LeadingNumber(Text1->text()));
  d.PaperHeight = static_cast<float>(LeadingNumber(Text14->text()));
  d.ProfileFlag = YesNo(Check8);
  d.SheetDrawLength = static_cast<float>(LeadingNumber(Text10->text()));

  SettingsWriter w;
  w.text(job.StationKindFlag).raw(job.StartStationText + QLatin1Char(',') + job.EndStationText);
  w.text(d.PageCountMode).text(d.TitleBlockFlag).text(d.OuterFrameFlag).text(d.GsOptionFlag);
  w.number(d.PageRows).number(d.PageColumns).number(d.VerticalScale).number(d.HorizontalScale);
  w.number(d.TotalPages).number(d.PageNumber).number(d.BaseRaise).number(job.ParameterCount);
  w.raw(QString::number(d.PaperIndex)).text(d.SheetOrientation).text(d.LeftRightBasis).text(d.FlowRelationCode);
  w.text(d.VerticalLineStyle).text(job.FileFilterCode).text(d.CheckOptionFlag);
  w.number(d.PaperWidth, Precision::Single).number(d.PaperHeight, Precision::Single).text(d.ProfileFlag);
  w.number(d.SheetDrawLength, Precision::Single);
  if (!w.save(SettingsFileName())) {
    ui_.message(QStringLiteral("设置文件无法写入：%1").arg(SettingsPath(SettingsFileName())));
    return;
  }
  ui_.message(QStringLiteral("设置值已更新保存，以后将默认上述设置！"));
}

bool dhdcad::refuseAt(QLineEdit* box, const QString& text) {
  ui_.message(text, Buttons::Ok, Icon::Critical, kParamTitle);
  box->setEnabled(true);
  box->setFocus();
  return false;
}

// What the run cannot draw with is refused here, naming the box.
bool dhdcad::checkNumberBoxes() {
  const auto whole = [this](QLineEdit* box, const char16_t* name) {
    const double v = LeadingNumber(box->text());
    if (v >= 1 && v <= 32767 && v == static_cast<double>(static_cast<int>(v))) return true;
    return refuseAt(box, QString::fromUtf16(name) + QStringLiteral("应为1至32767的整数，请重新输入！"));
  };
  const auto int16 = [this](QLineEdit* box, const char16_t* name) {
    bool ok = true;
    RoundHalfEvenToInt16(LeadingNumber(box->text()), &ok);
    return ok || refuseAt(box, QString::fromUtf16(name) + QStringLiteral("超出了-32768到32767的范围，请重新输入！"));
  };
  const auto positive = [this](QLineEdit* box, const char16_t* name) {
    return LeadingNumber(box->text()) > 0 ||
           refuseAt(box, QString::fromUtf16(name) + QStringLiteral("应大于0，请重新输入！"));
  };
  bool longOk = true;
  RoundHalfEvenToInt32(LeadingNumber(Text9->text()), &longOk);
  RoundHalfEvenToInt32(LeadingNumber(Text8->text()), &longOk);
  if (!longOk) return refuseAt(Text9, QStringLiteral("比例超出了长整数的范围，请重新输入！"));
  return whole(Text4, u"图形行数") && whole(Text5, u"图形列数") && int16(Text6, u"总图数") &&
         int16(Text7, u"当前页数") && positive(Text9, u"竖向比例") &&
         (Check7->isChecked() || positive(Text8, u"横向比例")) && positive(Text10, u"页长(mm)");
}

void dhdcad::Command1_Click() {
  JobParameters& job = state_.job;
  DrawingOptions& d = state_.drawing;
  ProfileRowTable& rows = state_.profileRows;
  if (Text15->text().isEmpty()) {
    ui_.message(QStringLiteral("原始文件名没有输入"));
    return;
  }
  job.SourceFileName = Text15->text();
  if (Option15->isChecked()) d.VerticalLineStyle = kYes;
  if (Option16->isChecked()) d.VerticalLineStyle = QStringLiteral("shuxian");
  d.OuterFrameFlag = YesNo(Check3);
  d.GsOptionFlag = YesNo(Check4);
  d.PageCountMode = Check2->isChecked() ? kNo : kYes;
  d.TitleBlockFlag = YesNo(Check6);
  d.CheckOptionFlag = YesNo(Check7);
  d.SheetOrientation = Option9->isChecked() ? QStringLiteral("z") : QStringLiteral("h");
  d.FlowRelationCode = Option3->isChecked() ? QStringLiteral("ss") : (Option4->isChecked() ? QStringLiteral("ns") : kNo);
  d.LeftRightBasis = Option2->isChecked()   ? QStringLiteral("以前进方向分左右。")
                     : Option1->isChecked() ? QStringLiteral("以顺水方向分左右。")
                                            : kNo;
  if (Option7->isChecked()) job.FileFilterCode = QStringLiteral("ccl");
  if (Option8->isChecked()) job.FileFilterCode = QStringLiteral("txt");
  if (Option13->isChecked()) job.FileFilterCode = QStringLiteral("begin");
  job.ParameterCount = LeadingNumber(Text12->text());
  d.PageRows = RoundHalfEvenToInt16(LeadingNumber(Text4->text()));
  d.PageColumns = RoundHalfEvenToInt16(LeadingNumber(Text5->text()));
  d.PreviewScaleV = RoundHalfEvenToInt32(LeadingNumber(Text9->text()));
  d.PreviewScaleH = RoundHalfEvenToInt32(LeadingNumber(Text8->text()));
  d.PageNumber = RoundHalfEvenToInt16(LeadingNumber(Text7->text()));
  d.ProfileOptionValue = static_cast<float>(LeadingNumber(Text11->text()));
  d.SheetDrawLength = static_cast<float>(LeadingNumber(Text10->text()));
  // An empty save box would draw into ".dxf" in the working folder.
  if (Text16->text().trimmed().isEmpty()) {
    ui_.message(QStringLiteral("保存文件名没有输入"));
    return;
  }
  job.DxfFileName = DrawingName(Text16->text());
  if (d.PageCountMode == kYes) d.TotalPages = RoundHalfEvenToInt16(LeadingNumber(Text6->text()));
  if (Text6->text().isEmpty() && !Check2->isChecked()) {
    ui_.message(QStringLiteral("请输入总图数"), Buttons::Ok, Icon::Information, kDrawTitle);
    Text6->setFocus();
    return;
  }
  if (Option11->isChecked() && Text3->text().isEmpty()) {
    ui_.message(QStringLiteral("请输入终点桩号"), Buttons::Ok, Icon::Information, kDrawTitle);
    Text3->setFocus();
    return;
  }
  if (Option11->isChecked()) job.StationKindFlag = kYes;
  if (Option12->isChecked()) job.StationKindFlag = kNo;
  if (Option17->isChecked()) job.StationKindFlag = QStringLiteral("K0+000");
  job.StartStationText = Text2->text();
  job.EndStationText = Text3->text();
  if (job.FileFilterCode != u"ccl" && job.FileFilterCode != u"txt") {
    ui_.message(QStringLiteral("数据类型“名称待定”没有对应的读取方式，不能绘制大横断图，请选择标准格式或通用格式。"),
                Buttons::Ok, Icon::Critical, kParamTitle);
    return;
  }
  if (!checkNumberBoxes()) return;
  for (int i = 1; i <= 10; ++i) {
    rows.ProfileRowFlags[static_cast<size_t>(i)] = rows.ProfileRowNames[static_cast<size_t>(i)].isEmpty() ? 0 : 1;
  }
  const bool customPaper = d.PaperName == u"zdy";
  if (customPaper) {
    d.PaperWidth = static_cast<float>(LeadingNumber(Text1->text()));
    d.PaperHeight = static_cast<float>(LeadingNumber(Text14->text()));
  }
  d.ProfileFlag = YesNo(Check8);
  if (state_.check.ProcessedCount == 0) {
    for (const PaperOption& p : kPapers) {
      if (p.limit > 0 && d.PaperName == QLatin1String(p.name) && d.SheetDrawLength > static_cast<float>(p.limit)) {
        ui_.message(QStringLiteral("图纸型号与每页绘图长度匹配是否合理？"), Buttons::Ok, Icon::Question, kParamTitle);
        state_.check.ProcessedCount += 1;
        return;
      }
    }
  }
  if (state_.run.AuxCount() == 0) {
    ui_.message(QStringLiteral("再次确定高程系统、水流、前进方向、迎水面等关系！"), Buttons::Ok, Icon::Question,
                QStringLiteral("确定水流、前进方向等关系提示"));
    state_.run.AuxCount() = static_cast<int16_t>(state_.run.AuxCount() + 1);
    return;
  }
  if (OutputIsInput(job.DxfFileName, job.SourceFileName)) {
    ui_.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, kParamTitle);
    return;
  }
  if (QFileInfo::exists(NativePath(job.DxfFileName))) {
    const Answer a = ui_.message(QStringLiteral("现保存文件如被Autocad调阅可导致运行错误，建议另起保存文件名！"),
                                 Buttons::YesNo, Icon::Critical, QStringLiteral("绘制大横断图提示"));
    setStatusText(QStringLiteral("现文件名如被Autocad调阅可导致运行错误，相反可不用另起保存文件名！"));
    if (a == Answer::Yes) {
      setStatusText(QStringLiteral("为避免运行错误，已经另起了保存文件名！"));
      return;
    }
    setStatusText(QStringLiteral("已将原文件覆盖了！"));
  }
  // The run leaves millimetres (and a stretched width) in the paper size; the window keeps what it
  // shows.
  const float keepWidth = d.PaperWidth;
  const float keepHeight = d.PaperHeight;
  const bool finished = driver_ && driver_(state_, ui_);
  d.PaperWidth = keepWidth;
  d.PaperHeight = keepHeight;
  if (!finished) return;
  Text16->clear();
  Text15->clear();
  setStatusText(QStringLiteral("完成大横断绘制：") + job.SourceFileName);
}

}  // namespace velmora
