#pragma once
// The drawing box of a plan plot (`Picture2`): draws the primitives of a PlanPlot with y upward from
// its bottom left, at the nominal box's twips per unit, sized to the plot's box in twips.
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

}  // namespace velmora
