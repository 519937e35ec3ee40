// The south-east road layout (.dny): the station, then for each side its count and its
// "offset,rise" pairs, nearest the centre first.
#include "fieldcalc/layouts/layout_writers.h"

namespace velmora {
namespace {

void Rtk(RtkLayoutSection& s, SectionLines& w) {
  const int k = s.k;
  w.write(s.station());
  w.endLine();
  w.writeBare(k - 1);
  w.writeAscii(",");
  for (int i = k - 1; i >= 1; --i) {
    w.writeMask(std::fabs(s.dd(i)), "####0.0#");
    w.writeAscii(",");
    w.writeMask(s.dh(i), "####0.00");
    if (i > 1) w.writeAscii(",");
  }
  w.endLine();
  w.writeBare(s.n - k);
  w.writeAscii(",");
  for (int i = k + 1; i <= s.n; ++i) {
    w.writeMask(s.dd(i), "####0.0#");
    w.writeAscii(",");
    w.writeMask(s.dh(i), "####0.00");
    if (i < s.n) w.writeAscii(",");
  }
  w.endLine();
}

}  // namespace

extern const LayoutWriters kDnyWriters{.rtk = Rtk};

}  // namespace velmora
