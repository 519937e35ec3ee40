// The step layouts .hdm: the station field, then the left and the right line of steps (each point's
// distance and height against its neighbour nearer the centre). Steps is the design software's file
// (profile companion .zdm in the one-step run); Gzzy the company file with a header line (companion
// .dmx).
#include "fieldcalc/layouts/layout_writers.h"

#include "fieldcalc/station_value.h"
#include "platform/text_writer.h"

namespace velmora {
namespace {

using namespace layout_text;

// The RTK runs: two blanks between the fields in the one-step run, one in the code-list conversion;
// only the one-step run writes the companion line.
void RtkSteps(RtkLayoutSection& s, SectionLines& w) {
  const char* sep = s.oneStep ? "  " : " ";
  const int k = s.k;
  const QString field = s.reclamationStation();
  w.write(field);
  w.endLine();
  RtkStepLines(s, w, sep, "####0.00");
  if (s.oneStep && s.companion) {
    SectionLines* profile = s.companion;
    profile->write(field);
    profile->writeAscii("  ");
    profile->writeMask(s.h(k), "####0.00");
    profile->endLine();
  }
}

void RtkCompanySteps(RtkLayoutSection& s, SectionLines& w) {
  const char* sep = s.oneStep ? "   " : "  ";
  const int k = s.k;
  double v = 0;
  bool hasValue = false;
  if (s.station().contains(u'+') || IsWestStation(s.station())) {
    s.stripK();
    hasValue = s.stationValue(v);
  }
  if (hasValue) {
    w.writeMask(v, s.oneStep ? "########0.000" : "#######0.000");
  } else {
    w.write(s.station());
  }
  w.endLine();
  RtkStepLines(s, w, sep, "####0.0000");
  if (SectionLines* profile = s.companion) {
    if (hasValue) {
      profile->writeMask(v, "#######0.000");
    } else {
      profile->write(s.station());
    }
    profile->writeAscii(s.oneStep ? "  " : "   ");
    profile->writeMask(s.h(k), "####0.000000");
    profile->endLine();
  }
}

// The conversion: the station value, then the steps under "####0.000", blank-separated.
void ForConversion(TextWriter& out, const ConversionLayoutSection& s) {
  const int n = s.n();
  const int k = s.centre();
  out.writeMask(s.value, "#####0.000");
  out.endLine();
  out.writeBare(k);
  out.writeAscii(" ");
  for (int m = k - 1; m >= 0; --m) {
    if (m < k - 1) out.writeAscii(" ");
    out.writeMask(static_cast<float>(s.d(m + 1) - s.d(m)), "####0.000", Precision::Single);
    out.writeAscii(" ");
    out.writeMask(static_cast<float>(s.e(m) - s.e(m + 1)), "####0.000", Precision::Single);
  }
  out.endLine();
  out.writeBare(n - 1 - k);
  out.writeAscii(" ");
  for (int o = k + 1; o < n; ++o) {
    if (o > k + 1) out.writeAscii(" ");
    out.writeMask(static_cast<float>(s.d(o) - s.d(o - 1)), "####0.000", Precision::Single);
    out.writeAscii(" ");
    out.writeMask(static_cast<float>(s.e(o) - s.e(o - 1)), "####0.000", Precision::Single);
  }
  out.endLine();
}

}  // namespace

extern const LayoutWriters kStepsWriters{.rtk = RtkSteps, .conversion = ForConversion};
extern const LayoutWriters kCompanyStepsWriters{.rtk = RtkCompanySteps,
                                                .rtkHeader = u"HINTCAD5.83_HDM_SHUJU",
                                                .rtkCompanionHeader = u"HINTCAD5.83_DMX_SHUJU"};

}  // namespace velmora
