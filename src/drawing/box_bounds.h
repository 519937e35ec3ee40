#pragma once
// The domain of a window's number box that bounds a drawing: the values it takes, and the refusal that
// names the box and that range. Declared once by the function that gives the domain, so that the
// window's job function, the run's own check and the tests of every box read one range.
#include <QString>

namespace velmora {

struct BoxBounds {
  QString label;  // the box as its refusal names it: "偏移(mm)"
  double lowest = 0;
  double highest = 0;
  bool whole = true;  // whole numbers only: "必须是1到32767之间的整数"; else "必须在-150到150之间"
  QString note;       // what the range means, after it: "（中桩须在绘图区之内）"
};

// Whether `value` lies in the bounds (and is whole where they take whole numbers).
bool WithinBounds(double value, const BoxBounds& bounds);
// "<label>必须是<lowest>到<highest>之间的整数<note>，请重新输入！" (or "必须在…之间" for a box of any number).
QString BoundsRefusal(const BoxBounds& bounds);

}  // namespace velmora
