#pragma once
// The geodesy windows' controls and the fields of their boxes they fill, declared once
// (platform/box_controls.h): each window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "geodesy/angle_file.h"
#include "geodesy/forward_projection.h"
#include "geodesy/inverse_projection.h"
#include "geodesy/level_iangle.h"
#include "geodesy/single_point.h"
#include "geodesy/zone_change.h"
#include "platform/box_controls.h"

namespace velmora {

const BoxControls<IAngleBoxes>& IAngleControls();                      // ijisuan
const BoxControls<SingleProjectionBoxes>& SingleProjectionControls();  // gstyzfs
const BoxControls<SingleZoneChangeBoxes>& SingleZoneChangeControls();  // hd92
const BoxControls<AngleFileBoxes>& AngleFileControls();                // jiaodudanwei
const BoxControls<InverseBoxes>& InverseControls();                    // gstyfs
const BoxControls<ForwardBoxes>& ForwardControls();                    // gstyzs
const BoxControls<MultiZoneBoxes>& MultiZoneControls();                // hdddjs

}  // namespace velmora
