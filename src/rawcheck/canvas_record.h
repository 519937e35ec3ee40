#pragma once
// A preview canvas that keeps what is drawn on it as a list of primitives in user coordinates, with
// the canvas size, the user scale and the scroll bar's state. The check windows' canvas widget holds
// one and paints it (so a drawing survives covering and scrolling); tests read it directly or render
// it onto an image.
#include <QString>

#include <vector>

#include "rawcheck/check_ports.h"

namespace velmora {

struct CanvasPrimitive {
  enum Kind { Line, Circle, Text } kind = Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Circle: centre (x1, y1), radius x2
  QString text;
  unsigned colour = 0;
};

class CanvasRecord : public PreviewCanvas {
 public:
  CanvasRecord(int viewWidthTwips, int viewHeightTwips)
      : viewWidth_(viewWidthTwips), viewHeight_(viewHeightTwips), width_(viewWidthTwips), height_(viewHeightTwips) {}

  int viewWidthTwips() const override { return viewWidth_; }
  int viewHeightTwips() const override { return viewHeight_; }
  void resetCanvas(int widthTwips, int heightTwips) override;
  void setCanvasSize(int widthTwips, int heightTwips) override {
    width_ = widthTwips;
    height_ = heightTwips;
  }
  int canvasWidthTwips() const override { return width_; }
  void setUserScale(double left, double top, double right, double bottom) override;
  void clear() override { primitives_.clear(); }
  void setColour(unsigned rgb) override { colour_ = rgb; }
  void line(double x1, double y1, double x2, double y2) override;
  void circle(double x, double y, double radius) override;
  void text(double x, double y, const QString& text) override;
  void setScrollRange(int minimum, int maximum) override {
    scrollMin_ = minimum;
    scrollMax_ = maximum;
  }
  void setScrollEnabled(bool enabled) override { scrollEnabled_ = enabled; }
  void setVerticalScroll(int maximum) override { verticalMax_ = maximum; }

  int canvasHeightTwips() const { return height_; }
  int scrollMinimum() const { return scrollMin_; }
  int scrollMaximum() const { return scrollMax_; }
  bool scrollEnabled() const { return scrollEnabled_; }
  int verticalScrollMaximum() const { return verticalMax_; }
  const std::vector<CanvasPrimitive>& primitives() const { return primitives_; }
  // Twips of canvas per user unit across and upwards, fixed by the last setUserScale.
  double twipsPerUnitX() const { return unitX_; }
  double twipsPerUnitY() const { return unitY_; }
  double userLeft() const { return left_; }
  double userTop() const { return top_; }
  // A user position as twips from the canvas's top-left corner.
  double toTwipsX(double x) const { return (x - left_) * unitX_; }
  double toTwipsY(double y) const { return (top_ - y) * unitY_; }
  // The texts drawn, in order (for tests).
  std::vector<const CanvasPrimitive*> texts() const;

 private:
  int viewWidth_, viewHeight_;
  int width_, height_;
  double left_ = 0, top_ = 0, unitX_ = 1, unitY_ = 1;
  unsigned colour_ = 0;
  int scrollMin_ = 0, scrollMax_ = 0;
  bool scrollEnabled_ = false;
  int verticalMax_ = 0;
  std::vector<CanvasPrimitive> primitives_;
};

}  // namespace velmora
