#pragma once
// The transformation windows' controls and the fields of their boxes they fill, declared once
// (platform/box_controls.h): each window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "platform/box_controls.h"
#include "transform/chainage_renumber.h"
#include "transform/format_conversion.h"

namespace velmora {

const BoxControls<ConversionBoxes>& ConversionControls();  // ssygs
const BoxControls<RenumberBoxes>& RenumberControls();      // xlzhfp

}  // namespace velmora
