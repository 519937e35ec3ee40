#pragma once
// The names of a cross-section drawing: the name the window proposes for a chosen source file, and
// the name a typed drawing name becomes before the run.
#include <QString>

namespace velmora {

// The proposed drawing for a source file: the path less its extension (".txt", ".csv", ".ccl",
// ".cgh", ".hsy", ".shd", ".hdm", ".xls", ".hd" or ".xlsx", letter case ignored), trimmed, followed by
// "横断图hd.dxf"; a path with another ending gives "横断图hd.dxf" alone.
// "d:\data\s1.ccl" -> "d:\data\s1横断图hd.dxf".
QString ProposedDrawingName(const QString& sourcePath);

// The drawing's name as typed becomes: the name less ".txt", ".csv", ".ccl", ".dxf" or ".cgh" (or
// else ".hd"), trimmed, then ".dxf" appended and trimmed. When the name still ends in a three-letter
// extension after the cut, that extension (lower case, with its point) goes to `keptExtension` and
// the cut name is returned; the caller asks the user about it. "road.DXF" -> "road.dxf",
// "x.abc.dxf" -> ".abc" kept, "plan.rev2.dxf" -> "plan.rev2.dxf".
QString NormalisedDrawingName(const QString& typed, QString* keptExtension);

// False when an existing drawing at `path` cannot be replaced: another program holds it open, it is
// read-only, or it is a folder. A path with no file is fine.
bool CanReplaceDrawing(const QString& path);

}  // namespace velmora
