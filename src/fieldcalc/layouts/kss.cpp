// The regional blank-separated text: the station, then one "offset rise" line a point.
#include "fieldcalc/layouts/layout_writers.h"

namespace velmora {
namespace {

using namespace layout_text;

// The offsets left of the centre without their sign, the rises from the centre.
void ForComputations(const SecondFormatSection& s) {
  QByteArray& out = s.out;
  const CentreView c = CentreOf(s);
  AppendText(out, s.station);
  out += kEol;
  for (int i = 0; i < c.n(); ++i) {
    const float o = c.offset(i);
    RoundedBare(out, i < c.k ? std::fabs(o) : o);
    AppendByte(out, ' ');
    Mask(out, c.rise(i), "###0.00");
    out += kEol;
  }
}

// The RTK runs: signed offsets and the elevations themselves.
void Rtk(RtkLayoutSection& s, SectionLines& w) {
  w.write(s.station());
  w.endLine();
  for (int i = 1; i <= s.n; ++i) {
    w.writeMask(s.dd(i), "####0.00");
    w.writeAscii(" ");
    w.writeMask(s.h(i), "####0.00");
    w.endLine();
  }
}

}  // namespace

extern const LayoutWriters kKssWriters{.secondFormat = ForComputations, .rtk = Rtk};

}  // namespace velmora
