/*
 * Builds the window that checks sections given as distance and elevation, loads and saves its
 * settings and drives an ElevationCheck run. The layout buttons choose how the data file is read;
 * selecting one can also force the station form or the distance form. Confirm, previous and redraw
 * all read the boxes through boxesOf and meet in startRun, while the next button steps the job
 * already running. The layout and water-depth words are kept in members, because some options
 * carry no word of their own. Settings are positional, so the default file, Form_Load and
 * Command9_Click must keep one order.
 */
#include "rawcheck/ui/zj_zhpic.h"

#include <QCloseEvent>
#include <QToolBar>

#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/ui/box_controls_read.h"
#include "rawcheck/rawcheck_controls.h"
#include "platform/settings_flags.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "platform/ui/job_refusal.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/ui/check_canvas.h"
#include "shell/ui/window_registry.h"
#include "rawcheck/rawcheck_state.h"

namespace velmora {
namespace {

// Forms one raw settings entry of two values, the first one being the vertical scale or the upper
// limit. Whole numbers are passed with double precision and distances with single, to match how
// Form_Load reads them.
QString BarePair(double a, double b, Precision p) { return BareNumber(a, p) + QLatin1Char(',') + BareNumber(b, p); }

// The code boxes Check1 to Check7 in the window's order, as the settings file holds them.
constexpr RequiredCode kCheckBoxCodes[] = {ReqLeftDikeTop,  ReqRightDikeTop,  ReqLeftGround, ReqRightGround,
                                           ReqLeftSlopeToe, ReqRightSlopeToe, ReqDitchBottom};

const QString kStatus = QStringLiteral("本界面可检查的横断面数据形式为：桩号，距离，高程......距离，高程");
const QString kExcelNotice = QStringLiteral("Excel 数据读取慢，正在打开Excel，请稍后.......!");

// Caption and pattern alternate, separated by bars, and *.txt stands first. BrowseFilterForLayout
// shares this list among several text layouts.
const char16_t* const kTextFilter =
    u"text files(*.txt)|*.txt|hdm files(*.hdm)|*.hdm|shd files(*.shd)|*.shd|all files(*.*)|*.*|excl files(*.csv)|*.csv|excl files(*.xls)|*.xls|excl files(*.xlsx)|*.xlsx";

}  // namespace

// Chooses the file dialog's filter from a layout code, compared exactly and with case. The lists
// differ mainly in which file type stands first. An empty or unknown code gives an empty string,
// which Command8_Click takes to mean that the last filter stays.
QString BrowseFilterForLayout(const QString& code) {
  const auto is = [&](const char* c) { return code == QLatin1String(c); };
  if (is("QWG") || is("QYG") || is("RTK_JG") || is("waixian") || is("KSS")) return QString::fromUtf16(kTextFilter);
  if (is("waixian_sx")) {
    return QStringLiteral("hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|shd files(*.shd)|*.shd|all files(*.*)|*.*|"
                          "excl files(*.csv)|*.csv|excl files(*.xls)|*.xls|excl files(*.xlsx)|*.xlsx");
  }
  // The one list that offers *.hd, placed first.
  if (is("nkyhd")) {
    return QStringLiteral("hd files(*.hd)|*.hd|hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|shd files(*.shd)|*.shd|"
                          "all files(*.*)|*.*|excl files(*.csv)|*.csv|excl files(*.xls)|*.xls|excl files(*.xlsx)|*.xlsx");
  }
  // These two layouts are offered no Excel workbook types, only *.csv at the end.
  if (is("begin") || is("nky")) {
    return QStringLiteral(
        "hdm files(*.hdm)|*.hdm|text files(*.txt)|*.txt|shd files(*.shd)|*.shd|all files(*.*)|*.*|excl files(*.csv)|*.csv");
  }
  if (is("Excel2003")) {
    return QStringLiteral("Excel2003(*.xls)|*.xls|excel2007(*.xlsx)|*.xlsx|text files(*.txt)|*.txt|hdm files(*.hdm)|*.hdm|"
                          "shd files(*.shd)|*.shd|all files(*.*)|*.*|excl files(*.csv)|*.csv");
  }
  if (is("Excel2007")) {
    return QStringLiteral("Excel2007(*.xlsx)|*.xlsx|excel2003(*.xls)|*.xls|text files(*.txt)|*.txt|hdm files(*.hdm)|*.hdm|"
                          "shd files(*.shd)|*.shd|all files(*.*)|*.*|excl files(*.csv)|*.csv");
  }
  return QString();
}

// Controls are created first, then fitted to the font, then connected; run_ must exist before
// Form_Load, which stores the scales in the run's preview. The default options are set before the
// connections, so they trigger no handler.
zj_zhpic::zj_zhpic(const WindowContext<RawCheckState>& context) : state_(context.state), ui_(context.ui), context_(context) {
  setObjectName(QStringLiteral("zj_zhpic"));

  Label13 = PlaceTwips(Named(new QLabel(QStringLiteral("数据文件："), this), "Label13"), 120, 150, 1000, 300);
  Text14 = PlaceTwips(Named(new QLineEdit(this), "Text14"), 1150, 90, 14750, 330);
  Command8 = PlaceTwips(Named(new QPushButton(QStringLiteral("浏 览"), this), "Command8"), 16050, 70, 1300, 375);

  Frame1 = PlaceTwips(Named(new QGroupBox(QStringLiteral("桩号形式"), this), "Frame1"), 120, 520, 1700, 900);
  Option1 = PlaceTwips(Named(new QRadioButton(QStringLiteral("标准桩号"), Frame1), "Option1"), 120, 270, 1500, 280);
  Option2 = PlaceTwips(Named(new QRadioButton(QStringLiteral("非标准桩号"), Frame1), "Option2"), 120, 580, 1500, 280);
  // Stays selected when the settings hold a station word other than "z_h" and "fz_h".
  Option1->setChecked(true);

  Frame2 = PlaceTwips(Named(new QGroupBox(QStringLiteral("数据形式"), this), "Frame2"), 1950, 520, 12580, 900);
  // One layout button: the member to fill, its object name and its caption. The object name
  // matters beyond display, because layouts() finds most of these buttons by it.
  struct LayoutSpec {
    QRadioButton** option;
    const char* name;
    const char16_t* caption;
  };
  // Seven to a row. Option19, at index 6, starts at 100 + 6 * 1730 = 10480 and with its width of
  // 2000 ends at 12480, just inside the frame's 12580.
  const LayoutSpec specs[] = {
      {&Option5, "Option5", u"距离高程p"},          {&Option6, "Option6", u"有中桩高p"},
      {&Option9, "Option9", u"距离高程(横)"},       {&Option10, "Option10", u"距离高程(竖)"},
      {&Option11, "Option11", u"begin数据"},        {&Option12, "Option12", u"距离高程(空)"},
      {&Option19, "Option19", u"begin（竖向多逗）"}, {&Option8, "Option8", u"nkyvu(*.hdm)"},
      {&Option20, "Option20", u"nkyvu(*.hd)"},      {&Option13, "Option13", u"Ex2003(*.xls)"},
      {&Option14, "Option14", u"Ex2007(*.xlsx)"},   {&Option7, "Option7", u"点距高代RTK"},
      {&Option21, "Option21", u"名称待定"},          {&Option22, "Option22", u"名称待定"},
  };
  // The last column is wider: "begin（竖向多逗）" needs the room.
  for (int i = 0; i < 14; ++i) {
    *specs[i].option = PlaceTwips(Named(new QRadioButton(QString::fromUtf16(specs[i].caption), Frame2), specs[i].name),
                             100 + (i % 7) * 1730, 270 + (i / 7) * 310, i % 7 == 6 ? 2000 : 1720, 280);
  }
  // "点距高代RTK" is the layout of a new window, before its settings are applied.
  Option7->setChecked(true);

  Frame3 = PlaceTwips(Named(new QGroupBox(this), "Frame3"), 120, 1500, 7500, 1000);
  // A label and the box beside it, created together by the loop and stored through the members'
  // addresses.
  struct BoxSpec {
    QLabel** label;
    const char* labelName;
    const char16_t* caption;
    QLineEdit** box;
    const char* boxName;
  };
  // The first four entries are the upper row, so the start station stands over the end station and
  // the two maxima over their minima.
  const BoxSpec boxes[] = {
      {&Label3, "Label3", u"起点桩号=", &Text4, "Text4"},  {&Label5, "Label5", u"最大间距=", &Text6, "Text6"},
      {&Label7, "Label7", u"最大高程=", &Text8, "Text8"},  {&Label9, "Label9", u"加减限差=", &Text10, "Text10"},
      {&Label4, "Label4", u"终点桩号=", &Text5, "Text5"},  {&Label6, "Label6", u"最小间距=", &Text7, "Text7"},
      {&Label8, "Label8", u"最小高程=", &Text9, "Text9"},  {&Label10, "Label10", u"待定义=", &Text11, "Text11"},
  };
  // For i = 6 (Label8 and Text9) the column is 2 and the row 1: left is 3780 and top 580. The
  // label sits 30 twips lower than its box to line up with the text in it.
  for (int i = 0; i < 8; ++i) {
    const int left = 100 + (i % 4) * 1840;
    const int top = 200 + (i / 4) * 380;
    *boxes[i].label = PlaceTwips(Named(new QLabel(QString::fromUtf16(boxes[i].caption), Frame3), boxes[i].labelName), left,
                            top + 30, 1000, 300);
    *boxes[i].box = PlaceTwips(Named(new QLineEdit(Frame3), boxes[i].boxName), left + 960, top, 820, 320);
  }
  // This box is neither loaded from the settings nor saved to them, so it starts at 0 in each new
  // window.
  Text11->setText(QStringLiteral("0"));

  Frame4 = PlaceTwips(Named(new QGroupBox(QStringLiteral("检查选项（高程对应代码）"), this), "Frame4"), 7750, 1500, 6450, 1000);
  struct CheckSpec {
    QCheckBox** box;
    const char* name;
    const char16_t* caption;
  };
  // Check1 to Check7 follow the order of kCheckBoxCodes. Check8 is no code: it is the fill option,
  // kept apart in CheckOptionFlag.
  const CheckSpec checks[] = {
      {&Check1, "Check1", u"左堤顶高程"}, {&Check2, "Check2", u"右堤顶高程"}, {&Check3, "Check3", u"左地面高程"},
      {&Check4, "Check4", u"右地面高程"}, {&Check5, "Check5", u"左坡脚高程"}, {&Check6, "Check6", u"右坡脚高程"},
      {&Check7, "Check7", u"检查沟底高程"}, {&Check8, "Check8", u"图形填充"},
  };
  // Four to a row: for i = 5 (Check6) the box lands at 1680, 610 inside Frame4.
  for (int i = 0; i < 8; ++i) {
    *checks[i].box = PlaceTwips(Named(new QCheckBox(QString::fromUtf16(checks[i].caption), Frame4), checks[i].name),
                           100 + (i % 4) * 1580, 280 + (i / 4) * 330, 1560, 300);
  }

  // A column on the right beside the options and the drawing, so that the window fits a laptop's
  // screen: distance form, water depth, then OK and exit.
  Frame5 = PlaceTwips(Named(new QGroupBox(QStringLiteral("距离形式"), this), "Frame5"), 14650, 520, 2700, 900);
  Option3 = PlaceTwips(Named(new QRadioButton(QStringLiteral("相对零点已累加距离"), Frame5), "Option3"), 150, 270, 2450, 280);
  Option4 = PlaceTwips(Named(new QRadioButton(QStringLiteral("点点之间间距"), Frame5), "Option4"), 150, 580, 2450, 280);
  Option3->setChecked(true);

  Frame6 = PlaceTwips(Named(new QGroupBox(QStringLiteral("水深改算方式"), this), "Frame6"), 14650, 1500, 2700, 1620);
  Option15 = PlaceTwips(Named(new QRadioButton(QStringLiteral("自身高程加减水深"), Frame6), "Option15"), 150, 280, 2450, 280);
  Option16 = PlaceTwips(Named(new QRadioButton(QStringLiteral("寻找各横断面水位高"), Frame6), "Option16"), 150, 600, 2450, 280);
  Option17 = PlaceTwips(Named(new QRadioButton(QStringLiteral("不考虑水深"), Frame6), "Option17"), 150, 920, 2450, 280);
  Option18 = PlaceTwips(Named(new QRadioButton(QStringLiteral("名称待定"), Frame6), "Option18"), 150, 1240, 2450, 280);
  // Kept when the settings hold an unknown water-depth word; a new settings file selects Option17
  // instead.
  Option15->setChecked(true);

  Command4 = PlaceTwips(Named(new QPushButton(QStringLiteral("确 定"), this), "Command4"), 14650, 3300, 2700, 600);
  Command6 = PlaceTwips(Named(new QPushButton(QStringLiteral("退 出"), this), "Command6"), 14650, 4000, 2700, 600);

  Text1 = PlaceTwips(Named(new QPlainTextEdit(this), "Text1"), 100, 2600, 3975, 4585);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The viewport for the canvas. Its place and that of the scroll bar are set in Form_Load, after
  // Text1 has reached its final position.
  Picture1 = Named(new QFrame(this), "Picture1");
  Picture1->setAutoFillBackground(true);
  QPalette white = Picture1->palette();
  white.setColor(QPalette::Window, QColor(255, 255, 255));
  Picture1->setPalette(white);
  HScroll1 = Named(new QScrollBar(Qt::Horizontal, this), "HScroll1");
  Picture2 = Named(new CheckCanvas(Picture1, HScroll1, 9740, 4330), "Picture2");

  Frame7 = PlaceTwips(Named(new QGroupBox(this), "Frame7"), 100, 7300, 4000, 560);
  Label1 = PlaceTwips(Named(new QLabel(QStringLiteral("纵向 1："), Frame7), "Label1"), 80, 190, 850, 300);
  // Here Text2 is the vertical scale and Text3 the horizontal one, the reverse of form2, so code
  // copied between the windows must swap them.
  Text2 = PlaceTwips(Named(new QLineEdit(Frame7), "Text2"), 930, 140, 950, 320);
  Label2 = PlaceTwips(Named(new QLabel(QStringLiteral("横向 1："), Frame7), "Label2"), 2000, 190, 850, 300);
  Text3 = PlaceTwips(Named(new QLineEdit(Frame7), "Text3"), 2850, 140, 950, 320);

  Command2 = PlaceTwips(Named(new QPushButton(QStringLiteral("重 绘"), this), "Command2"), 4300, 7360, 1700, 440);
  command1 = PlaceTwips(Named(new QPushButton(QStringLiteral("下一个"), this), "command1"), 6250, 7360, 1700, 440);
  Command3 = PlaceTwips(Named(new QPushButton(QStringLiteral("上一个"), this), "Command3"), 8200, 7360, 1700, 440);
  Command9 = PlaceTwips(Named(new QPushButton(QStringLiteral("应 用"), this), "Command9"), 10150, 7360, 1700, 440);
  Command5 = PlaceTwips(Named(new QPushButton(QStringLiteral("帮 助"), this), "Command5"), 12100, 7360, 1700, 440);
  StatusBar1 = PlaceTwips(Named(new QStatusBar(this), "StatusBar1"), 0, 7950, 17450, 300);
  StatusBar1->setSizeGripEnabled(false);

  // The rows of the frames as high as the desktop's font asks (a larger font moves them apart rather
  // than over each other and over the frames' lines), and what lies under them moves down; the gaps
  // between the bands close up so that the window still fits a 1280x720 screen.
  const int band1Top = std::max({Label13->y() + Label13->height(), Text14->y() + Text14->height(),
                                  Command8->y() + Command8->height()}) + 2;
  // The tallest of the three frames sets the height of the band for all of them. Frame5 belongs to
  // this band although it stands in the right column.
  const int band1 = std::max({FitRows(Frame1, 0), FitRows(Frame2, 0), FitRows(Frame5, 0)});
  for (QGroupBox* f : {Frame1, Frame2, Frame5}) f->setGeometry(f->x(), band1Top, f->width(), band1);
  const int band2Top = band1Top + band1 + 2;
  const int band2 = std::max(FitRows(Frame3, 1), FitRows(Frame4, 0));
  for (QGroupBox* f : {Frame3, Frame4}) f->setGeometry(f->x(), band2Top, f->width(), band2);
  // Frame6 shares only the top of the second band. It keeps its own height, since its four rows
  // reach down beside the drawing.
  Frame6->setGeometry(Frame6->x(), band2Top, Frame6->width(), FitRows(Frame6, 0));
  // Read from the inside out: OK goes 12 pixels under Frame6, and its returned bottom plus 7 is
  // the top of the exit button.
  PlaceAt(Command6, PlaceAt(Command4, Frame6->y() + Frame6->height() + 12) + 7);
  const int textBottom = PlaceAt(Text1, band2Top + band2 + 2);  // the drawing beside it (Form_Load)
  // Counted in pixels and turned into twips, 15 to the pixel, when the window's height is set
  // below.
  const int grown = PlaceFootRow(Frame7, {Command2, command1, Command3, Command9, Command5}, StatusBar1, textBottom + 2, 1);

  connect(Command4, &QPushButton::clicked, this, &zj_zhpic::Command4_Click);
  connect(command1, &QPushButton::clicked, this, &zj_zhpic::command1_Click);
  connect(Command3, &QPushButton::clicked, this, &zj_zhpic::Command3_Click);
  connect(Command2, &QPushButton::clicked, this, &zj_zhpic::Command2_Click);
  connect(Command9, &QPushButton::clicked, this, &zj_zhpic::Command9_Click);
  connect(Command8, &QPushButton::clicked, this, &zj_zhpic::Command8_Click);
  connect(Command5, &QPushButton::clicked, this, &zj_zhpic::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &zj_zhpic::Command6_Click);
  // Tied to clicked, so selecting Option1 or Option2 in code does not run these handlers; code
  // that needs their effects calls them itself.
  connect(Option1, &QRadioButton::clicked, this, &zj_zhpic::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &zj_zhpic::Option2_Click);
  connect(Check8, &QCheckBox::clicked, this, &zj_zhpic::Check8_Click);
  // Selecting a layout, by a click or by a menu item's preset, has the effects of a click.
  for (const Layout& l : layouts()) {
    QRadioButton* option = l.option;
    // toggled also fires for the button being switched off, hence the test of on. It fires for
    // setChecked too, but only when the state changes, so selecting a button that is already
    // checked does nothing here.
    connect(option, &QRadioButton::toggled, this, [this, option](bool on) {
      if (on) layoutSelected(option);
    });
  }

  // Positional, with the same roles as in form2: the last two are the horizontal scale and then
  // the vertical one, which is why Text3 comes before Text2.
  setControls({Text1, Text4, Text14, StatusBar1, Command4, Command6, command1, Command2, Command3, Text3, Text2});
  // Needs the canvas created above and must precede Form_Load, which uses run_->preview().
  run_ = std::make_unique<ElevationCheck>(state_, ui_, *this, *Picture2);
  SetTwipsGeometry(this, 2, 2000, 17600, 8750 + 15 * grown);
  Form_Load();
}

// Covers a window destroyed without a close event. After a normal close this is a second call to
// end().
zj_zhpic::~zj_zhpic() {
  if (run_) run_->end();
}

void zj_zhpic::closeEvent(QCloseEvent* event) {
  // Closed by its frame or from outside, the window ends its run.
  run_->end();
  QWidget::closeEvent(event);
}

// Pairs each layout button with its code. The list is built anew on each call, and the object
// names given by Named must already be set, because the buttons are found by name.
std::vector<zj_zhpic::Layout> zj_zhpic::layouts() const {
  std::vector<Layout> layouts;
  for (const ElevationCheckLayoutOption& l : ElevationCheckLayoutOptions()) {
    layouts.push_back({findChild<QRadioButton*>(QLatin1String(l.option)), l.code});
  }
  // The last two buttons have no code, so they take part in the selection signals but can neither
  // name a layout nor be chosen from the settings.
  layouts.push_back({Option21, nullptr});
  layouts.push_back({Option22, nullptr});
  return layouts;
}

// Gives the code of the checked layout, or an empty string when the checked button has none. This
// differs from methodCode_, which keeps the former layout in that case.
QString zj_zhpic::selectedLayout() const {
  for (const Layout& l : layouts()) {
    if (l.option->isChecked() && l.code) return QLatin1String(l.code);
  }
  return QString();
}

// Applies what a layout brings with it and shows its data form in the status bar. A button without
// a text here, such as the Excel ones, leaves the status bar as it is. It may run twice for one
// selection, so its effects must bear repeating.
void zj_zhpic::layoutSelected(QRadioButton* option) {
  const char16_t* status = nullptr;
  if (option == Option5) status = u"数据形式为：桩号、距离、高程.....距离、高程p（竖向排列也可）";
  if (option == Option6) status = u"数据形式为：桩号、中桩高、距离、高程......距离、高程p";
  if (option == Option9) status = u"数据形式为：桩号、距离、高程......距离、高程";
  if (option == Option10) status = u"数据形式:桩号占一行，距离、高程每对占一行，竖向排列。";
  if (option == Option11) {
    // This layout goes with numbered sections. Since setChecked emits no clicked, Option2_Click is
    // called by hand; it also puts 1 and 500 into the range boxes.
    Option2->setChecked(true);
    Option2_Click();
    status = u"begin数据格式有三种题头形式，距离与高程逗号分开，没有多余逗号！";
  }
  if (option == Option12) status = u"数据形式为：桩号、距离 高程......距离 高程 (桩号占一行，距离与高程空格相隔)";
  if (option == Option19) status = u" begin数据格式有多种题头形式，距离与高程逗号分开，高程后有时有多余逗号！";
  if (option == Option8) status = u"首行由桩号，中桩高程，总点数三个数组成";
  if (option == Option7) {
    // Selecting this layout switches the distance form to cumulative.
    Option3->setChecked(true);
    status = u"坐标格式数据改算到点号、距离、高程、代码!";
  }
  if (status) StatusBar1->showMessage(QString::fromUtf16(status));
}

// Changes the two captions only; the range texts are up to the caller.
void zj_zhpic::setStandardForm(bool standard) {
  Label3->setText(standard ? QStringLiteral("起点桩号=") : QStringLiteral("当前断面="));
  Label4->setText(standard ? QStringLiteral("终点桩号=") : QStringLiteral("断面总数="));
}

// Creates the default file if needed, reads the entries in order, then fills the controls. Several
// steps overwrite what earlier ones set, such as the range, the window title and the status text,
// so their order decides what the user finally sees.
void zj_zhpic::Form_Load() {
  CheckRunState& check = state_.check;
  // One empty entry remains at index 0 while the count is 0.
  check.StationList.assign(1, QString());
  check.StationListCount = 0;
  command1->setEnabled(false);
  Command2->setEnabled(false);
  Command3->setEnabled(false);

  if (!SettingsFileExists(SettingsFileName())) {
    // Written only when no file exists. The order is station form, range, distance form, scales
    // with the vertical first, elevation limits, distance limits, layout, eight switches,
    // water-depth mode and tolerance.
    SettingsWriter w;
    w.text(QStringLiteral("z_h"))
        .row(QStringLiteral("0+000"), QStringLiteral("10+000"))
        .text(QStringLiteral("ljj"))
        .row(QStringLiteral("200"), QStringLiteral("1000"))
        .row(QStringLiteral("2000"), QStringLiteral("30"))
        .row(QStringLiteral("500"), QStringLiteral("-300"))
        .text(QStringLiteral("QWG"));
    for (int i = 0; i < 8; ++i) w.text(FlagWord(false));  // the seven code boxes and 图形填充
    w.text(QStringLiteral("nothink"))
        .number(10)
        .save(SettingsFileName());
  }
  // A short or damaged file loads with the defaults for what is missing. The values go into the
  // boxes and options only: a run takes them from there (MakeElevationCheckJob).
  SettingsReader r;
  r.open(SettingsFileName());
  // Each fallback repeats the default file's value for the same place, so a file that breaks off
  // early loads like a new one from there on.
  const QString stationKind = r.text(QStringLiteral("z_h"));
  const QString start = r.text(QStringLiteral("0+000"));
  const QString end = r.text(QStringLiteral("10+000"));
  const QString distanceMode = r.text(QStringLiteral("ljj"));
  const int scaleV = RoundHalfEvenToInt32(r.number(200));
  const int scaleH = RoundHalfEvenToInt32(r.number(1000));
  // The preview is set directly because the scale boxes of this window have no change handler;
  // filling them below would not reach the run.
  run_->preview().scaleV = scaleV;
  run_->preview().scaleH = scaleH;
  // Elevation limits are held as whole numbers, the distance limits below as single-precision
  // ones. Command9_Click converts in the same way when saving.
  const int elevationUpper = RoundHalfEvenToInt32(r.number(2000));
  const int elevationLower = RoundHalfEvenToInt32(r.number(30));
  const auto distanceLimit = static_cast<float>(r.number(500));
  const auto distanceLower = static_cast<float>(r.number(-300));
  // Kept even if it matches no button; boxes() then starts from this word.
  methodCode_ = r.text(QStringLiteral("QWG"));
  // Starts with everything false, so codes without a checkbox stay off.
  std::array<bool, kRequiredCodeCount> req{};
  for (const RequiredCode flag : kCheckBoxCodes) req[flag] = ReadFlag(r, false);
  // Goes into the shared state and not just into a local, as the run's options do not come from
  // the file but this flag is set from here, Command9_Click and startRun.
  check.CheckOptionFlag = ReadFlag(r, false);
  waterDepthMode_ = r.text(QStringLiteral("nothink"));
  const double tolerance = r.number(10);

  // A word that is neither of the two leaves the form the constructor set.
  if (stationKind == QLatin1String("z_h")) {
    Option1->setChecked(true);
    setStandardForm(true);
  } else if (stationKind == QLatin1String("fz_h")) {
    setStandardForm(false);
    Option2->setChecked(true);
    // Called by hand because setChecked emits no clicked. It must come before the range is filled,
    // since it writes 1 and 500 into those boxes.
    Option2_Click();
  }
  // Only now do the saved stations go in, over whatever Option2_Click put there.
  Text4->setText(start);
  Text5->setText(end);
  Text10->setText(PlainNumberLeadingZero(tolerance));
  if (distanceMode == QLatin1String("ljj")) Option3->setChecked(true);
  if (distanceMode == QLatin1String("jj")) Option4->setChecked(true);
  // The layout of the settings is applied further down: "点距高代RTK" is still selected here, so the
  // distance form is always cumulative after loading.
  if (Option7->isChecked()) Option3->setChecked(true);
  Text2->setText(IntegerDigits(scaleV));
  Text3->setText(IntegerDigits(scaleH));
  Text8->setText(IntegerDigits(elevationUpper));
  Text9->setText(IntegerDigits(elevationLower));
  Text6->setText(PlainNumberLeadingZero(distanceLimit, Precision::Single));
  Text7->setText(PlainNumberLeadingZero(distanceLower, Precision::Single));
  for (const Layout& l : layouts()) {
    if (l.code && methodCode_ == QLatin1String(l.code)) {
      // Selecting a new button already runs layoutSelected through toggled. The direct call after
      // it is for the case where the button was checked before, as Option7 is in a new window, and
      // no signal comes.
      l.option->setChecked(true);
      layoutSelected(l.option);
    }
  }
  // At most one of these matches; with another word the constructor's choice stays.
  if (waterDepthMode_ == QLatin1String("zhijieJS")) Option15->setChecked(true);
  if (waterDepthMode_ == QLatin1String("AutoFindSMG")) Option16->setChecked(true);
  if (waterDepthMode_ == QLatin1String("nothink")) Option17->setChecked(true);
  const std::array<QCheckBox*, 7> boxes = codeBoxes();
  // Box i belongs to the code at place i of kCheckBoxCodes, so the two lists must be kept in the
  // same order.
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(req[kCheckBoxCodes[i]]);
  Check8->setChecked(check.CheckOptionFlag);
  // The scale texts it writes come from the preview, which was loaded above, so the boxes show the
  // same values as before.
  if (Check8->isChecked()) Check8_Click();

  Picture1->setGeometry(TwipsToPixels(4200), Text1->y(), TwipsToPixels(9740), TwipsToPixels(4330));
  // The canvas is 60 twips wider than the viewport's 9740, unlike in form2 where both have one
  // size.
  Picture2->resetCanvas(9800, 4330);
  Picture2->placeTwips(-1, -1);
  HScroll1->setGeometry(TwipsToPixels(4200), Picture1->y() + Picture1->height(), TwipsToPixels(9740), TwipsToPixels(255));
  // The scroll bar is placed but switched off while there is no drawing yet.
  HScroll1->setEnabled(false);
  state_.current.CurrentStationValue = 0;
  if (Option7->isChecked()) Option3->setChecked(true);
  // Set after Option2_Click, which writes a title too, so the one chosen here is the one that
  // stays.
  setWindowTitle(stationKind == QLatin1String("fz_h") ? QStringLiteral("自检非标准桩号间距、高程横断数据信息显示。")
                                                      : QStringLiteral("自检标准桩号距离、高程横断数据信息显示。"));
  // Replaces the layout's own text that layoutSelected has just shown.
  StatusBar1->showMessage(kStatus);
}

// The order must match kCheckBoxCodes, because Form_Load pairs the two by index.
std::array<QCheckBox*, 7> zj_zhpic::codeBoxes() const { return {Check1, Check2, Check3, Check4, Check5, Check6, Check7}; }

// A snapshot that leaves the window unchanged; use boxesOf where the choice has to be remembered.
ElevationCheckBoxes zj_zhpic::boxes(ElevationCheckPress press) const {
  // An option named "名称待定" keeps the layout and the water-depth mode the window held before.
  ElevationCheckBoxes b;
  b.press = press;
  b.MethodCode = methodCode_;
  b.WaterDepthMode = waterDepthMode_;
  // Must follow the two presets, so that a button with a word of its own replaces the held one.
  ReadControls(*this, ElevationCheckControls(), b);
  return b;
}

// Reads the boxes and also remembers the layout and water-depth words, so a nameless option chosen
// next falls back on what was used last.
ElevationCheckBoxes zj_zhpic::boxesOf(ElevationCheckPress press) {
  const ElevationCheckBoxes b = boxes(press);
  methodCode_ = b.MethodCode;
  waterDepthMode_ = b.WaterDepthMode;
  return b;
}

// The common end of confirm, previous and redraw. The caller must have ended the old run. A
// refused job returns before the fill flag, the start box or the buttons are changed.
void zj_zhpic::startRun(const ElevationCheckBoxes& boxes, bool excelNotice) {
  const Made<ElevationCheckJob> made = MakeElevationCheckJob(boxes);
  if (!JobMadeIn(this, ui_, made)) return;
  const ElevationCheckJob& job = made.job();
  state_.check.CheckOptionFlag = Check8->isChecked();
  // A restart puts the section it starts at into the start box.
  if (job.goingBack()) {
    // The job's start can differ from the box: a step back or a redraw begins at a section the job
    // worked out, and the box has to show it.
    Text4->setText(job.StartStationText);
    // At the first section there is nothing further back.
    if (job.restartsAtFirst) Command3->setEnabled(false);
  }
  command1->setEnabled(true);
  Command2->setEnabled(true);
  // Shown before start(), so that the user reads it while the workbook is being opened. A step
  // back passes false and shows no notice.
  if (excelNotice && FamilyOfLayout(job.MethodCode) == ElevationFamily::Excel) StatusBar1->showMessage(kExcelNotice);
  run_->start(job);
  afterHandler();
}

void zj_zhpic::updateStepButtons() {
  // The redraw restarts the run at the section on show: it has one only while the run is on.
  command1->setEnabled(run_->running());
  Command2->setEnabled(run_->running());
}

// Acts on an unload request only after the run's own method has returned; the handlers call it
// last.
void zj_zhpic::afterHandler() {
  if (!unloadRequested()) return;
  run_->end();
  WindowRegistry::Unload(this);
}

void zj_zhpic::Command4_Click() {
  const StepButtonsAfter buttons(*this);
  // Ends the old run even if the new boxes are then refused, so no run is left to step.
  run_->end();
  ElevationCheckBoxes boxes = boxesOf(ElevationCheckPress::Confirm);
  // Once the scales are typed: nky's distances are cumulative whatever is chosen, and the user is told
  // so before the limits are read.
  if (!ElevationCheckSettingsRefusal(boxes)) {
    if (Option8->isChecked() && Option4->isChecked()) {
      ui_.message(QStringLiteral("nky横断面距离模式没有间距形式，就是累加距离！"), Buttons::Ok, Icon::Critical,
                  QStringLiteral("输入错误"));
      // Both places need the change: the button for the user, and the snapshot because it was read
      // before.
      Option3->setChecked(true);
      boxes.DistanceModeCode = DistanceMode::Cumulative;
    }
    Picture2->clear();
  }
  startRun(boxes, true);
}

// Steps the running job or, past its end, asks for the report. The job was fixed at the start, so
// a range typed meanwhile has no effect on where this run ends.
void zj_zhpic::command1_Click() {
  const StepButtonsAfter buttons(*this);
  // After the run has ended (end report, a stop, another run) the button does nothing.
  if (!run_->running()) return;
  Command3->setEnabled(true);
  run_->steppingForward();
  const ElevationCheckJob& job = run_->job();
  const CurrentSection& cur = state_.current;
  // In general the run is over only once the current value lies beyond the end. With an end of 500
  // and the current section at 500, another step is still made.
  bool over = cur.CurrentStationValue > job.EndStationValue;
  // This layout stops on reaching the end as well: at 500 of 500 the report comes at once.
  // Standard stations are compared as text, numbered ones by value.
  if (job.MethodCode == ElevationLayout::RtkJg) {
    if (job.standard()) {
      over = over || cur.CurrentStationText == job.EndStationText;
    } else {
      over = over || RangeBoxValue(job.EndStationText, false) == cur.CurrentStationValue;
    }
  }
  if (over) {
    run_->ReportElevationCheckResult();
  } else {
    // Cleared before the step, so the new section is not drawn over the last one.
    Picture2->clear();
    run_->step();
  }
  afterHandler();
}

// Previous and redraw are both new runs that begin at a section already seen; press tells
// MakeElevationCheckJob which one is meant. The settings are checked before the station count
// changes, so a scale typed wrongly does not move the position.
void zj_zhpic::restart(ElevationCheckPress press) {
  const StepButtonsAfter buttons(*this);
  if (press == ElevationCheckPress::Redraw) command1->setEnabled(true);
  run_->end();
  ElevationCheckBoxes boxes = boxesOf(press);
  if (const std::optional<BoxRefusal> refusal = ElevationCheckSettingsRefusal(boxes)) {
    JobMadeIn(this, ui_, Made<ElevationCheckJob>(*refusal));
    return;
  }
  // The point-code check lists the next section's station too: the section on show is one back.
  if (ElevationLayoutOf(methodCode_) == ElevationLayout::RtkJg) --state_.check.StationListCount;
  Picture2->clear();
  // 上一个 of standard stations starts at the station listed before the one on show.
  if (press == ElevationCheckPress::Previous && boxes.StationKindCode == StationKind::Standard) {
    // Uses the count after the correction above. With 5 stations listed, the point-code layout
    // goes down to 4 and takes entry 3, while the others take entry 4. Numbered sections skip this
    // and leave the start to the job.
    boxes.StartStationText = state_.check.stationAt(state_.check.StationListCount - 1);
  }
  startRun(boxes, press == ElevationCheckPress::Redraw);
}

void zj_zhpic::Command3_Click() { restart(ElevationCheckPress::Previous); }

void zj_zhpic::Command2_Click() { restart(ElevationCheckPress::Redraw); }

// Saves the boxes without ending or starting a run. Both checks come before the writer is filled,
// so a refused value leaves the settings file as it was.
void zj_zhpic::Command9_Click() {
  const ElevationCheckBoxes boxes = boxesOf(ElevationCheckPress::Confirm);
  // A blank limit is saved as 0, as it always was; a typo is named.
  if (const std::optional<BoxRefusal> refusal = ElevationCheckSettingsRefusal(boxes)) {
    JobMadeIn(this, ui_, Made<ElevationCheckJob>(*refusal));
    return;
  }
  // The settings check before this does not stand in for it: the four limits are tested here by
  // name, so the message can say which one is wrong.
  if (!BoxesAreNumbers(ui_, {{Text6, u"最大间距"}, {Text7, u"最小间距"}, {Text8, u"最大高程"}, {Text9, u"最小高程"}},
                       QStringLiteral("输入错误"))) {
    return;
  }
  state_.check.CheckOptionFlag = Check8->isChecked();
  // Whole for scales and elevations, single for distances, the same types Form_Load gives them, so
  // a saved value loads back unchanged.
  const auto whole = [](const QString& text) { return RoundHalfEvenToInt32(CheckedBoxValue(text)); };
  const auto single = [](const QString& text) { return static_cast<float>(CheckedBoxValue(text)); };
  SettingsWriter w;
  // Any form other than Numbered is saved as "z_h", and any distance form other than Intervals as
  // "ljj". The range is saved as typed.
  w.text(boxes.StationKindCode == StationKind::Numbered ? QStringLiteral("fz_h") : QStringLiteral("z_h"))
      .row(boxes.StartStationText, boxes.EndStationText)
      .text(boxes.DistanceModeCode == DistanceMode::Intervals ? QStringLiteral("jj") : QStringLiteral("ljj"))
      .raw(BarePair(whole(boxes.ScaleVText), whole(boxes.ScaleHText), Precision::Double))
      .raw(BarePair(whole(boxes.ElevationUpperLimitText), whole(boxes.ElevationLowerLimitText), Precision::Double))
      .raw(BarePair(single(boxes.DistanceLimitText), single(boxes.DistanceLowerLimitText), Precision::Single))
      .text(boxes.MethodCode);
  // The seven code switches in the order of kCheckBoxCodes; the fill option, the water-depth mode
  // and the tolerance follow as the last entries.
  for (const RequiredCode flag : kCheckBoxCodes) w.text(FlagWord(boxes.required[flag]));
  w.text(FlagWord(state_.check.CheckOptionFlag)).text(boxes.WaterDepthMode).number(CheckedBoxValue(boxes.DepthToleranceText));
  SaveSettingsAndTell(ui_, w, SettingsFileName());
}

// A layout without a filter of its own reuses the last one. Unlike the browse button of form2,
// this one does not end the run; the new name counts from the next start.
void zj_zhpic::Command8_Click() {
  const QString filter = BrowseFilterForLayout(selectedLayout());
  if (!filter.isEmpty()) lastFilter_ = filter;
  const QString name = AskOpenFileName(this, QString(), lastFilter_);
  if (name.isEmpty()) return;
  Text14->setText(name);
}

void zj_zhpic::Command5_Click() { context_.windows.show(QStringLiteral("zj_zhhelp")); }

// Shows the main toolbar again if the top-level window has one by that name, then ends the run
// before the window is unloaded.
void zj_zhpic::Command6_Click() {
  if (QToolBar* bar = window()->findChild<QToolBar*>(QStringLiteral("Toolbar1"))) bar->setVisible(true);
  run_->end();
  WindowRegistry::Unload(this);
}

// Runs on a click only, as Form_Load sets the caption and the range for itself. It overwrites the
// typed range and blocks stepping until a run is started.
void zj_zhpic::Option1_Click() {
  setWindowTitle(QStringLiteral("自检标准桩号间距、高程模式横断数据信息显示。"));
  setStandardForm(true);
  Text4->setText(QStringLiteral("0+000"));
  Text5->setText(QStringLiteral("50+000"));
  Command3->setEnabled(false);
  command1->setEnabled(false);
}

// Besides a click, Form_Load and layoutSelected call this directly. Whoever does so loses the
// texts in the range boxes and must fill them afterwards if they are to be kept.
void zj_zhpic::Option2_Click() {
  setWindowTitle(QStringLiteral("自检非标准桩号间距、高程横断数据信息显示。"));
  setStandardForm(false);
  Text4->setText(QStringLiteral("1"));
  Text5->setText(QStringLiteral("500"));
  Command3->setEnabled(false);
  command1->setEnabled(false);
}

// Runs on a click and once from Form_Load when the option was saved as on. It only refreshes the
// scale boxes; the tick itself reaches the state when a run starts or the settings are saved.
void zj_zhpic::Check8_Click() {
  // The scales this window last drew at (or loaded) replace what is typed but not yet applied.
  Text2->setText(IntegerDigits(run_->preview().scaleV));
  Text3->setText(IntegerDigits(run_->preview().scaleH));
}

}  // namespace velmora
