/*
 * Builds the domains of input boxes, tests a number against one, and words its range and its
 * refusal.
 */
#include "platform/box_bounds.h"

#include <cmath>

#include "platform/numtext.h"

namespace velmora {

bool WithinBounds(double value, const BoxBounds& b) {
  if (b.step > 0) {
    // With step 6 counted from -3, the value 9 gives 2 and goes on to the range test; 10 gives
    // 13/6 and is refused.
    const double steps = (value - b.stepsFrom) / b.step;
    if (steps != std::floor(steps)) return false;
  }
  return value >= b.lowest && value <= b.highest && (!b.whole || value == std::floor(value));
}

BoxBounds StationBounds(const QString& label) {
  BoxBounds b;
  b.label = label;
  // lowest and highest stay 0, so WithinBounds would accept only 0 here; test station first.
  b.station = true;
  return b;
}

BoxBounds SectionParameterCountBounds() {
  BoxBounds b{QStringLiteral("参数个数"), 0, 10, true, QString()};
  b.named = QStringLiteral("0 到 10");
  return b;
}

QString RangeNamed(const BoxBounds& b) {
  if (!b.named.isEmpty()) return b.named;
  // A bound below 1 keeps its leading zero ("0.5", "-0.5"), as every number of a message does.
  return PlainNumberLeadingZero(b.lowest) + QStringLiteral("到") + PlainNumberLeadingZero(b.highest);
}

QString BoundsRefusal(const BoxBounds& b) {
  const QString lowest = PlainNumberLeadingZero(b.lowest);
  const QString highest = PlainNumberLeadingZero(b.highest);
  // The numbers come from lowest and highest even where named is set, so the parameter count reads
  // 必须是0到10之间的整数.
  return b.label + (b.whole ? QStringLiteral("必须是%1到%2之间的整数") : QStringLiteral("必须在%1到%2之间")).arg(lowest, highest) +
         b.note + QStringLiteral("，请重新输入！");
}

}  // namespace velmora
