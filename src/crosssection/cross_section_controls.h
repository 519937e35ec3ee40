#pragma once
// The cross-section drawing window's controls (hdcad) and the fields of its boxes they fill, declared
// once (platform/box_controls.h): the window's boxes() reads them so, and the table of tools types
// into the boxes by the same names.
#include "crosssection/cross_section_job.h"
#include "platform/box_controls.h"

namespace velmora {

// The source layouts' option buttons, in the order of the drawing's list of layouts.
inline constexpr const char* kCrossSectionLayoutOptions[] = {"Option4",  "Option8",  "Option13", "Option18",
                                                             "Option14", "Option21", "Option19", "Option20"};

const BoxControls<CrossSectionDrawingBoxes>& CrossSectionControls();

}  // namespace velmora
