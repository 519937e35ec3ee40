// The view rule of the alignment drawings: the extent of the points, its east edge at least 1000 m
// east of the last point (the tables stand 500 m east of it), centre and height in doubles.
#include "alignment/alignment_view.h"

#include <system_error>
#include <thread>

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

namespace {

// Header, tables with the view and the start of the entities.
void BeginAlignmentDrawing(DxfWriter& dxf, const DrawingRunState& run) {
  dxf.WriteDxfHeader();
  dxf.WriteDxfTablesWithView(run);
  dxf.BeginDxfEntities();
}

// Opens the drawing, lets `write` write its entities and ends the file; a drawing that cannot be
// created or stored is named in a message.
template <class Write>
bool StoreAlignmentDrawing(const QString& name, Ui& ui, const QString& errorTitle, Write&& write) {
  DxfWriter dxf;
  if (!dxf.open(name)) {
    ui.message(CannotCreateMessage(name), Buttons::Ok, Icon::Critical, errorTitle);
    return false;
  }
  write(dxf);
  if (!dxf.EndDxfFile()) {
    ui.message(WriteFailedMessage(name), Buttons::Ok, Icon::Critical, errorTitle);
    return false;
  }
  return true;
}

}  // namespace

bool WriteAlignmentDrawing(AlignmentState state, Ui& ui, const QString& errorTitle, std::span<const double> east,
                           std::span<const double> north, const std::function<void(DxfWriter&)>& draw) {
  SetAlignmentView(state.run, east, north);
  return StoreAlignmentDrawing(state.job.DxfFileName, ui, errorTitle, [&](DxfWriter& dxf) {
    BeginAlignmentDrawing(dxf, state.run);
    draw(dxf);
  });
}

void AlignmentDrawing::start(const DrawingRunState& run) {
  run_ = run;
  SetAlignmentView(run_, east_, north_);
  const auto draw = [this] {
    DxfWriter dxf(lines_);
    BeginAlignmentDrawing(dxf, run_);
    draw_(dxf);
  };
  try {
    thread_ = std::thread(draw);
  } catch (const std::system_error&) {
    draw();  // no thread to be had: drawn here and now
  }
}

void AlignmentDrawing::wait() {
  if (thread_.joinable()) thread_.join();
}

AlignmentDrawing::~AlignmentDrawing() { wait(); }

bool AlignmentDrawing::store(AlignmentState state, Ui& ui, const QString& errorTitle) {
  SetAlignmentView(state.run, east_, north_);
  wait();
  return StoreAlignmentDrawing(state.job.DxfFileName, ui, errorTitle, [&](DxfWriter& dxf) {
    dxf.WriteDxfBytes(lines_.bytes().constData(), lines_.bytes().size());
  });
}

}  // namespace velmora
