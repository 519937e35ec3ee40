/*
 * Reads line edits as numbers through BoxValue; the caller either gets a critical message on bad
 * text or has a fallback value put in its place.
 */
#include "platform/ui/number_boxes.h"

#include "platform/text_util.h"

namespace velmora {

std::optional<double> BoxNumber(Ui& ui, const QLineEdit* box, const QString& name, const QString& title) {
  const QString text = box->text();
  if (const std::optional<double> v = BoxValue(text)) return v;
  ui.message(name + QStringLiteral("不是数字：") + ShortExcerpt(text), Buttons::Ok, Icon::Critical, title);
  return std::nullopt;
}

bool BoxesAreNumbers(Ui& ui, std::initializer_list<NamedBox> boxes, const QString& title) {
  // Stops at the first bad box, so one call shows one message at most.
  for (const NamedBox& b : boxes) {
    if (!BoxNumber(ui, b.box, b.name.toString(), title)) return false;
  }
  return true;
}

QString BoxCaption(QStringView label) {
  QString name = TrimBlanks(label.toString());
  // The mark goes first because " 1" matches only at the very end: "横向比例 1：" becomes "横向比例 1",
  // then "横向比例".
  if (name.endsWith(u'=') || name.endsWith(u'：')) name.chop(1);
  if (name.endsWith(u" 1")) name.chop(2);
  return TrimBlanks(name);
}

double CheckedBoxValue(const QString& text, double otherwise) { return BoxValue(text).value_or(otherwise); }

double CheckedBoxValue(const QLineEdit* box, double otherwise) { return CheckedBoxValue(box->text(), otherwise); }

}  // namespace velmora
