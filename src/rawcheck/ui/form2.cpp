/*
 * Builds the levelling check window in code, keeps its boxes in step with a settings file and
 * turns button presses into checking runs. The constructor makes the controls, then the run
 * object, and calls Form_Load last to fill the boxes from the file. To start a run, a handler ends
 * the old one, takes a snapshot with boxes(), has a job made from it and hands that to startRun;
 * the next and redraw buttons then work on the running job. The settings are read and written by
 * position alone, so the default file, Form_Load and writeSettings must keep one order.
 */
#include "rawcheck/ui/form2.h"

#include <QCloseEvent>
#include <QToolBar>

#include <cmath>

#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/ui/box_controls_read.h"
#include "rawcheck/rawcheck_controls.h"
#include "platform/settings_flags.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/job_refusal.h"
#include "platform/ui/number_boxes.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "rawcheck/levelling_check.h"
#include "rawcheck/ui/check_canvas.h"
#include "shell/ui/window_registry.h"
#include "rawcheck/rawcheck_state.h"

namespace velmora {
namespace {

// Controls are placed in twips, as the window was laid out.

QString LimitText(float v) { return PlainNumberLeadingZero(v, Precision::Single); }
// Joins two numbers with a comma and no space for one raw settings entry. The caller sets the
// order: vertical scale before horizontal, upper limit before lower, as Form_Load reads them back.
QString BarePair(double a, double b, Precision p) { return BareNumber(a, p) + QLatin1Char(',') + BareNumber(b, p); }

// Form_Load shows this last; a file chosen in Command7_Click replaces it with the file's name.
const QString kStatus =
    QStringLiteral(" 本界面可检查德横断面原始数据格式为：桩号，中桩高程，后视读数，点距，高差......,点距，高差p");

}  // namespace

// The order of the steps matters. Controls come first, because the layout and the connections use
// them; run_ comes before Form_Load, because filling the scale boxes there fires handlers that go
// through run_. Nothing may set the text of Text2 or Text3 between their connection and the
// creation of run_.
form2::form2(const WindowContext<RawCheckState>& context) : state_(context.state), ui_(context.ui), context_(context) {
  setObjectName(QStringLiteral("form2"));
  setWindowTitle(QStringLiteral("检查距离、高差模式横断面数据显示"));

  // Positions are relative to the parent widget, so the radio buttons and boxes inside a frame
  // count from that frame's corner and not from the window's.
  Label2 = PlaceTwips(Named(new QLabel(QStringLiteral("原始数据："), this), "Label2"), 120, 150, 1000, 300);
  Text16 = PlaceTwips(Named(new QLineEdit(this), "Text16"), 1150, 90, 9700, 330);
  Command7 = PlaceTwips(Named(new QPushButton(QStringLiteral("浏 览"), this), "Command7"), 11000, 70, 1250, 375);
  auto* line1 = PlaceTwips(new QFrame(this), 60, 480, 12250, 30);
  line1->setFrameShape(QFrame::HLine);

  Frame1 = PlaceTwips(Named(new QGroupBox(this), "Frame1"), 120, 560, 1500, 760);
  Option3 = PlaceTwips(Named(new QRadioButton(QStringLiteral("标准桩号"), Frame1), "Option3"), 120, 120, 1300, 300);
  Option4 = PlaceTwips(Named(new QRadioButton(QStringLiteral("非标准"), Frame1), "Option4"), 120, 420, 1300, 300);
  // setChecked does not emit clicked, so the defaults set here and in Form_Load never run
  // Option3_Click, which would overwrite the range boxes.
  Option3->setChecked(true);

  Frame2 = PlaceTwips(Named(new QGroupBox(QStringLiteral("参数输入"), this), "Frame2"), 1720, 520, 7450, 820);
  // One cell of the limit grid. It holds the addresses of the two pointer members, so the loop
  // below can create a label and its box and store both in the window.
  struct LimitBox {
    QLabel** label;
    const char* labelName;
    const char16_t* caption;
    QLineEdit** box;
    const char* boxName;
  };
  // The first four entries form the upper row and the last four the lower one, so each maximum
  // stands above its own minimum. This is screen order; the settings file pairs the limits
  // differently, as maximum then minimum.
  const LimitBox limits[] = {
      {&Label3, "Label3", u"最大高程=", &Text4, "Text4"},       {&Label5, "Label5", u"最大高差=", &Text6, "Text6"},
      {&Label7, "Label7", u"最大间距=", &Text8, "Text8"},       {&Label11, "Label11", u"最大仪器高=", &Text12, "Text12"},
      {&Label4, "Label4", u"最小高程=", &Text5, "Text5"},       {&Label6, "Label6", u"最小高差=", &Text7, "Text7"},
      {&Label8, "Label8", u"最小间距=", &Text9, "Text9"},       {&Label12, "Label12", u"最小仪器高=", &Text13, "Text13"},
  };
  // Each label whole with its "=", each box wide enough for a four-digit signed limit ("-1000").
  for (int i = 0; i < 8; ++i) {
    // Column from the remainder, row from the quotient. For i = 5 (Label6 and Text7) the column is
    // 1 and the row 1, so left is 1930 and top is 510, with the box at 3030.
    const int left = 100 + (i % 4) * 1830;
    const int top = 220 + (i / 4) * 290;
    *limits[i].label = PlaceTwips(Named(new QLabel(QString::fromUtf16(limits[i].caption), Frame2), limits[i].labelName),
                             left, top, 1100, 280);
    *limits[i].box = PlaceTwips(Named(new QLineEdit(Frame2), limits[i].boxName), left + 1100, top, 700, 280);
  }

  Frame3 = PlaceTwips(Named(new QGroupBox(QStringLiteral("数据特性"), this), "Frame3"), 9270, 520, 1550, 820);
  Option6 = PlaceTwips(Named(new QRadioButton(QStringLiteral("累加距"), Frame3), "Option6"), 150, 240, 1300, 280);
  Option7 = PlaceTwips(Named(new QRadioButton(QStringLiteral("间距"), Frame3), "Option7"), 150, 520, 1300, 280);
  // Stays selected when the settings hold a distance word other than "ljj" and "jj".
  Option6->setChecked(true);

  Command4 = PlaceTwips(Named(new QPushButton(QStringLiteral(" 确  定"), this), "Command4"), 10950, 540, 1300, 380);
  Command5 = PlaceTwips(Named(new QPushButton(QStringLiteral("退  出"), this), "Command5"), 10950, 960, 1300, 380);

  Frame6 = PlaceTwips(Named(new QGroupBox(this), "Frame6"), 120, 1380, 2700, 720);
  Label9 = PlaceTwips(Named(new QLabel(QStringLiteral("起点桩号="), Frame6), "Label9"), 100, 110, 1100, 280);
  Text10 = PlaceTwips(Named(new QLineEdit(Frame6), "Text10"), 1200, 80, 1400, 290);
  Label10 = PlaceTwips(Named(new QLabel(QStringLiteral("终点桩号="), Frame6), "Label10"), 100, 420, 1100, 280);
  Text11 = PlaceTwips(Named(new QLineEdit(Frame6), "Text11"), 1200, 390, 1400, 290);

  Frame5 = PlaceTwips(Named(new QGroupBox(QStringLiteral("判断选项"), this), "Frame5"), 2920, 1360, 6850, 740);
  // Works as LimitBox does: the loop creates the box and stores it through the member's address.
  struct CheckSpec {
    QCheckBox** box;
    const char* name;
    const char16_t* caption;
  };
  // Screen order, five to a row, which is why Check9 stands fifth. The settings file has an order
  // of its own, so moving an entry here changes only the picture.
  const CheckSpec checks[] = {
      {&Check1, "Check1", u"左侧堤顶"}, {&Check2, "Check2", u"右侧堤顶"}, {&Check3, "Check3", u"判断沟底"},
      {&Check4, "Check4", u"虚拟桩高"}, {&Check9, "Check9", u"水面高程"}, {&Check5, "Check5", u"左侧地面"},
      {&Check6, "Check6", u"右侧地面"}, {&Check7, "Check7", u"左侧坡脚"}, {&Check8, "Check8", u"右侧坡脚"},
      {&Check10, "Check10", u"名称待定"},
  };
  // For i = 7 (Check7) the column is 2 and the row 1, which puts the box at 2780, 470 inside
  // Frame5.
  for (int i = 0; i < 10; ++i) {
    *checks[i].box = PlaceTwips(Named(new QCheckBox(QString::fromUtf16(checks[i].caption), Frame5), checks[i].name),
                           100 + (i % 5) * 1340, 220 + (i / 5) * 250, 1300, 250);
  }
  // This tick survives loading when the file's word for it is neither "y" nor "n".
  Check3->setChecked(true);

  Frame4 = PlaceTwips(Named(new QGroupBox(QStringLiteral("高差精度"), this), "Frame4"), 9870, 1360, 2380, 740);
  Option1 = PlaceTwips(Named(new QRadioButton(QStringLiteral("m"), Frame4), "Option1"), 100, 220, 700, 260);
  Option2 = PlaceTwips(Named(new QRadioButton(QStringLiteral("cm"), Frame4), "Option2"), 800, 220, 700, 260);
  Option5 = PlaceTwips(Named(new QRadioButton(QStringLiteral("mm"), Frame4), "Option5"), 1500, 220, 800, 260);
  Option8 = PlaceTwips(Named(new QRadioButton(QStringLiteral("***"), Frame4), "Option8"), 100, 470, 800, 250);
  // Remains the choice when the settings name none of the three units, since Form_Load checks a
  // unit button only for a word it knows.
  Option2->setChecked(true);

  auto* line2 = PlaceTwips(new QFrame(this), 60, 2150, 12250, 30);
  line2->setFrameShape(QFrame::HLine);

  Text1 = PlaceTwips(Named(new QPlainTextEdit(this), "Text1"), 100, 2230, 3800, 4455);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);

  // Picture1 is the viewport: the canvas is made with it and HScroll1. Neither the frame nor the
  // scroll bar gets a position here, because Form_Load sets them from the final place of Text1.
  Picture1 = Named(new QFrame(this), "Picture1");
  // Without this a plain child frame would not paint its own Window colour, and the pink set below
  // would not show.
  Picture1->setAutoFillBackground(true);
  QPalette pink = Picture1->palette();
  pink.setColor(QPalette::Window, QColor(255, 192, 192));
  Picture1->setPalette(pink);
  HScroll1 = Named(new QScrollBar(Qt::Horizontal, this), "HScroll1");
  Picture2 = Named(new CheckCanvas(Picture1, HScroll1, 8250, 4200), "Picture2");

  Frame7 = PlaceTwips(Named(new QGroupBox(this), "Frame7"), 100, 6800, 4300, 520);
  Label1 = PlaceTwips(Named(new QLabel(QStringLiteral("横向比例 1："), Frame7), "Label1"), 80, 170, 1100, 300);
  Text2 = PlaceTwips(Named(new QLineEdit(Frame7), "Text2"), 1180, 120, 900, 320);
  Label15 = PlaceTwips(Named(new QLabel(QStringLiteral("竖向比例 1："), Frame7), "Label15"), 2180, 170, 1100, 300);
  Text3 = PlaceTwips(Named(new QLineEdit(Frame7), "Text3"), 3280, 120, 900, 320);

  Command2 = PlaceTwips(Named(new QPushButton(QStringLiteral("重 绘"), this), "Command2"), 5600, 6860, 1250, 420);
  Command1 = PlaceTwips(Named(new QPushButton(QStringLiteral("下个断面"), this), "Command1"), 6950, 6860, 1250, 420);
  Command3 = PlaceTwips(Named(new QPushButton(QStringLiteral("上一个"), this), "Command3"), 8300, 6860, 1250, 420);
  Command9 = PlaceTwips(Named(new QPushButton(QStringLiteral("应 用"), this), "Command9"), 9650, 6860, 1250, 420);
  Command8 = PlaceTwips(Named(new QPushButton(QStringLiteral("帮 助"), this), "Command8"), 11000, 6860, 1250, 420);
  StatusBar1 = PlaceTwips(Named(new QStatusBar(this), "StatusBar1"), 0, 7420, 12400, 300);
  StatusBar1->setSizeGripEnabled(false);

  // The rows of the frames as high as the desktop's font asks (a larger font moves them apart rather
  // than over each other and over the frames' lines), and what lies under them moves down; the gaps
  // between the bands close up so that the window still fits a 1280x720 screen.
  const int band1Top = Frame2->y();
  // The tallest of the three frames decides the height for the whole band, so their lower edges
  // line up.
  const int band1 = std::max({FitRows(Frame1, 0), FitRows(Frame2, 1), FitRows(Frame3, 0)});
  // All three take the top of Frame2, so Frame1, first placed a little lower at 560 twips, moves
  // up to 520.
  for (QGroupBox* f : {Frame1, Frame2, Frame3}) f->setGeometry(f->x(), band1Top, f->width(), band1);
  // From here on the layout counts in pixels, no longer in twips: the bands are two pixels apart.
  const int band2Top = band1Top + band1 + 2;
  const int band2 = std::max({FitRows(Frame6, 1), FitRows(Frame5, 0), FitRows(Frame4, 0)});
  for (QGroupBox* f : {Frame6, Frame5, Frame4}) f->setGeometry(f->x(), band2Top, f->width(), band2);
  // Evaluated from the inside out: the line goes under the second band, the bottom that PlaceAt
  // returns plus 4 becomes the top of Text1, and the bottom of Text1 is kept for the foot row.
  const int textBottom = PlaceAt(Text1, PlaceAt(line2, band2Top + band2 + 2) + 4);  // the drawing beside it (Form_Load)
  // The result is in pixels and is added to the window's height further down, so that the lowered
  // foot row and status bar still fit.
  const int grown = PlaceFootRow(Frame7, {Command2, Command1, Command3, Command9, Command8}, StatusBar1, textBottom + 3, 3);

  // The buttons are tied to clicked, which a user's press emits but setChecked does not. Code that
  // selects Option3 or Option4 itself must therefore set the labels on its own, as Form_Load does.
  connect(Command4, &QPushButton::clicked, this, &form2::Command4_Click);
  connect(Command1, &QPushButton::clicked, this, &form2::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &form2::Command3_Click);
  connect(Command2, &QPushButton::clicked, this, &form2::Command2_Click);
  connect(Command7, &QPushButton::clicked, this, &form2::Command7_Click);
  connect(Command9, &QPushButton::clicked, this, &form2::Command9_Click);
  connect(Command8, &QPushButton::clicked, this, &form2::Command8_Click);
  connect(Command5, &QPushButton::clicked, this, &form2::Command5_Click);
  connect(Option3, &QRadioButton::clicked, this, &form2::Option3_Click);
  connect(Option4, &QRadioButton::clicked, this, &form2::Option4_Click);
  // The scales take effect with this window's next drawing, whatever else the run keeps; the other
  // check window draws at its own.
  // A scale being typed ("2O") keeps the last one it read whole.
  connect(Text2, &QLineEdit::textChanged, this, [this](const QString& t) {
    // The current scale is passed as the fallback, so text that does not read as a number puts the
    // old value back.
    run_->preview().scaleH = RoundHalfEvenToInt32(CheckedBoxValue(t, run_->preview().scaleH));
  });
  // In this window Text3 is the vertical scale and Text2 the horizontal one; zj_zhpic has them the
  // other way round.
  connect(Text3, &QLineEdit::textChanged, this, [this](const QString& t) {
    run_->preview().scaleV = RoundHalfEvenToInt32(CheckedBoxValue(t, run_->preview().scaleV));
  });

  // The list is positional: text, start box, file box, status bar, OK, exit, next, redraw,
  // previous, then horizontal scale before vertical. A control in the wrong place would compile
  // just as well, since several share a type.
  setControls({Text1, Text10, Text16, StatusBar1, Command4, Command5, Command1, Command2, Command3, Text2, Text3});
  // The run is given this window as its port and Picture2 as its canvas. Both outlive it: run_ is
  // a member, destroyed before the QWidget base deletes its child widgets.
  run_ = std::make_unique<LevellingCheck>(state_, ui_, *this, *Picture2);
  // grown is in pixels and a pixel is 15 twips here: a foot row moved down by 10 pixels makes the
  // height 8160 + 150 = 8310 twips.
  SetTwipsGeometry(this, 5, 390, 12500, 8160 + 15 * grown);
  Form_Load();
}

// A window that was closed first has ended its run already, so end() has to stand being called
// again on a run that is over.
form2::~form2() {
  // A window closed by its frame ends its run: the field book is not left open.
  if (run_) run_->end();
}

void form2::closeEvent(QCloseEvent* event) {
  run_->end();
  QWidget::closeEvent(event);
}

// The same two labels serve both station forms: start and end station for standard stations,
// current section and number of sections for numbered ones. Only the captions change; the callers
// fill the boxes.
void form2::setStandardLabels(bool standard) {
  Label9->setText(standard ? QStringLiteral("起点桩号=") : QStringLiteral("当前断面="));
  Label10->setText(standard ? QStringLiteral("终点桩号=") : QStringLiteral("断面总数="));
}

// Resets the station list, makes a default settings file if there is none, reads the entries in
// order and then fills the controls. It needs run_, because setting the scale boxes writes into
// the run's preview.
void form2::Form_Load() {
  Command1->setEnabled(false);
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  // The list keeps one entry at index 0 while the count is 0.
  state_.check.StationList.assign(1, QStringLiteral("0+000"));
  state_.check.StationListCount = 0;

  // Only a file that is absent is written; an existing one, even a damaged one, is left as it is
  // and read with fallbacks.
  if (!SettingsFileExists(SettingsFileName())) {
    // The vertical scale 200 comes before the horizontal 1000, then four limit pairs follow, upper
    // value first. These values repeat the fallbacks used in the reading below, so change both
    // together.
    SettingsWriter()
        .text(FlagWord(true))
        .row(QStringLiteral("0+000"), QStringLiteral("10+000"))
        .text(QStringLiteral("ljj"))
        .text(QStringLiteral("m"))
        .row(QStringLiteral("200"), QStringLiteral("1000"))
        .row(QStringLiteral("200"), QStringLiteral("30"))
        .row(QStringLiteral("50"), QStringLiteral("-30"))
        .row(QStringLiteral("500"), QStringLiteral("-300"))
        .row(QStringLiteral("5"), QStringLiteral("1"))
        .text(FlagWord(true))
        .text(FlagWord(false))
        .text(FlagWord(false))
        .text(FlagWord(false))
        .text(FlagWord(false))
        .text(QString())  // 虚拟桩高: the file has always been made with this line empty
        .text(FlagWord(false))
        .text(FlagWord(false))
        .text(FlagWord(false))
        .save(SettingsFileName());
  }
  // A short or damaged file loads with the defaults for what is missing; a switch word other than
  // "y" and "n" (nullopt) leaves its option or box as it was.
  SettingsReader r;
  r.open(SettingsFileName());
  // Reading is purely by position. An entry added or dropped in the middle shifts the meaning of
  // what follows, and existing files would then load into the wrong boxes.
  const std::optional<bool> standardStations = ReadFlagOrOther(r, true);
  const QString start = r.text(QStringLiteral("0+000"));
  const QString end = r.text(QStringLiteral("10+000"));
  distanceModeWord_ = r.text(QStringLiteral("ljj"));
  readingUnitWord_ = r.text(QStringLiteral("m"));
  const int scaleV = RoundHalfEvenToInt32(r.number(200));
  const int scaleH = RoundHalfEvenToInt32(r.number(1000));
  // Even indexes are upper limits and odd ones lower, so limits[2] and limits[3] are the pair 50
  // and -30. They are held as float because LimitText prints them in single precision.
  float limits[8];
  const double defaults[8] = {200, 30, 50, -30, 500, -300, 5, 1};
  for (int i = 0; i < 8; ++i) limits[i] = static_cast<float>(r.number(defaults[i]));
  // Indexed by code and not by place in the file, so the lines below may follow the file's order.
  // A code that is not read stays without a value.
  std::optional<bool> req[kRequiredCodeCount];
  req[ReqDitchBottom] = ReadFlagOrOther(r, true);
  req[ReqLeftDikeTop] = ReadFlagOrOther(r, false);
  req[ReqRightDikeTop] = ReadFlagOrOther(r, false);
  req[ReqLeftGround] = ReadFlagOrOther(r, false);
  req[ReqRightGround] = ReadFlagOrOther(r, false);
  // Read without a fallback word: a blank entry, such as the default file has, gives no value and
  // leaves Check4 as it was.
  const std::optional<bool> virtualStake = FlagOfWord(r.text());
  req[ReqLeftSlopeToe] = ReadFlagOrOther(r, false);
  req[ReqRightSlopeToe] = ReadFlagOrOther(r, false);
  req[ReqWaterSurface] = ReadFlagOrOther(r, false);

  // Tests whether a value was read, not whether it is true; the value itself is taken with the
  // star. The labels are set by hand because setChecked does not run the click handlers.
  if (standardStations) {
    (*standardStations ? Option3 : Option4)->setChecked(true);
    setStandardLabels(*standardStations);
  }
  Text10->setText(start);
  Text11->setText(end);
  if (distanceModeWord_ == QLatin1String("ljj")) Option6->setChecked(true);
  if (distanceModeWord_ == QLatin1String("jj")) Option7->setChecked(true);
  if (readingUnitWord_ == QLatin1String("m")) Option1->setChecked(true);
  if (readingUnitWord_ == QLatin1String("cm")) Option2->setChecked(true);
  if (readingUnitWord_ == QLatin1String("mm")) Option5->setChecked(true);

  // Setting the scale boxes sets the scales again (their change handlers), to the same values.
  Text2->setText(IntegerDigits(scaleH));
  Text3->setText(IntegerDigits(scaleV));
  // Must keep the order of limits[], where each maximum is followed by its minimum: limits[0] goes
  // to Text4 and limits[1] to Text5.
  QLineEdit* const limitBoxes[8] = {Text4, Text5, Text6, Text7, Text8, Text9, Text12, Text13};
  for (int i = 0; i < 8; ++i) limitBoxes[i]->setText(LimitText(limits[i]));

  // "y" ticks and "n" clears; the last three clear on any other value, the others keep their state.
  const struct {
    QCheckBox* box;
    // A reference into req or to virtualStake, valid because the table lives no longer than this
    // function.
    const std::optional<bool>& value;
    bool clearOnOther;
  } boxes[] = {
      {Check3, req[ReqDitchBottom], false},  {Check1, req[ReqLeftDikeTop], false},
      {Check2, req[ReqRightDikeTop], false}, {Check5, req[ReqLeftGround], false},
      {Check6, req[ReqRightGround], false},  {Check4, virtualStake, false},
      {Check7, req[ReqLeftSlopeToe], true},  {Check8, req[ReqRightSlopeToe], true},
      {Check9, req[ReqWaterSurface], true},
  };
  for (const auto& b : boxes) {
    // With "y" or "n" the box takes that value. With no value, Check7 is cleared through
    // value_or(false), while Check3 is skipped and keeps its tick.
    if (b.value || b.clearOnOther) b.box->setChecked(b.value.value_or(false));
  }

  // Uses the y of Text1 after the bands were fitted, so the drawing starts level with the text
  // whatever the font size.
  Picture1->setGeometry(TwipsToPixels(3950), Text1->y(), TwipsToPixels(8250), TwipsToPixels(4200));
  Picture2->resetCanvas(8250, 4200);
  Picture2->placeTwips(-50, -50);
  HScroll1->setGeometry(TwipsToPixels(3950), Picture1->y() + Picture1->height(), TwipsToPixels(8250), TwipsToPixels(255));
  StatusBar1->showMessage(kStatus);
}

// Takes a snapshot without changing the window. Later changes to a box do not reach it, so
// Command3_Click must copy the new start station in by hand.
LevellingCheckBoxes form2::boxes(LevellingCheckPress press) const {
  LevellingCheckBoxes b;
  b.press = press;
  // "***" keeps the unit the settings held (a word of none reads as metres).
  b.ReadingUnitCode = ReadingUnitOfWord(readingUnitWord_);
  // Must come after the unit is preset: a checked unit button replaces the preset, while "***"
  // leaves it standing.
  ReadControls(*this, LevellingCheckControls(), b);
  return b;
}

// Command3 is left out on purpose of this rule: whether a step back is possible is decided in the
// click handlers, not by whether the run is on.
void form2::updateStepButtons() {
  Command1->setEnabled(run_->running());
  Command2->setEnabled(run_->running() && run_->canRedraw());
}

// Called last in the handlers that work the run. A request to unload, raised while the run is
// busy, is acted on only here, after the run's method has returned.
void form2::afterHandler() {
  if (!unloadRequested()) return;
  run_->end();
  WindowRegistry::Unload(this);
}

// The caller must have ended the former run. A refused job returns before any button is enabled or
// the run is touched, and made.job() is read only after that test.
void form2::startRun(const Made<LevellingCheckJob>& made) {
  if (!JobMadeIn(this, ui_, made)) return;
  Command1->setEnabled(true);
  Command2->setEnabled(true);
  run_->StartLevellingCheck(made.job());
  afterHandler();
}

void form2::Command4_Click() {
  // Declared first, so it is destroyed last and covers each way out of the handler, early returns
  // included.
  const StepButtonsAfter buttons(*this);
  // The old run ends before the boxes are judged, so a refused job leaves no run that could still
  // be stepped.
  run_->end();
  startRun(MakeLevellingCheckJob(boxes(LevellingCheckPress::Confirm)));
}

void form2::Command1_Click() {
  const StepButtonsAfter buttons(*this);
  // After the run has ended (end report, an error box, another run) the button does nothing.
  if (!run_->running()) return;
  // Enabled as soon as one step forward is asked for, even if this press only brings the report.
  Command3->setEnabled(true);
  const LevellingCheckJob& job = run_->job();
  // The two station forms end differently. Standard stations compare the current station with the
  // end station as text, so the end must be written exactly as the station is; numbered sections
  // go to the report at once when the end is empty.
  if (job.StationKindCode == StationKind::Standard) {
    if (state_.current.CurrentStationText == job.EndStationText) {
      run_->ReportLevellingCheckResult();
    } else {
      run_->CheckLevellingSections(0);
    }
  } else if (job.EndStationText.isEmpty()) {
    run_->ReportLevellingCheckResult();
  } else {
    run_->CheckLevellingSections(0);
  }
  afterHandler();
}

// Stepping back is a new run that starts one section earlier. The checks come first, so a refusal
// leaves the start box untouched and a second press does not step back twice.
void form2::Command3_Click() {
  const StepButtonsAfter buttons(*this);
  const CheckRunState& check = state_.check;
  run_->end();
  LevellingCheckBoxes b = boxes(LevellingCheckPress::Previous);
  // The file and the number boxes are refused before the start box is stepped back.
  if (b.DataFileName.isEmpty()) {
    // Called for its message alone: the result is dropped and no run is started.
    JobMadeIn(this, ui_, MakeLevellingCheckJob(b));
    return;
  }
  // The job filled here is thrown away; only the refusal matters.
  if (LevellingCheckJob numbers; const std::optional<BoxRefusal> refusal = ReadLevellingCheckNumbers(b, numbers)) {
    JobMadeIn(this, ui_, Made<LevellingCheckJob>(*refusal));
    return;
  }
  if (b.StationKindCode == StationKind::Standard) {
    // The list counts the sections met so far: with a count of 3 this asks for entry 2.
    Text10->setText(check.stationAt(check.StationListCount - 1));
  } else {
    // The section number in the start box read whole (RangeBoxValue), never its leading digits.
    double number = 0, unused = 0;
    // The end is passed empty and its result ignored, so only the start box is judged.
    const QString refusal = NumberedRangeBoxValues(Text10->text(), QString(), number, unused);
    if (!refusal.isEmpty()) {
      ui_.message(refusal, Buttons::Ok, Icon::Critical, QStringLiteral("错误提示"));
      return;
    }
    // The fraction is cut before one is taken off: 7 and 7.8 both become 6.
    Text10->setText(IntegerDigits(TruncateToInt64(std::trunc(number) - 1)));
  }
  b.StartStationText = Text10->text();
  const Made<LevellingCheckJob> made = MakeLevellingCheckJob(b);
  // startRun does not touch this button, so it is enabled here, and only for a job that was
  // accepted.
  if (made) Command3->setEnabled(true);
  startRun(made);
}

// Works on the run as it stands; nothing is ended and the boxes are not read into a new job.
void form2::Command2_Click() {
  const StepButtonsAfter buttons(*this);
  run_->redraw();
  afterHandler();
}

void form2::Command7_Click() {
  const StepButtonsAfter buttons(*this);
  // Comes before the dialog, so the run is over even when the user cancels; the file box then
  // keeps its old name.
  run_->end();
  const QString name =
      AskOpenFileName(this, QStringLiteral("打开原始数据文件窗口(自检水准仪模式）"),
                      QStringLiteral("text files(*.txt)|*.txt|all files(*.*)|*.*|excl files(*.csv)|*.csv"));
  if (name.isEmpty()) return;
  Text16->setText(name);
  Text11->setEnabled(true);
  Text11->setFocus();
  StatusBar1->showMessage(QStringLiteral("当前正在检查：") + name);
}

// Checks the numbers before anything changes, so a refusal leaves both the file and the kept words
// as they were. The range texts are saved as typed, the scales and limits as the parsed numbers.
void form2::writeSettings() {
  const LevellingCheckBoxes b = boxes(LevellingCheckPress::Confirm);
  LevellingCheckJob numbers;
  if (const std::optional<BoxRefusal> refusal = ReadLevellingCheckNumbers(b, numbers)) {
    JobMadeIn(this, ui_, Made<LevellingCheckJob>(*refusal));
    return;
  }
  // The words the file has always held; "***" keeps the unit it held.
  distanceModeWord_ = DistanceModeWord(b.DistanceModeCode);
  // The unit code is optional and is opened only when one of the three real unit buttons is
  // checked.
  if (Option1->isChecked() || Option2->isChecked() || Option5->isChecked()) readingUnitWord_ = ReadingUnitWord(*b.ReadingUnitCode);
  SettingsWriter w;
  // The entries must follow the reading order in Form_Load. Any form other than Numbered is saved
  // as standard.
  w.text(FlagWord(b.StationKindCode != StationKind::Numbered))
      .row(b.StartStationText, b.EndStationText)
      .text(distanceModeWord_)
      .text(readingUnitWord_)
      .raw(BarePair(numbers.PreviewScaleV, numbers.PreviewScaleH, Precision::Double))
      .raw(BarePair(numbers.BacksightLimit, numbers.BacksightLowerLimit, Precision::Single))
      .raw(BarePair(numbers.HeightDiffLimit, numbers.HeightDiffLowerLimit, Precision::Single))
      .raw(BarePair(numbers.DistanceLimit, numbers.DistanceLowerLimit, Precision::Single))
      .raw(BarePair(numbers.InstrumentReadingLimit, numbers.InstrumentReadingLowerLimit, Precision::Single))
      .text(FlagWord(b.required[ReqDitchBottom]))
      .text(FlagWord(b.required[ReqLeftDikeTop]))
      .text(FlagWord(b.required[ReqRightDikeTop]))
      .text(FlagWord(b.required[ReqLeftGround]))
      .text(FlagWord(b.required[ReqRightGround]))
      .text(FlagWord(b.virtualStake))
      .text(FlagWord(b.required[ReqLeftSlopeToe]))
      .text(FlagWord(b.required[ReqRightSlopeToe]))
      .text(FlagWord(b.required[ReqWaterSurface]));
  SaveSettingsAndTell(ui_, w, SettingsFileName());
}

void form2::Command9_Click() { writeSettings(); }

void form2::Command8_Click() { context_.windows.show(QStringLiteral("shuizhunhelp")); }

// The toolbar is looked up by name in the top-level window and may be missing. Unloading comes
// last, after the run has ended.
void form2::Command5_Click() {
  // The main window's toolbar is shown again.
  if (QToolBar* bar = window()->findChild<QToolBar*>(QStringLiteral("Toolbar1"))) bar->setVisible(true);
  run_->end();
  WindowRegistry::Unload(this);
}

// Runs on a user's click only. It replaces the typed range by 0+000 to 50+000 and blocks stepping
// until a run is started with the new form.
void form2::Option3_Click() {
  setStandardLabels(true);
  Text10->setText(QStringLiteral("0+000"));
  Text11->setText(QStringLiteral("50+000"));
  Command3->setEnabled(false);
  Command1->setEnabled(false);
}

// The counterpart for numbered sections: the range becomes 1 to 500 and the captions change to
// current section and section count.
void form2::Option4_Click() {
  setStandardLabels(false);
  Text10->setText(QStringLiteral("1"));
  Text11->setText(QStringLiteral("500"));
  Command3->setEnabled(false);
  Command1->setEnabled(false);
}

}  // namespace velmora
