/*
 * Each drawing call appends a primitive stamped with the current colour, its coordinates left
 * unconverted for readers to scale.
 */
#include "rawcheck/canvas_record.h"

namespace velmora {

// Keeps the old scale and primitives, so setUserScale must follow to fit the new size.
void CanvasRecord::resetCanvas(int widthTwips, int heightTwips) {
  width_ = widthTwips;
  height_ = heightTwips;
}

void CanvasRecord::setUserScale(double left, double top, double right, double bottom) {
  left_ = left;
  top_ = top;
  // Width 6000 over 0 to 100 gives 60; a zero span falls back to 1 instead of dividing by zero.
  unitX_ = right != left ? width_ / (right - left) : 1;
  unitY_ = top != bottom ? height_ / (top - bottom) : 1;
}

void CanvasRecord::line(double x1, double y1, double x2, double y2) {
  primitives_.push_back({CanvasPrimitive::Line, x1, y1, x2, y2, QString(), colour_});
}

void CanvasRecord::circle(double x, double y, double radius) {
  primitives_.push_back({CanvasPrimitive::Circle, x, y, radius, 0, QString(), colour_});
}

void CanvasRecord::text(double x, double y, const QString& text) {
  primitives_.push_back({CanvasPrimitive::Text, x, y, 0, 0, text, colour_});
}

// The pointers aim into primitives_: a later drawing call or clear() can leave them dangling.
std::vector<const CanvasPrimitive*> CanvasRecord::texts() const {
  std::vector<const CanvasPrimitive*> out;
  for (const CanvasPrimitive& p : primitives_) {
    if (p.kind == CanvasPrimitive::Text) out.push_back(&p);
  }
  return out;
}

}  // namespace velmora
