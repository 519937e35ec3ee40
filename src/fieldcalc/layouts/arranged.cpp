// The "station,N,K" layouts: the vertical section file (.shd) and the conversion's vertical and
// horizontal arrangements (shu, heng), which keep the source's own fields: its distance texts, its
// elevations as read and a standard source's trailer.
//
// The vertical section file holds the values of the design section file (station, N, K and the
// distance/elevation pairs from the leftmost point), one line for the head of a section and one line
// a point:
//   station "," N "," K                  (N and K as bare numbers: " 6 ")
//   distance "," elevation               ("####0.0#" and "####0.00", no blanks)
// No file header, no blank line between sections, nothing after the last point line. A station the
// source wrote with a feature code keeps it. Read back as a token stream it is a general section file
// without parameters (the cross-section drawings read it so). A marker record (P, PP) has no points
// and no place in the layout.
#include "fieldcalc/ccl_file.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/layouts/layout_writers.h"

#include "platform/text_writer.h"

namespace velmora {
namespace {

// A trailer value written back without a mask: a number as a whole as a bare number, any other text
// (a word, "1e400", once written 0) unchanged.
QString OpenTyped(const QString& value) {
  const std::optional<double> n = StrictNumber(value);
  return n ? BareNumber(*n) : value;
}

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
      out.writeBare(static_cast<float>(TrailerNumber(t, 0)), Precision::Single);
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

// "station,N,K" without ending its line.
void WriteHead(TextWriter& out, const QString& station, const SectionRecord& record) {
  out.write(station);
  out.writeAscii(",");
  out.writeBare(record.pointCount());
  out.writeAscii(",");
  out.writeBare(record.centreIndex);
}

void WriteShdPoints(TextWriter& out, const SectionRecord& record) {
  for (const SectionPoint& p : record.points) {
    out.writeMask(p.distance, "####0.0#", Precision::Single);
    out.writeAscii(",");
    out.writeMask(p.elevation, "####0.00", Precision::Single);
    out.endLine();
  }
}

// A run's section record in the vertical file.
void ShdRecord(TextWriter& out, const SectionRecord& record) {
  if (record.isMarker()) return;
  WriteHead(out, record.station, record);
  out.endLine();
  WriteShdPoints(out, record);
}

void WriteArranged(TextWriter& out, const ConversionLayoutSection& s, SectionLayout layout) {
  const int n = s.n();
  const bool horizontal = layout == SectionLayout::Heng;
  const bool ccl = s.cclSource;
  WriteHead(out, s.asRead, s.record);
  if (!horizontal) out.endLine();
  if (layout == SectionLayout::Shd) {
    WriteShdPoints(out, s.record);
    return;
  }
  for (int i = 0; i < n; ++i) {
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

extern const LayoutWriters kShdWriters{.record = ShdRecord, .conversion = Shd};
extern const LayoutWriters kShuWriters{.conversion = Shu};
extern const LayoutWriters kHengWriters{.conversion = Heng};
// A vertical record is read as a general one: the line ends separate its fields as commas do.
extern const LayoutReaders kShdReaders{.records = GeneralRecords};

}  // namespace velmora
