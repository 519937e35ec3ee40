// The centre-relative section file (.hsy): "station,N,K," then "offset,elevation" pairs, the offsets
// from the centre.
#include "fieldcalc/layouts/layout_writers.h"

#include "fieldcalc/layouts/layout_readers.h"
#include "platform/text_writer.h"

namespace velmora {
namespace {

void ForComputations(const SecondFormatSection& s) { layout_text::AppendCountedPairs(s, true); }

// The RTK runs and the RTK extraction: N and K as bare numbers; the offsets under "####0.0#" in the
// one-step run and the extraction, "####0.00" in the code-list conversion.
template <class Out>
void RtkLines(RtkLayoutSection& s, Out& w) {
  w.write(s.station());
  w.writeAscii(",");
  w.writeBare(s.n);
  w.writeAscii(",");
  w.writeBare(s.k);
  for (int i = 1; i <= s.n; ++i) {
    w.writeAscii(",");
    w.writeMask(s.dd(i), s.oneStep ? "####0.0#" : "####0.00");
    w.writeAscii(",");
    w.writeMask(s.h(i), "###0.00");
  }
  w.endLine();
}

void Rtk(RtkLayoutSection& s, SectionLines& w) { RtkLines(s, w); }

void RtkExtract(RtkLayoutSection& s, TextWriter& w) {
  s.oneStep = true;
  RtkLines(s, w);
}

}  // namespace

extern const LayoutWriters kHsyWriters{.secondFormat = ForComputations, .rtk = Rtk, .rtkExtract = RtkExtract};
extern const LayoutReaders kHsyReaders{.drawing = &DrawingSectionReader::readHsy, .records = GeneralRecords};

}  // namespace velmora
