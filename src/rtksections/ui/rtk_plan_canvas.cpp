/*
 * Draws a PlanPlot in a widget and sets that widget in a scrolled viewport. MakePlanViewport
 * builds the viewport, the canvas inside it and two scroll bars that start disabled; ShowPlanPlot
 * later hands over a plot and sets the bars from it. setPlot keeps the plot in plot_, resizes the
 * canvas and asks for a repaint, and paintEvent draws from plot_ alone.
 */
#include "rtksections/ui/rtk_plan_canvas.h"

#include <QPainter>

#include "platform/ui/widget_names.h"
#include "shell/ui/window_registry.h"

namespace velmora {
namespace {

constexpr double kTwipsPerPixel = 15;

QColor ColourOf(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

RtkPlanCanvas::RtkPlanCanvas(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  clear();
}

void RtkPlanCanvas::clear() { setPlot(PlanPlot()); }

void RtkPlanCanvas::setPlot(const PlanPlot& plot) {
  plot_ = plot;
  // Adding 0.5 before the cast rounds to the nearest pixel: 7060 twips / 15 = 470.67, which gives
  // 471 and not 470.
  resize(static_cast<int>(plot.boxWidth / kTwipsPerPixel + 0.5), static_cast<int>(plot.boxHeight / kTwipsPerPixel + 0.5));
  update();
}

void RtkPlanCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Pixels per unit of the nominal box, kept by an enlarged box; y counted from the bottom edge.
  const double ux = PlanPlot::kNominalWidth / PlanPlot::kUnitsWide / kTwipsPerPixel;
  const double uy = plot_.nominalHeight / PlanPlot::kUnitsHigh / kTwipsPerPixel;
  const double bottom = height();
  auto at = [&](double x, double y) { return QPointF(x * ux, bottom - y * uy); };
  for (const PlotPrimitive& p : plot_.items) {
    // A dot is drawn as one point, so the pen's 3 pixels are its whole size.
    painter.setPen(QPen(ColourOf(p.rgb), p.kind == PlotPrimitive::Kind::Dot ? 3 : 1));
    switch (p.kind) {
      case PlotPrimitive::Kind::Dot:
        painter.drawPoint(at(p.x1, p.y1));
        break;
      case PlotPrimitive::Kind::Line:
        painter.drawLine(at(p.x1, p.y1), at(p.x2, p.y2));
        break;
      case PlotPrimitive::Kind::Circle:
        // Both radii use ux, so a circle stays round when uy differs from ux.
        painter.drawEllipse(at(p.x1, p.y1), p.radius * ux, p.radius * ux);
        break;
      case PlotPrimitive::Kind::Text: {
        const QPointF topLeft = at(p.x1, p.y1);
        // drawText places the baseline, while the primitive's point is the top left of the text,
        // so the font's ascent is added.
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + painter.fontMetrics().ascent()), p.text);
        break;
      }
    }
  }
}

PlanViewport MakePlanViewport(QWidget* parent, int viewportHeightTwips) {
  PlanViewport v;
  v.area = new QWidget(parent);
  const int vw = TwipsToPixels(static_cast<int>(PlanPlot::kViewportWidth));
  const int vh = TwipsToPixels(viewportHeightTwips);
  const int bar = 16;
  v.area->setFixedSize(vw + bar, vh + bar);
  v.picture1 = Named(new QWidget(v.area), "Picture1");
  v.picture1->setGeometry(0, 0, vw, vh);
  // As a child of Picture1 the canvas is clipped to it, however large setPlot makes it.
  v.picture2 = Named(new RtkPlanCanvas(v.picture1), "Picture2");
  v.hScroll = Named(new QScrollBar(Qt::Horizontal, v.area), "HScroll1");
  v.hScroll->setGeometry(0, vh, vw, bar);
  v.vScroll = Named(new QScrollBar(Qt::Vertical, v.area), "VScroll1");
  v.vScroll->setGeometry(vw, 0, bar, vh);
  v.hScroll->setRange(0, 0);
  v.vScroll->setRange(0, 0);
  v.hScroll->setEnabled(false);
  v.vScroll->setEnabled(false);
  RtkPlanCanvas* canvas = v.picture2;
  // The bars count in twips and the canvas moves the opposite way; each handler keeps the other
  // axis where it is.
  QObject::connect(v.hScroll, &QScrollBar::valueChanged, canvas, [canvas](int value) { canvas->move(-TwipsToPixels(value), canvas->y()); });
  QObject::connect(v.vScroll, &QScrollBar::valueChanged, canvas, [canvas](int value) { canvas->move(canvas->x(), -TwipsToPixels(value)); });
  return v;
}

void ShowPlanPlot(const PlanPlot& plot, RtkPlanCanvas* canvas, QScrollBar* hScroll, QScrollBar* vScroll) {
  canvas->setPlot(plot);
  canvas->move(0, 0);
  hScroll->setRange(0, plot.hScrollMax);
  vScroll->setRange(0, plot.vScrollMax);
  hScroll->setEnabled(plot.hScrollEnabled);
  vScroll->setEnabled(plot.vScrollEnabled);
}

}  // namespace velmora
