#pragma once
// The domain of a window's box, declared once where the window's job function is declared: the values
// it takes (a number in a range, or a station), whether it may be left empty, and the refusal that
// names the box and that range. The window's job function, the run's own check and the tests of every
// box read one declaration.
#include <QString>

#include <vector>

namespace velmora {

struct BoxBounds {
  QString label;  // the box as its refusal names it: "偏移(mm)"
  double lowest = 0;
  double highest = 0;
  bool whole = true;  // whole numbers only: "必须是1到32767之间的整数"; else "必须在-150到150之间"
  QString note;       // what the range means, after it: "（中桩须在绘图区之内）"
  // How the window's refusal words the range where it has words of its own ("0 到 10", "±180°");
  // empty: "<lowest>到<highest>".
  QString named{};
  // A station box rather than a number: any station the range readers take, "0-050" before the
  // origin by its value (lowest and highest unused).
  bool station = false;
  bool mayBeEmpty = false;  // an empty box is a value of the domain (the run takes its own)
  // A box of a zone's central meridian whose zone number the run writes: of the range only the
  // meridians of that zone width, value − stepsFrom a whole multiple of step (3° zones: 0, 3, 6…;
  // 6° zones: −3, 3, 9…). Another value is refused naming the box and `stepNamed` ("3°带的中央子午
  // 线"). step 0: every value of the range.
  double step = 0;
  double stepsFrom = 0;
  QString stepNamed{};
};

// A box of a window's Boxes struct: its domain at the window's other choices, and the text it holds.
template <class Boxes>
struct BoundedBox {
  BoxBounds bounds;
  QString Boxes::*text;
};

// The domain of the box holding `text` among `declared` (the box must be declared).
template <class Boxes>
const BoxBounds& BoundsOf(const std::vector<BoundedBox<Boxes>>& declared, QString Boxes::*text) {
  for (const BoundedBox<Boxes>& b : declared) {
    if (b.text == text) return b.bounds;
  }
  static const BoxBounds none;
  return none;
}

// A station box named `label`.
BoxBounds StationBounds(const QString& label);
// The range boxes of a window with standard stations, as the range readers name them: 起点桩号 and
// 终点桩号.
template <class Boxes>
std::vector<BoundedBox<Boxes>> StationRangeBoxes() {
  return {{StationBounds(QStringLiteral("起点桩号")), &Boxes::StartStationText},
          {StationBounds(QStringLiteral("终点桩号")), &Boxes::EndStationText}};
}
// The values after a general record's points the section readers step over: 参数个数 0 到 10.
BoxBounds SectionParameterCountBounds();
// Whether `value` lies in the bounds (and is whole where they take whole numbers, on their steps
// where they have steps).
bool WithinBounds(double value, const BoxBounds& bounds);
// The range as the box's refusal names it: `named`, or "<lowest>到<highest>".
QString RangeNamed(const BoxBounds& bounds);
// "<label>必须是<lowest>到<highest>之间的整数<note>，请重新输入！" (or "必须在…之间" for a box of any number).
QString BoundsRefusal(const BoxBounds& bounds);

}  // namespace velmora
