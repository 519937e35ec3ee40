#pragma once
// What a check run may do to its window and to the window's preview. The checkers run in the
// window's handlers; they reach the controls only through these interfaces, so every checker runs in
// a test with recording stand-ins.
#include <QString>

#include <optional>

namespace velmora {

// The buttons of a check window whose enabled state a run changes; nullopt leaves one as it is.
struct CheckButtons {
  std::optional<bool> ok, exit, next, redraw, previous;
};

class CheckWindowPort {
 public:
  virtual ~CheckWindowPort() = default;

  // The raw-text box (`Text1`).
  virtual void clearRawText() = 0;
  virtual void appendRawText(const QString& text) = 0;
  // The start box (`Text10` of form2, `Text4` of zj_zhpic): the station being read.
  virtual void setStartText(const QString& text) = 0;
  // The data-file box (`Text16` / `Text14`).
  virtual void setFileText(const QString& text) = 0;
  virtual void setStatusText(const QString& text) = 0;
  virtual void setButtons(const CheckButtons& buttons) = 0;
  // The two scale boxes (horizontal, vertical denominators as typed).
  virtual void setScaleTexts(const QString& horizontal, const QString& vertical) = 0;
  // Closes the window once the handler that runs the check has returned.
  virtual void unloadLater() = 0;
};

// A check window without a screen: what a run shows is dropped (benchmarks, fuzzing).
class QuietCheckWindow : public CheckWindowPort {
 public:
  void clearRawText() override {}
  void appendRawText(const QString&) override {}
  void setStartText(const QString&) override {}
  void setFileText(const QString&) override {}
  void setStatusText(const QString&) override {}
  void setButtons(const CheckButtons&) override {}
  void setScaleTexts(const QString&, const QString&) override {}
  void unloadLater() override {}
};

// The canvas `Picture2` inside the view `Picture1` with the scroll bar `HScroll1` under it and a
// vertical scroll bar at the view's right edge, shown while the canvas is taller than the view.
// Sizes are twips; drawing positions are in the user coordinates set by setUserScale (y grows
// upwards). The canvas keeps what is drawn on it until it is cleared.
class PreviewCanvas {
 public:
  virtual ~PreviewCanvas() = default;

  virtual int viewWidthTwips() const = 0;
  virtual int viewHeightTwips() const = 0;
  // Size of the canvas, and its place at the view's top-left corner.
  virtual void resetCanvas(int widthTwips, int heightTwips) = 0;
  // A new size, the canvas staying where it is; the user scale is set again after it.
  virtual void setCanvasSize(int widthTwips, int heightTwips) = 0;
  virtual int canvasWidthTwips() const = 0;
  // Left and right edges, top and bottom edges of the canvas at its present size.
  virtual void setUserScale(double left, double top, double right, double bottom) = 0;
  virtual void clear() = 0;
  // Drawing colour as 0xRRGGBB.
  virtual void setColour(unsigned rgb) = 0;
  virtual void line(double x1, double y1, double x2, double y2) = 0;
  virtual void circle(double x, double y, double radius) = 0;
  // Text with its top-left corner at (x, y), in the canvas font.
  virtual void text(double x, double y, const QString& text) = 0;
  virtual void setScrollRange(int minimum, int maximum) = 0;
  virtual void setScrollEnabled(bool enabled) = 0;
  // The vertical scroll bar's range 0..maximum, the canvas's bottom in view; 0 hides the bar.
  virtual void setVerticalScroll(int maximum) = 0;
};

}  // namespace velmora
