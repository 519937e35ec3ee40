// The BEGIN blocks: "BEGIN,station:number", then one "offset,elevation" line a point. The municipal
// layout (Hezeshizheng) writes the station as it stands and the number under "#####".
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/layouts/layout_writers.h"

#include "fieldcalc/station_value.h"
#include "platform/text_writer.h"

namespace velmora {
namespace {

// The RTK runs: the station value under "##00000.000" and the number under "####0000" in the
// one-step run, "########0.000" and "#######0" in the code-list conversion.
void RtkBlock(RtkLayoutSection& s, SectionLines& w, bool heze) {
  w.writeAscii("BEGIN,");
  double v = 0;
  if (heze) {
    w.write(s.station());
    w.writeAscii(":");
    w.writeMask(s.ordinal, "#####");
  } else if (s.oneStep) {
    if (s.stationValue(v)) {
      w.writeMask(v, "##00000.000");
    } else {
      w.write(s.station());
    }
    w.writeAscii(":");
    w.writeMask(s.ordinal, "####0000");
  } else {
    if (s.stationValue(v)) {
      w.writeMask(v, "########0.000");
    } else {
      w.write(s.station());
    }
    w.writeAscii(":");
    w.writeMask(s.ordinal, "#######0");
  }
  w.endLine();
  for (int i = 1; i <= s.n; ++i) {
    w.writeMask(s.dd(i), "####0.0#");
    w.writeAscii(",");
    w.writeMask(s.h(i), "####0.00");
    w.endLine();
  }
}

void RtkBegin(RtkLayoutSection& s, SectionLines& w) { RtkBlock(s, w, false); }
void RtkMunicipal(RtkLayoutSection& s, SectionLines& w) { RtkBlock(s, w, true); }

// The conversion: a station with "+" as its value under "##00000.00", its fraction kept to the
// centimetre the mask holds (0+012.5 -> 00012.50): rounded to whole metres, two sections 0.4 m apart
// would share one header.
void ForConversion(TextWriter& out, const ConversionLayoutSection& s) {
  const int k = s.centre();
  out.writeAscii("BEGIN,");
  // A number part that is no number (a run of numbered sections reads its stations unchecked) has
  // no value to write: the station stays as it is, never 0.
  if (const std::optional<double> v = StationValueReduced(s.station); v && StationMetresFitText(*v)) {
    out.writeMask(*v, "##00000.00");
  } else {
    out.write(s.station);
  }
  out.writeAscii(":");
  out.writeMask(s.ordinal, "####0000");
  out.endLine();
  layout_text::ConversionOffsetLines(out, s, k);
}

// The BEGIN file as the field computations and the BEGIN drawing read it: a header stands for its
// station, "END" lines are skipped (or close a section, by the drawing's rules), and a point line may
// carry text after a further comma.
BeginSectionReader ReadBegin(TextReader& in, const QString& fileName, int pointBound, BeginReadingRules rules) {
  return BeginSectionReader(in, VerticalLayout::Begin, fileName, pointBound, rules);
}

}  // namespace

extern const LayoutReaders kBeginReaders{.vertical = ReadBegin};
extern const LayoutWriters kBeginWriters{.rtk = RtkBegin, .conversion = ForConversion};
extern const LayoutWriters kMunicipalWriters{.rtk = RtkMunicipal};

}  // namespace velmora
