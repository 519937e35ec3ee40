// The view rule of the alignment drawings: the extent of the points, its east edge at least 1000 m
// east of the last point (the tables stand 500 m east of it), centre and height in doubles.
#include "alignment/alignment_view.h"

#include <new>
#include <system_error>
#include <vector>

#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"
#include "drawing/staged_dxf_sink.h"
#include "fieldcalc/level_sections.h"
#include "platform/file_messages.h"
#include "platform/text_writer.h"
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

// The drawing's bytes go to a whole-or-nothing text file: synced as soon as the drawing is ended,
// so that its sync overlaps the run's other files, and renamed only when the run says so.
class AlignmentDrawing::File : public StagedDxfSink {};

namespace {
// The writer hands its lines to the file in blocks of this size (written at once while the file is
// small, handed to the file's writing thread once it is large).
constexpr qsizetype kDrawingBlock = 256 * 1024;
}  // namespace

AlignmentDrawing::AlignmentDrawing() = default;
AlignmentDrawing::~AlignmentDrawing() = default;

bool AlignmentDrawing::open(const QString& name, Ui& ui, const QString& errorTitle) {
  name_ = name;
  file_ = std::make_unique<File>();
  opened_ = file_->open(name_);
  if (!opened_) ui.message(CannotCreateMessage(name_), Buttons::Ok, Icon::Critical, errorTitle);
  return opened_;
}

void AlignmentDrawing::draw(AlignmentState state, std::span<const double> east, std::span<const double> north,
                            const std::function<void(DxfWriter&)>& draw) {
  run_ = &state.run;
  view_ = state.run;
  SetAlignmentView(view_, east, north);
  if (!opened_) return;
  DxfWriter dxf(*file_, kDrawingBlock);
  dxf.WriteDxfHeader();
  dxf.WriteDxfTablesWithView(view_);
  dxf.BeginDxfEntities();
  draw(dxf);
  written_ = dxf.EndDxfFile();
}

bool AlignmentDrawing::end(Ui& ui, const QString& errorTitle, std::vector<StagedOutput*> before) {
  if (!opened_) {
    ui.message(CannotCreateMessage(name_), Buttons::Ok, Icon::Critical, errorTitle);
    return false;
  }
  opened_ = false;
  // A drawing that could not be written is not put in place, nor is anything of its run.
  if (!written_) {
    for (StagedOutput* out : before) {
      if (out) out->discard();
    }
    ui.message(WriteFailedMessage(name_), Buttons::Ok, Icon::Critical, errorTitle);
    return false;
  }
  before.push_back(&file_->output());
  if (CommitFailure failure; !CommitAll(before, failure)) {
    ui.message(CommitFailedMessage(failure, WriteFailedMessage(failure.failed)), Buttons::Ok, Icon::Critical, errorTitle);
    return false;
  }
  // The run's records take the view of the drawing now in place.
  if (run_) {
    run_->ViewCenterX = view_.ViewCenterX;
    run_->ViewCenterY = view_.ViewCenterY;
    run_->ViewHeight = view_.ViewHeight;
  }
  return true;
}

Beside::Beside(const std::function<void()>& work) {
  try {
    thread_ = std::thread([this, work] {
      try {
        work();
      } catch (...) {
        failure_ = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    work();
  } catch (const std::bad_alloc&) {
    work();
  }
}

}  // namespace velmora
