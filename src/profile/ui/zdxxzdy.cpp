/*
 * Edits what a profile drawing takes from its row file: the paper and print direction, row
 * heights, sheet length, and the table of row names and codes. Loading fills state_ from the file
 * and then the controls from state_. Presets change just the boxes and rows, while a choice of
 * paper also sets its index and name in state_.drawing at once. Saving checks the boxes and rows
 * first, then takes them into state_ and writes the file.
 */
#include "profile/ui/zdxxzdy.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <cmath>
#include <tuple>

#include "drawing/profile_sheets.h"
#include "drawing/ui/drawing_panels.h"
#include "drawing/ui/row_table_panel.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "profile/profile_state.h"
#include "profile/profile_table_file.h"
#include "profile/ui/profile_boxes.h"
#include "shell/row_files.h"
#include "shell/ui/window_registry.h"

namespace velmora {
namespace {

// The rows the panel shows, fewer than the table can hold. Saving starts from a copy of the loaded
// table, so the copy also carries the rows beyond these.
constexpr int kShownRows = 12;
// The position of the last entry in kPapers, the one without fixed sizes. It is also the upper
// bound of the index checks, so a paper added to the table has to move it.
constexpr int kCustomPaper = 5;

// The papers: list item, the combo text the print-direction buttons set, portrait width and height
// as the paper choice shows them and as the print-direction buttons show them, and the drawing
// length per sheet in portrait and landscape.
struct Paper {
  const char16_t* listItem;
  const char16_t* directionText;
  const char* width;
  const char* height;
  const char* directionWidth;
  const char* directionHeight;
  double portraitLength;
  double landscapeLength;
};
// The position in this table is the PaperIndex that is saved, so the order must not change. The
// custom paper has no sizes and lengths of 0, because Combo1_Click works its length out from the
// width.
const Paper kPapers[] = {
    {u"A0(84.1厘米*118.8厘米)", u" A0（84.1厘米*118.8厘米）", "84.1", "118.8", "84.1", "118.8", 700, 1000},
    {u"A1(59.4厘米*84.1厘米)", u" A1（59.4厘米*84.1厘米）", "59.4", "84.1", "59.4", "84.1", 500, 700},
    {u"A2(42.0厘米*59.4厘米)", u"A2（42.0厘米*59.4厘米）", "42.0", "59.4", "42", "59.4", 300, 500},
    {u"A3(29.7厘米*42.0)厘米", u"A3(29.7厘米*42厘米)", "29.7", "42.0", "29.7", "42", 200, 300},
    {u"A4(21.0厘米*29.7厘米)", u" A4（21.0厘米*29.7厘米）", "21.0", "29.7", "21", "29.7", 150, 200},
    {u"自定义", u" 自定义", nullptr, nullptr, nullptr, nullptr, 0, 0},
};

struct RowPreset {
  std::vector<PresetRow> rows;
  const char16_t* status;
};
// Gives the rows and status text for buttons Command3 to Command12: 3 is the first entry and 12
// the tenth. The number is not checked, so callers must stay within that range, as the connections
// in buildControls do.
const RowPreset& PresetFor(int command) {
  static const RowPreset kPresets[] = {
      {{{u"桩号", "ZH"}, {u"平面略图", "PMLT"}, {u"左侧地面高程", "ZDM"}, {u"左侧坡脚高程", "ZPJ"},
        {u"左堤顶高程", "ZDX"}, {u"沟底高程", "M"}, {u"右堤顶高程", "YDX"}, {u"右坡脚高程", "YPJ"},
        {u"右地面高程", "YDM"}},
       u"当前代码与名称为全项默认！"},
      {{{u"桩号", "ZH"}, {u"平面略图", "PMLT"}, {u"沟底高程", "M"}, {u"地面高程", "D"}, {u"堤顶高程", "DX"}},
       u"当前代码与名称为默认1"},
      {{{u"桩号", "ZH"}, {u"平面略图", "PMLT"}, {u"地面高程", "D"}, {u"堤顶高程", "DX"}}, u"当前代码与名称为默认2"},
      {{{u"桩号", "ZH"}, {u"平面略图", "PMLT"}, {u"地面高程", "D"}}, u"当前代码与名称为默认3"},
      {{{u"桩号", "ZH"}, {u"间距", "JJ"}, {u"平面略图", "PMLT"}, {u"沟底高程", "M"}, {u"地面高程", "D"},
        {u"堤顶高程", "DX"}},
       u"当前代码与名称为默认4"},
      {{{u"桩号", "ZH"}, {u"平面略图", "PMLT"}, {u"左堤高程", "ZDX"}, {u"中桩高程", "DX"}, {u"右堤高程", "YDX"}},
       u"当前代码与名称为默认5"},
      {{{u"桩号", "ZH"}, {u"平面略图", "PMLT"}, {u"左地高程", "ZDM"}, {u"左堤高程", "ZDX"}, {u"中桩高程", "DX"},
        {u"右堤高程", "YDX"}, {u"右地高程", "YDM"}},
       u"当前代码与名称为默认6"},
      {{{u"桩号", "ZH"}, {u"平面略图", "PMLT"}, {u"沟底高程", "M"}, {u"地面高程", "D"}}, u"当前代码与名称为默认7"},
      {{{u"桩号", "ZH"}, {u"平面略图", "PMLT"}, {u"沟底高程", "M"}}, u"当前代码与名称为默认8"},
      {{{u"桩号", "ZH"}, {u"平面略图", "PMLT"}, {u"右地面高", "YDM"}, {u"左地面高", "ZDM"}, {u"堤顶高程", "DX"}},
       u"当前代码与名称为干流堤防模式"},
  };
  return kPresets[command - 3];
}

// The caption at position c - 3 belongs to button Command c, from 3 to 14.
const char16_t* const kPresetCaptions[] = {u"全项默认", u"默认1", u"默认2", u"默认3", u"默认4", u"默认5",
                                           u"默认6",   u"默认7", u"默认8", u"干流堤防", u"zdy1",  u"zdy2"};

const char16_t kHelpText[] =
    u"纵断图的绘制：程序按所选参数形成 *.dxf 图形文件，在 CAD 软件中打开浏览与打印。纵断图分两类：一类由横断面"
    u"成果数据提取（各断面按点的代码提取中桩、地面、沟底、水面、堤顶、坡脚等高程），一类由单一纵断数据绘制。\r\n"
    u"\r\n一、纵断图表格的名称及代码（名称可以自定，代码不可改变）：\r\n"
    u"    桩号 ZH      间距 JJ      累加距 LJJ      平面略图 PMLT\r\n"
    u"    沟底高程 M   水面高程 S   地面高程 D      堤顶高程 DX\r\n"
    u"    左地面高 ZDM   右地面高 YDM   左堤顶高 ZDX   右堤顶高 YDX   左坡脚高 ZPJ   右坡脚高 YPJ\r\n"
    u"\r\n二、说明：\r\n"
    u"    1. 纵断高程主要由 *.ccl 横断面成果文件中带代码的点提取。\r\n"
    u"    2. 代码为0时，只绘制名称不打印数据。\r\n"
    u"    3. 名称及代码的设置显示顺序即打印顺序。\r\n"
    u"    4. 横向打印时每页绘图长度：A1 一般为700mm，A2 一般为500mm，A3 一般为300mm。\r\n"
    u"    5. 代码为约定代码，名称可以自由填写；提取的纵断高程可另存为纵断成果表。\r\n"
    u"\r\n三、纵断数据分两种：横断面成果提取的纵断数据，以及单一纵断数据。单一纵断数据每行为桩号（或里程），"
    u"其后为各高程，以逗号分隔；高程代码自表格最下一行向上依次为 1、2、3……；平面略图的地物点可只有桩号而无高程。"
    u"横向整页绘图长度：A0 1000mm，A1 700mm，A2 500mm，A3 300mm。\r\n"
    u"\r\n四、*.ccl 文件中以 p 与 pp 标记的加点与构筑物（如跨越线路的公路桥等）绘入平面略图。\r\n"
    u"\r\n五、单一纵断数据的地物点只在平面略图中绘制符号。\r\n"
    u"\r\n六、垦区纵断文件 *.zd 只有一个高程，例如：\r\n"
    u"    0+000,152.30\r\n    0+050,152.85\r\n";

}  // namespace

// Builds before loading, since Form_Load writes into the controls. Text25 is connected by then, so
// filling it already runs Text25_Change.
zdxxzdy::zdxxzdy(const WindowContext<ProfileState>& context) : state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("zdxxzdy"));
  buildControls();
  Form_Load();
}

void zdxxzdy::buildControls() {
  setWindowTitle(QStringLiteral("纵断选项"));
  paper_ = new PaperPanel(
      this, {"Frame1", "Combo1", nullptr, u"宽度(W)=", "Text32", nullptr, nullptr, u"高度(E)=", "Text31", nullptr}, {},
      false);
  // Added in table order, so the combo's index can be used directly as PaperIndex.
  for (const Paper& p : kPapers) paper_->combo->addItem(QString::fromUtf16(p.listItem));
  std::tie(Frame1, Combo1, Text32, Text31) = std::tuple(paper_, paper_->combo, paper_->width, paper_->height);
  // Remains only if the loaded PaperIndex is outside the table, because showPaperForDirection then
  // changes nothing.
  Combo1->setEditText(QStringLiteral("A3(29.7厘米*42.0厘米)"));

  Frame2 = new ChoiceGroup(this, "Frame2", QStringLiteral("打印方向"),
                           {{&Option7, "Option7", u"纵向打印", "z"}, {&Option8, "Option8", u"横向打印", "h"}},
                           ChoiceGroup::Arrange::Row, false);
  Option8->setChecked(true);

  Frame3 = new NumberGrid(this, "Frame3", QStringLiteral("绘图参数"),
                          {{&Text25, "Text25", nullptr, u"绘制项数：", ""},
                           {&Text26, "Text26", nullptr, u"行距离(mm)：", ""},
                           {&Text27, "Text27", nullptr, u"略图宽(mm)：", ""},
                           {&Text28, "Text28", nullptr, u"数字高(mm)：", ""},
                           {&Text29, "Text29", nullptr, u"字高比：", ""},
                           {&Text30, "Text30", nullptr, u"每页长度(mm):", ""}},
                          1, false);

  rows_ = new RowTablePanel(this, "Frame4", Text, kShownRows, false, true);
  Frame4 = rows_;

  Frame5 = Named(new QGroupBox(QStringLiteral("选项示例"), this), "Frame5");
  auto* presets = new QGridLayout(Frame5);
  for (int c = 3; c <= 14; ++c) {
    QPushButton* b = Named(new QPushButton(QString::fromUtf16(kPresetCaptions[c - 3]), Frame5),
                           QStringLiteral("Command%1").arg(c).toLatin1().constData());
    Command[static_cast<size_t>(c)] = b;
    presets->addWidget(b, (c - 3) / 4, (c - 3) % 4);
    // Only the first ten have an entry in PresetFor, so the range ends at 12. The number is
    // captured by value, as c changes with each pass.
    if (c <= 12) connect(b, &QPushButton::clicked, this, [this, c] { Preset_Click(c); });
  }
  connect(Command[13], &QPushButton::clicked, this, &zdxxzdy::Command13_Click);

  Command[1] = Named(new QPushButton(QStringLiteral("保存修改"), this), "Command1");
  Command[2] = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  connect(Command[1], &QPushButton::clicked, this, &zdxxzdy::Command1_Click);
  connect(Command[2], &QPushButton::clicked, this, &zdxxzdy::Command2_Click);

  Text33 = Named(new QPlainTextEdit(this), "Text33");
  Text33->setReadOnly(true);
  // The help text is written with \r\n; it is reduced to \n so that no carriage returns reach the
  // text box.
  Text33->setPlainText(QString::fromUtf16(kHelpText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

  statusPanel_ = MakeStatusBar(this, StatusBar1);

  auto* left = new QVBoxLayout;
  left->addWidget(Frame1);
  left->addWidget(Frame2);
  left->addWidget(Frame3);
  // The presets and the two buttons under the help text rather than under the rows: the help text
  // scrolls, and the window fits a 720-pixel screen with Noto Sans CJK. Tab goes from the rows to
  // the presets and the buttons as before (the help text is no stop of it).
  auto* right = new QVBoxLayout;
  right->addWidget(Text33, 1);
  right->addWidget(Frame5);
  right->addLayout(ButtonRow({Command[1], Command[2]}));
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addWidget(Frame4, 0, Qt::AlignTop);
  columns->addLayout(right, 1);
  StackWindow(this, {{columns, 1}}, StatusBar1);

  // activated and clicked are not sent when code sets the text or the checked button, so Form_Load
  // can fill these without running the handlers. textChanged below is different: it also follows
  // setText.
  connect(Combo1, &QComboBox::activated, this, &zdxxzdy::Combo1_Click);
  connect(Option7, &QRadioButton::clicked, this, &zdxxzdy::Option7_Click);
  connect(Option8, &QRadioButton::clicked, this, &zdxxzdy::Option8_Click);
  connect(Text25, &QLineEdit::textChanged, this, &zdxxzdy::Text25_Change);
}

void zdxxzdy::setStatusText(const QString& text) { statusPanel_->setText(text); }

QString zdxxzdy::statusText() const { return statusPanel_->text(); }

// The paper as the print-direction buttons show it: name, combo text, width and height.
void zdxxzdy::showPaperForDirection(int index, bool portrait) {
  // An index outside the table leaves name, text and sizes as they were.
  if (index < 0 || index > kCustomPaper) return;
  DrawingOptions& d = state_.drawing;
  const Paper& p = kPapers[index];
  d.PaperName = ProfilePaperName(index);
  Combo1->setEditText(QString::fromUtf16(p.directionText));
  // The sheet length in Text30 is not proposed anew here, unlike after a choice of paper, so
  // turning the sheet keeps the length the user typed.
  paper_->showSize(d, p.directionWidth, p.directionHeight, portrait);
}

// Loads the row file first and fills the boxes from the state afterwards. Some boxes are written
// twice, so the order of the lines below counts.
void zdxxzdy::Form_Load() {
  SetTwipsGeometry(this, 800, 3200, 15400, 8060);
  DrawingOptions& d = state_.drawing;
  ProfileRowTable& t = state_.profileRows;
  if (!d.PaperName.isEmpty()) setStatusText(QStringLiteral("当前图纸型号为：") + d.PaperName);
  // A missing or short file (after the settings reset) gives the start-up values for what it lacks.
  const QString incomplete = LoadProfileTableFile(state_);
  Frame2->select(d.SheetOrientation);
  showPaperForDirection(d.PaperIndex, d.SheetOrientation == QLatin1String("z"));
  Text30->setText(BoxNumber(d.SheetDrawLength, Precision::Single));
  // Replaces the table's sizes, put there by showPaperForDirection, with the ones the state holds,
  // which matters for a custom paper.
  Text32->setText(BoxNumber(d.PaperWidth, Precision::Single));
  Text31->setText(BoxNumber(d.PaperHeight, Precision::Single));
  Text25->setText(IntegerDigits(t.ProfileRowCount));
  Text26->setText(IntegerDigits(t.ProfileRowHeight));
  Text27->setText(IntegerDigits(t.PlanSketchRowHeight));
  Text28->setText(BoxNumber(t.ProfileRowOption));
  // The mask gives one decimal at least and two at most: 0.8 shows as 0.8 and 1 as 1.0.
  Text29->setText(FormatMask(t.ProfileTextHeight, u"####0.0#", Precision::Single));
  // Has to follow Text25: setting the count runs Text25_Change, which for 3 to 11 empties the rows
  // after it. Shown earlier, the table would lose rows beyond the count.
  rows_->show(t, false);
  if (!incomplete.isEmpty()) ui_.message(incomplete, Buttons::Ok, Icon::Exclamation, QStringLiteral("纵断选项"));
}

// Takes the paper into the state at once, before any save. The direction buttons and the size
// checks in Command1_Click go by this index, so they need the paper last picked.
void zdxxzdy::Combo1_Click(int index) {
  if (index < 0 || index > kCustomPaper) return;
  DrawingOptions& d = state_.drawing;
  d.PaperIndex = static_cast<int16_t>(index);
  d.PaperName = ProfilePaperName(index);
  const Paper& p = kPapers[index];
  const bool portrait = Option7->isChecked();
  paper_->showSize(d, p.width, p.height, portrait);
  // The proposed length stays within the sheet's frame.
  const QString direction = portrait ? QStringLiteral("z") : QStringLiteral("h");
  // A custom paper has no length in the table, so the proposal starts from its whole width turned
  // into millimetres: 42 gives 420, which FittingSheetLength then fits to the sheet.
  if (index == kCustomPaper) {
    const double length = FittingSheetLength(d.PaperName, direction, d.PaperWidth, static_cast<double>(d.PaperWidth) * 10);
    Text30->setText(BoxNumber(length, Precision::Single));
    return;
  }
  // A3 starts from 200 upright and 300 across, the two lengths of its table entry.
  Text30->setText(
      BoxNumber(FittingSheetLength(d.PaperName, direction, d.PaperWidth, portrait ? p.portraitLength : p.landscapeLength)));
}

// Refreshes only the display for the upright sheet; SheetOrientation is taken from the buttons
// when the user saves.
void zdxxzdy::Option7_Click() { showPaperForDirection(state_.drawing.PaperIndex, true); }

void zdxxzdy::Option8_Click() { showPaperForDirection(state_.drawing.PaperIndex, false); }

// Only the counts "3" to "11", exactly as typed, empty the rows after them.
void zdxxzdy::Text25_Change(const QString& text) { rows_->clearAfterCount(text, 3, 11); }

// Fills boxes and rows without touching the table in state_, so a preset can be looked at and left
// again unsaved. The dimensions are the same for each preset, and the sheet length becomes 300
// whatever paper is chosen.
void zdxxzdy::Preset_Click(int command) {
  const RowPreset& p = PresetFor(command);
  // Set before the rows are filled because the change empties the rows after the count. Command5
  // has four rows: 4 clears what follows row 4, and fill then writes rows 1 to 4.
  Text25->setText(QString::number(p.rows.size()));
  rows_->fill(p.rows);
  Text26->setText(QStringLiteral("13"));
  Text27->setText(QStringLiteral("39"));
  Text28->setText(QStringLiteral("2"));
  Text29->setText(QStringLiteral("0.8"));
  Text30->setText(QStringLiteral("300"));
  setStatusText(QString::fromUtf16(p.status));
}

// Changes the status alone; the rows stay as the user typed them.
void zdxxzdy::Command13_Click() { setStatusText(QStringLiteral("当前代码与名称为自定义")); }

void zdxxzdy::Command2_Click() { WindowRegistry::Unload(this); }

// Works in three stages: every box is read into a local, the rows are checked in a copy, and only
// then are the state and the file changed. The first refusal ends the method with nothing taken.
void zdxxzdy::Command1_Click() {
  // Values the table cannot hold are refused before anything is changed or written.
  const auto int16Box = [&](QLineEdit* box, const QString& name, int lo, int hi, int16_t& out) {
    return RangedInt16Box(ui_, box, name, lo, hi, out);
  };
  // Rows, heights and the sheet length a drawing can use: a row or strip of no height stacks the
  // rows on top of each other, a sheet of no length draws nothing.
  int16_t count = 0, rowHeight = 0, sketchHeight = 0;
  // A table of no rows would draw every later profile without its data.
  if (!int16Box(Text25, QStringLiteral("绘制项数"), 1, ProfileRowTable::MaxRows, count)) return;
  // The upper limit is the largest value of int16_t, the type the height is kept in.
  if (!int16Box(Text26, QStringLiteral("行距离"), 1, 32767, rowHeight)) return;
  if (!int16Box(Text27, QStringLiteral("略图宽"), 1, 32767, sketchHeight)) return;
  double digitHeight = 0, textRatio = 0, length = 0, width = 0, height = 0;
  if (!PositiveNumberBox(ui_, Text28, QStringLiteral("数字高"), 1000, digitHeight)) return;
  if (!PositiveNumberBox(ui_, Text29, QStringLiteral("字高比"), 100, textRatio)) return;
  if (!PositiveNumberBox(ui_, Text30, QStringLiteral("每页长度"), kMaxSheetLengthMm, length)) return;
  // On a custom paper the user's own size counts, so it must be above 0 and within the limit. For
  // the other papers any number passes.
  if (state_.drawing.PaperIndex == kCustomPaper) {
    if (!PositiveNumberBox(ui_, Text32, QStringLiteral("图纸宽度"), 3276.7, width)) return;
    if (!PositiveNumberBox(ui_, Text31, QStringLiteral("图纸高度"), 3276.7, height)) return;
  } else {
    if (!NumberBox(ui_, Text32, QStringLiteral("图纸宽度"), width)) return;
    if (!NumberBox(ui_, Text31, QStringLiteral("图纸高度"), height)) return;
  }

  // The rows are checked before anything changes: a count beyond the named rows is refused at its
  // first empty row, and nothing is taken or saved.
  ProfileRowTable taken = state_.profileRows;
  rows_->take(taken, true);
  if (!RowsAreNamed(ui_, taken, count)) return;
  ProfileRowTable& t = state_.profileRows;
  DrawingOptions& d = state_.drawing;
  // The copy still carries the old count and heights, so it has to be assigned before the new
  // values are set, or it would overwrite them.
  t = taken;
  t.ProfileRowCount = count;
  t.ProfileRowHeight = rowHeight;
  t.PlanSketchRowHeight = sketchHeight;
  t.ProfileRowOption = digitHeight;
  t.ProfileTextHeight = static_cast<float>(textRatio);
  Frame2->take(d.SheetOrientation);
  d.SheetDrawLength = static_cast<float>(length);
  d.PaperWidth = static_cast<float>(width);
  d.PaperHeight = static_cast<float>(height);

  RowFileValues v;
  // Length, width and height go to the file from the double locals, not from the float fields just
  // set, so 29.7 is not passed on as 29.7000007629.
  v.PaperIndex = d.PaperIndex;
  v.SheetOrientation = d.SheetOrientation;
  v.SheetDrawLength = length;
  v.ProfileRowHeight = rowHeight;
  v.PlanSketchRowHeight = sketchHeight;
  v.ProfileRowOption = t.ProfileRowOption;
  v.ProfileTextHeight = t.ProfileTextHeight;
  v.rows = RowsToWrite(t, count);
  v.PaperWidth = width;
  v.PaperHeight = height;
  // Finds the plan sketch row among the rows in use and stops at the first. With the rows ZH, JJ,
  // PMLT the index becomes 3; in presets without JJ it is 2.
  for (int k = 1; k <= count; ++k) {
    if (t.ProfileRowCodes[static_cast<size_t>(k)] == QLatin1String("PMLT")) {
      t.PlanSketchRowIndex = static_cast<int16_t>(k);
      break;
    }
  }
  // The state has already changed here. If the write fails, the window keeps the new values and
  // the user can press save again.
  if (!WriteRowFile(RowFile::Profile, v, RowFileForm::Dialog)) {
    ui_.message(SettingsWriteFailedText(RowFileName(RowFile::Profile),
                                        QStringLiteral("纵断选项文件写入失败：") + RowFileName(RowFile::Profile)),
                Buttons::Ok, Icon::Critical, QStringLiteral("错误提示"));
    return;
  }
  ui_.message(QStringLiteral("  保存结束。  "), Buttons::Ok, Icon::None, QStringLiteral("修改提示"));
}

}  // namespace velmora
