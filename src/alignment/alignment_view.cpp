// The view rule of the alignment drawings: the extent of the points, its east edge at least 1000 m
// east of the last point (the tables stand 500 m east of it), centre and height in doubles.
#include "alignment/alignment_view.h"

#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"
#include "fieldcalc/level_sections.h"
#include "platform/ui_port.h"
#include "alignment/alignment_state.h"

namespace velmora {

void SetAlignmentView(DrawingRunState& run, std::span<const double> east, std::span<const double> north) {
  double maxN = north[0], minN = north[0], maxE = east[0], minE = east[0];
  for (size_t i = 0; i < east.size(); ++i) {
    if (north[i] > maxN) maxN = north[i];
    if (north[i] < minN) minN = north[i];
    if (east[i] > maxE) maxE = east[i];
    if (east[i] < minE) minE = east[i];
  }
  const double reach = east.back() + 1000;
  if (maxE < reach) maxE = reach;
  run.ViewCenterX = (maxE + minE) / 2;
  run.ViewCenterY = (maxN + minN) / 2;
  run.ViewHeight = maxN - minN;
}

bool WriteAlignmentDrawing(AlignmentState state, Ui& ui, const QString& errorTitle, std::span<const double> east,
                           std::span<const double> north, const std::function<void(DxfWriter&)>& draw) {
  const QString& name = state.job.DxfFileName;
  SetAlignmentView(state.run, east, north);
  DxfWriter dxf;
  if (!dxf.open(name)) {
    ui.message(CannotCreateMessage(name), Buttons::Ok, Icon::Critical, errorTitle);
    return false;
  }
  dxf.WriteDxfHeader();
  dxf.WriteDxfTablesWithView(state.run);
  dxf.BeginDxfEntities();
  draw(dxf);
  if (!dxf.EndDxfFile()) {
    ui.message(WriteFailedMessage(name), Buttons::Ok, Icon::Critical, errorTitle);
    return false;
  }
  return true;
}

}  // namespace velmora
