// The reclamation road section file (.hd): the station field, then for each side its count and its
// "offset, rise" pairs, nearest the centre first.
#include "fieldcalc/layouts/layout_writers.h"

namespace velmora {
namespace {

using namespace layout_text;

void ForComputations(const SecondFormatSection& s) {
  QByteArray& out = s.out;
  const CentreView c = CentreOf(s);
  const int k = c.k;
  const int n = c.n();
  AppendReclamationStation(out, s.station, 5);
  out += kEol;
  // Each side: its count, then the pairs nearest the centre first, every pair followed by ", "
  // except the last, which is followed by ",". A side without points is its count alone; its line
  // ends like every other line so that the next line stays a line of its own.
  const auto side = [&](int from, int to, int step) {
    if (s.options.nklCountBlank) AppendByte(out, ' ');
    AppendInteger(out, step < 0 ? from + 1 : to - from);
    out += ", ";
    for (int i = from; i != to; i += step) {
      const float o = c.offset(i);
      Mask(out, step < 0 ? std::fabs(o) : o, "####0.00");
      out += ", ";
      Mask(out, c.rise(i), "####0.00");
      out += (i + step == to) ? "," : ", ";
    }
    out += kEol;
  };
  side(k - 1, -1, -1);
  side(k + 1, n, 1);
}

// The RTK runs, with the profile line "station, 0, elevation," in the companion file.
void Rtk(RtkLayoutSection& s, SectionLines& w) {
  const QString field = s.reclamationStation();
  const int k = s.k;
  w.write(field);
  w.endLine();
  // An empty side writes its count 0 and ends its line, so the next line stays a line of its own.
  w.writeInteger(k - 1);
  w.writeAscii(", ");
  for (int i = k - 1; i >= 1; --i) {
    w.writeMask(std::fabs(s.dd(i)), "####0.00");
    w.writeAscii(", ");
    w.writeMask(s.dh(i), "####0.00");
    w.writeAscii(i > 1 ? ", " : ",");
  }
  w.endLine();
  w.writeInteger(s.n - k);
  w.writeAscii(", ");
  for (int i = k + 1; i <= s.n; ++i) {
    w.writeMask(s.dd(i), "####0.00");
    w.writeAscii(", ");
    w.writeMask(s.dh(i), "####0.00");
    w.writeAscii(i < s.n ? ", " : ",");
  }
  w.endLine();
  RtkReclamationProfile(s, field);
}

}  // namespace

extern const LayoutWriters kNklWriters{
    .secondFormat = ForComputations, .secondFormatProfile = ComputationReclamationProfile, .rtk = Rtk};

}  // namespace velmora
