#pragma once
// The view of the shared records for largesection: the large-section and GS drawings use the records
// of the cross-section drawings, and no others.
#include "crosssection/crosssection_state.h"

namespace velmora {

using LargeSectionState = CrossSectionState;
using ConstLargeSectionState = ConstCrossSectionState;

}  // namespace velmora
