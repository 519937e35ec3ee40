/*
 * Edits the row table and the measures used in drawing large cross-sections, and keeps them in a
 * row file. Numbered text boxes carry the values: 1 to 20 are ten pairs of row name and code, 21
 * to 26 the row count and the measures. Form_Load reads the file into the state and fills the
 * boxes from it, while the three default buttons change the boxes only. Saving checks the boxes,
 * also against the chosen sheet, then updates the state and lastly the file, so a refused entry
 * leaves both as they were.
 */
#include "largesection/ui/dhdxxzdy.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"
#include "shell/row_files.h"
#include "shell/ui/window_registry.h"
#include "largesection/large_table_bounds.h"
#include "largesection/largesection_state.h"

namespace velmora {

dhdxxzdy::dhdxxzdy(const WindowContext<LargeSectionState>& context) : state_(context.state), ui_(context.ui) {
  setObjectName(QStringLiteral("dhdxxzdy"));
  setWindowTitle(QStringLiteral("大横断绘图选项"));
  // All the boxes are made before any layout, since the layouts and Form_Load reach them by
  // number. They begin as children of the window, and each grid moves those added to it into its
  // frame.
  for (int n = 1; n <= 26; ++n) {
    text_[static_cast<size_t>(n)] = new QLineEdit(this);
    text_[static_cast<size_t>(n)]->setObjectName(QStringLiteral("Text%1").arg(n));
  }
  Frame1 = Named(new QGroupBox(QStringLiteral("绘制名称及代码"), this), "Frame1");
  auto* rows = new QGridLayout(Frame1);
  for (int i = 1; i <= 10; ++i) {
    rows->addWidget(new QLabel(QString::number(i), Frame1), i - 1, 0);
    // Row i keeps its name in box 2i-1 and its code in box 2i, so row 3 uses boxes 5 and 6.
    // Loading, saving and the presets rely on this pairing.
    rows->addWidget(Text(2 * i - 1), i - 1, 1);
    rows->addWidget(Text(2 * i), i - 1, 2);
  }
  Frame2 = Named(new QGroupBox(QStringLiteral("绘制参数"), this), "Frame2");
  auto* values = new QGridLayout(Frame2);
  // Caption k belongs to box 21 + k, so the sketch width, at k = 3, is box 24. The order is tied
  // to the fixed box numbers in Form_Load, Command1_Click and preset.
  const char16_t* labels[] = {u"绘制项数", u"行距(mm)", u"数字高(mm)", u"略图宽(mm)", u"字宽高比", u"名称待定"};
  for (int k = 0; k < 6; ++k) {
    auto* label = new QLabel(QString::fromUtf16(labels[k]), Frame2);
    label->setObjectName(QStringLiteral("Label%1").arg(k + 1));
    values->addWidget(label, k, 0);
    values->addWidget(Text(21 + k), k, 1);
  }
  Command1 = Named(new QPushButton(QStringLiteral("保 存"), this), "Command1");
  Command2 = Named(new QPushButton(QStringLiteral("退 出"), this), "Command2");
  Command4 = Named(new QPushButton(QStringLiteral("默 认 1"), this), "Command4");
  Command5 = Named(new QPushButton(QStringLiteral("默 认 2"), this), "Command5");
  Command6 = Named(new QPushButton(QStringLiteral("默 认 3"), this), "Command6");
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);
  auto* notes = new QVBoxLayout;
  const char16_t* texts[] = {u"大横断面通常只打印一个实际高程。", u"对只占格而没有高程的项目，将代码设为0即可。",
                             u"基本名称、代码与纵断绘图选项定义的意义一致。", u"只要代码设置正确，绘制名称排序可任意。",
                             u"A1横向长一般为700mm,A2横向一般为500,A3横向一般为300。"};
  for (int k = 0; k < 5; ++k) {
    auto* note = new QLabel(QString::fromUtf16(texts[k]), this);
    // Numbering goes on from 7, as Label1 to Label6 are the captions of the measures.
    note->setObjectName(QStringLiteral("Label%1").arg(7 + k));
    note->setWordWrap(true);
    notes->addWidget(note);
  }
  auto* right = new QVBoxLayout;
  right->addWidget(Frame2);
  right->addLayout(notes);
  right->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(Frame1);
  top->addLayout(right);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Command4, Command5, Command6, Command1, Command2}) buttons->addWidget(b);
  auto* main = new QVBoxLayout(this);
  main->addLayout(top);
  main->addLayout(buttons);
  main->addWidget(StatusBar1);

  connect(Command1, &QPushButton::clicked, this, &dhdxxzdy::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &dhdxxzdy::Command2_Click);
  connect(Command4, &QPushButton::clicked, this, &dhdxxzdy::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &dhdxxzdy::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &dhdxxzdy::Command6_Click);
  SetTwipsGeometry(this, 50, 9660, 6400, 8000);
  Form_Load();
}

// A missing or short file loads the start-up defaults for what it lacks.
void dhdxxzdy::Form_Load() {
  if (!state_.drawing.PaperName.isEmpty()) {
    StatusBar1->showMessage(QStringLiteral("当前图纸型号为：") + state_.drawing.PaperName);
  }
  RowFileValues v;
  ReadRowFile(RowFile::LargeSection, v);
  // The file's values go into the table of the state first and the boxes are filled from there, so
  // opening the window also renews the table.
  ProfileRowTable& t = state_.profileRows;
  LoadRowTable(v, t);
  state_.drawing.LargeSectionOption = v.LargeSectionOption;
  Text(21)->setText(QString::number(t.ProfileRowCount));
  Text(22)->setText(QString::number(t.ProfileRowHeight));
  // Despite its name, ProfileRowOption holds the digit height in millimetres, the value captioned
  // 数字高(mm).
  Text(23)->setText(PlainNumberLeadingZero(t.ProfileRowOption));
  Text(24)->setText(QString::number(t.PlanSketchRowHeight));
  // ProfileTextHeight holds the width-to-height ratio of the text. It is stored as a float, and
  // 0.8 widened to double is 0.800000011920929, hence the single precision asked for here.
  Text(25)->setText(PlainNumberLeadingZero(t.ProfileTextHeight, Precision::Single));
  Text(26)->setText(PlainNumberLeadingZero(v.LargeSectionOption));
  for (int i = 1; i <= 10; ++i) {
    Text(2 * i - 1)->setText(t.ProfileRowNames[static_cast<size_t>(i)]);
    Text(2 * i)->setText(t.ProfileRowCodes[static_cast<size_t>(i)]);
  }
}

void dhdxxzdy::Command1_Click() {
  // The checks run in a fixed order: row count, row height, digit height, sketch width, ratio,
  // room on the sheet, the option, empty rows. The first to fail shows its message and ends the
  // save.
  ProfileRowTable& t = state_.profileRows;
  DrawingOptions& o = state_.drawing;
  // Every box is read strictly (a text that is not wholly a number is refused): whole-number boxes
  // hold 16-bit values, the table draws at most 10 rows, and a row, strip or text of no height
  // draws nothing a surveyor can read.
  const auto refuse = [&](int box, const QString& text) {
    // The box's own text replaces %1 in the message, and the focus then goes to that box. The
    // lambda returns nothing, so a check can refuse and leave in one return statement.
    ui_.message(text.arg(Text(box)->text()), Buttons::Ok, Icon::Critical, QStringLiteral("错误提示"));
    Text(box)->setFocus();
  };
  const std::optional<double> countValue = StrictNumber(Text(21)->text());
  // Comparing with floor turns away fractions, 3.5 against 3, which the later casts would cut off
  // unnoticed. 0 is accepted and gives a table without rows.
  if (!countValue || *countValue != std::floor(*countValue) || *countValue < 0 || *countValue > 10) {
    return refuse(21, QStringLiteral("绘制项数“%1”应为0至10的整数，未保存。"));
  }
  // The row height is rounded to a whole millimetre, halves to even (13.5 is 14), as the drawing
  // dialog rounds its whole-number boxes.
  const std::optional<double> heightValue = StrictNumber(Text(22)->text());
  // heightFits stays false when the box holds no number. The lower limit applies after rounding:
  // 0.6 becomes 1 and passes, while 0.5 goes to the even 0 and is refused.
  bool heightFits = false;
  const int16_t roundedHeight = heightValue ? RoundHalfEvenToInt16(*heightValue, &heightFits) : int16_t{0};
  if (!heightValue || !heightFits || roundedHeight < 1) {
    return refuse(22, QStringLiteral("行距(mm)“%1”应为1至32767的整数，未保存。"));
  }
  // 数字高 and 略图宽 are bounded by the sheet below, which names its range.
  const auto positive = [&](int box, const QString& text, double& out) {
    const std::optional<double> v = StrictNumber(Text(box)->text());
    // Of the three boxes checked this way, only the ratio in box 25 meets the 32767 limit. out is
    // written only on success.
    if (v && *v > 0 && (*v <= 32767 || box == 23 || box == 24)) {
      out = *v;
      return true;
    }
    refuse(box, text);
    return false;
  };
  double digitHeight = 0, sketchWidth = 0, textRatio = 0;
  if (!positive(23, QStringLiteral("数字高(mm)“%1”应为大于0的数，未保存。"), digitHeight)) return;
  if (!positive(24, QStringLiteral("略图宽(mm)“%1”应为大于0的数，未保存。"), sketchWidth)) return;
  if (!positive(25, QStringLiteral("字宽高比“%1”应为大于0的数，未保存。"), textRatio)) return;
  // The table must stand on the sheet the drawing window chose, its values readable in their rows.
  bool sketchRow = false;
  // Only rows within the count matter: PMLT in row 5 with a count of 4 leaves sketchRow false.
  // Blanks and case are ignored, matching the trimmed capitals written to the file.
  for (int i = 1; i <= static_cast<int>(*countValue); ++i) {
    sketchRow = sketchRow || Text(2 * i)->text().trimmed().toUpper() == u"PMLT";
  }
  // The room comes from the drawing options, so the same figures may fit one sheet and not
  // another. A refusal names its box by the number Text uses, which lets the focus go straight
  // there.
  if (const std::optional<LargeTableRefusal> r = LargeTableBoxesRefusal(
          LargeSheetRoomOf(o), static_cast<int>(*countValue), sketchRow, Text(22)->text(), roundedHeight,
          Text(23)->text(), digitHeight, Text(24)->text(), sketchWidth)) {
    ui_.message(r->text, Buttons::Ok, Icon::Critical, QStringLiteral("错误提示"));
    Text(r->box)->setFocus();
    return;
  }
  // Being a number is the only condition here; zero and negative values pass.
  const std::optional<double> option = StrictNumber(Text(26)->text());
  if (!option) return refuse(26, QStringLiteral("名称待定“%1”不是数，未保存。"));
  // The first check admits only whole numbers from 0 to 10, so the cast loses nothing.
  const auto count = static_cast<int16_t>(*countValue);
  const int16_t height = roundedHeight;
  // The rows are checked before anything changes: a count beyond the named rows is refused at its
  // first empty row, and nothing is taken or saved.
  ProfileRowTable taken = t;
  // All ten rows are copied, including those beyond the count: their texts stay in the state,
  // although the file gets only the counted rows.
  for (int i = 1; i <= 10; ++i) {
    taken.ProfileRowNames[static_cast<size_t>(i)] = Text(2 * i - 1)->text();
    taken.ProfileRowCodes[static_cast<size_t>(i)] = Text(2 * i)->text();
  }
  // taken still carries the previous row count, so the new one is passed beside it.
  const QString emptyRow = EmptyRowMessage(taken, count);
  if (!emptyRow.isEmpty()) {
    ui_.message(emptyRow, Buttons::Ok, Icon::Critical, QStringLiteral("错误提示"));
    return;
  }
  // The state changes before the file is written. If the write fails, the new values remain in the
  // state and the user gets the error message.
  t = taken;
  t.ProfileRowCount = count;
  t.ProfileRowHeight = height;
  t.ProfileRowOption = digitHeight;
  // The sketch width is kept with the drawing options, but goes into the file as
  // PlanSketchRowHeight.
  o.SketchStripWidth = sketchWidth;
  o.LargeSectionOption = *option;
  t.ProfileTextHeight = static_cast<float>(textRatio);
  RowFileValues v;
  v.ProfileRowHeight = t.ProfileRowHeight;
  v.ProfileRowOption = t.ProfileRowOption;
  v.PlanSketchRowHeight = o.SketchStripWidth;
  v.ProfileTextHeight = t.ProfileTextHeight;
  v.LargeSectionOption = o.LargeSectionOption;
  // Rows that a new RowFileValues might already hold would otherwise stand ahead of the ones added
  // below.
  v.rows.clear();
  // A code typed as pmlt is written as PMLT, while the state keeps it as typed.
  for (int i = 1; i <= count; ++i) {
    v.rows << ProfileRow{t.ProfileRowNames[static_cast<size_t>(i)],
                         t.ProfileRowCodes[static_cast<size_t>(i)].trimmed().toUpper()};
  }
  if (!WriteRowFile(RowFile::LargeSection, v)) {
    ui_.message(SettingsWriteFailedText(RowFileName(RowFile::LargeSection),
                                        QStringLiteral("设置文件无法写入：%1")
                                            .arg(SettingsPath(RowFileName(RowFile::LargeSection)))),
                Buttons::Ok, Icon::Critical, QStringLiteral("修改提示"));
    return;
  }
  ui_.message(QStringLiteral(" 大横断绘图选项参数保存结束。"), Buttons::Ok, Icon::None, QStringLiteral("修改提示"));
}

void dhdxxzdy::Command2_Click() { WindowRegistry::Unload(this); }

// Fills the boxes only; nothing reaches the state or the file until Command1_Click. rows has to
// equal the number of pairs, as a larger count would run into empty rows when saving. Ten pairs is
// the limit: an eleventh would land in boxes 21 and 22, which hold the count and the row height.
void dhdxxzdy::preset(int rows, std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs) {
  Text(21)->setText(QString::number(rows));
  int i = 1;
  for (const auto& [name, code] : pairs) {
    Text(2 * i - 1)->setText(QString::fromUtf16(name));
    Text(2 * i)->setText(QString::fromUtf16(code));
    ++i;
  }
  // i continues at the first unused row: after three pairs it is 4, so boxes 7 to 20 are emptied
  // and no row of an earlier table is left over.
  for (; i <= 10; ++i) {
    Text(2 * i - 1)->clear();
    Text(2 * i)->clear();
  }
  // These go into boxes 22 to 26: row height 13, digit height 2, sketch width 39, ratio 0.8, and
  // 300 for the option in box 26.
  const char* values[] = {"13", "2", "39", "0.8", "300"};
  for (int k = 0; k < 5; ++k) Text(22 + k)->setText(QString::fromLatin1(values[k]));
}

// Each preset has a PMLT row within its count, so saving it unchanged checks the sheet with
// sketchRow true.
void dhdxxzdy::Command4_Click() { preset(3, {{u"桩号", u"ZH"}, {u"平面略图", u"PMLT"}, {u"地面高程", u"1"}}); }

void dhdxxzdy::Command5_Click() {
  preset(4, {{u"桩号", u"ZH"}, {u"间距", u"JJ"}, {u"平面略图", u"PMLT"}, {u"地面高程", u"1"}});
}

void dhdxxzdy::Command6_Click() {
  // Five pairs fill boxes 1 to 10, and preset empties boxes 11 to 20.
  preset(5, {{u"桩号", u"ZH"}, {u"间距", u"JJ"}, {u"累加距", u"LJJ"}, {u"平面略图", u"PMLT"}, {u"地面高程", u"1"}});
}

}  // namespace velmora
