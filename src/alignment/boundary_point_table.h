#pragma once
// Boundary points ("jiezhidian_csv": table and drawing; "line": drawing with an empty table).
namespace velmora {

struct AppState;
class AlignmentPort;
class Ui;

void BoundaryPointTable(AppState& state, Ui& ui, AlignmentPort& port);

}  // namespace velmora
