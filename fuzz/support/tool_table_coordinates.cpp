// The table's rows of the coordinate, geodesy and alignment tools.
#include "support/tool_table_parts.h"

namespace velmora::fuzz {

std::vector<ToolRow> CoordinateRows() { return {}; }

}  // namespace velmora::fuzz
