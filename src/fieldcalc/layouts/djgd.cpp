// The point-distance-elevation-code list: the station, then "number,offset,elevation,code" lines
// (the centre's code "dx"), the line "RTK,0,0" and an empty line.
#include "fieldcalc/layouts/layout_writers.h"

namespace velmora {
namespace {

void ForConversion(TextWriter& out, const ConversionLayoutSection& s) { layout_text::ConversionPointLines(out, s, true); }

}  // namespace

extern const LayoutWriters kDjgdWriters{.conversion = ForConversion};

}  // namespace velmora
