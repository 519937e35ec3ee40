#include "drawing/ui/drawing_dialog.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <limits>

#include "drawing/drawing_state.h"
#include "platform/numtext.h"
#include "platform/settings_file.h"
#include "platform/ui/number_boxes.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

const DrawingPaper kPapers[] = {
    {"A0", u" A0（84.1厘米*118.8厘米）", "84.1", "118.8"},
    {"A1", u" A1（59.4厘米*84.1厘米）", "59.4", "84.1"},
    {"A2", u"A2（42.0厘米*59.4厘米）", "42", "59.4"},
    {"A3", u"A3(29.7厘米*42厘米)", "29.7", "42"},
    {"A4", u" A4（21.0厘米*29.7厘米）", "21", "29.7"},
    {"zdy", u" 自定义", nullptr, nullptr},
};

// The box's label without its "=" (names the box in a refusal).
QString BoxName(const char16_t* label) {
  QString name = QString::fromUtf16(label);
  if (name.endsWith(QLatin1Char('='))) name.chop(1);
  return name;
}

}  // namespace

void ShowDrawingPaper(DrawingOptions& d, int index, bool portrait, const PaperPanel& paper, bool setComboText) {
  if (index < 0 || index > kCustomPaperIndex) return;
  const DrawingPaper& p = kPapers[index];
  d.PaperName = QString::fromLatin1(p.name);
  if (setComboText) paper.combo->setEditText(QString::fromUtf16(p.comboText));
  paper.showSize(d, p.portraitWidth, p.portraitHeight, portrait);
}

NumberGrid* MakeSheetGrid(QWidget* window, const char16_t* totalCaption, const std::array<const char*, 12>& initial,
                          const std::array<QLineEdit**, 12>& boxes) {
  const auto* i = initial.data();
  return new NumberGrid(window, "Frame4", QStringLiteral("图形参数"),
                        {{boxes[0], "Text3", "Label3", u"图形行数=", i[0]},
                         {boxes[1], "Text6", "Label6", u"图形列数=", i[1]},
                         {boxes[2], "Text4", "Label4", u"竖向比例=", i[2]},
                         {boxes[3], "Text7", "Label7", u"横向比例=", i[3]},
                         {boxes[4], "Text5", "Label5", u"每页个数=", i[4]},
                         {boxes[5], "Text8", "Label8", u"偏移(mm)=", i[5]},
                         {boxes[6], "Text9", "Label9", totalCaption, i[6]},
                         {boxes[7], "Text10", "Label10", u"当前页数=", i[7]},
                         {boxes[8], "Text14", "Label14", u"略图宽mm=", i[8]},
                         {boxes[9], "Text18", "Label18", u"基点超高=", i[9]},
                         {boxes[10], "Text12", "Label12", u"参数个数=", i[10]},
                         {boxes[11], "Text15", "Label11", u"测量日期=", i[11]}},
                        2, true);
}

bool RefuseAtBox(Ui& ui, QLineEdit* box, const QString& text, const QString& title) {
  ui.message(text, Buttons::Ok, Icon::None, title);
  box->setEnabled(true);
  box->setFocus();
  return false;
}

namespace {

// A number box read whole: blank is 0 (as an empty box always was), anything but one number is NaN,
// which every test below refuses. A typo such as "2O0" would otherwise take its leading "2".
double BoxNumber(const QLineEdit* box) { return CheckedBoxValue(box, std::numeric_limits<double>::quiet_NaN()); }

}  // namespace

bool CopySheetNumberBoxes(Ui& ui, DrawingState state, const SheetNumberBoxes& b, const QString& title) {
  DrawingOptions& d = state.drawing;
  const auto refuse = [&](QLineEdit* box, const char16_t* label, const char16_t* what) {
    return RefuseAtBox(ui, box, BoxName(label) + QString::fromUtf16(what), title);
  };
  const auto whole = [&](QLineEdit* box, const char16_t* label, double& value) {
    value = BoxNumber(box);
    if (std::isfinite(value) && value == std::floor(value) && value >= 1 && value <= 32767) return true;
    return refuse(box, label, u"必须是1到32767之间的整数，请重新输入！");
  };
  // A typo is named as one ("2O0" is no number), not as a value out of range.
  const auto number = [&](QLineEdit* box, const char16_t* label, double& value) {
    value = BoxNumber(box);
    return !std::isnan(value) || refuse(box, label, u"不是数字，请重新输入！");
  };
  const auto positive = [&](QLineEdit* box, const char16_t* label, double& value) {
    if (!number(box, label, value)) return false;
    return (std::isfinite(value) && value > 0) || refuse(box, label, u"必须大于0，请重新输入！");
  };
  const auto int16 = [&](QLineEdit* box, const char16_t* label, int16_t& field) {
    double n = 0;
    if (!number(box, label, n)) return false;
    bool ok = true;
    const int16_t v = RoundHalfEvenToInt16(n, &ok);
    if (!ok) return refuse(box, label, u"超出了-32768到32767的范围，请重新输入！");
    field = v;
    return true;
  };
  double v = 0;
  if (!whole(b.rows, u"图形行数=", v)) return false;
  d.PageRows = static_cast<int16_t>(v);
  if (!whole(b.columns, u"图形列数=", v)) return false;
  d.PageColumns = static_cast<int16_t>(v);
  if (!positive(b.vertical, u"竖向比例=", d.VerticalScale)) return false;
  if (!positive(b.horizontal, u"横向比例=", d.HorizontalScale)) return false;
  if (!whole(b.perPage, u"每页个数=", v)) return false;
  d.SectionsPerSheet = v;
  // The offset moves the centre stake either way; the strip's width is drawn upwards from the slot's
  // bottom, so a negative one would draw it over the distance scale.
  if (!number(b.offset, u"偏移(mm)=", d.CentreOffsetMm)) return false;
  // The first page's number: a typo is named as one, any other value outside 1..32767 by its range.
  if (!number(b.pageNumber, u"当前页数=", v)) return false;
  if (!whole(b.pageNumber, u"当前页数=", v)) return false;
  d.PageNumber = static_cast<int16_t>(v);
  double count = 0;
  if (!number(b.parameterCount, u"参数个数=", count)) return false;
  state.current.CentreElevation = static_cast<float>(count);
  if (!number(b.sketchWidth, u"略图宽mm=", d.SketchStripWidth)) return false;
  if (!(d.SketchStripWidth >= 0 && std::isfinite(d.SketchStripWidth))) {
    return refuse(b.sketchWidth, u"略图宽mm=", u"不能小于0，请重新输入！");
  }
  // The base lies that many whole metres below the lowest point: below 0 the ground would run under
  // the slot's bottom, through the strip and the table.
  int16_t raise = 0;
  if (!int16(b.baseRaise, u"基点超高=", raise)) return false;
  if (raise < 0) return refuse(b.baseRaise, u"基点超高=", u"必须是0到32767之间的整数，请重新输入！");
  d.DrawingStyleNumber = raise;
  return true;
}

}  // namespace velmora
