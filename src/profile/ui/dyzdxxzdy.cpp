/*
 * Edits the row table and drawing parameters of a single longitudinal profile. The constructor
 * builds the controls and then runs Form_Load, which reads the row file into state_ and copies the
 * values into the boxes. The preset buttons refill boxes only. 保 存 goes the other way: it checks
 * the boxes into locals, commits them to state_ and then writes the row file, so a refused value
 * leaves both state and file as they were.
 */
#include "profile/ui/dyzdxxzdy.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <vector>

#include "drawing/ui/drawing_panels.h"
#include "drawing/ui/row_table_panel.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "profile/profile_table_file.h"
#include "profile/ui/profile_boxes.h"
#include "shell/row_files.h"
#include "shell/ui/window_registry.h"
#include "profile/profile_state.h"

namespace velmora {
namespace {

// Each row takes two boxes, so ten rows use Text[1] to Text[20]. An eleventh would run into
// Text[21], the row count.
constexpr int kShownRows = 10;

// Indexed by the number given to Preset_Click, so the order must match the buttons in
// buildControls. The length of a list becomes the row count: 3, 4, 5 or 7, all within the 3 to 9
// that Text21_Change reacts to.
const std::vector<PresetRow> kPresets[] = {
    {{u"桩号", "ZH"}, {u"平面略图", "PMLT"}, {u"地面高程", "1"}},
    {{u"桩号", "ZH"}, {u"累加距", "LJJ"}, {u"平面略图", "PMLT"}, {u"地面高程", "1"}},
    {{u"桩号", "ZH"}, {u"间距", "JJ"}, {u"累加距", "LJJ"}, {u"平面略图", "PMLT"}, {u"地面高程", "1"}},
    {{u"桩号", "ZH"}, {u"间距", "JJ"}, {u"平面略图", "PMLT"}, {u"沟底高程", "1"}, {u"地面高程", "2"},
     {u"设计沟底", "0"}, {u"设计堤顶", "0"}},
};

const char16_t kHelpText[] =
    u"单一纵断图的绘制：由只有桩号与高程的纵断数据绘制纵断图，形成 *.dxf 图形文件。\n"
    u"\n一、数据格式\n"
    u"  1. 常规格式（*.txt）：每行一个桩号，其后为各高程，以逗号分隔。桩号可为标准桩号或里程数：\n"
    u"       0+000,152.30,150.10\n       1250,152.10,150.00\n"
    u"  2. vu 格式（*.zd）：桩号、一个不用的数、高程，行末为地物代码（可空）：\n"
    u"       00200,0,60.90,\n"
    u"  3. 平面略图的地物点可只有桩号，其后为以 p 结尾的名称（0p 只绘符号）：\n"
    u"       0+888dj,地类界p\n"
    u"\n二、名称及代码\n"
    u"  1. 代码为 0 时只绘制名称，不打印数据；名称及代码的显示顺序即打印顺序（第 1 项在最下）。\n"
    u"  2. 高程代码自最下一项向上依次为 1、2、3……，代码 n 为每行桩号后的第 n 个高程。\n"
    u"\n三、横向打印时每页绘图长度：A0 1000mm，A1 700mm，A2 500mm，A3 300mm，A4 200mm。\n"
    u"\n四、由横断面成果提取的纵断图所用的名称及代码：\n"
    u"  桩号 ZH   间距 JJ   累加距 LJJ   平面略图 PMLT   沟底高程 M   水面高程 S   地面高程 D\n"
    u"  堤顶高程 DX   左地面高 ZDM   右地面高 YDM   左堤顶高 ZDX   右堤顶高 YDX   左坡脚高 ZPJ   右坡脚高 YPJ\n";

}  // namespace

dyzdxxzdy::dyzdxxzdy(const WindowContext<ProfileState>& context) : state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("dyzdxxzdy"));
  buildControls();
  Form_Load();
}

void dyzdxxzdy::buildControls() {
  setWindowTitle(QStringLiteral("单一纵断绘制选项字定义"));
  rows_ = new RowTablePanel(this, "Frame1", Text, kShownRows, true, false);
  Frame1 = rows_;
  Frame2 = new NumberGrid(this, "Frame2", QStringLiteral("绘制参数"),
                          {{&Text[21], "Text21", nullptr, u"绘制项数：", ""},
                           {&Text[22], "Text22", nullptr, u"行距(mm)：", ""},
                           {&Text[23], "Text23", nullptr, u"略图宽(mm)：", ""},
                           {&Text[24], "Text24", nullptr, u"字高(mm)：", ""},
                           {&Text[25], "Text25", nullptr, u"宽高比：", ""},
                           {&Text[26], "Text26", nullptr, u"daiding", ""}},
                          1, false);
  Frame3 = Named(new QGroupBox(QStringLiteral("名称示例"), this), "Frame3");
  auto* presets = new QGridLayout(Frame3);
  const std::tuple<QPushButton* dyzdxxzdy::*, const char*, const char16_t*> kButtons[] = {
      {&dyzdxxzdy::Command3, "Command3", u"默认1"}, {&dyzdxxzdy::Command4, "Command4", u"默认2"},
      {&dyzdxxzdy::Command6, "Command6", u"默认3"}, {&dyzdxxzdy::Command7, "Command7", u"默认4"}};
  // The running index gives both the grid cell and the preset. Command6 has i = 2, so it sits in
  // row 1, column 0 and loads kPresets[2].
  int i = 0;
  for (const auto& [member, name, caption] : kButtons) {
    this->*member = Named(new QPushButton(QString::fromUtf16(caption), Frame3), name);
    presets->addWidget(this->*member, i / 2, i % 2);
    // i is captured by value; a reference would dangle once this function returns.
    connect(this->*member, &QPushButton::clicked, this, [this, i] { Preset_Click(i); });
    ++i;
  }
  Command1 = Named(new QPushButton(QStringLiteral("保 存"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  connect(Command1, &QPushButton::clicked, this, &dyzdxxzdy::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &dyzdxxzdy::Command2_Click);
  Text27 = Named(new QPlainTextEdit(this), "Text27");
  Text27->setReadOnly(true);
  Text27->setPlainText(QString::fromUtf16(kHelpText));
  statusPanel_ = MakeStatusBar(this, StatusBar1);

  auto* left = new QVBoxLayout;
  left->addWidget(Frame1);
  left->addLayout(ButtonRow({Command1, Command2}));
  auto* middle = new QVBoxLayout;
  middle->addWidget(Frame2);
  middle->addWidget(Frame3);
  middle->addStretch(1);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addWidget(Text27, 1);
  StackWindow(this, {{columns, 1}}, StatusBar1);
  // Needs the box that NumberGrid has put into Text[21], so it comes after the grid. From here on,
  // setting the count from code also triggers the clearing of rows.
  connect(Text[21], &QLineEdit::textChanged, this, &dyzdxxzdy::Text21_Change);
}

QString dyzdxxzdy::statusText() const { return statusPanel_->text(); }

// Also run by the constructor, after buildControls, because it writes straight into the boxes.
void dyzdxxzdy::Form_Load() {
  SetTwipsGeometry(this, 100, 4800, 14000, 7500);
  if (!state_.drawing.PaperName.isEmpty()) {
    statusPanel_->setText(QStringLiteral("当前图纸型号为：") + state_.drawing.PaperName);
  }
  // A missing or short file (after the settings reset) gives the start-up values for what it lacks.
  const QString incomplete = LoadSingleProfileTableFile(state_);
  const ProfileRowTable& t = state_.profileRows;
  Text[21]->setText(IntegerDigits(t.ProfileRowCount));
  Text[22]->setText(IntegerDigits(t.ProfileRowHeight));
  Text[23]->setText(IntegerDigits(t.PlanSketchRowHeight));
  // The field names mislead here: ProfileRowOption holds the digit height (字高) and
  // ProfileTextHeight the width-to-height ratio (宽高比). Command1_Click stores them the same way
  // round.
  Text[24]->setText(BoxNumber(t.ProfileRowOption));
  Text[25]->setText(BoxNumber(t.ProfileTextHeight, Precision::Single));
  Text[26]->setText(BoxNumber(state_.drawing.LargeSectionOption));
  // Shown after the count is set, since a changed count can empty rows through Text21_Change and
  // would wipe names already filled in.
  rows_->show(t, true);
  // An incomplete file does not stop the load; it is reported once the boxes hold their values.
  if (!incomplete.isEmpty()) {
    ui_.message(incomplete, Buttons::Ok, Icon::Exclamation, QStringLiteral("单一纵断绘制选项字定义"));
  }
}

// Only the counts "3" to "9", exactly as typed, empty the rows above them.
void dyzdxxzdy::Text21_Change(const QString& text) { rows_->clearAfterCount(text, 3, 9); }

// Changes the boxes only; state_ and the file wait for 保 存. The preset number is not checked and
// must be 0 to 3. The count goes in before the rows: for 默认4 a change to "7" empties rows 8 to 10,
// then fill writes the seven entries.
void dyzdxxzdy::Preset_Click(int preset) {
  const std::vector<PresetRow>& p = kPresets[preset];
  Text[21]->setText(QString::number(p.size()));
  rows_->fill(p);
  const char* const kValues[] = {"13", "39", "2", "0.8", "0"};
  // Goes to Text[22] to Text[26] in order: spacing 13, sketch width 39, digit height 2, ratio 0.8,
  // spare value 0.
  for (int i = 0; i < 5; ++i) Text[static_cast<size_t>(22 + i)]->setText(QString::fromLatin1(kValues[i]));
}

void dyzdxxzdy::Command2_Click() { WindowRegistry::Unload(this); }

void dyzdxxzdy::Command1_Click() {
  // Values the table cannot hold are refused before anything is changed or written.
  const auto int16Box = [&](QLineEdit* box, const QString& name, int lo, int hi, int16_t& out) {
    return RangedInt16Box(ui_, box, name, lo, hi, out);
  };
  // Rows and heights a drawing can use: a row or strip of no height stacks the rows on top of each
  // other.
  int16_t count = 0, rowHeight = 0, sketchHeight = 0;
  // A table of no rows would draw every later single profile without its data.
  if (!int16Box(Text[21], QStringLiteral("绘制项数"), 1, ProfileRowTable::MaxRows, count)) return;
  // 32767 is the largest value an int16_t field can hold.
  if (!int16Box(Text[22], QStringLiteral("行距"), 1, 32767, rowHeight)) return;
  if (!int16Box(Text[23], QStringLiteral("略图宽"), 1, 32767, sketchHeight)) return;
  double digitHeight = 0, textRatio = 0, spare = 0;
  if (!PositiveNumberBox(ui_, Text[24], QStringLiteral("字高"), 1000, digitHeight)) return;
  if (!PositiveNumberBox(ui_, Text[25], QStringLiteral("宽高比"), 100, textRatio)) return;
  // The spare value may be any number, zero and negative ones included.
  if (!NumberBox(ui_, Text[26], QStringLiteral("备用值"), spare)) return;

  // The rows are checked before anything changes (see zdxxzdy).
  ProfileRowTable taken = state_.profileRows;
  // The boxes are read into a copy, so a table refused by RowsAreNamed never reaches state_.
  rows_->take(taken, false);
  if (!RowsAreNamed(ui_, taken, count)) return;
  ProfileRowTable& t = state_.profileRows;
  // The commit starts here, after the last check. The copy still carries the old count and sizes,
  // so they are overwritten next.
  t = taken;
  t.ProfileRowCount = count;
  t.ProfileRowHeight = rowHeight;
  t.PlanSketchRowHeight = sketchHeight;
  t.ProfileRowOption = digitHeight;
  state_.drawing.LargeSectionOption = spare;
  t.ProfileTextHeight = static_cast<float>(textRatio);
  // 0 means no plan-sketch row. Otherwise the first PMLT row within the count wins, whatever its
  // case or outer spaces: codes ZH, LJJ, PMLT, 1 give 3.
  t.PlanSketchRowIndex = 0;
  for (int k = 1; k <= count; ++k) {
    if (t.ProfileRowCodes[static_cast<size_t>(k)].trimmed().toUpper() == QLatin1String("PMLT")) {
      t.PlanSketchRowIndex = static_cast<int16_t>(k);
      break;
    }
  }
  RowFileValues v;
  v.ProfileRowHeight = rowHeight;
  v.PlanSketchRowHeight = sketchHeight;
  v.ProfileRowOption = t.ProfileRowOption;
  v.ProfileTextHeight = t.ProfileTextHeight;
  // Kept with the drawing state and not in the row table, yet saved in the same file.
  v.LargeSectionOption = state_.drawing.LargeSectionOption;
  v.rows = RowsToWrite(t, count);
  // state_ already holds the new values at this point. A failed write leaves them there, skips the
  // success message and keeps the window open for another try.
  if (!WriteRowFile(RowFile::SingleProfile, v, RowFileForm::Dialog)) {
    ui_.message(SettingsWriteFailedText(RowFileName(RowFile::SingleProfile),
                                        QStringLiteral("单一纵断选项文件写入失败：") + RowFileName(RowFile::SingleProfile)),
                Buttons::Ok, Icon::Critical, QStringLiteral("错误提示"));
    return;
  }
  ui_.message(QStringLiteral("  保存结束。  "), Buttons::Ok, Icon::None, QStringLiteral("修改提示"));
}

}  // namespace velmora
