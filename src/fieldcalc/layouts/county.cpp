// The county one-line csv: the station, then "offset,elevation" pairs from the centre.
#include "fieldcalc/layouts/layout_writers.h"

namespace velmora {
namespace {

void ForComputations(const SecondFormatSection& s) {
  AppendText(s.out, s.station);
  AppendByte(s.out, ',');
  layout_text::AppendPairs(s, true);
}

void Rtk(RtkLayoutSection& s, SectionLines& w) {
  w.write(s.station());
  for (int i = 1; i <= s.n; ++i) {
    w.writeAscii(",");
    w.writeMask(s.dd(i), "####0.0#");
    w.writeAscii(",");
    w.writeMask(s.h(i), "###0.00");
  }
  w.endLine();
}

}  // namespace

extern const LayoutWriters kCountyWriters{.secondFormat = ForComputations, .rtk = Rtk};

}  // namespace velmora
