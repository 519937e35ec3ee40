#pragma once
// The transformation windows' controls and the fields of their boxes they fill, declared once
// (platform/box_controls.h): each window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "platform/box_controls.h"
#include "platform/window_modes.h"
#include "transform/append_sections.h"
#include "transform/chainage_renumber.h"
#include "transform/format_conversion.h"
#include "transform/merge_sections.h"
#include "transform/raw_swap.h"
#include "transform/result_swap.h"

namespace velmora {

const BoxControls<ConversionBoxes>& ConversionControls();  // ssygs
const BoxControls<RenumberBoxes>& RenumberControls();      // xlzhfp
const BoxControls<ResultSwapBoxes>& ResultSwapControls();  // zh
const BoxControls<RawSwapBoxes>& RawSwapControls();        // yszy
const BoxControls<MergeBoxes>& MergeControls();            // hbhdm
const BoxControls<AppendBoxes>& AppendControls();          // duoduanmianhb

// The raw swap's modes (yszy): the levelling book, or distances and elevations with the centre
// elevation, the true and false elevations, or neither (QWG): each reads and writes its own book.
const WindowModes& RawSwapWindowModes();

}  // namespace velmora
