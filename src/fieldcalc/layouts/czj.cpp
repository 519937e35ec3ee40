// The user file czj: the station, then "offset,rise" pairs each side, nearest point first.
#include "fieldcalc/layouts/layout_writers.h"

namespace velmora {
namespace {

using namespace layout_text;

void ForComputations(const SecondFormatSection& s) {
  QByteArray& out = s.out;
  const CentreView c = CentreOf(s);
  AppendText(out, s.station);
  out += kEol;
  AppendSides(out, c, ',', [&](int i) {
    RoundedBare(out, std::fabs(c.offset(i)));
    AppendByte(out, ',');
    Mask(out, c.rise(i), "###0.00");
  });
}

}  // namespace

extern const LayoutWriters kCzjWriters{.secondFormat = ForComputations};

}  // namespace velmora
