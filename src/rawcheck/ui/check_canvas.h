#pragma once
// The preview of the check windows: the canvas `Picture2` inside the view `Picture1`, with the scroll
// bar `HScroll1` under the view and its own vertical bar at the view's right edge, shown while the
// canvas is taller than the view. The canvas keeps its primitives (CanvasRecord) and paints them, so
// a drawing survives covering and scrolling.
#include <QFont>
#include <QFrame>
#include <QScrollBar>
#include <QWidget>

#include "rawcheck/canvas_record.h"

class QPainter;

namespace velmora {

// The canvas font: 9-point "宋体", or a CJK font that the system has.
QFont CheckCanvasFont();

// Paints a canvas record with pixelsPerTwip (1/15 on screen); used by the canvas and by tests that
// render a preview onto an image.
void PaintCanvasRecord(QPainter& painter, const CanvasRecord& record, double pixelsPerTwip);

class CheckCanvas : public QWidget, public PreviewCanvas {
  Q_OBJECT

 public:
  // view: Picture1 (the canvas's parent); scroll: HScroll1.
  CheckCanvas(QFrame* view, QScrollBar* scroll, int viewWidthTwips, int viewHeightTwips);

  const CanvasRecord& record() const { return record_; }

  int viewWidthTwips() const override { return record_.viewWidthTwips(); }
  int viewHeightTwips() const override { return record_.viewHeightTwips(); }
  void resetCanvas(int widthTwips, int heightTwips) override;
  void setCanvasSize(int widthTwips, int heightTwips) override;
  int canvasWidthTwips() const override { return record_.canvasWidthTwips(); }
  void setUserScale(double left, double top, double right, double bottom) override {
    record_.setUserScale(left, top, right, bottom);
  }
  void clear() override;
  void setColour(unsigned rgb) override { record_.setColour(rgb); }
  void line(double x1, double y1, double x2, double y2) override;
  void circle(double x, double y, double radius) override;
  void text(double x, double y, const QString& text) override;
  void setScrollRange(int minimum, int maximum) override;
  void setScrollEnabled(bool enabled) override;
  void setVerticalScroll(int maximum) override;
  QScrollBar* verticalScrollBar() const { return vscroll_; }

  // Places the canvas at a position in twips inside the view (the scroll bar's change moves it).
  void placeTwips(int left, int top);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void resizeToRecord();
  CanvasRecord record_;
  QScrollBar* scroll_;
  QScrollBar* vscroll_;
  int left_ = 0, top_ = 0;
};

}  // namespace velmora
