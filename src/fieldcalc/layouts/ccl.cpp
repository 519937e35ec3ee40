// The standard section file (.ccl): one record a line, station, N, K, the points' label and elevation,
// then the trailer keyword and its values (ccl_file.h shows the line). The tools differ in how they
// print counts, labels and trailer values; CclStyle holds those choices. The record is the hot path
// of the levelling run: its numbers are formatted straight into the run's bytes.
#include "fieldcalc/layouts/layout_writers.h"

#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/section_text_inline.h"
#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext_inline.h"
#include "platform/text_util.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace velmora {
namespace {

// Whether the keyword is `k`, compared in place (the library's comparison with a Latin-1 text is a
// call, once a record).
bool KeywordIs(QStringView keyword, std::u16string_view k) {
  return keyword.size() == static_cast<qsizetype>(k.size()) && std::equal(k.begin(), k.end(), keyword.utf16());
}

void AppendTrailer(QByteArray& out, const MethodTrailer& trailer, TrailerForm form) {
  AppendText(out, trailer.keyword);
  const bool szy = KeywordIs(trailer.keyword, u"SZY");
  if (form == TrailerForm::Levelling && (szy || KeywordIs(trailer.keyword, u"SJJGC"))) {
    // The centre-stake elevation H and the backsight reading I; only SZY has a blank before H.
    // Both masks have the elevations' quick road (kElevationShape).
    static const NumberMask kMasks[] = {NumberMask("####0.00"), NumberMask("##0.00")};
    static const bool constantShape =
        SameQuickRoad(kElevationShape, kMasks[0].shape()) && SameQuickRoad(kElevationShape, kMasks[1].shape());
    const qsizetype count = trailer.values.size();
    for (int i = 0; i < count; ++i) {
      const double value = TrailerNumber(trailer, i);
      char* o = AppendRoom(out, 2 + kQuickMaskRoom);
      *o++ = ',';
      if (i != 0 || szy) *o++ = ' ';
      char* text = constantShape ? numtext_detail::QuickMaskChars(value, kElevationShape, Precision::Single, o) : nullptr;
      AppendEnd(out, text ? text : PutMask(out, o, value, kMasks[i < 2 ? i : 1], Precision::Single, 0));
    }
    return;
  }
  const bool texts = TextTrailerKeyword(trailer.keyword);
  const bool depth = szy || KeywordIs(trailer.keyword, u"SZY_GL") || KeywordIs(trailer.keyword, u"SJJGC");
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
        } else if (const std::optional<double> n = StrictNumber(v)) {
          AppendBareNumber(out, *n);
        } else {  // a text, or a number beyond a double ("1e400", once written 0): as written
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
  static const bool constantShape = SameQuickRoad(kElevationShape, elevation.shape());
  // What the second file's pairs of this record can take over (section_text_inline.h).
  KeptPointNumbers& keptNumbers = ThreadKeptPointNumbers();
  keptNumbers.record = &record;
  KeptPointNumbers::Point* kept = keptNumbers.points;
  qsizetype i = 0;
  for (const SectionPoint& p : record.points) {
    // The label's number and code, the elevation (AppendElevation) and their commas in one room; a
    // label off the quick road goes through AppendLabel, a code of other than ASCII through the
    // encoder.
    constexpr qsizetype kPoint = 2 * kQuickMaskRoom + 2;
    const qsizetype codeSize = p.code.size();
    char* o = AppendRoom(out, kPoint + codeSize);
    uint64_t q = 0;
    bool negative = false;
    const bool quick =
        numtext_detail::QuickRoundedSmall(p.distance, Precision::Single, kLabelDecimals, q, negative);
    const uint64_t digits = numtext_detail::EightDigits(q);
    char* label = quick ? PutLabelNumber(codeSize != 0, style.labels, negative, digits, o) : nullptr;
    if (!label) {
      AppendEnd(out, o);
      AppendLabel(out, p, style.labels);
      o = AppendRoom(out, kPoint);
    } else if (codeSize == 0) {
      o = label;
    } else {
      o = PutText(out, label, p.code, kPoint);
    }
    *o++ = ',';
    char* text = constantShape ? numtext_detail::QuickMaskChars(p.elevation, kElevationShape, Precision::Single, o)
                               : nullptr;
    if (i < KeptPointNumbers::kPoints) {
      KeptPointNumbers::Point& k = kept[i++];
      k.distanceBits = std::bit_cast<uint32_t>(p.distance);
      k.quick = quick;
      k.digits = digits;
      k.negative = negative;
      k.elevationBits = std::bit_cast<uint32_t>(p.elevation);
      // At most a sign, eight digits and the point: the room holds the 16 bytes copied.
      k.elevationSize = static_cast<uint8_t>(text ? text - o : 0);
      if (text) std::memcpy(k.elevationText, o, sizeof k.elevationText);
    }
    o = text ? text : PutMask(out, o, p.elevation, elevation, Precision::Single, 1);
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
