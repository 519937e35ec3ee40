// The standard section file (.ccl): one record a line, station, N, K, the points' label and elevation,
// then the trailer keyword and its values (ccl_file.h shows the line). The tools differ in how they
// print counts, labels and trailer values; CclStyle holds those choices. The record is the hot path
// of the levelling run: its numbers are formatted straight into the run's bytes.
#include "fieldcalc/layouts/layout_writers.h"

#include "fieldcalc/layouts/layout_readers.h"
#include "platform/byte_append.h"
#include "platform/numtext_inline.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

void AppendTrailer(QByteArray& out, const MethodTrailer& trailer, TrailerForm form) {
  AppendText(out, trailer.keyword);
  const bool szy = trailer.keyword == QLatin1String("SZY");
  if (form == TrailerForm::Levelling && (szy || trailer.keyword == QLatin1String("SJJGC"))) {
    // The centre-stake elevation H and the backsight reading I; only SZY has a blank before H.
    static constexpr std::string_view kMasks[] = {"####0.00", "##0.00"};
    for (int i = 0; i < trailer.values.size(); ++i) {
      if (i == 0 && !szy) AppendByte(out, ',');
      else AppendBytes(out, ", ", 2);
      AppendMask(out, TrailerNumber(trailer, i), kMasks[i < 2 ? i : 1], Precision::Single);
    }
    return;
  }
  const bool texts = TextTrailerKeyword(trailer.keyword);
  const bool depth = szy || trailer.keyword == QLatin1String("SZY_GL") || trailer.keyword == QLatin1String("SJJGC");
  for (int i = 0; i < trailer.values.size(); ++i) {
    AppendByte(out, ',');
    const QString& v = trailer.values[i];
    switch (form) {
      case TrailerForm::BareNumbers:
        AppendBareNumber(out, TrailerNumber(trailer, i), Precision::Single);
        break;
      case TrailerForm::OpenTyped:
        if (texts) {
          AppendText(out, v);
        } else if (depth && i == 0) {
          AppendBareNumber(out, ToSingle(TrailerNumber(trailer, i)), Precision::Single);
        } else if (IsNumberText(v)) {
          AppendBareNumber(out, LeadingNumber(v));
        } else {
          AppendText(out, v);
        }
        break;
      case TrailerForm::BareExceptTexts:
        if (texts) AppendText(out, v);
        else AppendBareNumber(out, TrailerNumber(trailer, i), Precision::Single);
        break;
      default:
        AppendText(out, v);
        break;
    }
  }
}

void Standard(QByteArray& out, const SectionRecord& record, const CclStyle& style) {
  if (!AppendRecordHead(out, record, style.counts, style.markerSeparator)) return;
  AppendByte(out, ',');
  const NumberMask& elevation = ElevationMask();
  for (const SectionPoint& p : record.points) {
    // The label's number, the elevation (AppendElevation) and their commas in one room; a label
    // with a code, or a number off the quick road, goes through AppendLabel.
    constexpr qsizetype kPoint = 2 * kQuickMaskRoom + 2;
    char* o = AppendRoom(out, kPoint);
    char* label = p.code.isEmpty() ? QuickLabelNumber(p, style.labels, o) : nullptr;
    if (label) {
      o = label;
    } else {
      AppendEnd(out, o);
      AppendLabel(out, p, style.labels);
      o = AppendRoom(out, kPoint);
    }
    *o++ = ',';
    o = PutMask(out, o, p.elevation, elevation, Precision::Single, 1);
    *o++ = ',';
    AppendEnd(out, o);
  }
  AppendTrailer(out, record.trailer, style.trailer);
  // Inline: the library's append cost a hundred instructions for the two bytes.
  AppendBytes(out, "\r\n", 2);
}

// The RTK runs: the code-list conversion writes a standard line and the line that closed the
// section as read; the one-step run and the extraction write the section in its arrangement (one
// section a line, or the head and one point a line) with its trailer line.
void Rtk(const RtkStandardSection& s, SectionLines& w) {
  const auto h = [&](int i) { return s.heights[static_cast<size_t>(i)]; };
  const auto label = [&](int i) -> const QString& { return s.labels[static_cast<size_t>(i)]; };
  if (!s.oneStep) {
    w.write(s.station);
    w.writeAscii(",");
    w.writeInteger(s.n);
    w.writeAscii(",");
    w.writeInteger(s.k);
    w.writeAscii(",");
    for (int i = 1; i <= s.n; ++i) {
      w.write(label(i));
      w.writeAscii(",");
      w.writeMask(h(i), "###0.00");
      w.writeAscii(",");
    }
    if (s.closingLine) w.write(*s.closingLine);
    w.endLine();
    return;
  }
  const bool heng = s.horizontal;
  w.write(s.extraction ? TrimBlanks(s.station) : s.station.trimmed());
  w.writeAscii(",");
  w.writeInteger(s.n);
  w.writeAscii(",");
  w.writeInteger(s.k);
  if (heng) w.writeAscii(",");
  for (int i = 1; i <= s.n; ++i) {
    if (!heng) w.endLine();
    w.write(label(i));
    w.writeAscii(",");
    w.writeMask(h(i), "###0.00");
    if (heng) w.writeAscii(",");
  }
  if (!heng) w.endLine();
  layout_text::RtkTrailer(w, s.large, *s.northings, *s.eastings, s.n, s.k);
  w.endLine();
}

SectionRecordReader Records(TextReader* in, const RecordReading& how) {
  const TrailerKeywords& keywords = how.keywords ? *how.keywords : StandardTrailerKeywords();
  return in ? SectionRecordReader::ForCcl(*in, keywords, how.pointBound)
            : SectionRecordReader::ForCcl(keywords, how.pointBound);
}

}  // namespace

extern const LayoutWriters kCclWriters{.standard = Standard, .rtkStandard = Rtk};
extern const LayoutReaders kCclReaders{.drawing = &DrawingSectionReader::readCcl,
                                       .profile = &ProfileSectionReader::readStandard,
                                       .records = Records};

}  // namespace velmora
