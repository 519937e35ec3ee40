/*
 * Builds the parameter window of the profile drawing, fills it from a settings file and, on OK,
 * turns its boxes into a job for the driver. Loading brings the file's values into the controls
 * and state_.drawing; Apply goes the other way and writes them back in the same order. OK does not
 * save the settings: it makes the job from the boxes, may stop for a paper-length warning or a
 * reminder, asks about existing files, reads the row table again and then runs the driver. The
 * check boxes' handlers are already connected while settings load, so the order of assignments
 * there matters.
 */
#include "profile/ui/zdcad.h"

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

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "drawing/choice_words.h"
#include "drawing/page_finishing.h"
#include "drawing/parallel_dxf.h"
#include "drawing/ui/drawing_panels.h"
#include "fieldcalc/section_layouts.h"
#include "platform/numtext.h"
#include "platform/ui/box_controls_read.h"
#include "platform/ui/number_boxes.h"
#include "platform/settings_file.h"
#include "platform/settings_flags.h"
#include "platform/text_util.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "platform/ui/job_refusal.h"
#include "profile/profile_controls.h"
#include "profile/profile_job.h"
#include "profile/profile_table_file.h"
#include "profile/ui/profile_boxes.h"
#include "shell/ui/window_registry.h"
#include "profile/profile_state.h"

namespace velmora {
namespace {

const QString kYes = QStringLiteral("y");
const QString kNo = QStringLiteral("n");
const QString kErrorTitle = QStringLiteral("绘制纵断图错误信息提示");
// Used by both browse buttons, so the save dialog carries the same title as the open dialog.
const QString kBrowseTitle = QStringLiteral("打开数据成果文件窗口(绘制纵断图）");

// The data formats, the registry's entries of the profile (the list item, the box text after a choice
// or a load, the format code), in the order of the list: the settings store the position.
const std::vector<const LayoutChoice*>& Formats() {
  static const std::vector<const LayoutChoice*> formats = LayoutChoicesOf(LayoutTool::Profile);
  return formats;
}

// Entry n - 1 is the default of settings line n, 24 in all. readSettings looks defaults up by line
// number and saveSettings writes in this order, so a new or moved entry has to be followed in
// both.
const char* const kDefaults[] = {"0+000", "30+000", "moren", "y", "n", "y", "y", "1", "50", "5", "100", "10000",
                                 "0",     "1",      "5",     "3", "0", "q", "s", "z", "n", "50", "y", "n"};

// "D:\w\x.ccl" -> "D:\w\x纵断图zd.dxf"; a name of another ending proposes "纵断图zd.dxf" alone.
QString ProposedProfileDrawing(const QString& source) {
  // Stays empty when no known ending is found, which leaves the bare proposal.
  QString base;
  static const QStringList kFour{QStringLiteral(".txt"), QStringLiteral(".csv"), QStringLiteral(".ccl"),
                                 QStringLiteral(".cgh"), QStringLiteral(".hsy"), QStringLiteral(".hdm")};
  const QString cut = CutExtension(source, kFour);
  // A shorter result means that one of the listed endings was cut. An equal length means none
  // matched, and the three-character ending .hd is tried instead.
  if (cut.size() != source.size()) {
    base = cut;
  } else if (HasExtension(source, u".hd")) {
    // Drops the three characters of ".hd": "D:\w\x.hd" has 9, and the first 6 give "D:\w\x".
    base = source.left(source.size() - 3);
  }
  // The inner trim removes blanks that stood before the ending, so "x .ccl" gives no gap in the
  // middle of the proposed name.
  return TrimBlanks(TrimBlanks(base) + QStringLiteral("纵断图zd.dxf"));
}

}  // namespace

// The controls have to exist before Form_Load writes into them. Loading can already show a
// message, for instance about an incomplete row file, so that may come up while the window is
// still being constructed.
zdcad::zdcad(const WindowContext<ProfileState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("zdcad"));
  // The default driver asks DrawingParallelism() at each run, not once at construction. setDriver
  // can replace it at any time before OK, the one place that calls it.
  driver_ = [](const ProfileDrawingJob& job, ProfileState s, Ui& ui, const ProfileRunPort& port) {
    DrawProfileFromSections(job, s, ui, port, DrawingParallelism());
  };
  buildControls();
  Form_Load();
}

// Creates the controls, lays them out and connects them last, so the starting ticks and texts
// given here run no handler. Form_Load follows directly and overwrites those that have a settings
// line; the others, such as the two undecided name boxes, keep what they get here.
void zdcad::buildControls() {
  setWindowTitle(QStringLiteral("纵断CAD 参数输入窗口"));
  const FileRow data = MakeFileRow(this, nullptr, QStringLiteral("数据:"), "Text17", "Command4");
  const FileRow save = MakeFileRow(this, nullptr, QStringLiteral("保存："), "Text16", "Command3");
  std::tie(Text17, Command4, Text16, Command3) = std::tuple(data.box, data.browse, save.box, save.browse);

  Frame1 = Named(new QGroupBox(QStringLiteral("数据格式"), this), "Frame1");
  Combo1 = Named(new QComboBox(Frame1), "Combo1");
  // Editable because the text shown after a choice (ChoiceLoadCaption) differs from the list item
  // (ChoiceCaption). NoInsert keeps typed text out of the list, whose positions must stay equal to
  // those in Formats().
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  for (const LayoutChoice* f : Formats()) Combo1->addItem(ChoiceCaption(*f));
  Combo1->setEditText(QStringLiteral("Combo1"));
  Compact(new QVBoxLayout(Frame1))->addWidget(Combo1);

  // The frames packed closely (Compact) and the switches three a line: the window fits the work
  // area of a 720-pixel screen with Noto Sans CJK, whose lines are a fifth higher than WenQuanYi's.
  Frame2 = new NumberGrid(
      this, "Frame2", QStringLiteral("桩 号"),
      {{&Text1, "Text1", nullptr, u"起点=", "0+000"}, {&Text2, "Text2", nullptr, u"终点=", "0+300"}}, 1, true);

  using Arrange = ChoiceGroup::Arrange;
  // The last word in each button's entry is its settings word, so the default line "q" stands for
  // Option4. Changing such a word changes what existing settings files select.
  Frame3 = new ChoiceGroup(this, "Frame3", QStringLiteral("左右划分原则"),
                           {{&Option4, "Option4", u"前进方向", "q"},
                            {&Option5, "Option5", u"反前进方向", "s"},
                            {&Option6, "Option6", u"不判断", "n"}},
                           Arrange::Column, true);
  Frame4 = new ChoiceGroup(this, "Frame4", QStringLiteral("前进与水流关系"),
                           {{&Option9, "Option9", u"顺水", "s"},
                            {&Option10, "Option10", u"逆水", "n"},
                            {&Option11, "Option11", u"不判断", "b"}},
                           Arrange::Column, true);
  Frame5 = new ChoiceGroup(this, "Frame5", QStringLiteral("地面点位置"),
                           {{&Option2, "Option2", u"在左侧", "z"},
                            {&Option1, "Option1", u"在右侧", "y"},
                            {&Option3, "Option3", u"不判断", "n"}},
                           Arrange::Column, true);
  Option4->setChecked(true);
  Option9->setChecked(true);
  Option1->setChecked(true);

  // The flag at the end of each entry is the tick before the settings are read. Check4 has no
  // settings line, so neither loading nor Apply touches it.
  Frame6 = new SwitchGrid(this, "Frame6", QStringLiteral("选择参数"),
                          {{&Check2, "Check2", u"绘制图签", true},
                           {&Check1, "Check1", u"总图数默认", true},
                           {&Check5, "Check5", u"绘加点线", true},
                           {&Check11, "Check11", u"绘制网格线", true},
                           {&Check12, "Check12", u"既有工程", true},
                           {&Check3, "Check3", u"绘外廓线", false},
                           {&Check8, "Check8", u"图形独幅", false},
                           {&Check6, "Check6", u"基点自动读", true},
                           {&Check7, "Check7", u"纵断文本", false},
                           {&Check4, "Check4", u"名称待定", false}},
                          3, true);

  // One label and box a line: two a line left the boxes too narrow for "10000" or a date.
  Frame7 = new NumberGrid(this, "Frame7", QStringLiteral("图面设置"),
                          {{&Text3, "Text3", nullptr, u"图形行数", "50"},
                           {&Text4, "Text4", nullptr, u"图形列数", "5"},
                           {&Text9, "Text9", nullptr, u"总 图 数", ""},
                           {&Text10, "Text10", nullptr, u"当前页数", "1"},
                           {&Text12, "Text12", nullptr, u"参数个数", "3"},
                           {&Text5, "Text5", nullptr, u"竖向比例", "200"},
                           {&Text6, "Text6", nullptr, u"横向比例", "2000"},
                           {&Text7, "Text7", nullptr, u"高程基点", "50"},
                           {&Text8, "Text8", nullptr, u"基点超高", "5"},
                           {&Text14, "Text14", nullptr, u"测量日期", "2014.1"},
                           {&Text13, "Text13", nullptr, u"名称待定", ""},
                           {&Text18, "Text18", nullptr, u"名称待定", ""}},
                          1, true);

  Command1 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command1");
  Command6 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command6");
  Command5 = Named(new QPushButton(QStringLiteral("帮 助"), this), "Command5");
  Command2 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  // Has to come before StackWindow below, which is given StatusBar1. The returned label is what
  // setStatusText and statusText work on.
  statusPanel_ = MakeStatusBar(this, StatusBar1);

  auto* left = new QVBoxLayout;
  left->addWidget(Frame1);
  left->addWidget(Frame2);
  auto* sides = new QHBoxLayout;
  sides->addWidget(Frame3);
  sides->addWidget(Frame4);
  sides->addWidget(Frame5);
  left->addLayout(sides);
  left->addWidget(Frame6);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addWidget(Frame7, 1);
  StackWindow(
      this,
      {{data.layout, 0}, {save.layout, 0}, {columns, 1}, {ButtonRow({Command1, Command6, Command5, Command2}), 0}},
      StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &zdcad::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &zdcad::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &zdcad::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &zdcad::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &zdcad::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &zdcad::Command6_Click);
  // activated is sent for a user's choice, not for a change made in code, which is why
  // readSettings calls Combo1_Click itself.
  connect(Combo1, &QComboBox::activated, this, &zdcad::Combo1_Click);

  // The check boxes' rules run whenever their state changes, by the user or by the window itself.
  connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
    // A counted total and a single sheet exclude each other. Unticking Check8 here runs its
    // handler too, which returns at once for an unticked box, so the two rules do not call each
    // other in a circle.
    if (on) {
      Check8->setChecked(false);
      Text9->clear();
    } else {
      // Brings back the stored total, since ticking had emptied only the box and not the field.
      Text9->setText(IntegerDigits(state_.drawing.TotalPages));
    }
  });
  connect(Check8, &QCheckBox::toggled, this, [this](bool on) {
    // Unticking the single sheet restores nothing: Check1 stays unticked and the page total keeps
    // its 1 until the user changes them.
    if (!on) return;
    Check1->setChecked(false);
    // Set after Check1 is unticked, because that runs Check1's handler, which puts the stored
    // total into this box. In the other order a stored total of 12 would replace the 1.
    Text9->setText(QStringLiteral("1"));
  });
  connect(Check6, &QCheckBox::toggled, this, [this](bool on) {
    if (on) {
      // Empties the box but not DrawingStyleNumber, from which unticking brings the number back.
      Text7->clear();
      Text7->setEnabled(false);
    } else {
      Text7->setEnabled(true);
      Text7->setText(IntegerDigits(state_.drawing.DrawingStyleNumber));
    }
  });
  // Only these two boxes send their events through eventFilter; a rule for another box there needs
  // its own installEventFilter.
  Text2->installEventFilter(this);
  Text7->installEventFilter(this);
}

// Gives Enter a next stop in two boxes and stores the base elevation when its box loses the focus.
// A handled Enter returns true, so the box itself does not see the key. Everything else, the
// FocusOut included, goes on to the base class, because the line edit needs that event for its own
// state.
bool zdcad::eventFilter(QObject* watched, QEvent* event) {
  const auto isEnter = [](QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
  };
  if (watched == Text2 && isEnter(event)) {
    // Enter in the end-station box moves on to the first scale box, the next value a run needs.
    Text5->setFocus();
    return true;
  }
  if (watched == Text7) {
    // Moving the focus away sends Text7 a FocusOut, which comes back into this filter and stores
    // the number, so Enter needs no storing code of its own.
    if (isEnter(event)) {
      Command1->setFocus();
      return true;
    }
    if (event->type() == QEvent::FocusOut) {
      // OK refuses a typo or a value beyond the range; until then the last whole value stays.
      bool ok = true;
      const std::optional<double> typed = BoxValue(Text7->text());
      // value_or(0) merely gives the call a number; the test of typed below keeps that 0 from
      // being stored for a text that is no number. Halves go to the even neighbour: 50.5 gives 50
      // and 51.5 gives 52. A value such as 40000 clears ok, and the field keeps its last number.
      const int16_t v = RoundHalfEvenToInt16(typed.value_or(0), &ok);
      if (typed && ok) state_.drawing.DrawingStyleNumber = v;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void zdcad::setStatusText(const QString& text) { statusPanel_->setText(text); }

QString zdcad::statusText() const { return statusPanel_->text(); }

QString zdcad::dataFilter() const {
  // The index needs no check here: it starts at 0 and is changed only by Combo1_Click, which
  // refuses positions outside the list.
  const LayoutUse* use = FindLayout(LayoutTool::Profile, QString::fromLatin1(Formats()[static_cast<size_t>(formatIndex_)]->code));
  // A code without a layout gives an empty optional, which equals neither layout below and so ends
  // at the text filter.
  const std::optional<SectionLayout> layout = use ? std::optional(use->layout) : std::nullopt;
  if (layout == SectionLayout::Ccl) {
    return QStringLiteral("ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|hdm files(*.hdm)|*.hdm|"
                          "all files(*.*)|*.*");
  }
  if (layout == SectionLayout::NkyHd) {
    return QStringLiteral("hd files(*.hd)|*.hd|cgh files(*.cgh)|*.cgh|text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|"
                          "hdm files(*.hdm)|*.hdm|all files(*.*)|*.*");
  }
  return QStringLiteral("text files(*.txt)|*.txt|hd files(*.hd)|*.hd|cgh files(*.cgh)|*.cgh|ccl files(*.ccl)|*.ccl|"
                        "hdm files(*.hdm)|*.hdm|all files(*.*)|*.*");
}

// Takes a list position from the user or from readSettings. This is the one place that sets
// formatIndex_, and its range check is what keeps the lookups in dataFilter and boxes() valid.
void zdcad::Combo1_Click(int index) {
  if (index < 0 || static_cast<size_t>(index) >= Formats().size()) return;
  formatIndex_ = index;
  const LayoutChoice& f = *Formats()[static_cast<size_t>(index)];
  // Done on loading as well as on a choice, so the box shows the same caption for a format however
  // it was set.
  Combo1->setEditText(ChoiceLoadCaption(f));
}

// ---- settings file -------------------------------------------------------------------------------

void zdcad::writeDefaultSettings() const {
  // Writes the defaults as raw lines, the same strings readSettings uses for missing values. A new
  // file and a missing one therefore load alike.
  SettingsWriter w;
  for (const char* line : kDefaults) w.raw(QString::fromLatin1(line));
  w.save(SettingsFileName());
}

// Every line into its field and its control, in the file's order; a value the file lacks takes the
// default line.
void zdcad::readSettings() {
  SettingsReader in;
  in.open(SettingsFileName());
  DrawingOptions& d = state_.drawing;
  // The number passed to these readers picks only the default; the value is whatever line comes
  // next in the file. The calls below must therefore stay in file order, one for each line. A call
  // left out or moved would give every later field its neighbour's value.
  const auto text = [&](int line) { return in.text(QString::fromLatin1(kDefaults[line - 1])); };
  const auto number = [&](int line) { return in.number(QString::fromLatin1(kDefaults[line - 1]).toDouble()); };
  const auto def = [](int line) { return FlagOfWord(QString::fromLatin1(kDefaults[line - 1])).value_or(false); };
  // A switch shown in its box; a word other than "y" and "n" leaves the box as it is.
  const auto shown = [&](int line, QCheckBox* box) {
    const bool on = ReadSwitch(in, def(line), box);
    box->setChecked(on);
    return on;
  };
  const auto int16 = [&](int line) {
    return ReadInt16(in, static_cast<int16_t>(QString::fromLatin1(kDefaults[line - 1]).toInt()));
  };
  Text1->setText(text(1));
  Text2->setText(text(2));
  d.PageCountMode = PageTotalOfWord(text(3), PageTotal::Counted, "n");
  Check1->setChecked(d.PageCountMode == PageTotal::Counted);
  d.TitleBlockFlag = shown(4, Check2);
  d.OuterFrameFlag = shown(5, Check3);
  d.AddedPointsFlag = shown(6, Check5);
  const QString lines = text(7);
  d.VerticalLineStyle = VerticalLineOfWord(lines);
  ShowSwitch(Check11, lines);
  d.ExistingWorksFlag = int16(8);
  // Only 1 and 0 move the check box. Another number leaves the tick as it is and stays in the
  // field until Apply writes 1 or 0.
  if (d.ExistingWorksFlag == 1) Check12->setChecked(true);
  if (d.ExistingWorksFlag == 0) Check12->setChecked(false);
  // The row count has no field here: the box alone carries it until Apply reads it back. The
  // parameter count in Text12 is kept the same way.
  Text3->setText(BoxNumber(number(9)));
  d.PageColumns = int16(10);
  Text4->setText(IntegerDigits(d.PageColumns));
  d.VerticalScale = number(11);
  Text5->setText(BoxNumber(d.VerticalScale));
  d.HorizontalScale = number(12);
  Text6->setText(BoxNumber(d.HorizontalScale));
  d.TotalPages = int16(13);
  Text9->setText(IntegerDigits(d.TotalPages));
  d.PageNumber = int16(14);
  Text10->setText(IntegerDigits(d.PageNumber));
  // Held as a float and therefore shown with single precision: 0.1 widened to double would
  // otherwise bring digits such as 0.10000000149 into the box.
  d.ProfileOptionValue = static_cast<float>(number(15));
  Text8->setText(BoxNumber(d.ProfileOptionValue, Precision::Single));
  Text12->setText(BoxNumber(static_cast<float>(number(16)), Precision::Single));
  const double format = number(17);
  // Comparing with each position avoids using a number from the file as an index. A value such as
  // 1.5, or one beyond the list, matches nothing and leaves the format as it was.
  for (size_t i = 0; i < Formats().size(); ++i) {
    if (format == static_cast<double>(i)) Combo1_Click(static_cast<int>(i));
  }
  // The word is kept beside the parsed field because Apply and boxes() pass on the word itself.
  sidesWord_ = text(18);
  d.ProfileRowKind = ProfileSidesOfWord(sidesWord_);
  Frame3->select(sidesWord_);
  // 前进与水流关系 (the settings' LeftRightBasis) and 地面点位置 (their FlowRelationCode).
  d.ProfileFlowRelation = ProfileFlowRelationOfWord(text(19));
  Frame4->select(d.ProfileFlowRelation, ProfileFlowRelationWord);
  d.GroundPointSide = SideBasisOfWord(text(20));
  Frame5->select(d.GroundPointSide, SideBasisWord);
  d.ProfileCsvFlag = shown(21, Check7);
  d.DrawingStyleNumber = int16(22);
  d.BaseAutoFlag = ReadFlag(in, def(23));
  d.ProfileFlag = ReadFlag(in, def(24));
  Check8->setChecked(d.ProfileFlag);
}

// "应 用": every control into its line and its field; false when a box holds a value its line
// cannot (named in a message, nothing written).
bool zdcad::saveSettings() {
  DrawingOptions& d = state_.drawing;
  // Reads a box into out, rounding halves to even: 2.5 columns become 2. A refusal leaves out
  // unchanged, names the box and returns false.
  const auto int16 = [&](QLineEdit* box, const QString& name, int16_t& out) {
    const std::optional<double> typed = BoxValue(box->text());
    if (!typed) return refuseAt(box, name + QStringLiteral("不是数字，请重新输入！"));
    bool ok = true;
    const int16_t v = RoundHalfEvenToInt16(*typed, &ok);
    if (!ok) return refuseAt(box, name + QStringLiteral("超出了-32768到32767的范围，请重新输入！"));
    out = v;
    return true;
  };
  // Collected in locals so that a refusal at a later box leaves the fields as they were.
  int16_t columns = 0, pages = 0, first = 0, base = 0;
  // The chain stops at the first box refused, so the user gets one message at a time and the focus
  // stays on that box.
  if (!int16(Text4, QStringLiteral("图形列数"), columns) || !int16(Text9, QStringLiteral("总 图 数"), pages) ||
      !int16(Text10, QStringLiteral("当前页数"), first) || !int16(Text7, QStringLiteral("高程基点"), base) ||
      !BoxesAreNumbers(ui_, {{Text3, u"图形行数"}, {Text5, u"竖向比例"}, {Text6, u"横向比例"}, {Text8, u"基点超高"}, {Text12, u"参数个数"}},
                       kErrorTitle)) {
    return false;
  }
  // The grid as OK takes it (ProfileBoundedBoxes): the row file never keeps one that OK refuses.
  for (const auto& [box, name] : {std::pair{Text3, u"图形行数"}, std::pair{Text4, u"图形列数"}}) {
    const BoxBounds grid = SheetGridBounds(QString::fromUtf16(name));
    // Reading the value is in order here because both boxes have just passed as numbers above.
    if (!WithinBounds(CheckedBoxValue(box), grid)) return refuseAt(box, BoundsRefusal(grid));
  }
  // No box is refused from here on, so the fields change together. They are taken before the file
  // is written and keep the new values even if that write fails.
  d.PageCountMode = PageTotalOf(Check1);
  d.TitleBlockFlag = Check2->isChecked();
  d.OuterFrameFlag = Check3->isChecked();
  d.AddedPointsFlag = Check5->isChecked();
  d.VerticalLineStyle = Check11->isChecked() ? VerticalLineKind::Grid : VerticalLineKind::Plain;
  d.ExistingWorksFlag = Check12->isChecked() ? 1 : 0;
  d.PageColumns = columns;
  d.VerticalScale = CheckedBoxValue(Text5);
  d.HorizontalScale = CheckedBoxValue(Text6);
  d.TotalPages = pages;
  d.PageNumber = first;
  d.ProfileOptionValue = static_cast<float>(CheckedBoxValue(Text8));
  Frame3->take(sidesWord_);
  d.ProfileRowKind = ProfileSidesOfWord(sidesWord_);
  const QString flowWord = Frame4->take(d.ProfileFlowRelation, ProfileFlowRelationWord, ProfileFlowRelationOfWord);
  const QString sideWord = Frame5->take(d.GroundPointSide, SideBasisWord, SideBasisOfWord);
  d.ProfileCsvFlag = Check7->isChecked();
  d.DrawingStyleNumber = base;
  d.BaseAutoFlag = Check6->isChecked();
  d.ProfileFlag = Check8->isChecked();

  SettingsWriter w;
  w.text(Text1->text()).text(Text2->text()).text(PageTotalWord(d.PageCountMode, "n"));
  w.text(FlagWord(d.TitleBlockFlag)).text(FlagWord(d.OuterFrameFlag)).text(FlagWord(d.AddedPointsFlag)).text(VerticalLineWord(d.VerticalLineStyle));
  w.number(d.ExistingWorksFlag).number(CheckedBoxValue(Text3)).number(d.PageColumns);
  w.number(d.VerticalScale).number(d.HorizontalScale).number(d.TotalPages).number(d.PageNumber);
  w.number(d.ProfileOptionValue, Precision::Single).number(static_cast<float>(CheckedBoxValue(Text12)), Precision::Single);
  w.number(formatIndex_).text(sidesWord_).text(flowWord).text(sideWord);
  w.text(FlagWord(d.ProfileCsvFlag)).number(d.DrawingStyleNumber).text(FlagWord(d.BaseAutoFlag)).text(FlagWord(d.ProfileFlag));
  return SaveSettingsAndTell(ui_, w, SettingsFileName(), kErrorTitle);
}

// Sets the window up from the files, and being public it can run again on an open window. Settings
// come before the title block because that step also gets the survey date box, and the row file
// comes last.
void zdcad::Form_Load() {
  SetTwipsGeometry(this, 20, 2000, 8500, 7500);
  // Both counters start at 0 so that the paper-length warning and the reminder on OK can come
  // again after each load.
  paperWarnings_ = 0;
  state_.run.SharedCounter = 0;
  AskForUnitName(ui_, state_.titleBlock, QStringLiteral("绘制纵断图"));
  // The directory has to exist before the defaults are written into it; readSettings then finds a
  // complete file on a first start.
  if (!SettingsFileExists(SettingsFileName())) {
    EnsureSettingsDir();
    writeDefaultSettings();
  }
  readSettings();
  ShowTitleBlockStyle(ui_, state_.titleBlock, [this](const QString& text) { setStatusText(text); },
                      {u"当前图签为样式%1。高程系统为：", true, Text14, true, kErrorTitle});
  DrawingOptions& d = state_.drawing;
  // Sets the box by hand as well as the tick: setChecked sends no signal when the state does not
  // change, and then Check6's handler would not bring Text7 in line.
  if (!d.BaseAutoFlag) {
    Check6->setChecked(false);
    Text7->setEnabled(true);
    Text7->setText(IntegerDigits(d.DrawingStyleNumber));
  } else {
    Check6->setChecked(true);
    Text7->clear();
    Text7->setEnabled(false);
  }
  // A missing or short row file (after the settings reset) gives the start-up rows and paper.
  const QString incomplete = LoadProfileTableFile(state_);
  if (!incomplete.isEmpty()) ui_.message(incomplete, Buttons::Ok, Icon::Exclamation, QStringLiteral("绘制纵断图"));
}

// ---- buttons -------------------------------------------------------------------------------------

void zdcad::Command2_Click() { WindowRegistry::Unload(this); }

void zdcad::Command5_Click() { context_.windows.show(QStringLiteral("zdxxzdy")); }

// The result is not needed: saveSettings has already told the user about a refused box.
void zdcad::Command6_Click() {
  saveSettings();
}

void zdcad::Command4_Click() { DataFileChosen(AskOpenFileName(this, kBrowseTitle, dataFilter())); }

// Takes the section file and proposes the drawing's name from it. The proposal replaces any
// earlier name, so a name picked with the save button has to be chosen after the data file. Text2
// is enabled first because a disabled box cannot take the focus.
void zdcad::DataFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  Text17->setText(name);
  Text16->setText(ProposedProfileDrawing(name));
  Text2->setEnabled(true);
  Text2->setFocus();
}

void zdcad::Command3_Click() {
  DrawingFileChosen(AskSaveFileName(this, kBrowseTitle,
                                    QStringLiteral("dxf files(*.dxf)|*.dxf|text files(*.txt)|*.txt|all files(*.*)|*.*")));
}

void zdcad::DrawingFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  Text16->setText(name);
}

// Returns false in every case, so a check can refuse and leave in one statement. The box is
// enabled first because Text7 may be locked by the automatic base, and a disabled box would not
// take the focus.
bool zdcad::refuseAt(QLineEdit* box, const QString& text) {
  ui_.message(text, Buttons::Ok, Icon::Critical, kErrorTitle);
  box->setEnabled(true);
  box->setFocus();
  return false;
}

ProfileDrawingBoxes zdcad::boxes() const {
  const DrawingOptions& d = state_.drawing;
  ProfileDrawingBoxes b;
  // What the window keeps rather than a control, and what a group without a choice keeps: the layout
  // its list last gave and the option groups' words. The controls then, as declared
  // (ProfileDrawingControls).
  b.SourceLayoutCodeP = QString::fromLatin1(Formats()[static_cast<size_t>(formatIndex_)]->code);
  b.ProfileRowKind = sidesWord_;
  // LeftRightBasis carries the flow relation of Frame4 and FlowRelationCode the ground point side
  // of Frame5, whatever the names suggest.
  b.LeftRightBasis = ProfileFlowRelationWord(d.ProfileFlowRelation);
  b.FlowRelationCode = SideBasisWord(d.GroundPointSide);
  // Has to come last: the words set above are what remains for a group without a choice, and set
  // afterwards they would hide what the user picked.
  ReadControls(*this, ProfileDrawingControls(), b);
  return b;
}

// "确 定".
void zdcad::Command1_Click() {
  // Each step below may end the run, and the user then clicks again. After a load the first click
  // ends at the reminder and the second draws; if the sheet length is over its limit, the warning
  // takes a click of its own before that.
  DrawingOptions& d = state_.drawing;
  ProfileRowTable& t = state_.profileRows;
  // Every named row takes its height, also rows 13 to 20 of a table loaded from the file.
  const auto setRowFlags = [&t] {
    // Rows count from 1; entry 0 is left alone.
    for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) {
      t.ProfileRowFlags[static_cast<size_t>(i)] = t.ProfileRowNames[static_cast<size_t>(i)].isEmpty() ? 0 : 1;
    }
  };

  if (const QString name = ProfilePaperName(d.PaperIndex); !name.isEmpty()) d.PaperName = name;  // 1
  // With a data file given, the two boxes are brought in line with their switches before boxes()
  // reads them.
  if (!Text17->text().isEmpty()) {
    Text9->setEnabled(!Check1->isChecked());
    if (Check6->isChecked()) Text7->clear();
  }
  setRowFlags();
  const Made<ProfileDrawingJob> made = MakeProfileDrawingJob(boxes());  // 2 to 11
  // A job that could not be made ends here, so made.job() below is called only when there is one.
  // The reference job stays valid because made lives to the end of the method.
  if (!JobMadeIn(this, ui_, made)) return;
  const ProfileDrawingJob& job = made.job();
  if (paperWarnings_ == 0) {  // 12
    struct Limit {
      const char* paper;
      double limit;
      const char16_t* text;
    };
    // The custom limit follows the paper: a width of 42 gives 10 * 42 - 30 = 390. A0 has no entry
    // and is not checked.
    const Limit kLimits[] = {
        {"A4", 200, u"A4图纸每页绘图长度匹配是否合理？A4一般横向长度为200mm"},
        {"A3", 300, u"A3图纸每页绘图长度匹配是否合理？A3一般横向长度为300mm"},
        {"A2", 500, u"A2图纸每页绘图长度匹配是否合理？A2一般横向长度为500mm"},
        {"A1", 700, u"A1图纸每页绘图长度匹配是否合理？A1一般横向长度为500mm"},
        // The custom paper is typed in centimetres; its drawable width in millimetres is what a sheet
        // length is measured against.
        {"zdy", 10.0 * static_cast<double>(d.PaperWidth) - 30, u"自定义图纸每页绘图长度匹配是否合理？现横向长度超限。"},
    };
    for (const Limit& l : kLimits) {
      // The limit itself still passes: on A3 a length of 300 is accepted and 301 brings the
      // question.
      if (d.PaperName != QLatin1String(l.paper) || !(d.SheetDrawLength > l.limit)) continue;
      ui_.message(QString::fromUtf16(l.text), Buttons::Ok, Icon::Question, QStringLiteral("绘制纵断图参数提示"));
      // The warning only asks the user to think again. With the count above 0 the next OK skips
      // the whole check, so the same length is then accepted.
      ++paperWarnings_;
      return;
    }
  }
  if (state_.run.SharedCounter == 0) {  // 13
    ui_.message(QStringLiteral("再次确定高程系统、水流、前进方向、迎水面等关系！"), Buttons::Ok, Icon::Question,
                QStringLiteral("确定水流、前进方向等关系提示"));
    // This window sets the counter back only in Form_Load, so later drawings from the same window
    // run without the reminder.
    state_.run.SharedCounter = static_cast<int16_t>(state_.run.SharedCounter + 1);
    setStatusText(QStringLiteral("请点击确定键,形成*.DXF文件!"));
    return;
  }
  const auto status = [this](const QString& text) { setStatusText(text); };
  QStringList replaced{job.DxfFileName};  // with the report table the drawing writes beside itself
  // The report is a second file the run would overwrite, so it is part of the same question.
  if (job.ReportTable) replaced << ProfileReportFileName(job.SourceFileName, job.DxfFileName);
  if (!KeepExistingDrawing(ui_, replaced, QStringLiteral("绘制纵断图提示"), status)) return;  // 15
  // The rows and paper of this profile, whatever another window put into the shared record since
  // this one loaded.
  const QString incomplete = LoadProfileTableFile(state_);
  if (!incomplete.isEmpty()) ui_.message(incomplete, Buttons::Ok, Icon::Exclamation, QStringLiteral("绘制纵断图"));
  // Derived a second time because the reload may have changed PaperIndex. An index without a name
  // keeps the name already held.
  if (const QString name = ProfilePaperName(d.PaperIndex); !name.isEmpty()) d.PaperName = name;
  // Repeated for the rows just loaded; flags set before the reload belong to the earlier names.
  setRowFlags();
  bool completed = false;
  // The second callback reports a finished run: it empties the data box, so the next drawing needs
  // its file chosen anew. It holds completed by reference, so the port must not be used after this
  // method returns.
  const ProfileRunPort port{[this](const QString& text) { setStatusText(text); }, [this, &completed] {
                              Text17->clear();
                              completed = true;
                            }};
  // setDriver may have put in an empty function, and calling that would throw.
  if (driver_) driver_(job, state_, ui_, port);  // 16
  // A run that wrote nothing (refused, stopped) leaves the status its run gave.
  if (completed) setStatusText(QStringLiteral("完成纵断绘制：") + job.SourceFileName);  // 17
}

}  // namespace velmora
