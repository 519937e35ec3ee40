#pragma once
// Typed number boxes of the windows, read whole before a run opens anything.
#include <QLineEdit>
#include <QString>

#include <initializer_list>
#include <optional>

#include "platform/numtext.h"
#include "platform/ui_port.h"

namespace velmora {

// A box read whole (BoxValue): a blank box reads 0, for the window's own test to name it; a box
// holding anything but one number ("5283914.058abc", "10O.5", "1e400") is named in a message
// ("<name>不是数字：<text>", critical icon, the window's title) and gives nullopt, never its
// leading digits.
std::optional<double> BoxNumber(Ui& ui, const QLineEdit* box, const QString& name, const QString& title = QString());

// A settings box and the name a refusal gives it (its caption without "=" or "：").
struct NamedBox {
  const QLineEdit* box;
  QStringView name;
};
// A label's caption as the name of its box: without a trailing "=", "：" or " 1：" ("横向比例 1："
// names "横向比例").
QString BoxCaption(QStringView label);
// True when every box reads whole; otherwise the first that does not is named as BoxNumber names it
// and false: a window checks its boxes so before it opens a file, and then reads them with
// CheckedBoxValue.
bool BoxesAreNumbers(Ui& ui, std::initializer_list<NamedBox> boxes, const QString& title = QString());
// The value of a box BoxesAreNumbers passed (blank 0). A box that has not passed (a live preview
// reading it while it is typed) gives `otherwise`.
double CheckedBoxValue(const QLineEdit* box, double otherwise = 0);
double CheckedBoxValue(const QString& text, double otherwise = 0);

}  // namespace velmora
