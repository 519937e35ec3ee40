/*
 * Holds the paper table and the box handling that the drawing windows share. ShowDrawingPaper
 * turns a table row and an orientation into size texts, while CopySheetNumberBoxes goes the other
 * way and moves typed numbers into the shared records. The copy runs box by box and stops at the
 * first refusal, which RefuseAtBox reports and turns into the false that is passed up to the
 * caller.
 */
#include "crosssection/ui/drawing_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>

#include "platform/settings_file.h"
#include "platform/ui_port.h"
#include "crosssection/crosssection_state.h"

namespace velmora {
namespace {

// Rows are found by position, sizes are in centimetres, and the custom row must stay at
// kCustomPaperIndex (5). That constant is also the upper bound in ShowDrawingPaper, so a new paper
// means changing both together.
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

std::span<const DrawingPaper> DrawingPapers() { return kPapers; }

void ShowDrawingPaper(DrawingOptions& d, int index, bool portrait, QComboBox* combo, QLineEdit* width,
                      QLineEdit* height) {
  if (index < 0 || index > kCustomPaperIndex) return;
  const DrawingPaper& p = kPapers[index];
  d.PaperName = QString::fromLatin1(p.name);
  if (combo) combo->setEditText(QString::fromUtf16(p.comboText));
  // The custom row has no size texts, so its boxes are filled from the options and the orientation
  // is not applied.
  if (index == kCustomPaperIndex) {
    width->setText(BoxNumber(d.PaperWidth, Precision::Single));
    height->setText(BoxNumber(d.PaperHeight, Precision::Single));
    return;
  }
  const QString w = QString::fromLatin1(p.portraitWidth);
  const QString h = QString::fromLatin1(p.portraitHeight);
  // A3 in portrait gives width 29.7 and height 42; in landscape it gives 42 and 29.7.
  width->setText(portrait ? w : h);
  height->setText(portrait ? h : w);
}

QString YesNo(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("y") : QStringLiteral("n"); }

QString BoxNumber(double value, Precision precision) { return PlainNumberLeadingZero(value, precision); }

int16_t ReadInt16(SettingsReader& in, int16_t def) {
  bool ok = true;
  // The default serves twice: as the number to fall back on while reading, and as the answer when
  // the conversion to 16 bits fails.
  const int16_t v = RoundHalfEvenToInt16(in.number(def), &ok);
  return ok ? v : def;
}

bool RefuseAtBox(Ui& ui, QLineEdit* box, const QString& text) {
  ui.message(text);
  box->setEnabled(true);
  box->setFocus();
  return false;
}

// Boxes ahead of a refused one are already stored and those after it are not read, so a false
// answer can leave the records partly updated.
bool CopySheetNumberBoxes(Ui& ui, CrossSectionState state, const SheetNumberBoxes& b) {
  DrawingOptions& d = state.drawing;
  const auto whole = [&](QLineEdit* box, const char16_t* label, double& value) {
    value = LeadingNumber(box->text());
    // 12.5, 0 and 32768 are refused, while 1 and 32767 pass. This range is what keeps the casts to
    // int16_t below from overflowing.
    if (std::isfinite(value) && value == std::floor(value) && value >= 1 && value <= 32767) return true;
    return RefuseAtBox(ui, box, BoxName(label) + QStringLiteral("必须是1到32767之间的整数，请重新输入！"));
  };
  const auto positive = [&](QLineEdit* box, const char16_t* label, double& value) {
    value = LeadingNumber(box->text());
    if (std::isfinite(value) && value > 0) return true;
    return RefuseAtBox(ui, box, BoxName(label) + QStringLiteral("必须大于0，请重新输入！"));
  };
  const auto int16 = [&](QLineEdit* box, const char16_t* label, int16_t& field) {
    bool ok = true;
    const int16_t v = RoundHalfEvenToInt16(LeadingNumber(box->text()), &ok);
    if (!ok) return RefuseAtBox(ui, box, BoxName(label) + QStringLiteral("超出了-32768到32767的范围，请重新输入！"));
    // The field is assigned only after the conversion succeeded, so a refused number leaves the
    // earlier value.
    field = v;
    return true;
  };
  // Holds a number until it has passed, so that a refused row, column or per-page count does not
  // reach its field.
  double v = 0;
  if (!whole(b.rows, u"图形行数=", v)) return false;
  d.PageRows = static_cast<int16_t>(v);
  if (!whole(b.columns, u"图形列数=", v)) return false;
  d.PageColumns = static_cast<int16_t>(v);
  if (!positive(b.vertical, u"竖向比例=", d.VerticalScale)) return false;
  if (!positive(b.horizontal, u"横向比例=", d.HorizontalScale)) return false;
  if (!whole(b.perPage, u"每页个数=", v)) return false;
  d.SectionsPerSheet = v;
  d.CentreOffsetMm = LeadingNumber(b.offset->text());
  if (!int16(b.pageNumber, u"当前页数=", d.PageNumber)) return false;
  // The parameter count is kept in CentreElevation, and the base raise below in
  // DrawingStyleNumber; trace both values by these fields, not by the box labels.
  state.current.CentreElevation = static_cast<float>(LeadingNumber(b.parameterCount->text()));
  d.SketchStripWidth = LeadingNumber(b.sketchWidth->text());
  return int16(b.baseRaise, u"基点超高=", d.DrawingStyleNumber);
}

}  // namespace velmora
