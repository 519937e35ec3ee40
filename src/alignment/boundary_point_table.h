#pragma once
#include "alignment/alignment_run.h"
// Boundary points ("jiezhidian_csv": table and drawing; "line": drawing with an empty table).
namespace velmora {

class AlignmentPort;
class Ui;

void BoundaryPointTable(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port);

}  // namespace velmora
