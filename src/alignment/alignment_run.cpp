#include "alignment/alignment_run.h"

#include "alignment/boundary_point_table.h"
#include "alignment/circular_curves.h"
#include "alignment/turning_point_table.h"
#include "alignment/alignment_state.h"

namespace velmora {

void RunAlignmentWorker(AlignmentState state, Ui& ui, AlignmentPort& port, const Parallelism& parallelism) {
  const QString& mode = state.job.OutputFormatCode;
  if (mode == QLatin1String("zhixian_csv")) {
    TurningPointTable(state, ui, port, parallelism);
  } else if (mode == QLatin1String("jiezhidian_csv") || mode == QLatin1String("line")) {
    BoundaryPointTable(state, ui, port);
  } else if (mode == QLatin1String("quxian_csv")) {
    CurveElementTable(state, ui, port);
  } else if (mode == QLatin1String("zxhexianTJZH")) {
    TurningPointsCurvesStations(state, ui, port, parallelism);
  }
}

}  // namespace velmora
