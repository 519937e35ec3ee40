#pragma once
// The profile windows' controls (zdcad, dyzdcad) and the fields of their boxes they fill, declared once
// (platform/box_controls.h): each window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "platform/box_controls.h"
#include "profile/profile_job.h"

namespace velmora {

const BoxControls<ProfileDrawingBoxes>& ProfileDrawingControls();  // zdcad
const BoxControls<SingleProfileBoxes>& SingleProfileControls();    // dyzdcad

}  // namespace velmora
