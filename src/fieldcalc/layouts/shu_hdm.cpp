// The vertical distance/elevation text: the station line, then one "offset,elevation" line a point
// (offsets from the centre, no terminator; an empty line after each section when the computation
// asks for one).
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/layouts/layout_writers.h"

namespace velmora {
namespace {

using namespace layout_text;

void ForComputations(const SecondFormatSection& s) {
  QByteArray& out = s.out;
  const CentreView c = CentreOf(s);
  AppendText(out, s.station);
  out += kEol;
  for (int i = 0; i < c.n(); ++i) {
    Mask(out, c.offset(i), s.shuHdmOffsetMask);
    AppendByte(out, ',');
    Mask(out, c.elevation(i), "###0.00");
    out += kEol;
  }
  if (s.options.shuHdmBlankLine) out += kEol;
}

// The field computations' vertical input ("距离、高程(竖向)") is this layout: the station line, then
// one "distance,elevation" line a point; a point line with a second comma closes its section.
BeginSectionReader ReadVertical(TextReader& in, const QString& fileName, int pointBound, BeginReadingRules rules) {
  return BeginSectionReader(in, VerticalLayout::Pairs, fileName, pointBound, rules);
}

}  // namespace

extern const LayoutWriters kShuHdmWriters{.secondFormat = ForComputations};
extern const LayoutReaders kShuHdmReaders{.vertical = ReadVertical};

}  // namespace velmora
