/*
 * Fills the paper and sheet controls that the cross-section drawing windows share. A paper index
 * is looked up in a fixed table, whose name goes into the options and whose size goes to the paper
 * panel, which handles orientation and the custom size. The other functions build the grid of
 * sheet numbers and report a refused box.
 */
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

// The order is the index the windows pass in, and the custom paper must stay at kCustomPaperIndex
// (5). Its null sizes make PaperPanel::showSize use the sizes in the options.
const DrawingPaper kPapers[] = {
    {"A0", u" A0（84.1厘米*118.8厘米）", "84.1", "118.8"},
    {"A1", u" A1（59.4厘米*84.1厘米）", "59.4", "84.1"},
    {"A2", u"A2（42.0厘米*59.4厘米）", "42", "59.4"},
    {"A3", u"A3(29.7厘米*42厘米)", "29.7", "42"},
    {"A4", u" A4（21.0厘米*29.7厘米）", "21", "29.7"},
    {"zdy", u" 自定义", nullptr, nullptr},
};

}  // namespace

void ShowDrawingPaper(DrawingOptions& d, int index, bool portrait, const PaperPanel& paper, bool setComboText) {
  if (index < 0 || index > kCustomPaperIndex) return;
  const DrawingPaper& p = kPapers[index];
  d.PaperName = QString::fromLatin1(p.name);
  if (setComboText) paper.combo->setEditText(QString::fromUtf16(p.comboText));
  // Must follow the null sizes rule of kPapers; index 3 in landscape, for example, shows 42 by
  // 29.7.
  paper.showSize(d, p.portraitWidth, p.portraitHeight, portrait);
}

// `boxes` holds the addresses of the window's own pointers, which the grid fills while it is being
// built; two boxes a line give six lines.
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

// The constant false lets a caller write the refusal as a single return statement.
bool RefuseAtBox(Ui& ui, QLineEdit* box, const QString& text, const QString& title) {
  ui.message(text, Buttons::Ok, Icon::None, title);
  box->setEnabled(true);
  box->setFocus();
  return false;
}

}  // namespace velmora
