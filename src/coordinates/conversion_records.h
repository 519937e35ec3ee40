#pragma once
// What the coordinate format conversion keeps between runs beside its job (CoordinateConversionJob,
// made by the dialog nikoncode from its boxes).
#include <cstdint>

namespace velmora {

struct ConversionRequest {
  // Undefined codes of the last run, and the conversion's own two-press mark of the range target:
  // the dialog asks once while it is 0. The conversion keeps its own counter, so a geodesy run that
  // counts points never skips that question.
  int32_t RunCounter = 0;
};

}  // namespace velmora
