// The table's rows of the raw and result checks and the RTK tools.
#include "support/tool_table_parts.h"

namespace velmora::fuzz {

std::vector<ToolRow> CheckAndRtkRows() { return {}; }

}  // namespace velmora::fuzz
