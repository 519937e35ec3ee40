#pragma once
#include <cstdint>
// State of a raw-data check run.
namespace velmora {

struct CheckRunState {
  // The scale denominators (1:N) of a profile drawing, horizontal and vertical.
  int32_t PreviewScaleH = 0;
  int32_t PreviewScaleV = 0;
};

}  // namespace velmora
