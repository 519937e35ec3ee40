// The view rule of the alignment drawings: the extent of the points, its east edge at least 1000 m
// east of the last point (the tables stand 500 m east of it), centre and height in doubles.
#include "alignment/alignment_view.h"

#include <system_error>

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

AlignmentDrawing::AlignmentDrawing() = default;
AlignmentDrawing::~AlignmentDrawing() = default;

void AlignmentDrawing::draw(AlignmentState state, std::span<const double> east, std::span<const double> north,
                            const std::function<void(DxfWriter&)>& draw) {
  name_ = state.job.DxfFileName;
  run_ = &state.run;
  view_ = state.run;
  SetAlignmentView(view_, east, north);
  dxf_ = std::make_unique<DxfWriter>();
  opened_ = dxf_->open(name_);
  if (!opened_) return;
  dxf_->WriteDxfHeader();
  dxf_->WriteDxfTablesWithView(view_);
  dxf_->BeginDxfEntities();
  draw(*dxf_);
}

bool AlignmentDrawing::end(Ui& ui, const QString& errorTitle) {
  if (run_) {
    run_->ViewCenterX = view_.ViewCenterX;
    run_->ViewCenterY = view_.ViewCenterY;
    run_->ViewHeight = view_.ViewHeight;
  }
  if (!opened_) {
    ui.message(CannotCreateMessage(name_), Buttons::Ok, Icon::Critical, errorTitle);
    return false;
  }
  opened_ = false;
  if (!dxf_->EndDxfFile()) {
    ui.message(WriteFailedMessage(name_), Buttons::Ok, Icon::Critical, errorTitle);
    return false;
  }
  return true;
}

bool WriteAlignmentDrawing(AlignmentState state, Ui& ui, const QString& errorTitle, std::span<const double> east,
                           std::span<const double> north, const std::function<void(DxfWriter&)>& draw) {
  AlignmentDrawing drawing;
  drawing.draw(state, east, north, draw);
  return drawing.end(ui, errorTitle);
}

Beside::Beside(const std::function<void()>& work) {
  try {
    thread_ = std::thread(work);
  } catch (const std::system_error&) {
    work();
  }
}

}  // namespace velmora
