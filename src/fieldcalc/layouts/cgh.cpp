// The design section file (.cgh): "station,N,K," then "distance,elevation" pairs on one line.
#include "fieldcalc/layouts/layout_writers.h"

#include "fieldcalc/layouts/layout_readers.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"

namespace velmora {
namespace {

void ForComputations(const SecondFormatSection& s) { layout_text::AppendCountedPairs(s, false); }

// The RTK runs: the distances from the leftmost point; the one-step run writes the elevations as
// plain numbers, the code-list conversion under "###0.00".
void Rtk(RtkLayoutSection& s, SectionLines& w) {
  w.write(s.station().trimmed());
  w.writeAscii(",");
  w.writeInteger(s.n);
  w.writeAscii(",");
  w.writeInteger(s.k);
  for (int i = 1; i <= s.n; ++i) {
    w.writeAscii(",");
    w.writeMask(s.d[i], "####0.0#");
    w.writeAscii(",");
    if (s.oneStep) {
      w.writePlain(s.h(i));
    } else {
      w.writeMask(s.h(i), "###0.00");
    }
  }
  w.endLine();
}

// The RTK extraction: distances and elevations as plain numbers.
void RtkExtract(RtkLayoutSection& s, TextWriter& w) {
  w.write(TrimBlanks(s.station()));
  w.writeAscii(",");
  w.writeInteger(s.n);
  w.writeAscii(",");
  w.writeInteger(s.k);
  for (int i = 1; i <= s.n; ++i) {
    w.writeAscii(",");
    w.writePlain(s.d[i]);
    w.writeAscii(",");
    w.writePlain(s.h(i));
  }
  w.endLine();
}

}  // namespace

// The left/right exchange writes a design file back as general records, with the values the user
// states after the pairs, as it reads it.
extern const LayoutWriters kCghWriters{
    .general = AppendGeneralRecord, .secondFormat = ForComputations, .rtk = Rtk, .rtkExtract = RtkExtract};
extern const LayoutReaders kCghReaders{.drawing = &DrawingSectionReader::readCgh, .records = GeneralRecords};

}  // namespace velmora
