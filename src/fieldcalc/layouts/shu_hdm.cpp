// The vertical distance/elevation text: the station line, then one "offset,elevation" line a point
// (offsets from the centre, no terminator; an empty line after each section when the computation
// asks for one).
#include "fieldcalc/layouts/layout_writers.h"

namespace velmora {
namespace {

using namespace layout_text;

void ForComputations(const SecondFormatSection& s) {
  QByteArray& out = s.out;
  const CentreView c = CentreOf(s);
  AppendText(out, s.station);
  out += kEol;
  for (int i = 0; i < c.n(); ++i) {
    Mask(out, c.offset(i), s.shuHdmOffsetMask);
    AppendByte(out, ',');
    Mask(out, c.elevation(i), "###0.00");
    out += kEol;
  }
  if (s.options.shuHdmBlankLine) out += kEol;
}

}  // namespace

extern const LayoutWriters kShuHdmWriters{.secondFormat = ForComputations};

}  // namespace velmora
