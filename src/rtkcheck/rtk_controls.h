#pragma once
// The RTK check windows' controls and the fields of their boxes they fill, declared once
// (platform/box_controls.h): each window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "platform/box_controls.h"
#include "platform/window_modes.h"
#include "rtkcheck/rtk_check.h"
#include "rtkcheck/rtk_codelist.h"
#include "rtkcheck/rtk_merge.h"

namespace velmora {

const BoxControls<RtkConversionBoxes>& RtkConversionControls();  // gswqz
const BoxControls<RtkMergeBoxes>& RtkMergeControls();            // RTKhebingshuju
const BoxControls<RtkCheckBoxes>& RtkCheckControls();            // RTKsjcheck

// The code list's modes (gswqz): 单一 writes its outputs anew; 固定 adds each list's sections to the
// files a list of another day left.
const WindowModes& RtkConversionWindowModes();

}  // namespace velmora
