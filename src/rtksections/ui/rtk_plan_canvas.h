#pragma once
// The drawing box of a plan plot (`Picture2`): draws the primitives of a PlanPlot with y upward from
// its bottom left, at the nominal box's twips per unit, sized to the plot's box in twips.
#include <QScrollBar>
#include <QWidget>

#include "rtksections/rtk_plan_plot.h"

namespace velmora {

class RtkPlanCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit RtkPlanCanvas(QWidget* parent = nullptr);
  // Shows a plot (its box size included); an empty plot clears the box.
  void setPlot(const PlanPlot& plot);
  void clear();
  const PlanPlot& plot() const { return plot_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PlanPlot plot_;
};

// The preview area of a window: the fixed viewport `Picture1` (7050 twips wide, `viewportHeight`
// high) holding the drawing box `Picture2`, with `HScroll1` below and `VScroll1` to the right, both
// moving the box. `area` is the widget to put into the window's layout.
struct PlanViewport {
  QWidget* area = nullptr;
  QWidget* picture1 = nullptr;
  RtkPlanCanvas* picture2 = nullptr;
  QScrollBar* hScroll = nullptr;
  QScrollBar* vScroll = nullptr;
};
PlanViewport MakePlanViewport(QWidget* parent, int viewportHeightTwips);

// Shows a plot in the box and sets the scroll bars' ranges and states from it.
void ShowPlanPlot(const PlanPlot& plot, RtkPlanCanvas* canvas, QScrollBar* hScroll, QScrollBar* vScroll);

}  // namespace velmora
