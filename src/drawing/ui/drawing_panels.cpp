/*
 * Builds the groups of controls the drawing windows share and moves values between them, the
 * option records and the settings. Constructors create the widgets, give them their object names
 * and store them through pointers to the window's members, so the window can use its boxes as soon
 * as a group exists. The methods then work in two directions, showing stored values in the
 * controls or taking them back into fields, and most leave their target alone on a value they do
 * not know. Free functions add file rows, button rows, the status bar and the title block
 * messages.
 */
#include "drawing/ui/drawing_panels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "drawing/drawing_records.h"
#include "platform/replace_question.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/box_fit.h"
#include "platform/ui/number_boxes.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/shell_records.h"

namespace velmora {

QString BoxNumber(double value, Precision precision) { return PlainNumberLeadingZero(value, precision); }

// A value that is neither word leaves the box as it was, so the state set when the window was
// built acts as the default.
void ShowSwitch(QCheckBox* box, const QString& value, const char* on, const char* off) {
  if (value == QLatin1String(on)) box->setChecked(true);
  if (value == QLatin1String(off)) box->setChecked(false);
}

// Inverse of PageTotalOfWord, provided both get the same typedWord.
QString PageTotalWord(PageTotal total, const char* typedWord) {
  return QString::fromLatin1(total == PageTotal::Counted ? "moren" : typedWord);
}

// "moren" is tested first, so typedWord must be a different word or Typed could not be read back.
// An unknown word gives `other`.
PageTotal PageTotalOfWord(const QString& word, PageTotal other, const char* typedWord) {
  if (word == QLatin1String("moren")) return PageTotal::Counted;
  if (word == QLatin1String(typedWord)) return PageTotal::Typed;
  return other;
}

// When the reader yields no flag, the present state of the box is returned, so the box has to
// exist and show its default before the settings are read.
bool ReadSwitch(SettingsReader& in, bool def, const QCheckBox* box) {
  return ReadFlagOrOther(in, def).value_or(box->isChecked());
}

PageTotal PageTotalOf(const QCheckBox* box) { return box->isChecked() ? PageTotal::Counted : PageTotal::Typed; }

// A number that does not convert to 16 bits gives `def` and not a cut-off value.
int16_t ReadInt16(SettingsReader& in, int16_t def) {
  bool ok = true;
  const int16_t v = RoundHalfEvenToInt16(in.number(def), &ok);
  return ok ? v : def;
}

// ---- option buttons -------------------------------------------------------------------------------

ChoiceGroup::ChoiceGroup(QWidget* parent, const char* name, const QString& title, std::initializer_list<Choice> choices,
                         Arrange arrange, bool compact)
    : QGroupBox(title, parent) {
  // The buttons share this group as parent, which makes Qt treat them as mutually exclusive.
  setObjectName(QString::fromLatin1(name));
  QBoxLayout* line = arrange == Arrange::Row ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
  if (compact) Compact(line);
  for (const Choice& c : choices) {
    buttons_.push_back(Named(new QRadioButton(QString::fromUtf16(c.caption), this), c.name));
    *c.member = buttons_.back();
    // Stored even when null, so that codes_ and buttons_ keep the same indexes; select and take
    // rely on that.
    codes_.push_back(c.code);
    line->addWidget(buttons_.back());
  }
}

// An unknown code checks nothing and leaves the current choice standing. Buttons without a code
// are never selected here.
void ChoiceGroup::select(const QString& code) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (codes_[i] && code == QLatin1String(codes_[i])) buttons_[i]->setChecked(true);
  }
}

// Counterpart of select. With no button checked, or one without a code, the field keeps its old
// value.
void ChoiceGroup::take(QString& field) const {
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (codes_[i] && buttons_[i]->isChecked()) field = QString::fromLatin1(codes_[i]);
  }
}

// ---- switches and number boxes ----------------------------------------------------------------------

SwitchGrid::SwitchGrid(QWidget* parent, const char* name, const QString& title, std::initializer_list<Switch> switches,
                       int columns, bool compact)
    : QGroupBox(title, parent), grid_(new QGridLayout(this)) {
  // The grid fills line by line: with 2 columns the fourth switch (i = 3) goes to row 1, column 1.
  // `columns` must not be 0, as it is the divisor.
  setObjectName(QString::fromLatin1(name));
  if (compact) Compact(grid_);
  int i = 0;
  for (const Switch& s : switches) {
    boxes_.push_back(Named(new QCheckBox(QString::fromUtf16(s.caption), this), s.name));
    *s.member = boxes_.back();
    boxes_.back()->setChecked(s.on);
    grid_->addWidget(boxes_.back(), i / columns, i % columns);
    ++i;
  }
}

NumberGrid::NumberGrid(QWidget* parent, const char* name, const QString& title, std::initializer_list<NumberBox> boxes,
                       int perLine, bool compact)
    : QGroupBox(title, parent) {
  // Each entry takes two grid columns, one for the caption and one for the box, hence the factor 2
  // below. With perLine = 2 the fourth entry (i = 3) has its label at row 1, column 2 and its box
  // in column 3. perLine must not be 0.
  setObjectName(QString::fromLatin1(name));
  auto* grid = new QGridLayout(this);
  if (compact) Compact(grid);
  int i = 0;
  for (const NumberBox& b : boxes) {
    auto* label = new QLabel(QString::fromUtf16(b.caption), this);
    // The label name is optional; a null leaves the label without an object name.
    if (b.labelName) label->setObjectName(QString::fromLatin1(b.labelName));
    boxes_.push_back(Named(new QLineEdit(QString::fromLatin1(b.initial), this), b.name));
    // Scales and page lengths run to four or five digits ("2000", "1200"): a squeezed box showed
    // "2000" as "000".
    const QString initial = QString::fromLatin1(b.initial);
    // Five digits is the least width; a longer first text such as "10+000" is measured by itself.
    FitBoxToText(boxes_.back(), initial.size() > 5 ? initial : QStringLiteral("00000"));
    *b.member = boxes_.back();
    grid->addWidget(label, i / perLine, (i % perLine) * 2);
    grid->addWidget(boxes_.back(), i / perLine, (i % perLine) * 2 + 1);
    ++i;
  }
}

// ---- paper ------------------------------------------------------------------------------------------

PaperPanel::PaperPanel(QWidget* parent, const PaperNames& n, std::initializer_list<const char16_t*> papers,
                       bool compact)
    : QGroupBox(QStringLiteral("图纸型号"), parent) {
  setObjectName(QString::fromLatin1(n.frame));
  combo = Named(new QComboBox(this), n.combo);
  // Editable so that a text outside the list can be shown through setEditText; NoInsert keeps a
  // typed text from being added to the list, which would shift what an index means.
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  for (const char16_t* p : papers) combo->addItem(QString::fromUtf16(p));
  auto* grid = new QGridLayout(this);
  if (compact) Compact(grid);
  grid->addWidget(combo, 0, 0, 1, 3);
  // Builds one line of caption, box and unit and returns the box, the only part needed later. The
  // names of the caption and the unit may be null.
  const auto line = [&](int row, const char* labelName, const char16_t* caption, const char* boxName,
                        const char* unitName) {
    auto* label = new QLabel(QString::fromUtf16(caption), this);
    if (labelName) label->setObjectName(QString::fromLatin1(labelName));
    auto* box = Named(new QLineEdit(this), boxName);
    auto* unit = new QLabel(QStringLiteral("厘米"), this);
    if (unitName) unit->setObjectName(QString::fromLatin1(unitName));
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(unit, row, 2);
    return box;
  };
  // Kept for sizeTyped, which passes each caption along with its box.
  widthCaption_ = n.widthCaption;
  heightCaption_ = n.heightCaption;
  width = line(1, n.widthLabel, n.widthCaption, n.widthBox, n.widthUnit);
  height = line(2, n.heightLabel, n.heightCaption, n.heightBox, n.heightUnit);
}

void PaperPanel::showSize(const DrawingOptions& d, const char* portraitWidth, const char* portraitHeight,
                          bool portrait) const {
  // No fixed size means the custom paper. Its stored width and height are shown as they are, so
  // the orientation does not swap them.
  if (!portraitWidth || !*portraitWidth) {
    width->setText(BoxNumber(d.PaperWidth, Precision::Single));
    height->setText(BoxNumber(d.PaperHeight, Precision::Single));
    return;
  }
  const QString w = QString::fromLatin1(portraitWidth);
  const QString h = QString::fromLatin1(portraitHeight);
  // For a portrait size of 29.7 by 42, landscape puts 42 into the width box and 29.7 into the
  // height box.
  width->setText(portrait ? w : h);
  height->setText(portrait ? h : w);
}

// Checks the same two boxes that takeSize reads, so it belongs before that call: takeSize has no
// way to report a bad box.
bool PaperPanel::sizeTyped(Ui& ui, const QString& title) const {
  return BoxesAreNumbers(ui, {{width, widthCaption_}, {height, heightCaption_}}, title);
}

// Stored as float. 29.7 is then held as about 29.7000008, which is why showSize formats it with
// Precision::Single.
void PaperPanel::takeSize(DrawingOptions& d) const {
  d.PaperWidth = static_cast<float>(CheckedBoxValue(width));
  d.PaperHeight = static_cast<float>(CheckedBoxValue(height));
}

// ---- stations -------------------------------------------------------------------------------------

StationForm::StationForm(QWidget* window, const std::array<const char*, 4>& optionNames, const QString& endStation)
    : QGroupBox(QStringLiteral("桩号形式"), window) {
  // Only the four option buttons are children of this group. The captions and boxes of the pair
  // belong to the window, so the window can place them outside the frame through pairLayout.
  setObjectName(QStringLiteral("Frame1"));
  auto* forms = Compact(new QGridLayout(this));
  const auto option = [&](int i, const char16_t* caption) {
    auto* b = Named(new QRadioButton(QString::fromUtf16(caption), this), optionNames[static_cast<size_t>(i)]);
    // Fills by column: options 0 and 1 stand in the left column, 2 and 3 in the right.
    forms->addWidget(b, i % 2, i / 2);
    return b;
  };
  standard = option(0, u"标准桩号");
  numbered = option(1, u"非标桩号");
  spare1 = option(2, u"名称待定");
  spare2 = option(3, u"名称待定");
  startLabel = Named(new QLabel(QStringLiteral("起点桩号="), window), "Label13");
  start = Named(new QLineEdit(QStringLiteral("0+000"), window), "Text1");
  endLabel = Named(new QLabel(QStringLiteral("终点桩号="), window), "Label15");
  end = Named(new QLineEdit(endStation, window), "Text2");
}

// The layout is returned without a parent; the caller has to add it to one of its own, which then
// owns it.
QGridLayout* StationForm::pairLayout() const {
  auto* pair = new QGridLayout;
  pair->addWidget(startLabel, 0, 0);
  pair->addWidget(start, 0, 1);
  pair->addWidget(endLabel, 1, 0);
  pair->addWidget(end, 1, 1);
  return pair;
}

// Gives the pair its second meaning, current section and number of sections, when the stations are
// not standard. It overwrites whatever was typed in both boxes, so stored values must be set after
// it. The option buttons are not touched.
void StationForm::showForm(bool isStandard, const char* lastSection) const {
  startLabel->setText(isStandard ? QStringLiteral("起点桩号=") : QStringLiteral("当前断面="));
  endLabel->setText(isStandard ? QStringLiteral("终点桩号=") : QStringLiteral("断面总数="));
  start->setText(isStandard ? QStringLiteral("0+000") : QStringLiteral("1"));
  end->setText(isStandard ? QStringLiteral("30+000") : QString::fromLatin1(lastSection));
}

// With one of the spare options checked, or none, `kind` keeps its value.
void StationForm::takeKind(QString& kind) const {
  if (standard->isChecked()) kind = QStringLiteral("y");
  if (numbered->isChecked()) kind = QStringLiteral("n");
}

// Returns true when both boxes pass and false after a refusal. The start box is tested first and
// the search stops at the first bad box, so there is one message at a time.
bool StationForm::refuseSeparators(Ui& ui, const QString& title) const {
  for (QLineEdit* box : {start, end}) {
    if (box->text().contains(QLatin1Char(',')) || box->text().contains(QLatin1Char('"'))) {
      ui.message(QStringLiteral("桩号中不能有逗号或双引号，请重新输入！"), Buttons::Ok, Icon::None, title);
      // A disabled box would not accept the focus set on the next line.
      box->setEnabled(true);
      box->setFocus();
      return false;
    }
  }
  return true;
}

// `next` must be a live widget for as long as this form watches the box, since the filter uses it
// unchecked. `left` may be empty. The filter is installed last, when both are set.
void StationForm::watchEnd(QWidget* next, std::function<void()> left) {
  next_ = next;
  left_ = std::move(left);
  end->installEventFilter(this);
}

// Handles two events of the end box: Enter moves the focus on, and losing the focus runs the
// callback. If `next` takes the focus, Enter therefore leads to the callback as well.
bool StationForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == end) {
    // Either Enter key (the main one or the keypad's) moves on.
    const auto isEnter = [](int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; };
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event)->key())) {
      next_->setFocus();
      // Swallows the key, so that neither the box nor a default button of the window acts on it.
      return true;
    }
    // The event is still passed on below, because the line edit does its own work on losing the
    // focus.
    if (event->type() == QEvent::FocusOut && left_) left_();
  }
  return QGroupBox::eventFilter(watched, event);
}

// Reads in the order in which Write puts the values: kind, start, end. Changing one without the
// other would shift the settings that follow. Here `start` and `end` are the parameters, which
// hide the boxes of the same names.
void StationForm::Read(SettingsReader& in, QString& kind, QString& start, QString& end) {
  kind = in.text(QStringLiteral("y"));
  start = in.text(QStringLiteral("0+000"));
  end = in.text(QStringLiteral("10+000"));
}

void StationForm::Write(SettingsWriter& w, const QString& kind, const QString& start, const QString& end) {
  w.text(kind).row(start, end);
}

// ---- file rows, status bar, title block ----------------------------------------------------------

FileRow MakeFileRow(QWidget* window, const char* labelName, const QString& caption, const char* boxName,
                    const char* buttonName) {
  // The layout has no parent yet, so the window has to place it. The widgets are children of the
  // window already.
  FileRow row{new QLabel(caption, window), Named(new QLineEdit(window), boxName),
              Named(new QPushButton(QStringLiteral("浏 览"), window), buttonName), new QHBoxLayout};
  if (labelName) row.label->setObjectName(QString::fromLatin1(labelName));
  row.layout->addWidget(row.label);
  // The stretch of 1 gives all spare width to the path box, while caption and button keep their
  // size.
  row.layout->addWidget(row.box, 1);
  row.layout->addWidget(row.browse);
  return row;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}

// Installs the layout on the window itself, so a window may call this once and must have no layout
// yet. Parts are stacked in the order given, and the status bar goes last with no margin below it.
QVBoxLayout* StackWindow(QWidget* window, std::initializer_list<std::pair<QLayout*, int>> parts, QStatusBar* bar) {
  auto* outer = new QVBoxLayout(window);
  outer->setContentsMargins(6, 4, 6, 0);
  for (const auto& [part, stretch] : parts) outer->addLayout(part, stretch);
  outer->addWidget(bar);
  return outer;
}

// Gives back two things: the bar through the reference, for StackWindow to place, and the label
// inside it, for the window to write its messages to.
QLabel* MakeStatusBar(QWidget* window, QStatusBar*& bar) {
  bar = Named(new QStatusBar(window), "StatusBar1");
  bar->setSizeGripEnabled(false);
  auto* panel = Named(new QLabel(bar), "Panel1");
  bar->addWidget(panel, 1);
  return panel;
}

void AskForUnitName(Ui& ui, const TitleBlockFields& tb, const QString& title) {
  // Only this exact text brings up the message; an empty unit name passes in silence.
  if (tb.TbUnit == QLatin1String("Orvane")) {
    ui.message(QStringLiteral("请在图签设置中输入单位名称!"), Buttons::Ok, Icon::Question, title);
  }
}

// Style 0 gets a message box, a number outside 1 to 3 is ignored, and a valid style goes to the
// status callback. Only a valid style changes the date box or the countersign flag.
void ShowTitleBlockStyle(Ui& ui, TitleBlockFields& tb, const std::function<void(const QString&)>& status,
                         const TitleBlockNotice& notice) {
  if (tb.TitleBlockStyle == 0) {
    ui.message(QStringLiteral("没用选择图签！"), Buttons::Ok, Icon::None, notice.title);
    return;
  }
  if (tb.TitleBlockStyle < 1 || tb.TitleBlockStyle > 3) return;
  QString text = QString::fromUtf16(notice.format).arg(tb.TitleBlockStyle);
  // Appended after arg() has run, so a percent sign in this text cannot be taken for a
  // placeholder.
  if (notice.withSystem) text += tb.TbElevationSystem;
  status(text);
  if (notice.date) notice.date->setText(tb.TbDate);
  // Only ever clears the flag: going from style 3 to 1 drops it, and going back to 3 does not
  // restore it.
  if (notice.dropCountersign && tb.TitleBlockStyle != 3) tb.CountersignBlockFlag = false;
}

}  // namespace velmora
