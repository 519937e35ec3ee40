#pragma once
// The countersign block: a table 15 mm wide and 75 mm high hung outside the upper left corner of a
// sheet's inner frame, in which other departments sign the drawing. Three columns of 5 mm and three
// rows of 25 mm; the headings "会签单位", "会签者" and "日 期" are written upwards in the column next
// to the frame, the two outer columns stay empty for the signatures. All its words are fixed.
#include <QString>

#include "drawing/dxf_writer.h"
#include "drawing/profile_sheet.h"
#include "shell/shell_records.h"

namespace velmora {

// Draws the block against the inner frame whose lower left corner is (frameLeft, frameBottom):
// 7 lines, then 3 texts, on layer "tq" in style "Hztxt", its top at frameBottom + frameHeight. The
// layer and the two styles passed are not used, nor is frameWidth; a frame lower than 75 mm lets
// the block reach below its bottom edge. Its signature is that of CountersignBlockDrawer, so the
// profile frame takes it as it is.
void DrawCountersignBlock(DxfWriter& dxf, const QString& layerName, const QString& numberStyle,
                          const QString& textStyle, const DxfValue& frameLeft, const DxfValue& frameBottom,
                          const DxfValue& frameWidth, const DxfValue& frameHeight);

// Lets the profile frame draw the countersign block when the title-block switch says so: copies
// CountersignBlockFlag and hands it DrawCountersignBlock.
void UseCountersignBlock(ProfileSheetInputs& inputs, const TitleBlockFields& fields);

}  // namespace velmora
