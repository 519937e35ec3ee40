// The numbered "n,distance,elevation" lines, one section a file. The RTK extraction writes its one
// section; the format conversion writes one file a station (the conversion names, keeps and commits
// the files, this file gives their lines).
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

// The conversion's file of a station: the distances as held, from the leftmost point.
void ConversionFile(QByteArray& out, const ConversionLayoutSection& s) {
  for (int i = 0; i < s.n(); ++i) {
    AppendBareNumber(out, i + 1);
    out += ',';
    AppendMask(out, s.d(i), "####0.0#", Precision::Single);
    out += ',';
    AppendMask(out, s.e(i), "####0.00", Precision::Single);
    out += "\r\n";
  }
}

}  // namespace

extern const LayoutWriters kGsyWriters{.rtkExtract = RtkExtract, .conversionFile = ConversionFile};

}  // namespace velmora
