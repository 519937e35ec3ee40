#pragma once
// The result check window's controls (zjhdmsj) and the fields of its boxes they fill, declared once
// (platform/box_controls.h): the window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "platform/box_controls.h"
#include "resultcheck/result_check_job.h"

namespace velmora {

const BoxControls<ResultCheckBoxes>& ResultCheckControls();  // zjhdmsj

}  // namespace velmora
