/*
 * Checks for number boxes and row names. Each returns true when the input is accepted; otherwise
 * it shows an error and returns false, and the number checks leave the output untouched.
 */
#include "profile/ui/profile_boxes.h"

#include <QLineEdit>

#include <cmath>
#include <optional>

#include "platform/numtext.h"
#include "platform/ui_port.h"
#include "shell/row_files.h"
#include "shell/shell_records.h"

namespace velmora {

namespace {

// Always returns false, so a check can refuse and return in one statement.
bool RefuseBox(Ui& ui, QLineEdit* box, const QString& text) {
  ui.message(text, Buttons::Ok, Icon::Critical, QStringLiteral("错误提示"));
  box->setFocus();
  return false;
}

}  // namespace

// The limits must themselves fit int16_t, as the cast relies on them. With 1 to 32767, 12.5 and
// 40000 are both refused.
bool RangedInt16Box(Ui& ui, QLineEdit* box, const QString& name, int lo, int hi, int16_t& out) {
  const std::optional<double> v = StrictNumber(box->text());
  if (v && *v == std::floor(*v) && *v >= lo && *v <= hi) {
    out = static_cast<int16_t>(*v);
    return true;
  }
  return RefuseBox(ui, box, name + QStringLiteral("必须是%1到%2之间的整数，请重新输入！").arg(lo).arg(hi));
}

// Zero is refused, while hi itself is accepted.
bool PositiveNumberBox(Ui& ui, QLineEdit* box, const QString& name, double hi, double& out) {
  const std::optional<double> v = StrictNumber(box->text());
  if (v && *v > 0 && *v <= hi) {
    out = *v;
    return true;
  }
  return RefuseBox(ui, box, name + QStringLiteral("必须是大于0且不超过%1的数，请重新输入！").arg(PlainNumberLeadingZero(hi)));
}

bool NumberBox(Ui& ui, QLineEdit* box, const QString& name, double& out) {
  const std::optional<double> v = StrictNumber(box->text());
  if (v) {
    out = *v;
    return true;
  }
  return RefuseBox(ui, box, name + QStringLiteral("必须是数，请重新输入！"));
}

// An empty message from EmptyRowMessage means the rows pass. No box gets the focus here.
bool RowsAreNamed(Ui& ui, const ProfileRowTable& t, int count) {
  const QString refusal = EmptyRowMessage(t, count);
  if (refusal.isEmpty()) return true;
  ui.message(refusal, Buttons::Ok, Icon::Critical, QStringLiteral("错误提示"));
  return false;
}

}  // namespace velmora
