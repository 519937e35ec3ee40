#pragma once
// The plan-sketch row of a longitudinal-profile table: one station's feature drawn into the strip
// that shows the route from above (the route runs along the strip's middle line, x as in the
// profile above it).
#include <QString>

#include "drawing/dxf_writer.h"
#include "drawing/drawing_state.h"

namespace velmora {


// Draws the feature of `code` (compared exactly; "shuzi", a lower-case or unknown code draws nothing
// and looks nothing up) at x: its name text, lines across the strip, symbols, flow arrows and a
// callout that writes the name on a shelf above the profile point (x, yS). yR is the strip's lower
// edge and yP its middle line; every text takes `style`.
//
// Reads ProfileRowTable::PlanSketchRowHeight (H: cross lines run from yR to yR + H - 1),
// DrawingOptions::ProfileRowKind (along or against the direction of travel: which side a Z or Y code
// is drawn on; not judged or any other word leaves those drawings out) and ProfileFlowRelation (with or against the flow: orientation of
// sluices, gates and drops; any other value leaves the symbol out, not its name), and the run's
// symbol counts. Each name
// lookup leaves its result in CurrentSection::SectionPointTotal and FeatureCodeValue.
void DrawPlanSketchFeature(DxfWriter& dxf, DrawingState state, const QString& code, double x, double yR, double yS,
                           double yP, const QString& style);

}  // namespace velmora
