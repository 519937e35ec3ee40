// The reclamation section files: .hdm (Nky) and .hd (NkyHd, its point lines with a code). A header
// line (station field, centre elevation, count), then one "offset, elevation" line a point.
#include "fieldcalc/layouts/layout_writers.h"

#include "fieldcalc/layouts/layout_readers.h"
#include "platform/text_writer.h"

namespace velmora {
namespace {

using namespace layout_text;

// The computations' .hdm: the header's station digits, the separator after a station without "+"
// and the blanks before each point line are the computation's options.
void ForComputations(const SecondFormatSection& s) {
  QByteArray& out = s.out;
  const CentreView c = CentreOf(s);
  const SecondFormatOptions& o = s.options;
  const bool plus = s.station.contains(QLatin1Char('+'));
  AppendReclamationStation(out, s.station, o.nkyStationDigits, true);
  if (plus) out += ", ";
  else AppendText(out, o.nkyPlainStationSeparator);
  Mask(out, c.elevation(c.k), "####0.00");
  out += ", ";
  AppendBareNumber(out, c.n());
  out += kEol;
  for (int i = 0; i < c.n(); ++i) {
    AppendText(out, o.nkyPointIndent);
    Mask(out, c.offset(i), "####0.0#");
    out += ", ";
    Mask(out, c.elevation(i), "####0.00");
    out += kEol;
  }
}

// The RTK runs (the one-step run writes the count as a bare number), with the profile line
// "station, 0, elevation," in the companion file. The .hd writes each point's code, hz, hy and dx
// left out.
void RtkReclamation(RtkLayoutSection& s, SectionLines& w, bool hd) {
  const QString field = s.reclamationStation();
  const int k = s.k;
  w.write(field);
  w.writeAscii(", ");
  w.writeMask(s.h(k), "####0.00");
  w.writeAscii(", ");
  if (s.oneStep) {
    w.writeBare(s.n);
  } else {
    w.writeInteger(s.n);
  }
  w.endLine();
  for (int i = 1; i <= s.n; ++i) {
    w.writeAscii("  ");
    w.writeMask(s.dd(i), "####0.00");
    w.writeAscii(", ");
    w.writeMask(s.h(i), "####0.00");
    if (hd) {
      QString& code = (*s.codes)[i];
      if (code == u"hz" || code == u"hy" || code == u"dx") code.clear();
      w.writeAscii(",");
      w.write(code);
    }
    w.endLine();
  }
  RtkReclamationProfile(s, field);
}

void RtkHdm(RtkLayoutSection& s, SectionLines& w) { RtkReclamation(s, w, false); }
void RtkHd(RtkLayoutSection& s, SectionLines& w) { RtkReclamation(s, w, true); }

// The conversion's .hdm: the header, then "offset,elevation" lines and an empty line.
void ConversionHdm(TextWriter& out, const ConversionLayoutSection& s) {
  const int k = s.centre();
  ConversionReclamationHeader(out, s, k);
  ConversionOffsetLines(out, s, k);
  out.endLine();
}

void ConversionHd(TextWriter& out, const ConversionLayoutSection& s) { ConversionPointLines(out, s, false); }

ReclamationSectionReader ReadHdm(TextReader& in, int pointBound) {
  return ReclamationSectionReader(in, ReclamationLayout::Nky, pointBound);
}

ReclamationSectionReader ReadHd(TextReader& in, int pointBound) {
  return ReclamationSectionReader(in, ReclamationLayout::NkyHd, pointBound);
}

}  // namespace

extern const LayoutWriters kNkyWriters{.secondFormat = ForComputations,
                                       .secondFormatProfile = ComputationReclamationProfile,
                                       .rtk = RtkHdm, .conversion = ConversionHdm};
extern const LayoutWriters kNkyHdWriters{.rtk = RtkHd, .conversion = ConversionHd};
extern const LayoutReaders kNkyReaders{.drawing = &DrawingSectionReader::readNky, .reclamation = ReadHdm};
extern const LayoutReaders kNkyHdReaders{.drawing = &DrawingSectionReader::readNkyHd,
                                         .profile = &ProfileSectionReader::readHd,
                                         .reclamation = ReadHd};

}  // namespace velmora
