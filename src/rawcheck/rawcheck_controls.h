#pragma once
// The raw check windows' controls and the fields of their boxes they fill, declared once
// (platform/box_controls.h): each window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "platform/box_controls.h"
#include "rawcheck/elevation_check_job.h"
#include "rawcheck/levelling_check_job.h"

namespace velmora {

const BoxControls<LevellingCheckBoxes>& LevellingCheckControls();  // form2
const BoxControls<ElevationCheckBoxes>& ElevationCheckControls();  // zj_zhpic

}  // namespace velmora
