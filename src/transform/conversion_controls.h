#pragma once
// The conversion window's controls (ssygs) and the fields of its boxes they fill, declared once
// (platform/box_controls.h): the window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "platform/box_controls.h"
#include "transform/format_conversion.h"

namespace velmora {

const BoxControls<ConversionBoxes>& ConversionControls();

}  // namespace velmora
