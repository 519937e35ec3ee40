#pragma once
// The large-section report window's controls (dhdxx) and the fields of its boxes they fill, declared
// once (platform/box_controls.h): the window's boxes() reads them so, and the table of tools types into
// the boxes by the same names.
#include "largesection/large_section_report.h"
#include "platform/box_controls.h"

namespace velmora {

const BoxControls<LargeSectionReportBoxes>& LargeSectionReportControls();

}  // namespace velmora
