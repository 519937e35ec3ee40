// The road section file (.cgl): the station and the centre elevation separated by one blank, then a
// line for each side, nearest point first.
#include "fieldcalc/layouts/layout_writers.h"

#include "platform/text_util.h"
#include "platform/text_writer.h"

namespace velmora {
namespace {

using namespace layout_text;

// The station line: the station, one blank, the centre elevation. Joined without the blank the two
// could not be told apart ("0+10070.50": 0+100 at 70.50 or 0+1007 at 0.50), and the readers of the
// layout split the line at its blank.
void ForComputations(const SecondFormatSection& s) {
  QByteArray& out = s.out;
  const CentreView c = CentreOf(s);
  AppendText(out, s.station);
  AppendByte(out, ' ');
  Mask(out, c.elevation(c.k), "###0.00");
  out += kEol;
  AppendSides(out, c, ' ', [&](int i) {
    Mask(out, c.offset(i), s.distanceMask);
    AppendByte(out, ' ');
    Mask(out, c.elevation(i), "###0.00");
  });
}

// The RTK runs: the one-step run separates by "," and writes the offsets under "####0.0#"; the
// code-list conversion separates by ", ", puts the centre elevation beside the station and writes
// the offsets under "####0.00".
void Rtk(RtkLayoutSection& s, SectionLines& w) {
  const int k = s.k;
  const char* sep = s.oneStep ? "," : ", ";
  const char* dMask = s.oneStep ? "####0.0#" : "####0.00";
  w.write(s.station());
  if (!s.oneStep) {
    w.writeAscii(", ");
    w.writeMask(s.h(k), "####0.00");
  }
  w.endLine();
  if (k > 1) {
    for (int i = k - 1; i >= 1; --i) {
      w.writeMask(s.oneStep ? std::fabs(s.dd(i)) : s.d[k] - s.d[i], dMask);
      w.writeAscii(sep);
      w.writeMask(s.h(i), "####0.00");
      if (i > 1) w.writeAscii(sep);
    }
    w.endLine();
  }
  if (k < s.n) {
    for (int i = k + 1; i <= s.n; ++i) {
      w.writeMask(s.dd(i), dMask);
      w.writeAscii(sep);
      w.writeMask(s.h(i), "####0.00");
      if (i < s.n) w.writeAscii(sep);
    }
    w.endLine();
  }
}

// The RTK extraction: a "Z" or "Y" that ends the station is cut; the station line carries the centre
// elevation; the offsets keep their sign.
void RtkExtract(RtkLayoutSection& s, TextWriter& w) {
  const int k = s.k;
  if (s.station().endsWith(u'Z') || s.station().endsWith(u'z') || s.station().endsWith(u'Y') ||
      s.station().endsWith(u'y')) {
    s.station().chop(1);
  }
  s.station() = TrimBlanks(s.station());
  w.write(s.station());
  w.writeAscii(" ");
  w.writeMask(s.h(k), "####0.0#");
  w.endLine();
  if (k > 1) {
    for (int i = k - 1; i >= 1; --i) {
      w.writeMask(s.dd(i), "####0.0#");
      w.writeAscii(" ");
      w.writeMask(s.h(i), "####0.0#");
      if (i > 1) w.writeAscii(" ");
    }
    w.endLine();
  }
  if (k < s.n) {
    for (int i = k + 1; i <= s.n; ++i) {
      w.writeMask(s.dd(i), "####0.0#");
      w.writeAscii(" ");
      w.writeMask(s.h(i), "####0.00");
      if (i < s.n) w.writeAscii(" ");
    }
    w.endLine();
  }
}

}  // namespace

extern const LayoutWriters kCglWriters{.secondFormat = ForComputations, .rtk = Rtk, .rtkExtract = RtkExtract};

}  // namespace velmora
