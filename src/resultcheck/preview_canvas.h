#pragma once
// What a section preview draws on: a surface in the check window's picture box. Coordinates are the
// preview's drawing units: x runs from -10 at the surface's left edge to 150 at the right edge of
// the box's first 7900 twips, y from 90 at the top edge to -10 at the bottom edge (y grows upwards);
// a surface widened beyond the box keeps the size of the unit.
#include <QString>

namespace velmora {

class ResultPreviewCanvas {
 public:
  virtual ~ResultPreviewCanvas() = default;
  // Empties the surface and gives it its width in twips (its height stays 4300 twips).
  virtual void resetSurface(double widthTwips) = 0;
  // The horizontal scroll bar under the box: its range 0..maximum (twips) and whether it is enabled.
  virtual void setScrollRange(int maximum) = 0;
  virtual void setScrollEnabled(bool enabled) = 0;
  virtual void line(double x1, double y1, double x2, double y2) = 0;
  // A text with its top left corner at (x, y).
  virtual void text(double x, double y, const QString& text) = 0;
};

}  // namespace velmora
