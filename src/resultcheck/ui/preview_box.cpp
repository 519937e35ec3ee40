/*
 * Draws a section's preview with Qt: drawing units become pixels once, when a line or text is
 * added, and are kept in a list that a paint replays in order. PreviewBox passes the canvas calls
 * on to that surface and scrolls by sliding it left inside the frame, which cuts off what lies
 * outside. Widths and scroll values are in twips. resetSurface empties the list, so it has to come
 * before the lines and texts of a new drawing.
 */
#include "resultcheck/ui/preview_box.h"

#include <QPainter>

#include "platform/ui/widget_names.h"
#include "resultcheck/section_preview.h"
#include "shell/ui/window_registry.h"

namespace velmora {
namespace {

constexpr double kTwipsPerPixel = 15;
// The drawing units of the box: x from -10 to 150 over its 7900 twips, y from 90 to -10 over the
// surface's 4300 twips.
constexpr double kTwipsPerUnitX = kPreviewBoxWidth / 160;
constexpr double kTwipsPerUnitY = kPreviewSurfaceHeight / 100;

// Rounds to the nearest pixel for values from zero up: the box's 7900 twips are 526.67 pixels and
// give 527.
int Px(double twips) { return static_cast<int>(twips / kTwipsPerPixel + 0.5); }

}  // namespace

PreviewSurface::PreviewSurface(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, Qt::black);
  setPalette(p);
}

// Units (-10, 90) land on pixel (0, 0) and units (0, 0) on about (32.9, 258); y is turned round
// because pixels count downwards.
QPointF PreviewSurface::ToPixels(double x, double y) {
  return QPointF((x + 10) * kTwipsPerUnitX / kTwipsPerPixel, (90 - y) * kTwipsPerUnitY / kTwipsPerPixel);
}

void PreviewSurface::clearDrawing() {
  items_.clear();
  update();
}

void PreviewSurface::addLine(double x1, double y1, double x2, double y2) {
  items_.push_back({ToPixels(x1, y1), ToPixels(x2, y2), QString()});
  update();
}

void PreviewSurface::addText(double x, double y, const QString& text) {
  items_.push_back({ToPixels(x, y), QPointF(), text});
  update();
}

void PreviewSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  // drawText starts from the baseline, hence the shift down by the ascent.
  const int ascent = painter.fontMetrics().ascent();
  for (const Item& item : items_) {
    if (item.text.isEmpty()) {
      painter.drawLine(item.a, item.b);
    } else {
      painter.drawText(item.a + QPointF(0, ascent), item.text);  // top left at the point
    }
  }
}

PreviewBox::PreviewBox(QWidget* parent) {
  Picture1 = Named(new QFrame(parent), "Picture1");
  Picture1->setFrameShape(QFrame::Box);
  Picture1->setFixedSize(Px(kPreviewBoxWidth), Px(kPreviewBoxHeight));
  Picture2 = Named(new PreviewSurface(Picture1), "Picture2");
  Picture2->setGeometry(-1, -1, Px(kPreviewBoxWidth), Px(kPreviewSurfaceHeight));
  HScroll1 = Named(new QScrollBar(Qt::Horizontal, parent), "HScroll1");
  HScroll1->setFixedWidth(Px(kPreviewBoxWidth));
  HScroll1->setRange(0, 0);
  HScroll1->setEnabled(false);
  QObject::connect(HScroll1, &QScrollBar::valueChanged, Picture2, [this](int value) { scrollTo(value); });
}

void PreviewBox::resetSurface(double widthTwips) {
  Picture2->clearDrawing();
  Picture2->setGeometry(-1, -1, Px(widthTwips), Px(kPreviewSurfaceHeight));
  HScroll1->setValue(0);
}

void PreviewBox::setScrollRange(int maximum) { HScroll1->setRange(0, maximum); }
void PreviewBox::setScrollEnabled(bool enabled) { HScroll1->setEnabled(enabled); }
void PreviewBox::line(double x1, double y1, double x2, double y2) { Picture2->addLine(x1, y1, x2, y2); }
void PreviewBox::text(double x, double y, const QString& text) { Picture2->addText(x, y, text); }
void PreviewBox::clear() { Picture2->clearDrawing(); }

// A value of 1500 twips puts the left edge at -101 pixels; the extra -1 is the offset resetSurface
// uses too.
void PreviewBox::scrollTo(int twips) { Picture2->move(-Px(twips) - 1, -1); }

}  // namespace velmora
