#pragma once
// The preview's drawing surface (Picture2) inside its frame box (Picture1), with the scroll bar
// under it (HScroll1): the Qt side of ResultPreviewCanvas. What is drawn is kept, so the surface repaints
// itself when uncovered.
#include <QFrame>
#include <QScrollBar>
#include <QWidget>

#include <vector>

#include "resultcheck/preview_canvas.h"

namespace velmora {

class PreviewSurface : public QWidget {
  Q_OBJECT
 public:
  explicit PreviewSurface(QWidget* parent);
  void clearDrawing();
  void addLine(double x1, double y1, double x2, double y2);
  void addText(double x, double y, const QString& text);
  // Pixels of a drawing coordinate.
  static QPointF ToPixels(double x, double y);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  struct Item {
    QPointF a, b;
    QString text;  // empty for a line
  };
  std::vector<Item> items_;
};

class PreviewBox : public ResultPreviewCanvas {
 public:
  // Builds Picture1 with Picture2 inside it, and HScroll1, as children of `parent`.
  explicit PreviewBox(QWidget* parent);

  void resetSurface(double widthTwips) override;
  void setScrollRange(int maximum) override;
  void setScrollEnabled(bool enabled) override;
  void line(double x1, double y1, double x2, double y2) override;
  void text(double x, double y, const QString& text) override;
  // Empties the surface (the buttons clear it before a step).
  void clear();
  // HScroll1_Change: the surface's left edge at minus the scroll value (twips).
  void scrollTo(int twips);

  QFrame* Picture1;
  PreviewSurface* Picture2;
  QScrollBar* HScroll1;
};

}  // namespace velmora
