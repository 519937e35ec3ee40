/*
 * Turns the drawing calls of a section preview into a picture that can be panned. Each line,
 * circle or text goes into the CanvasRecord and asks for an update, and paintEvent then replays
 * the whole record through PaintCanvasRecord. The canvas's place in the view is held in twips in
 * left_ and top_; each scroll bar changes its own axis and passes the other back unchanged.
 */
#include "rawcheck/ui/check_canvas.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>

#include "shell/ui/window_registry.h"

namespace velmora {

QFont CheckCanvasFont() {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                    QStringLiteral("AR PL UMing CN")});
  font.setPointSize(9);
  return font;
}

// Leaves the painter's state as it was given. pixelsPerTwip scales positions and radii only: text
// keeps its 9 points, and a pen width of 0 is drawn one pixel wide at any scale.
void PaintCanvasRecord(QPainter& painter, const CanvasRecord& record, double pixelsPerTwip) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setFont(CheckCanvasFont());
  const auto px = [&](double x) { return record.toTwipsX(x) * pixelsPerTwip; };
  const auto py = [&](double y) { return record.toTwipsY(y) * pixelsPerTwip; };
  for (const CanvasPrimitive& p : record.primitives()) {
    // QColor ignores the alpha byte of a QRgb, so a colour stored without one is still opaque.
    const QColor colour(static_cast<QRgb>(p.colour));
    painter.setPen(QPen(colour, 0));
    switch (p.kind) {
      case CanvasPrimitive::Line:
        painter.drawLine(QPointF(px(p.x1), py(p.y1)), QPointF(px(p.x2), py(p.y2)));
        break;
      case CanvasPrimitive::Circle: {
        // The radius is measured in units across, as the platform's circles are.
        const double r = p.x2 * record.twipsPerUnitX() * pixelsPerTwip;
        painter.drawEllipse(QPointF(px(p.x1), py(p.y1)), r, r);
        break;
      }
      case CanvasPrimitive::Text:
        painter.drawText(QRectF(px(p.x1), py(p.y1), 4000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                         p.text);
        break;
    }
  }
  painter.restore();
}

CheckCanvas::CheckCanvas(QFrame* view, QScrollBar* scroll, int viewWidthTwips, int viewHeightTwips)
    : QWidget(view),
      record_(viewWidthTwips, viewHeightTwips),
      scroll_(scroll),
      vscroll_(new QScrollBar(Qt::Vertical, view)) {
  setAutoFillBackground(false);
  scroll_->setSingleStep(150);
  scroll_->setPageStep(150);
  scroll_->setRange(0, 0);
  scroll_->setEnabled(false);
  // The canvas moves against the bar, hence the minus: at value 150 it stands at -150 twips, 10
  // pixels to the left.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) { placeTwips(-value, top_); });
  vscroll_->setObjectName(QStringLiteral("VScroll1"));
  vscroll_->setSingleStep(150);
  vscroll_->setPageStep(150);
  vscroll_->setRange(0, 0);
  vscroll_->hide();
  connect(vscroll_, &QScrollBar::valueChanged, this, [this](int value) { placeTwips(left_, -value); });
  resizeToRecord();
}

void CheckCanvas::resizeToRecord() {
  resize(TwipsToPixels(record_.canvasWidthTwips()), TwipsToPixels(record_.canvasHeightTwips()));
  update();
}

// The integer division drops the fraction towards zero, so the -2 of resetCanvas lands on pixel 0.
void CheckCanvas::placeTwips(int left, int top) {
  left_ = left;
  top_ = top;
  move(left / 15, top / 15);
}

void CheckCanvas::resetCanvas(int widthTwips, int heightTwips) {
  record_.resetCanvas(widthTwips, heightTwips);
  resizeToRecord();
  placeTwips(-2, -2);
}

void CheckCanvas::setCanvasSize(int widthTwips, int heightTwips) {
  record_.setCanvasSize(widthTwips, heightTwips);
  resizeToRecord();
}

void CheckCanvas::clear() {
  record_.clear();
  update();
}

void CheckCanvas::line(double x1, double y1, double x2, double y2) {
  record_.line(x1, y1, x2, y2);
  update();
}

void CheckCanvas::circle(double x, double y, double radius) {
  record_.circle(x, y, radius);
  update();
}

void CheckCanvas::text(double x, double y, const QString& text) {
  record_.text(x, y, text);
  update();
}

void CheckCanvas::setScrollRange(int minimum, int maximum) {
  record_.setScrollRange(minimum, maximum);
  scroll_->setRange(minimum, maximum);
}

void CheckCanvas::setScrollEnabled(bool enabled) {
  record_.setScrollEnabled(enabled);
  scroll_->setEnabled(enabled);
}

void CheckCanvas::setVerticalScroll(int maximum) {
  record_.setVerticalScroll(maximum);
  QWidget* view = parentWidget();
  if (maximum <= 0) {
    // Narrowing the range can change the value and so move the canvas to top 0; the placeTwips
    // after it has to come last.
    vscroll_->setRange(0, 0);
    vscroll_->hide();
    placeTwips(left_, -2);
    return;
  }
  const int barWidth = vscroll_->sizeHint().width();
  vscroll_->setGeometry(view->width() - barWidth, 0, barWidth, view->height());
  vscroll_->setRange(0, maximum);
  // Shows the lower end of the canvas first. setValue emits valueChanged only when the value
  // differs, so the placeTwips below is needed for a bar already at maximum.
  vscroll_->setValue(maximum);
  placeTwips(left_, -maximum);
  vscroll_->show();
  // Bar and canvas are siblings in the view, so the bar must lie on top to stay visible.
  vscroll_->raise();
}

void CheckCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintCanvasRecord(painter, record_, 1.0 / 15.0);
}

}  // namespace velmora
