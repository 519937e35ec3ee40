/*
 * Lets the user edit the texts of a drawing's title block on a scaled sketch of it, in three
 * styles that share one dialog class. A style is a table of cells in millimetres tied to fields of
 * TitleBlockFields: the constructor builds the boxes from it, and loading, saving and resetting
 * walk the same table. The derived constructors call Form_Load once the controls exist; it reads
 * the style's file into the shared drawing state and shows the result. Saving goes from the boxes
 * to the state and then to the files, so the state changes even when a file cannot be written.
 */
#include "drawing/ui/tq_dy.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "drawing/title_block.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/ui/window_registry.h"
#include "drawing/drawing_state.h"

namespace velmora {
namespace {

using F = TitleBlockFields;

const QString kSaved = QStringLiteral("设置值已更新保存，以后将默认上述设置！");

// ---- tq_dy1: style 1, 120 x 60 mm ------------------------------------------------------------
// Signature rows of 8 mm: label column 0..16, name column 16..35; the certificate row below.

constexpr TitleBlockBox kBoxes1[] = {
    {1, &F::TbUnit, u"Orvane", 14, 49.5, 92, 9},
    {2, &F::TbSign2Label, u"核定", 0.5, 41, 15, 6},
    {3, &F::TbSign2Name, u"", 16.5, 41, 18, 6},
    {4, &F::TbSign4Label, u"审查", 0.5, 33, 15, 6},
    {5, &F::TbSign4Name, u"", 16.5, 33, 18, 6},
    {6, &F::TbSign5Label, u"校核", 0.5, 25, 15, 6},
    {7, &F::TbSign5Name, u"", 16.5, 25, 18, 6},
    {8, &F::TbSign8Label, u"制图", 0.5, 17, 15, 6},
    {9, &F::TbSign8Name, u"", 16.5, 17, 18, 6},
    {10, &F::TbSign6Label, u"描图", 0.5, 9, 15, 6},
    {11, &F::TbSign6Name, u"", 16.5, 9, 18, 6},
    {12, &F::TbCertLabel, u"勘测证号", 0.5, 1, 15, 6},
    {13, &F::TbCertNumber, u"", 16.5, 1, 33, 6},
    {14, &F::TbElevationSystem, u"1956年黄海高程系。", 0, 0, 0, 0},
    {15, &F::TbDate, u"2012.10", 100.5, 9, 19, 6},
    {16, &F::TbDrawingNo, u"", 65.5, 1, 54, 6},
    {17, &F::TbProjectName, u"", 90.5, 41, 19, 6},
    {18, &F::TbStageLabel, u"设计", 110.5, 41, 9, 6},
    {19, &F::TbStage, u"", 90.5, 33, 19, 6},
    {20, &F::TbPartLabel, u"部分", 110.5, 33, 9, 6},
    {21, &F::TbSpare1, u"", 51, 40.5, 25, 6},
    {22, &F::TbSpare2, u"", 51, 33.5, 25, 6},
    {23, &F::TbProjectLabel, u"工程", 77, 37, 12.5, 6},
    {24, &F::TbDrawingTitle, u"", 55, 20.5, 60, 7},
};
// "单位：" beside the unit box, and the words style 1 draws itself beside their cells.
constexpr TitleBlockWord kWords1[] = {
    {u"单位：", 2, 49.5, 12, 9},
    {u"日期", 85.5, 9, 14, 6},
    {u"比例", 50.5, 9, 14, 6},
    {u"图号", 50.5, 1, 14, 6},
};

// ---- tq_dy2: style 2, 120 x 61 mm ------------------------------------------------------------
// Signature rows of 6.125 mm: label column 0..18, name column 18..40; the certificate row below.

constexpr TitleBlockBox kBoxes2[] = {
    {1, &F::TbElevationSystem, u"1956年黄海高程系。", 0, 0, 0, 0},
    {2, &F::TbUnit, u"Orvane", 14, 50.5, 92, 9},
    {3, &F::TbSign1Label, u"批准", 0.5, 43.5, 17, 5},
    {4, &F::TbSign1Name, u"", 18.5, 43.5, 21, 5},
    {5, &F::TbSign2Label, u"核定", 0.5, 37.35, 17, 5},
    {6, &F::TbSign2Name, u"", 18.5, 37.35, 21, 5},
    {7, &F::TbSign3Label, u"项目负责人", 0.5, 31.2, 17, 5},
    {8, &F::TbSign3Name, u"", 18.5, 31.2, 21, 5},
    {9, &F::TbSign4Label, u"审查", 0.5, 25.1, 17, 5},
    {10, &F::TbSign4Name, u"", 18.5, 25.1, 21, 5},
    {11, &F::TbSign5Label, u"校核", 0.5, 18.95, 17, 5},
    {12, &F::TbSign5Name, u"", 18.5, 18.95, 21, 5},
    {13, &F::TbSign7Label, u"设计", 0.5, 12.8, 17, 5},
    {14, &F::TbSign7Name, u"", 18.5, 12.8, 21, 5},
    {15, &F::TbSign8Label, u"制图", 0.5, 6.7, 17, 5},
    {16, &F::TbSign8Name, u"", 18.5, 6.7, 21, 5},
    {17, &F::TbCertLabel, u"设计证号", 0.5, 0.6, 17, 5},
    {18, &F::TbCertNumber, u"", 18.5, 0.6, 31, 5},
    {19, &F::TbSpare1, u"", 50.5, 43.5, 30, 5},
    {20, &F::TbSpare2, u"", 50.5, 37.35, 30, 5},
    {21, &F::TbProjectName, u"", 90.5, 43.5, 19, 5},
    {22, &F::TbStageLabel, u"阶段", 110.5, 43.5, 9, 5},
    {23, &F::TbStage, u"", 90.5, 37.35, 19, 5},
    {24, &F::TbPartLabel, u"部分", 110.5, 37.35, 9, 5},
    {25, &F::TbProjectLabel, u"工程", 81, 40.3, 8.5, 5},
    {26, &F::TbDrawingTitle, u"横断面图", 55, 21, 60, 7},
    {27, &F::TbScaleLabel, u"比例", 50.3, 6.7, 7.4, 5},
    {28, &F::TbDateLabel, u"日 期", 50.3, 0.6, 7.4, 5},
    {29, &F::TbDate, u"2011.03", 58.5, 0.6, 16, 5},
    {30, &F::TbJobNoLabel, u"业务编号", 75.5, 6.7, 14, 5},
    {31, &F::TbJobNo, u"", 90.5, 6.7, 29, 5},
    {32, &F::TbDrawingNoLabel, u"图号", 75.5, 0.6, 14, 5},
    {33, &F::TbDrawingNo, u"", 90.5, 0.6, 29, 5},
};
// Style 2 needs this one word: its scale, date and drawing number captions are editable boxes (27,
// 28 and 32), where style 1 draws them as fixed words.
constexpr TitleBlockWord kWords2[] = {
    {u"单位：", 2, 50.5, 12, 9},
};

// ---- tq_dy3: style 3, 120 x 61 mm ------------------------------------------------------------
// Signature rows of 7 mm: label column 0..17, name column 17..40. No "默 认" texts.

constexpr TitleBlockBox kBoxes3[] = {
    {30, &F::TbElevationSystem, nullptr, 0, 0, 0, 0},
    {1, &F::TbUnit, nullptr, 10, 50.5, 100, 9},
    {2, &F::TbSign1Label, nullptr, 0.5, 43, 16, 5},
    {3, &F::TbSign1Name, nullptr, 17.5, 43, 22, 5},
    {4, &F::TbSign2Label, nullptr, 0.5, 36, 16, 5},
    {5, &F::TbSign2Name, nullptr, 17.5, 36, 22, 5},
    {6, &F::TbSign3Label, nullptr, 0.5, 29, 16, 5},
    {7, &F::TbSign3Name, nullptr, 17.5, 29, 22, 5},
    {8, &F::TbSign4Label, nullptr, 0.5, 22, 16, 5},
    {9, &F::TbSign4Name, nullptr, 17.5, 22, 22, 5},
    {10, &F::TbSign5Label, nullptr, 0.5, 15, 16, 5},
    {11, &F::TbSign5Name, nullptr, 17.5, 15, 22, 5},
    {12, &F::TbSign7Label, nullptr, 0.5, 8, 16, 5},
    {13, &F::TbSign7Name, nullptr, 17.5, 8, 22, 5},
    {14, &F::TbSign8Label, nullptr, 0.5, 1, 16, 5},
    {15, &F::TbSign8Name, nullptr, 17.5, 1, 22, 5},
    {16, &F::TbSpare1, nullptr, 50.5, 40.1, 29, 5.5},
    {17, &F::TbProjectLabel, nullptr, 80, 40.1, 9.5, 5.5},
    {18, &F::TbProjectName, nullptr, 90.5, 43.4, 19, 5},
    {19, &F::TbStageLabel, nullptr, 110.5, 43.4, 9, 5},
    {20, &F::TbStage, nullptr, 90.5, 37.3, 19, 5},
    {21, &F::TbPartLabel, nullptr, 110.5, 37.3, 9, 5},
    {22, &F::TbDrawingTitle, nullptr, 55, 21, 60, 7},
    {23, &F::TbScaleLabel, nullptr, 50.3, 6.7, 9.4, 5, true},
    {25, &F::TbDateLabel, nullptr, 50.3, 0.6, 9.4, 5, true},
    {27, &F::TbDate, nullptr, 60.5, 0.6, 14, 5},
    {24, &F::TbJobNoLabel, nullptr, 75.5, 6.7, 11.6, 5},
    {28, &F::TbJobNo, nullptr, 87.5, 6.7, 32, 5},
    {26, &F::TbDrawingNoLabel, nullptr, 75.5, 0.6, 11.6, 5},
    {29, &F::TbDrawingNo, nullptr, 87.5, 0.6, 32, 5},
};

// toPixels adds this margin to both coordinates, and the constructor reserves it on both sides.
constexpr int kSketchMargin = 4;  // pixels around the block

}  // namespace

// ---- The sketch --------------------------------------------------------------------------------

TitleBlockSketch::TitleBlockSketch(int style, double pixelsPerMm, QWidget* parent)
    : QWidget(parent), style_(style), scale_(pixelsPerMm) {
  // The extra pixel holds the line on the far edge. Style 1 at 3.5 pixels per mm is 120 * 3.5 + 8
  // + 1 = 429 pixels wide, and its right edge is drawn at 4 + 420 = 424, which leaves 4 pixels
  // beyond it.
  setFixedSize(static_cast<int>(kTitleBlockWidth * scale_) + 2 * kSketchMargin + 1,
               static_cast<int>(TitleBlockHeight(style) * scale_) + 2 * kSketchMargin + 1);
}

// Millimetres count up from the block's bottom left corner and pixels count down from the top, so
// y is turned over. In style 1, 60 mm high at 3.5 pixels per mm, (0, 0) becomes (4, 214) and (0,
// 60) becomes (4, 4).
QPointF TitleBlockSketch::toPixels(double x, double y) const {
  return {kSketchMargin + x * scale_, kSketchMargin + (TitleBlockHeight(style_) - y) * scale_};
}

// Here y is the cell's lower edge, so the top left corner lies at y + height. Style 1's unit box
// (14, 49.5, 92 by 9) has its top at 58.5 mm and gets the pixel rectangle 53, 9, 322 by 32. The
// child must have the sketch as its parent, since geometry is relative to the parent.
void TitleBlockSketch::place(QWidget* child, double x, double y, double width, double height) const {
  const QPointF topLeft = toPixels(x, y + height);
  child->setGeometry(qRound(topLeft.x()), qRound(topLeft.y()), qRound(width * scale_), qRound(height * scale_));
}

// Qt paints child widgets over their parent, so the boxes and words lie on top of these lines; a
// cell drawn too large would hide part of the grid.
void TitleBlockSketch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::WindowText), 1));
  for (const TitleBlockLine& l : TitleBlockLines(style_)) p.drawLine(toPixels(l.x1, l.y1), toPixels(l.x2, l.y2));
  // The bottom and right edges are the sheet frame's lines in a drawing; the sketch shows them too.
  p.drawLine(toPixels(0, 0), toPixels(kTitleBlockWidth, 0));
  p.drawLine(toPixels(kTitleBlockWidth, 0), toPixels(kTitleBlockWidth, TitleBlockHeight(style_)));
}

// ---- The dialog --------------------------------------------------------------------------------

TitleBlockDialog::TitleBlockDialog(const WindowContext<DrawingState>& context, const Design& design)
    : context_(context), state_(context.state), ui_(context.ui), style_(design.style), boxes_(design.boxes) {
  setObjectName(QString::fromLatin1(design.name));
  setWindowTitle(QString::fromUtf16(design.caption));

  // The cells have fixed pixel sizes, so the font is fixed in pixels too: a 5 mm cell of style 2
  // at 4.0 pixels per mm is just 20 pixels high.
  QFont boxFont = font();
  boxFont.setPixelSize(11);

  // The elevation-system box in a frame of its own.
  Frame1 = Named(new QGroupBox(style_ == 3 ? QStringLiteral("高程系统") : QString(), this), "Frame1");
  // Keeps the frame at the height of its one line, so that spare height in the window does not go
  // to it.
  Frame1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* elevation = new QHBoxLayout(Frame1);
  // Style 3 has the caption as the frame's title, so it gets no label and this pointer stays null.
  Label1 = nullptr;
  if (style_ != 3) {
    Label1 = Named(new QLabel(QStringLiteral("高程系统："), Frame1), "Label1");
    elevation->addWidget(Label1);
  }

  // The sketch with every other box in its cell.
  Frame2 = Named(new QGroupBox(this), "Frame2");
  // The sketch has to exist before the loops below, which create boxes and words as its children
  // and ask it to place them.
  Picture1 = Named(new TitleBlockSketch(style_, design.pixelsPerMm, Frame2), "Picture1");
  auto* sketch = new QHBoxLayout(Frame2);
  sketch->addWidget(Picture1, 0, Qt::AlignCenter);

  // texts_ is indexed by box number, not by table position: style 3 lists box 30 first and its
  // last boxes out of order. Its highest number, 30, gives 31 slots; slot 0 stays null because
  // numbering starts at 1.
  int highest = 0;
  for (const TitleBlockBox& b : boxes_) highest = std::max(highest, b.box);
  texts_.assign(static_cast<size_t>(highest) + 1, nullptr);
  for (const TitleBlockBox& b : boxes_) {
    // A width of 0 in the table marks the elevation-system box, which has no cell in the sketch
    // and goes into the frame above it.
    auto* box = new QLineEdit(b.width > 0 ? static_cast<QWidget*>(Picture1) : Frame1);
    box->setObjectName(QStringLiteral("Text%1").arg(b.box));
    if (b.width > 0) {
      box->setFont(boxFont);
      box->setTextMargins(0, 0, 0, 0);
      // The sketch has no layout, so its boxes get fixed geometry; the elevation box is sized by
      // its frame's layout instead.
      Picture1->place(box, b.x, b.y, b.width, b.height);
    } else {
      elevation->addWidget(box, 1);
    }
    texts_[static_cast<size_t>(b.box)] = box;
  }
  // Numbering starts at 2 because Label1 is the elevation label's name; style 1's four words
  // become Label2 to Label5.
  int wordNo = 2;
  for (const TitleBlockWord& w : design.words) {
    auto* label = new QLabel(QString::fromUtf16(w.text), Picture1);
    label->setObjectName(QStringLiteral("Label%1").arg(wordNo++));
    label->setFont(boxFont);
    label->setAlignment(Qt::AlignCenter);
    Picture1->place(label, w.x, w.y, w.width, w.height);
    // A word a little wider or higher than its cell in the desktop's font ("业务编号" by a pixel)
    // overlaps the cell's lines evenly rather than losing its ends: its text stays centred.
    const QSize missing = (label->sizeHint() - label->size()).expandedTo(QSize(0, 0));
    // The odd pixel goes to the right and the bottom: a word 3 pixels too wide moves its left edge
    // out by 1 and its right edge by 2.
    label->setGeometry(label->geometry().adjusted(-(missing.width() / 2), -(missing.height() / 2),
                                                  missing.width() - missing.width() / 2,
                                                  missing.height() - missing.height() / 2));
    // "单位：" has to stay the first entry of kWords1 and kWords2 for Label2 to point to it.
    if (label->objectName() == u"Label2") Label2 = label;  // "单位：" comes first
  }

  // Switches and buttons.
  Check1 = Named(new QCheckBox(QString::fromUtf16(design.check1), this), "Check1");
  // Side by side: tq_dy3's window has no room for a column of three.
  auto* checks = new QHBoxLayout;
  checks->addWidget(Check1);
  // Check2 and Check3 are created for style 3 alone, so code that uses them has to test style_
  // first, as Form_Load and Command1_Click do.
  if (style_ == 3) {
    Check2 = Named(new QCheckBox(QStringLiteral("每页左上角有会签栏"), this), "Check2");
    Check3 = Named(new QCheckBox(QStringLiteral("图号自动累加（+1）"), this), "Check3");
    checks->addWidget(Check2);
    checks->addWidget(Check3);
  }
  Command1 = Named(new QPushButton(QStringLiteral("保 存"), this), "Command1");
  // Style 3's table holds no default texts, so it has no button to restore them. The later tests
  // of Command3 rely on the pointer being null in that case.
  if (style_ != 3) Command3 = Named(new QPushButton(QStringLiteral("默 认"), this), "Command3");
  Command2 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  auto* bottom = new QHBoxLayout;
  bottom->addLayout(checks);
  // The stretch takes the spare width, which keeps the switches on the left and the buttons on the
  // right.
  bottom->addStretch();
  bottom->addWidget(Command1);
  if (Command3) bottom->addWidget(Command3);
  bottom->addWidget(Command2);

  auto* main = new QVBoxLayout(this);
  main->addWidget(Frame1);
  main->addWidget(Frame2);
  main->addLayout(bottom);
  // The bar carries the signing notice that Form_Load shows for style 1; the other styles have no
  // StatusBar1 to write to.
  if (style_ == 1) {
    StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    main->addWidget(StatusBar1);
  }

  connect(Command1, &QPushButton::clicked, this, &TitleBlockDialog::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &TitleBlockDialog::Command2_Click);
  if (Command3) connect(Command3, &QPushButton::clicked, this, &TitleBlockDialog::Command3_Click);

  // The top comes before the left here, unlike in QWidget::setGeometry.
  SetTwipsGeometry(this, design.top, design.left, design.width, design.height);
}

// Gives null for a number outside texts_ or one the table does not use. The loops over boxes_ use
// the result unchecked, because the constructor has filled the slot of every number in that table.
QLineEdit* TitleBlockDialog::Text(int n) const {
  if (n < 0 || static_cast<size_t>(n) >= texts_.size()) return nullptr;
  return texts_[static_cast<size_t>(n)];
}

// Runs at the end of the derived constructors, when the controls it fills exist. The style's file
// is read into the shared state first and the boxes are then set from the state, so opening the
// window also refreshes the fields held in memory.
void TitleBlockDialog::Form_Load() {
  TitleBlockFields& tb = state_.titleBlock;
  // Ticked when this window's style is the one in use, so at most one of the three styles shows as
  // the default.
  Check1->setChecked(tb.TitleBlockStyle == style_);
  if (style_ == 3) {
    // A switch file holding anything but "y" or "n" leaves its box as it is.
    const TitleBlockSwitchWords words = ReadTitleBlockSwitches(tb);
    if (const std::optional<bool> on = FlagOfWord(words.countersign)) Check2->setChecked(*on);
    if (const std::optional<bool> on = FlagOfWord(words.drawingNoAuto)) Check3->setChecked(*on);
  }
  // Lines the file does not hold take the texts start-up writes; the user is told, and "保 存"
  // writes the file whole again.
  const QString fileName = StyleFileName(style_);
  // ReadStyleFile's false does not tell a missing file from an incomplete one, so this separate
  // test picks the wording of the message below.
  const bool existed = SettingsFileExists(fileName);
  const bool complete = ReadStyleFile(style_, tb);
  for (const TitleBlockBox& b : boxes_) Text(b.box)->setText(tb.*b.field);
  if (style_ == 1) StatusBar1->showMessage(QStringLiteral(" 核定人 审查人 校核人 制图人 为打印成果后本人为签署！"));
  // The boxes are already filled at this point, so the message can say that the default values are
  // shown.
  if (!complete) {
    const QString path = QDir::toNativeSeparators(SettingsPath(fileName));
    ui_.message(existed ? QStringLiteral("图签设置文件内容不全：\r%1\r缺少的项目已按默认值显示，按“保 存”后写入完整的文件。").arg(path)
                        : QStringLiteral("图签设置文件不存在或无法读取：\r%1\r已按默认值显示，按“保 存”后重新写入。").arg(path),
                Buttons::Ok, Icon::Exclamation, windowTitle());
  }
}

// Copies the texts into the state as typed, blanks included, except where the table asks for
// trimming: it is set for style 3's scale and date captions (boxes 23 and 25), so " 比例 " is kept
// as "比例".
void TitleBlockDialog::copyBoxesToFields() {
  TitleBlockFields& tb = state_.titleBlock;
  for (const TitleBlockBox& b : boxes_) {
    const QString typed = Text(b.box)->text();
    tb.*b.field = b.trimmedOnSave ? TrimBlanks(typed) : typed;
  }
}

// Updates the state and writes the files one after another. A failed write does not stop the later
// ones or undo the earlier ones; the failures are collected and reported in one message at the
// end.
void TitleBlockDialog::Command1_Click() {
  TitleBlockFields& tb = state_.titleBlock;
  QStringList failed;
  // The write is the argument, so it has run before this is entered; what happens here is just
  // noting the full path of a file that failed.
  auto keep = [&failed](bool written, const QString& fileName) {
    if (!written) failed << QDir::toNativeSeparators(SettingsPath(fileName));
  };
  // Styles 1 and 2 store "no countersign block" in the file only; the switch in memory stays as
  // it is until the next start-up reads the file.
  if (style_ != 3) keep(WriteSwitchFile(kCountersignFile, false), kCountersignFile);
  // 0 stands for no style chosen. The three windows share this field, so a save replaces the
  // choice made in another one: from tq_dy3 it becomes 3 when ticked and 0 when not.
  tb.TitleBlockStyle = static_cast<int16_t>(Check1->isChecked() ? style_ : 0);
  keep(WriteStyleChoice(tb.TitleBlockStyle), kStyleChoiceFile);
  // Style 3 sets both switches in memory as well as in their files, so its choice counts at once
  // and not just after the next start.
  if (style_ == 3) {
    tb.CountersignBlockFlag = Check2->isChecked();
    tb.DrawingNoAutoFlag = Check3->isChecked();
    keep(WriteSwitchFile(kCountersignFile, tb.CountersignBlockFlag), kCountersignFile);
    keep(WriteSwitchFile(kDrawingNoAutoFile, tb.DrawingNoAutoFlag), kDrawingNoAutoFile);
  }
  // Has to come before the copy below, or the file would get the texts from before this edit.
  copyBoxesToFields();
  // A copy, so that emptying the name lines for the file leaves the names in the state untouched.
  TitleBlockFields written = tb;
  if (style_ == 1) {
    // The signers sign the printed sheet by hand: names typed here are drawn while they stay in
    // memory, but the file keeps empty name lines.
    for (TitleBlockText name : {&F::TbSign2Name, &F::TbSign4Name, &F::TbSign5Name, &F::TbSign8Name,
                                &F::TbSign6Name}) {
      (written.*name).clear();
    }
  }
  keep(WriteStyleFile(style_, written), StyleFileName(style_));
  // The confirmation appears when none of the writes failed; a single failure brings up the list
  // of files instead.
  if (failed.isEmpty()) {
    ui_.message(kSaved, Buttons::Ok, Icon::None, windowTitle());
  } else {
    ui_.message(QStringLiteral("下列设置文件无法写入，设置未能全部保存：\r") + SettingsFilesWithFaults(failed).join(u'\r'),
                Buttons::Ok, Icon::Exclamation, windowTitle());
  }
}

// Closes without saving: text typed since the last save is dropped, because Command1_Click is what
// copies the boxes to the state.
void TitleBlockDialog::Command2_Click() {
  // Files belong to the runs that open them; none is open here.
  WindowRegistry::Unload(this);
}

// Changes the boxes alone; state and files stay as they are until a save. An empty default text
// clears its box while a null one leaves it alone, so in style 1 this sets box 2 to "核定" and
// empties the name in box 3.
void TitleBlockDialog::Command3_Click() {
  for (const TitleBlockBox& b : boxes_) {
    if (b.defaultText) Text(b.box)->setText(QString::fromUtf16(b.defaultText));
  }
}

// ---- The three windows -------------------------------------------------------------------------

tq_dy1::tq_dy1(const WindowContext<DrawingState>& context)
    : TitleBlockDialog(context, {1, "tq_dy1", u" 图签自定义样式1", 300, 1500, 8000, 5900, u"默认此样式", kBoxes1,
                                 kWords1, 3.5}) {
  // Called here and not in the base constructor's list of steps, so the whole base part, texts_
  // and buttons included, is built before any box is filled.
  Form_Load();
}

// At 4.0 pixels per mm the 120 by 61 mm block makes a sketch of 489 by 253 pixels, margins
// included.
tq_dy2::tq_dy2(const WindowContext<DrawingState>& context)
    : TitleBlockDialog(context, {2, "tq_dy2", u"图签字定义样式2", 300, 1500, 8650, 7000, u"默认此样式。", kBoxes2,
                                 kWords2, 4.0}) {
  Form_Load();
}

// The word list is empty because style 3's captions are themselves editable boxes. At 4.4 pixels
// per mm the sketch is 537 pixels wide, the largest of the three.
tq_dy3::tq_dy3(const WindowContext<DrawingState>& context)
    : TitleBlockDialog(context, {3, "tq_dy3", u"图签自定义样式3", 200, 1500, 9650, 7200, u"默认此样式。", kBoxes3,
                                 {}, 4.4}) {
  Form_Load();
}

}  // namespace velmora
