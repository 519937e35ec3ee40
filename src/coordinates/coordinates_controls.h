#pragma once
// The coordinate windows' controls and the fields of their boxes they fill, declared once
// (platform/box_controls.h): each window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "coordinates/rotation.h"
#include "platform/box_controls.h"

namespace velmora {

const BoxControls<RotationWindowBoxes>& RotationControls();  // zbxzh

}  // namespace velmora
