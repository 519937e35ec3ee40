#pragma once
// The field computation windows' controls and the fields of their boxes they fill, declared once
// (platform/box_controls.h): each window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "fieldcalc/height_diff.h"
#include "fieldcalc/level_job.h"
#include "platform/box_controls.h"

namespace velmora {

const BoxControls<LevelSectionsBoxes>& LevelSectionsControls();  // jisuan
const BoxControls<HeightDiffBoxes>& HeightDiffControls();          // gaochazg

}  // namespace velmora
