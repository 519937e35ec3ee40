#pragma once
// What the cross-section drawing windows (hdcad, gzhdcad) share: the paper list and its size boxes,
// compact frames, the texts of switches and number boxes, the 16-bit lines of their settings files,
// and the sheet's number boxes copied into the shared records with a refusal naming the box.
#include <QString>

#include <cstdint>
#include <span>

#include "platform/numtext.h"
#include "crosssection/crosssection_state.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace velmora {

struct DrawingOptions;
class SettingsReader;
class Ui;

// A paper of the windows' lists: name, the text the load and the orientation buttons put into the
// combo box, and the width and height boxes in portrait (landscape swaps them). The custom paper
// (kCustomPaperIndex) shows PaperWidth and PaperHeight in both.
struct DrawingPaper {
  const char* name;
  const char16_t* comboText;
  const char* portraitWidth;
  const char* portraitHeight;
};
std::span<const DrawingPaper> DrawingPapers();
constexpr int kCustomPaperIndex = 5;

// The paper at `index` for an orientation: its name into PaperName, the size boxes and, when `combo`
// is given, the combo text. An index outside the list changes nothing.
void ShowDrawingPaper(DrawingOptions& options, int index, bool portrait, QComboBox* combo, QLineEdit* width,
                      QLineEdit* height);

// Frames and rows packed closely, so that a window's controls fit its size in the work area.
template <typename L>
L* Compact(L* layout) {
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(2);
  return layout;
}

// "y" for a ticked box, "n" otherwise.
QString YesNo(const QCheckBox* box);
// A number shown in a box: no blanks, a zero before the point ("29.7", "0.5", "-120").
QString BoxNumber(double value, Precision precision = Precision::Double);
// A 16-bit integer line of a settings file; the default when the value is missing, not a number or
// outside the range.
int16_t ReadInt16(SettingsReader& in, int16_t def);

// Shows `text` (default title), then enables the box and gives it the focus: a disabled box cannot
// take it. Returns false, for the caller's refusal.
bool RefuseAtBox(Ui& ui, QLineEdit* box, const QString& text);

// The number boxes of a cross-section sheet, by their labels.
struct SheetNumberBoxes {
  QLineEdit* rows;            // 图形行数=
  QLineEdit* columns;         // 图形列数=
  QLineEdit* vertical;        // 竖向比例=
  QLineEdit* horizontal;      // 横向比例=
  QLineEdit* perPage;         // 每页个数=
  QLineEdit* offset;          // 偏移(mm)=
  QLineEdit* pageNumber;      // 当前页数=
  QLineEdit* parameterCount;  // 参数个数=
  QLineEdit* sketchWidth;     // 略图宽mm=
  QLineEdit* baseRaise;       // 基点超高=
};
// The boxes into their fields, in the order of the windows. A value the drawing cannot work with
// (rows, columns or sections per page not whole from 1 to 32767, a scale not above 0, a page number
// or base raise beyond 16 bits) is refused with a message naming its box, before its field is
// written; false then.
bool CopySheetNumberBoxes(Ui& ui, CrossSectionState state, const SheetNumberBoxes& boxes);

}  // namespace velmora
