// The company's three section texts: stations led by "K" with a line each side (JbyyK), one
// blank-separated line a section (JbyyOneLine) and a station line with one line a point
// (JbyyColumns).
#include "fieldcalc/layouts/layout_writers.h"

#include "platform/numtext.h"

namespace velmora {
namespace {

void LedByK(RtkLayoutSection& s, SectionLines& w) {
  const int k = s.k;
  if (!s.station().toUpper().startsWith(u'K')) s.station() = QLatin1Char('K') + (s.oneStep ? s.station().trimmed() : s.station());
  w.write(s.station());
  w.writeAscii(",");
  w.writeMask(s.h(k), "####0.000");
  w.endLine();
  if (k > 1) {
    for (int i = k - 1; i >= 1; --i) {
      w.writeMask(std::fabs(s.dd(i)), "####0.00");
      w.writeAscii(",");
      w.writeMask(s.h(i), "####0.000");
      if (i > 1) w.writeAscii(",");
    }
    w.endLine();
  }
  if (k < s.n) {
    for (int i = k + 1; i <= s.n; ++i) {
      w.writeMask(s.dd(i), "####0.00");
      w.writeAscii(",");
      w.writeMask(s.h(i), "####0.000");
      if (i < s.n) w.writeAscii(",");
    }
    w.endLine();
  }
}

void OneLine(RtkLayoutSection& s, SectionLines& w) {
  const int k = s.k;
  double v = 0;
  if (s.stationValue(v)) s.station() = PlainNumber(v);
  w.write(s.station());
  w.writeAscii(" ");
  w.writeMask(s.h(k), "####0.000");
  w.writeAscii(" ");
  for (int i = 1; i < k; ++i) {
    w.writeMask(s.dd(i), "####0.00");
    w.writeAscii(" ");
    w.writeMask(s.h(i), "####0.000");
    w.writeAscii(" ");
  }
  w.writeAscii(" ");
  for (int i = k + 1; i <= s.n; ++i) {
    w.writeMask(s.dd(i), "####0.00");
    w.writeAscii(" ");
    w.writeMask(s.h(i), "####0.000");
    if (i < s.n) w.writeAscii(" ");
  }
  w.endLine();  // also when the centre is the last point
}

void Columns(RtkLayoutSection& s, SectionLines& w) {
  w.write(s.station());
  w.endLine();
  for (int i = 1; i <= s.n; ++i) {
    w.writeMask(s.dd(i), "####0.00");
    w.writeAscii(" ");
    w.writeMask(s.h(i), "####0.000");
    w.endLine();
  }
}

}  // namespace

extern const LayoutWriters kJbyyKWriters{.rtk = LedByK};
extern const LayoutWriters kJbyyOneLineWriters{.rtk = OneLine};
extern const LayoutWriters kJbyyColumnsWriters{.rtk = Columns};

}  // namespace velmora
