// The conversion's "station,N,K" layouts: the vertical section file (.shd, "distance,elevation"
// lines) and the vertical and horizontal arrangements (shu, heng), which keep the source's own
// fields: its distance texts, its elevations as read and a standard source's trailer.
#include "fieldcalc/layouts/layout_writers.h"

#include "platform/text_writer.h"

namespace velmora {
namespace {

// A trailer value written back without a mask: a numeric field as a bare number, a text unchanged.
QString OpenTyped(const QString& value) { return IsNumberText(value) ? BareNumber(LeadingNumber(value)) : value; }

void WriteTrailer(TextWriter& out, const ConversionLayoutSection& s, const QString& lead) {
  const MethodTrailer& t = s.trailer;
  const QStringList& v = t.values;
  const TrailerGroup g = GroupOf(t.keyword);
  if (g == TrailerGroup::None) return;
  out.write(lead);
  out.write(t.keyword);
  out.writeAscii(",");
  switch (g) {
    case TrailerGroup::Depth:
      out.writeBare(static_cast<float>(LeadingNumber(v.value(0))), Precision::Single);
      out.writeAscii(",");
      out.write(OpenTyped(v.value(1)));
      break;
    case TrailerGroup::Texts:
      out.write(v.value(0));
      out.writeAscii(",");
      out.write(v.value(1));
      break;
    default:
      for (int i = 0; i < v.size(); ++i) {
        if (i > 0) out.writeAscii(",");
        out.write(OpenTyped(v[i]));
      }
      break;
  }
}

void WriteArranged(TextWriter& out, const ConversionLayoutSection& s, SectionLayout layout) {
  const int n = s.n();
  const bool horizontal = layout == SectionLayout::Heng;
  const bool shd = layout == SectionLayout::Shd;
  const bool ccl = s.cclSource;
  out.write(s.asRead);
  out.writeAscii(",");
  out.writeBare(n);
  out.writeAscii(",");
  out.writeBare(s.record.centreIndex);
  if (!horizontal) out.endLine();
  for (int i = 0; i < n; ++i) {
    if (shd) {
      out.writeMask(s.d(i), "####0.0#", Precision::Single);
      out.writeAscii(",");
      out.writeMask(s.e(i), "####0.00", Precision::Single);
      out.endLine();
      continue;
    }
    if (horizontal) out.writeAscii(",");
    out.write(s.tokens[i]);
    out.writeAscii(",");
    out.writeBare(s.e(i), Precision::Single);
    if (!horizontal) out.endLine();
  }
  if (layout == SectionLayout::Shu && ccl) {
    if (GroupOf(s.trailer.keyword) != TrailerGroup::None) {
      WriteTrailer(out, s, QString());
      out.endLine();
    }
  } else if (horizontal) {
    if (ccl) {
      if (GroupOf(s.trailer.keyword) == TrailerGroup::None) {
        out.writeAscii(",");
        out.write(s.trailer.keyword);  // an unknown keyword still ends its line
      } else {
        WriteTrailer(out, s, QStringLiteral(","));
      }
    }
    out.endLine();
  }
}

void Shd(TextWriter& out, const ConversionLayoutSection& s) { WriteArranged(out, s, SectionLayout::Shd); }
void Shu(TextWriter& out, const ConversionLayoutSection& s) { WriteArranged(out, s, SectionLayout::Shu); }
void Heng(TextWriter& out, const ConversionLayoutSection& s) { WriteArranged(out, s, SectionLayout::Heng); }

}  // namespace

extern const LayoutWriters kShdWriters{.conversion = Shd};
extern const LayoutWriters kShuWriters{.conversion = Shu};
extern const LayoutWriters kHengWriters{.conversion = Heng};

}  // namespace velmora
