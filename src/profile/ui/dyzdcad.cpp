/*
 * Runs the window that sets up and starts a single longitudinal profile drawing. Construction
 * builds the controls and connects their rules, then the load fills them from a line-by-line
 * settings file into the drawing record shared through the window's state. Later changes reach
 * that record by two ways: some option buttons and the paper list write to it at once, the rest
 * waits for the apply button, which also rewrites the settings file. The confirm button does not
 * save settings; it turns a snapshot of the boxes into a job, picks the drawer for the job's style
 * and passes it the job with the shared state. The first valid confirm after a load only shows a
 * reminder, so drawing starts with the next one.
 */
#include "profile/ui/dyzdcad.h"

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

#include <limits>
#include <tuple>

#include "drawing/choice_words.h"
#include "drawing/page_finishing.h"
#include "drawing/parallel_dxf.h"
#include "drawing/profile_sheets.h"
#include "drawing/ui/drawing_panels.h"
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
#include "profile/profile_state.h"
#include "profile/profile_controls.h"
#include "profile/profile_table_file.h"
#include "profile/single_profile.h"
#include "profile/ui/profile_boxes.h"
#include "shell/ui/window_registry.h"

namespace velmora {
namespace {

const QString kNo = QStringLiteral("n");
const QString kErrorTitle = QStringLiteral("绘制单一纵断图错误信息提示");
// Index of the last entry of kPapers, the one without fixed sizes. It is also the upper bound for
// every paper index checked below, so it has to move when a paper is added.
constexpr int kCustomPaper = 5;

// The papers: list item, the caption the print-direction buttons and the load put in, portrait
// width and height (cm, as texts) and the page lengths in portrait and landscape.
struct Paper {
  const char16_t* listItem;
  const char16_t* caption;
  const char* width;
  const char* height;
  double portraitLength;
  double landscapeLength;
};
// The position in this table is the paper's index in the list box, in PaperIndex, in the settings
// file and in the call to ProfilePaperName. Reordering the rows would change the meaning of saved
// settings. The custom row has null sizes and zero lengths, so its page length is worked out from
// the width instead.
const Paper kPapers[] = {
    {u"A0(84厘米*118.8厘米)", u" A0（84厘米*118.8厘米）", "84", "118.8", 700, 1000},
    {u"A1(59.4厘米*84厘米)", u" A1（59.4厘米*84.1厘米）", "59.4", "84.1", 500, 700},
    {u"A2(42.0厘米*59.4厘米)", u"A2（42.0厘米*59.4厘米）", "42", "59.4", 300, 500},
    {u"A3(29.7厘米*42.0)厘米", u"A3(29.7厘米*42厘米)", "29.7", "42", 200, 300},
    {u"A4(21.0厘米*29.7厘米)", u" A4（21.0厘米*29.7厘米）", "21", "29.7", 150, 200},
    {u"自定义", u" 自定义", nullptr, nullptr, 0, 0},
};

// The default settings: lines 1 to 16 and 20 as texts, 17 to 19 and 21 as numbers.
const char* const kDefaultTexts[] = {"y",  "0+000", "30+000", "moren", "y", "y", "shuxian", "50",
                                     "5",  "100",   "10000",  "0",     "1", "5", "3",       "h"};

// "D:\p\line.zd" -> "D:\p\line图dyzd.dxf"; a name of another ending proposes "图dyzd.dxf" alone.
QString ProposedSingleProfileDrawing(const QString& source) {
  static const QStringList kFour{QStringLiteral(".txt"), QStringLiteral(".csv"), QStringLiteral(".ccl"),
                                 QStringLiteral(".cgh"), QStringLiteral(".dat"), QStringLiteral(".hdm")};
  // Stays empty when no known ending matches, so the proposal then has no folder either.
  QString base;
  const QString cut = CutExtension(source, kFour);
  // A shorter result is the sign that one of the listed endings was cut off.
  if (cut.size() != source.size()) {
    base = cut;
  } else if (HasExtension(source, u".zd")) {
    // The ending ".zd" has three characters, one fewer than the listed ones, and is removed here
    // by its own length.
    base = source.left(source.size() - 3);
  }
  return TrimBlanks(TrimBlanks(base) + QStringLiteral("图dyzd.dxf"));
}

}  // namespace

// The order matters: the load writes into controls that buildControls creates and relies on the
// rules connected there.
dyzdcad::dyzdcad(const WindowContext<ProfileState>& context) : context_(context), state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("dyzdcad"));
  // The sheets are drawn on as many processors as the program may use.
  const Driver draw = [](const SingleProfileJob& job, ProfileState s, Ui& ui) {
    return DrawSingleProfile(job, s, ui, DrawingParallelism());
  };
  // All three drawers start as the same function, because DrawSingleProfile picks the style from
  // the job itself. They remain separate members so that setDrivers can replace each one.
  grid_ = lines_ = nky_ = draw;
  buildControls();
  Form_Load();
}

// Replaces the three drawers. An empty one is allowed: the confirm button then treats the run as
// one that wrote nothing.
void dyzdcad::setDrivers(Driver grid, Driver lines, Driver nky) {
  grid_ = std::move(grid);
  lines_ = std::move(lines);
  nky_ = std::move(nky);
}

// Creates the controls, lays them out and connects the signals last. The starting choices made
// here therefore do not run the rules; the first changes that do come from Form_Load.
void dyzdcad::buildControls() {
  setWindowTitle(QStringLiteral("单一纵断绘图窗口"));
  const auto box = [&](QLineEdit*& member, const char* name, const QString& text, QWidget* parent) {
    member = Named(new QLineEdit(text, parent), name);
    return member;
  };
  const FileRow data = MakeFileRow(this, nullptr, QStringLiteral("数据："), "Text11", "Command3");
  const FileRow save = MakeFileRow(this, nullptr, QStringLiteral("保存："), "Text19", "Command4");
  std::tie(Text11, Command3, Text19, Command4) = std::tuple(data.box, data.browse, save.box, save.browse);
  Text11->setReadOnly(true);  // it shows the browsed file; a typed name would not be the one drawn

  using Arrange = ChoiceGroup::Arrange;
  Frame1 = new ChoiceGroup(
      this, "Frame1", QStringLiteral("桩号形式"),
      {{&Option3, "Option3", u"标准桩号(0+000)", "y"}, {&Option4, "Option4", u"非标准(0000 k0200)", "n"}},
      Arrange::Column, false);
  Frame2 = new ChoiceGroup(this, "Frame2", QStringLiteral("图面形式"),
                           {{&Option5, "Option5", u"绘制网格", "y"}, {&Option6, "Option6", u"绘制竖线", "shuxian"}},
                           Arrange::Column, false);
  Frame3 = Named(new QGroupBox(QStringLiteral("数据格式"), this), "Frame3");
  Combo2 = Named(new QComboBox(Frame3), "Combo2");
  // Editable so that the load can show a caption that is not an exact list item. NoInsert keeps
  // typed text from becoming a new entry, which leaves 0 and 1 as the only formats.
  Combo2->setEditable(true);
  Combo2->setInsertPolicy(QComboBox::NoInsert);
  Combo2->addItem(QStringLiteral("常规格式单一纵断（.txt）"));
  Combo2->addItem(QStringLiteral("vu格式单一纵断（.zd）"));
  auto* format = new QGridLayout(Frame3);
  format->addWidget(Combo2, 0, 0, 1, 2);
  format->addWidget(new QLabel(QStringLiteral("起点桩号="), Frame3), 1, 0);
  format->addWidget(box(Text1, "Text1", QStringLiteral("0+000"), Frame3), 1, 1);
  format->addWidget(new QLabel(QStringLiteral("终点桩号="), Frame3), 2, 0);
  format->addWidget(box(Text2, "Text2", QStringLiteral("18+200"), Frame3), 2, 1);

  auto* switches = new SwitchGrid(this, "Frame4", QStringLiteral("绘图参数"),
                                  {{&Check1, "Check1", u"绘制图签", true},
                                   {&Check2, "Check2", u"总图默认", true},
                                   {&Check3, "Check3", u"图形独幅", false},
                                   {&Check4, "Check4", u"绘外廓线", false},
                                   {&Check5, "Check5", u"名称待定", false},
                                   {&Check8, "Check8", u"名称待定", false}},
                                  2, false);
  Frame4 = switches;
  // Six switches in two columns fill rows 0 to 2, so 6 / 2 = 3 is the first free row. The box
  // spans both columns.
  switches->grid()->addWidget(box(Text14, "Text14", QString(), Frame4), switches->count() / 2, 0, 1, 2);

  Frame5 = new NumberGrid(this, "Frame5", QStringLiteral("CAD参数"),
                          {{&Text3, "Text3", nullptr, u"图形行数", ""},
                           {&Text4, "Text4", nullptr, u"图形列数", ""},
                           {&Text5, "Text5", nullptr, u"横向比例", ""},
                           {&Text6, "Text6", nullptr, u"竖向比例", ""},
                           {&Text7, "Text7", nullptr, u"总图数", ""},
                           {&Text8, "Text8", nullptr, u"当前页数", ""},
                           {&Text10, "Text10", nullptr, u"基点超高", ""},
                           {&Text21, "Text21", nullptr, u"测量日期", ""},
                           {&Text9, "Text9", nullptr, u"页长(mm)", ""}},
                          2, false);

  paper_ = new PaperPanel(
      this, {"Frame6", "Combo1", nullptr, u"宽度(W)：", "Text12", nullptr, nullptr, u"高度(E)：", "Text13", nullptr},
      {}, false);
  // Filled in table order, so that the activated index can be used directly as an index into
  // kPapers.
  for (const Paper& p : kPapers) paper_->combo->addItem(QString::fromUtf16(p.listItem));
  std::tie(Frame6, Combo1, Text12, Text13) = std::tuple(paper_, paper_->combo, paper_->width, paper_->height);
  Frame7 = new ChoiceGroup(this, "Frame7", QStringLiteral("打印方向"),
                           {{&Option1, "Option1", u"纵向绘图", "z"}, {&Option2, "Option2", u"横向绘图", "h"}},
                           Arrange::Row, false);

  Command1 = Named(new QPushButton(QStringLiteral("确 定"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  Command7 = Named(new QPushButton(QStringLiteral("应 用"), this), "Command7");
  Command6 = Named(new QPushButton(QStringLiteral("帮 助 "), this), "Command6");
  statusPanel_ = MakeStatusBar(this, StatusBar1);

  auto* left = new QVBoxLayout;
  auto* forms = new QHBoxLayout;
  forms->addWidget(Frame1);
  forms->addWidget(Frame2);
  left->addLayout(forms);
  left->addWidget(Frame3);
  left->addWidget(Frame4);
  auto* right = new QVBoxLayout;
  right->addWidget(Frame5);
  right->addWidget(Frame6);
  right->addWidget(Frame7);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  StackWindow(
      this,
      {{data.layout, 0}, {save.layout, 0}, {columns, 1}, {ButtonRow({Command1, Command7, Command6, Command2}), 0}},
      StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &dyzdcad::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &dyzdcad::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &dyzdcad::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &dyzdcad::Command4_Click);
  connect(Command6, &QPushButton::clicked, this, &dyzdcad::Command6_Click);
  connect(Command7, &QPushButton::clicked, this, &dyzdcad::Command7_Click);
  // The activated signal comes only from a choice by the user. The texts that the load and
  // showPaper put into these lists do not run the two handlers.
  connect(Combo1, &QComboBox::activated, this, &dyzdcad::Combo1_Click);
  connect(Combo2, &QComboBox::activated, this, &dyzdcad::Combo2_Click);
  // Option buttons and check boxes run their rules whenever their state changes, by the user or by
  // the window itself.
  connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
    // Each change of direction toggles both buttons, one on and one off; testing the flag makes
    // the paper show once. The length is not proposed again, so a length typed into Text9 survives
    // a change of direction.
    if (on) showPaper(state_.drawing.PaperIndex, true, false);
  });
  connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
    if (on) showPaper(state_.drawing.PaperIndex, false, false);
  });
  connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    // Choosing a form replaces both stations with the full default range in that form. Code that
    // selects the form must write its own stations afterwards, as Form_Load does.
    Text1->setText(QStringLiteral("0+000"));
    Text2->setText(QStringLiteral("30+000"));
  });
  connect(Option4, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    Text1->setText(QStringLiteral("0"));
    Text2->setText(QStringLiteral("30000"));
  });
  connect(Option5, &QRadioButton::toggled, this, [this](bool on) {
    // Goes into the shared drawing record at once, without waiting for the apply button.
    if (on) state_.drawing.VerticalLineStyle = VerticalLineKind::Grid;
  });
  connect(Option6, &QRadioButton::toggled, this, [this](bool on) {
    if (on) state_.drawing.VerticalLineStyle = VerticalLineKind::Lines;
  });
  connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
    // Counting the pages and drawing one single sheet exclude each other. Ticking this box empties
    // the total and unticks Check3, whose own rule then only clears the status line, so the two
    // handlers do not call each other endlessly.
    if (on) {
      Text7->clear();
      Check3->setChecked(false);
    } else {
      Text7->setText(IntegerDigits(state_.drawing.TotalPages));
    }
  });
  connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) {
      setStatusText(QString());
      return;
    }
    // Must come before the total is set: unticking Check2 runs its rule, which writes the stored
    // page total into Text7. With a stored total of 12 the box would show 12 instead of 1 if these
    // two lines were swapped.
    Check2->setChecked(false);
    Text7->setText(QStringLiteral("1"));
    setStatusText(QStringLiteral(" 长度自动判读，高度不小于所设图幅 。"));
  });
}

void dyzdcad::setStatusText(const QString& text) { statusPanel_->setText(text); }

QString dyzdcad::statusText() const { return statusPanel_->text(); }

QString dyzdcad::dataFilter() const {
  // Both answers offer the same endings; the chosen format only decides which one stands first.
  if (formatIndex_ == 1) {
    return QStringLiteral("zd files(*.zd)|*.zd|text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|"
                          "all files(*.*)|*.*");
  }
  return QStringLiteral("text files(*.txt)|*.txt|ccl files(*.ccl)|*.ccl|cgh files(*.cgh)|*.cgh|zd files(*.zd)|*.zd|"
                        "all files(*.*)|*.*");
}

// The paper as a direction shows it: name, caption and size boxes; the paper list also sets the page
// length.
void dyzdcad::showPaper(int index, bool portrait, bool withLength) {
  // The index can come straight from the settings file, where nothing limits it. One outside the
  // table leaves the paper name, the boxes and the record as they are.
  if (index < 0 || index > kCustomPaper) return;
  DrawingOptions& d = state_.drawing;
  const Paper& p = kPapers[index];
  d.PaperName = ProfilePaperName(index);
  // Only a change of direction or the load puts the caption in. When the user picks from the list,
  // the picked item's own text stays.
  if (!withLength) Combo1->setEditText(QString::fromUtf16(p.caption));
  paper_->showSize(d, p.width, p.height, portrait);
  if (!withLength) return;
  // The proposed length stays within the sheet's frame.
  const QString direction = portrait ? QStringLiteral("z") : QStringLiteral("h");
  // A custom paper has no length in the table, so its width is proposed, turned from centimetres
  // into millimetres: 29.8 gives 298. FittingSheetLength then has the last word.
  if (index == kCustomPaper) {
    const double length =
        FittingSheetLength(d.PaperName, direction, d.PaperWidth, static_cast<float>(d.PaperWidth * 10));
    Text9->setText(BoxNumber(static_cast<float>(length), Precision::Single));
  } else {
    // For A3 the proposal starts from 200 in portrait and 300 in landscape.
    Text9->setText(
        BoxNumber(FittingSheetLength(d.PaperName, direction, d.PaperWidth, portrait ? p.portraitLength : p.landscapeLength)));
  }
}

void dyzdcad::Combo1_Click(int index) {
  if (index < 0 || index > kCustomPaper) return;
  // Stored before the paper is shown, because the direction buttons later read PaperIndex from the
  // record and not from the list.
  state_.drawing.PaperIndex = static_cast<int16_t>(index);
  showPaper(index, Option1->isChecked(), true);
}

void dyzdcad::Combo2_Click(int index) {
  if (index != 0 && index != 1) return;
  // Decides the order of the file dialog's filters, whether the job reads a reclamation file, and
  // the last line of the settings file. A data file already chosen stays in its box.
  formatIndex_ = index;
}

void dyzdcad::Form_Load() {
  // Fills the record and the controls in a fixed order. Many setters below run the rules connected
  // in buildControls, so a value that such a rule overwrites has to be set after the control that
  // triggers it.
  SetTwipsGeometry(this, 100, 2500, 8600, 7300);
  DrawingOptions& d = state_.drawing;
  TitleBlockFields& tb = state_.titleBlock;
  AskForUnitName(ui_, tb, QStringLiteral("绘制单一纵断图"));  // 2
  formatIndex_ = 0;  // 3
  if (!SettingsFileExists(SettingsFileName())) {  // 4
    EnsureSettingsDir();
    SettingsWriter w;
    for (const char* line : kDefaultTexts) w.raw(QString::fromLatin1(line));
    // Completes the 21 lines: three numbers for the sheet, the one-sheet word and the format. A
    // new file is then read back like any other, so defaults and saved settings take the same
    // path.
    w.number(29.8, Precision::Single).number(42).number(300).raw(QStringLiteral("n")).number(0);
    w.save(SettingsFileName());
  }
  QString start, end;
  std::optional<bool> titleBlock, outerFrame;  // shown last; another word leaves its box as it is
  {  // 5
    SettingsReader in;
    in.open(SettingsFileName());
    // The line number only picks the default text; it does not move the reader. Values are taken
    // one after another, so the calls below must stay in the order in which writeSettings writes
    // them.
    const auto text = [&](int line) { return in.text(QString::fromLatin1(kDefaultTexts[line - 1])); };
    stationKind_ = text(1);
    start = text(2);
    end = text(3);
    d.PageCountMode = PageTotalOfWord(text(4), PageTotal::Counted);
    titleBlock = ReadFlagOrOther(in, true);
    outerFrame = ReadFlagOrOther(in, true);
    d.VerticalLineStyle = VerticalLineOfWord(text(7));
    d.PageRows = ReadInt16(in, 50);
    d.PageColumns = ReadInt16(in, 5);
    // The vertical scale comes first in the file, although the window shows the horizontal one
    // first (Text5 horizontal, Text6 vertical).
    d.VerticalScale = in.number(100);
    d.HorizontalScale = in.number(10000);
    d.TotalPages = ReadInt16(in, 0);
    d.PageNumber = ReadInt16(in, 1);
    d.DrawingStyleNumber = ReadInt16(in, 5);
    d.PaperIndex = ReadInt16(in, 3);
    d.SheetOrientation = text(16);
    d.PaperWidth = static_cast<float>(in.number(29.8));
    d.PaperHeight = static_cast<float>(in.number(42));
    d.SheetDrawLength = static_cast<float>(in.number(300));
    d.ProfileFlag = ReadFlag(in, false);
    const double format = in.number(0);
    // Only 0 and 1 are formats. Another number, such as 2, keeps the 0 set at the start of the
    // load.
    formatIndex_ = format == 1 ? 1 : (format == 0 ? 0 : formatIndex_);
  }
  if (formatIndex_ == 0) {  // 6
    Combo2->setEditText(QStringLiteral("常规格式单一纵断 (.txt)"));
  } else {
    Combo2->setEditText(QStringLiteral("vu格式单一纵断 (.zd)"));
  }
  if (d.ProfileFlag) {  // 7
    // Runs the one-sheet rule, which writes 1 into Text7. The page mode and the stored total are
    // applied further down and can replace it.
    Check3->setChecked(true);
    Check2->setChecked(false);
  } else {
    Check3->setChecked(false);
  }
  Frame1->select(stationKind_);  // 8
  // After the selection above, whose rule would otherwise put the default range over the saved
  // stations.
  Text1->setText(start);          // 9
  Text2->setText(end);
  Text9->setText(BoxNumber(d.SheetDrawLength, Precision::Single));
  // Runs after Check3 is set, so if the file asks for both counted pages and one sheet, the
  // counting wins in the boxes and Check3 is unticked.
  Check2->setChecked(d.PageCountMode == PageTotal::Counted);  // 10
  if (titleBlock) Check1->setChecked(*titleBlock);
  if (outerFrame) Check4->setChecked(*outerFrame);
  // Taken from the boxes, not from the file: where the file held an unknown word, the record gets
  // the box's starting state, on for the title block and off for the outer frame.
  d.TitleBlockFlag = Check1->isChecked();
  d.OuterFrameFlag = Check4->isChecked();
  if (d.VerticalLineStyle == VerticalLineKind::Grid) {
    Option5->setChecked(true);
  } else {
    Option6->setChecked(true);
  }
  Text3->setText(IntegerDigits(d.PageRows));  // 11
  Text4->setText(IntegerDigits(d.PageColumns));
  Text6->setText(BoxNumber(d.VerticalScale));
  Text5->setText(BoxNumber(d.HorizontalScale));
  // A total of zero is not shown; Text7 then keeps what the rules of Check2 and Check3 left in it.
  if (d.TotalPages != 0) Text7->setText(IntegerDigits(d.TotalPages));
  Text8->setText(IntegerDigits(d.PageNumber));
  Text10->setText(IntegerDigits(d.DrawingStyleNumber));
  Frame7->select(d.SheetOrientation);  // 12
  // Arms the reminder of the confirm button again each time the window loads.
  state_.run.SharedCounter = 0;  // 13
  ShowTitleBlockStyle(ui_, tb, [this](const QString& text) { setStatusText(text); },  // 14
                      {u"当前图签为样式%1。", false, Text21, false, kErrorTitle});
  if (d.SheetOrientation == QLatin1String("z") || d.SheetOrientation == QLatin1String("h")) {  // 15
    // Called directly because selecting a direction that is already set gives no toggled signal.
    // Without the length, so the saved page length in Text9 stays.
    showPaper(d.PaperIndex, d.SheetOrientation == QLatin1String("z"), false);
  }
  // 16: the rows, and the file's spare value into the spare field (not into the page length).
  const QString incomplete = LoadSingleProfileTableFile(state_);
  if (!incomplete.isEmpty()) ui_.message(incomplete, Buttons::Ok, Icon::Exclamation, QStringLiteral("绘制单一纵断图"));
}

void dyzdcad::Command2_Click() { WindowRegistry::Unload(this); }

void dyzdcad::Command6_Click() { context_.windows.show(QStringLiteral("dyzdxxzdy")); }

void dyzdcad::Command3_Click() {
  DataFileChosen(AskOpenFileName(this, QStringLiteral("打开数据成果文件窗口(绘制无横断数据纵断图）"), dataFilter()));
}

void dyzdcad::DataFileChosen(const QString& name) {
  // A cancelled dialog gives an empty name, which keeps the files chosen before.
  if (name.isEmpty()) return;
  Text11->setText(name);
  // Replaces any drawing name chosen earlier, so a name of the user's own has to be picked after
  // the data file.
  Text19->setText(ProposedSingleProfileDrawing(name));
  Text2->setFocus();
  setStatusText(QStringLiteral("点击确定键，在CAD界面中调阅形成的 *.dxf 格式文件。"));
}

void dyzdcad::Command4_Click() {
  DrawingFileChosen(AskSaveFileName(this, QStringLiteral("打开数据成果文件窗口(绘制横断图）"),
                                    QStringLiteral("dxf files(*.dxf)|*.dxf|text files(*.txt)|*.txt|all files(*.*)|*.*")));
}

void dyzdcad::DrawingFileChosen(const QString& name) {
  if (name.isEmpty()) return;
  Text19->setText(name);
}

SingleProfileBoxes dyzdcad::boxes() const {
  // Takes the snapshot that both the confirm and the apply button check, so the two work from the
  // same values. It changes nothing in the record.
  const DrawingOptions& d = state_.drawing;
  SingleProfileBoxes b;
  // What the window keeps rather than a control, and what a group without a choice keeps: the format
  // its list last gave, the paper and its orientation, the drawing form. The controls then, as
  // declared (SingleProfileControls).
  b.reclamationFile = formatIndex_ == 1;
  b.sheet.PaperName = d.PaperName;
  b.sheet.portrait = d.SheetOrientation == QLatin1String("z");
  b.VerticalLineStyle = d.VerticalLineStyle;
  ReadControls(*this, SingleProfileControls(), b);
  return b;
}

// "确 定".
void dyzdcad::Command1_Click() {
  // Checks the boxes, reminds once, reloads the table rows, picks the drawer, asks about existing
  // files and only then draws. Each earlier exit leaves the two file boxes filled, so the user can
  // correct an entry and press again.
  ProfileRowTable& t = state_.profileRows;
  // Every named row takes its height, up to the 20 rows the table holds.
  const auto setRowFlags = [&t] {
    // Rows are numbered from 1, so the loop includes MaxRows and leaves element 0 alone.
    for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) {
      t.ProfileRowFlags[static_cast<size_t>(i)] = t.ProfileRowNames[static_cast<size_t>(i)].isEmpty() ? 0 : 1;
    }
  };
  // The job is made before the reminder, so a wrong entry is reported first and does not use up
  // the reminder.
  const Made<SingleProfileJob> made = MakeSingleProfileJob(boxes());  // 1 to 9
  if (!JobMadeIn(this, ui_, made)) return;
  const SingleProfileJob& job = made.job();
  setRowFlags();
  if (state_.run.SharedCounter == 0) {  // 10
    ui_.message(QStringLiteral("再次确定图签设置、起止桩号、绘图样式等选项！"), Buttons::Ok, Icon::Question,
                QStringLiteral("绘图参数等再次确定提示"));
    // Stays at 1 after the run as well; a later press draws without the reminder until something
    // sets the shared counter back to 0, as loading this window does.
    state_.run.SharedCounter = 1;
    return;
  }
  const auto status = [this](const QString& text) { setStatusText(text); };
  // The rows of this profile, whatever another window put into the shared record since this one
  // loaded.
  const QString incomplete = LoadSingleProfileTableFile(state_);
  // Only a notice: the run goes on with the rows that were loaded.
  if (!incomplete.isEmpty()) ui_.message(incomplete, Buttons::Ok, Icon::Exclamation, QStringLiteral("绘制单一纵断图"));
  // Repeated because the reload may have changed the row names, and the flags set above belong to
  // the earlier ones.
  setRowFlags();
  // Stays null for a job without a style. The question below then names the drawing alone and the
  // run counts as not written.
  const Driver* driver = nullptr;  // 14
  if (const std::optional<SingleProfileStyle> style = job.style()) {
    driver = *style == SingleProfileStyle::Grid ? &grid_ : *style == SingleProfileStyle::Lines ? &lines_ : &nky_;
  }
  // 12, asked once the run is known: it names the point file the run writes beside its source too.
  QStringList replaced{job.DxfFileName};
  // Compares addresses, not functions: all three members may hold the same drawer, yet only the
  // grid style uses the "(zd).cgh" suffix and the others "(ZD).cgh".
  if (driver != nullptr) replaced << SingleProfilePointFileName(job.SourceFileName, driver == &grid_);
  if (!KeepExistingDrawing(ui_, replaced, QStringLiteral("绘制单一断图提示"), status)) return;
  const RunEnd end = driver != nullptr && *driver ? (*driver)(job, state_, ui_) : RunEnd::NotWritten;
  // A run that wrote nothing keeps the window's entries; a stopped one says so.
  if (end == RunEnd::Stopped) setStatusText(RunStoppedMessage());
  if (end != RunEnd::Written) return;
  Text11->clear();  // 15
  Text19->clear();
  // Takes the name from the job, since the source box has just been cleared.
  setStatusText(QStringLiteral("完成单一纵断绘制：") + job.SourceFileName);
}

// "应 用": every control into its field and its line of the settings file (created when missing).
bool dyzdcad::writeSettings() {
  DrawingOptions& d = state_.drawing;
  SingleProfileNumbers n;
  // The numbers are checked before a single field changes. A refusal therefore leaves both the
  // record and the settings file as they were.
  if (const std::optional<BoxRefusal> refused = ReadSingleProfileNumbers(boxes(), n)) {
    // Wrapped as a failed job so that the refusal is shown in the same way as after the confirm
    // button.
    JobMadeIn(this, ui_, Made<SingleProfileJob>(*refused));
    return false;
  }
  Frame1->take(stationKind_);
  d.TitleBlockFlag = Check1->isChecked();
  d.PageCountMode = PageTotalOf(Check2);
  d.OuterFrameFlag = Check4->isChecked();
  const QString linesWord = Frame2->take(d.VerticalLineStyle, VerticalLineWord, VerticalLineOfWord);
  d.PageRows = n.PageRows;
  d.PageColumns = n.PageColumns;
  d.TotalPages = n.TotalPages;
  d.PageNumber = n.PageNumber;
  d.SheetDrawLength = static_cast<float>(n.SheetLength);
  d.VerticalScale = CheckedBoxValue(Text6);
  d.HorizontalScale = CheckedBoxValue(Text5);
  // This field holds the base raise shown in Text10, whatever its name suggests.
  d.DrawingStyleNumber = n.BaseRaise;
  paper_->takeSize(d);
  Frame7->take(d.SheetOrientation);
  d.ProfileFlag = Check3->isChecked();

  SettingsWriter w;
  // The file has no keys, only positions, so these 21 values must match the reading order in
  // Form_Load. A new value belongs at the end of both, or every later line would be read as its
  // neighbour.
  w.text(stationKind_).text(Text1->text()).text(Text2->text()).text(PageTotalWord(d.PageCountMode));
  w.text(FlagWord(d.TitleBlockFlag)).text(FlagWord(d.OuterFrameFlag)).text(linesWord);
  w.number(d.PageRows).number(d.PageColumns).number(d.VerticalScale).number(d.HorizontalScale);
  w.number(d.TotalPages).number(d.PageNumber).number(d.DrawingStyleNumber).number(d.PaperIndex);
  // The sizes are stored as float. Single precision matters for the text, since a float 29.8
  // widened to double is about 29.7999992.
  w.text(d.SheetOrientation).number(d.PaperWidth, Precision::Single).number(d.PaperHeight, Precision::Single);
  w.number(d.SheetDrawLength, Precision::Single).text(FlagWord(d.ProfileFlag)).number(formatIndex_);
  return SaveSettingsAndTell(ui_, w, SettingsFileName(), kErrorTitle);
}

void dyzdcad::Command7_Click() {
  // The answer can be dropped, because a refused entry is reported inside and nothing else follows
  // here.
  writeSettings();
}

}  // namespace velmora
