// The table's rows of the drawings and profiles.
#include "support/tool_table_parts.h"

namespace velmora::fuzz {

std::vector<ToolRow> DrawingRows() { return {}; }

}  // namespace velmora::fuzz
