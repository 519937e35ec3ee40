// The numbered "n,distance,elevation" lines. The RTK extraction writes one section a file; the format
// conversion's per-station files are formed by the conversion itself (one file a station, named by it).
#include "fieldcalc/layouts/layout_writers.h"

#include "platform/text_writer.h"

namespace velmora {
namespace {

void RtkExtract(RtkLayoutSection& s, TextWriter& w) {
  for (int i = 1; i <= s.n; ++i) {
    w.writeBare(i);
    w.writeAscii(",");
    w.writeMask(s.d[i], "###0.00");
    w.writeAscii(",");
    w.writeMask(s.h(i), "###0.00");
    w.endLine();
  }
}

}  // namespace

extern const LayoutWriters kGsyWriters{.rtkExtract = RtkExtract};

}  // namespace velmora
