// What several section layouts' writers share: the byte lines, the number fields and the station
// fields that more than one layout writes the same way.
#include "fieldcalc/layouts/layout_writers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "fieldcalc/section_text_inline.h"
#include "fieldcalc/station_value.h"
#include "platform/gbk.h"
#include "platform/numtext_inline.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"

namespace velmora {

void SectionLines::write(QStringView text) {
  // ASCII (the usual text: stations, labels, coordinates) is one byte a character; any other text
  // goes through the GBK encoder.
  const auto n = static_cast<size_t>(text.size());
  // Nothing to write: the storage may not exist yet, and its null would read as a text of other
  // than ASCII.
  if (n == 0) return;
  if (PutAsciiText(text, room(n))) {
    size_ += n;
    return;
  }
  thread_local QByteArray encoded;
  encoded.resize(0);
  AppendGbk(text, encoded);
  writeAscii(std::string_view(encoded.constData(), static_cast<size_t>(encoded.size())));
}

bool RtkKilometreMetre(const QString& station, double& value) {
  // A prefix before the kilometres (K1+200, 闸上0+100) is not part of the value: without it being
  // passed over every such station would read 0.
  qsizetype from = 0;
  const qsizetype plus = station.indexOf(u'+');
  while (from < plus && !station.at(from).isDigit() && station.at(from) != u'.' && station.at(from) != u'-') ++from;
  std::optional<double> v = StationValueReduced(QStringView(station).mid(from));
  // A station before the origin ("0-050") is as standard as one with "+": it is written by its
  // value (-50) where the layout puts a number, never as its text.
  if (!v && IsWestStation(station)) v = StationValueSigned(station);
  if (!v) return false;
  value = *v;
  return true;
}

TrailerGroup GroupOf(const QString& keyword) {
  for (const char* k : {"SZY", "SZY_GL", "SJJGC"}) {
    if (keyword == QLatin1String(k)) return TrailerGroup::Depth;
  }
  for (const char* k : {"QJG", "QYG", "QWG", "QJJGC", "RTK_GL"}) {
    if (keyword == QLatin1String(k)) return TrailerGroup::Texts;
  }
  if (keyword == QLatin1String("RTK")) return TrailerGroup::Rtk;
  if (keyword == QLatin1String("DHD")) return TrailerGroup::Dhd;
  return TrailerGroup::None;
}

namespace layout_text {

void AppendPairs(const SecondFormatSection& s, bool fromCentre) {
  QByteArray& out = s.out;
  const CentreView c = CentreOf(s);
  // The masks read once rather than once a number, and the line's room taken once: a pair is two
  // numbers and two commas, the line ends with CR LF. The distance mask the writer read is copied,
  // so that its shape stays in registers while the line's bytes are written.
  const NumberMask distance = s.distance;
  static const NumberMask elevation("###0.00");
  // The numbers the standard line of the same record left, where this line's masks write them alike
  // (section_text_inline.h): taken only for the very values they were kept with. The pairs of a
  // record that line did not write (another run's, offsets from the centre) have a loop without them.
  static const bool keptElevations = SameQuickRoad(elevation.shape(), ElevationMask().shape());
  static const bool constantShape = SameQuickRoad(kElevationShape, elevation.shape());
  const KeptPointNumbers& kept = ThreadKeptPointNumbers();
  const bool keptDistances = !fromCentre && distance.shape().quickFew && distance.shape().fracMax == kLabelDecimals;
  const bool takeKept = kept.record == &s.section && (keptDistances || keptElevations);
  const bool constantDistance = SameQuickRoad(kDistanceShape, distance.shape());
  constexpr qsizetype kPair = 2 * kQuickMaskRoom + 2;
  const int n = c.n();
  char* o = AppendRoom(out, n * kPair + 2);
  const auto pairs = [&](auto withKept) {
    for (int i = 0; i < n; ++i) {
      const qsizetype after = (n - 1 - i) * kPair + 2;  // the pairs after this one and the line end
      if (i > 0) *o++ = ',';
      const float x = fromCentre ? c.offset(i) : s.section.points[static_cast<size_t>(i)].distance;
      const float h = c.elevation(i);
      const KeptPointNumbers::Point* k = nullptr;
      if constexpr (decltype(withKept)::value) k = i < KeptPointNumbers::kPoints ? &kept.points[i] : nullptr;
      char* end = nullptr;
      if (withKept && keptDistances && k && k->quick && k->distanceBits == std::bit_cast<uint32_t>(x)) {
        const bool negative = k->negative && k->digits != numtext_detail::kZeroChars;
        end = constantDistance ? numtext_detail::PutQuickDigits(kDistanceShape, negative, k->digits, o)
                               : numtext_detail::PutQuickDigits(distance.shape(), negative, k->digits, o);
      } else if (constantDistance) {
        end = numtext_detail::QuickMaskChars(x, kDistanceShape, Precision::Single, o);
      }
      o = end ? end : PutMask(out, o, x, distance, Precision::Single, 1 + kQuickMaskRoom + after);
      *o++ = ',';
      if (withKept && keptElevations && k && k->elevationSize != 0 && k->elevationBits == std::bit_cast<uint32_t>(h)) {
        std::memcpy(o, k->elevationText, sizeof k->elevationText);
        o += k->elevationSize;
      } else {
        char* text =
            constantShape ? numtext_detail::QuickMaskChars(h, kElevationShape, Precision::Single, o) : nullptr;
        o = text ? text : PutMask(out, o, h, elevation, Precision::Single, after);
      }
    }
  };
  if (takeKept) {
    pairs(std::true_type{});
  } else {
    pairs(std::false_type{});
  }
  std::memcpy(o, kEol, 2);
  AppendEnd(out, o + 2);
}

void AppendCountedPairs(const SecondFormatSection& s, bool fromCentre) {
  QByteArray& out = s.out;
  AppendCountedHead(out, s.station, s.section.pointCount(), s.section.centreIndex, s.options.counts);
  AppendByte(out, ',');
  AppendPairs(s, fromCentre);
}

void AppendReclamationStation(QByteArray& out, const QString& station, int digits, bool keepPrefix) {
  const std::optional<double> v = StationValueReduced(station);
  // A number part that is no number has no value to write, so the station stays as it is.
  if (!v || !StationMetresFitText(*v)) {
    AppendText(out, station);
    return;
  }
  // A prefix the field cannot hold is left out ("ZK2+000" -> "02000").
  if (keepPrefix) AppendText(out, SplitStation(station).prefix.toString());
  // "#" and the digits' zeros, ".000" for a station with a fraction.
  const size_t zeros = static_cast<size_t>(std::min(digits < 1 ? 1 : digits, 32));
  char mask[40];
  mask[0] = '#';
  std::memset(mask + 1, '0', zeros);
  size_t size = zeros + 1;
  if (*v != std::floor(*v)) {
    std::memcpy(mask + size, ".000", 4);
    size += 4;
  }
  AppendMask(out, *v, std::string_view(mask, size));
}

void ComputationReclamationProfile(const SecondFormatSection& s) {
  QByteArray& out = s.out;
  AppendReclamationStation(out, s.station, 5);
  out += ", 0, ";
  Mask(out, s.section.points[static_cast<size_t>(s.section.centreIndex - 1)].elevation, "####0.00");
  AppendByte(out, ',');
  out += kEol;
}

void RtkReclamationProfile(RtkLayoutSection& s, const QString& field) {
  SectionLines* profile = s.companion;
  if (!profile) return;
  profile->write(field);
  profile->writeAscii(", 0, ");
  profile->writeMask(s.h(s.k), "####0.00");
  profile->writeAscii(",");
  profile->endLine();
}

void RtkTrailer(SectionLines& w, bool large, const std::vector<QString>& northings,
                const std::vector<QString>& eastings, int n, int k) {
  if (large) {
    w.writeAscii("DHD,");
    w.write(northings[1]);
    w.writeAscii(",");
    w.write(eastings[1]);
    w.writeAscii(",");
    w.write(northings[n]);
    w.writeAscii(",");
    w.write(eastings[n]);
  } else {
    w.writeAscii("RTK,");
    w.write(northings[k]);
    w.writeAscii(",");
    w.write(eastings[k]);
  }
}

// An empty side writes its count and ends its line, so the next line stays a line of its own.
void RtkStepLines(RtkLayoutSection& s, SectionLines& w, const char* sep, std::string_view mask) {
  const int k = s.k;
  w.writeInteger(k - 1);
  w.writeAscii(sep);
  for (int i = k - 1; i >= 1; --i) {
    w.writeMask(std::fabs(s.d[i] - s.d[i + 1]), mask);
    w.writeAscii(sep);
    w.writeMask(s.h(i) - s.h(i + 1), mask);
    if (i > 1) w.writeAscii(sep);
  }
  w.endLine();
  w.writeInteger(s.n - k);
  w.writeAscii(sep);
  for (int i = k + 1; i <= s.n; ++i) {
    w.writeMask(s.d[i] - s.d[i - 1], mask);
    w.writeAscii(sep);
    w.writeMask(s.h(i) - s.h(i - 1), mask);
    if (i < s.n) w.writeAscii(sep);
  }
  w.endLine();
}

void ConversionReclamationHeader(TextWriter& out, const ConversionLayoutSection& s, int k) {
  if (const auto plus = StationValueReduced(s.station); plus && StationMetresFitText(*plus)) {
    // The prefix stays before the number, where the layout's readers take it back ("K1000.000" is
    // K1+000.000 again).
    out.write(SplitStation(s.station).prefix);
    out.writeMask(*plus, "#######0.000");
  } else {
    out.write(s.station);
  }
  out.writeAscii(",");
  out.writeMask(s.e(k), "####0.00", Precision::Single);
  out.writeAscii(",");
  out.writeBare(s.n());
  out.endLine();
}

void ConversionOffsetLines(TextWriter& out, const ConversionLayoutSection& s, int k) {
  for (int i = 0; i < s.n(); ++i) {
    out.writeMask(s.offset(k, i), "####0.0#", Precision::Single);
    out.writeAscii(",");
    out.writeMask(s.e(i), "####0.00", Precision::Single);
    out.endLine();
  }
}

void ConversionPointLines(TextWriter& out, const ConversionLayoutSection& s, bool djgd) {
  const int n = s.n();
  const int k = s.centre();
  if (djgd) {
    out.write(s.station);
    out.endLine();
  } else {
    // The .hd header as the layout's readers take it (station, centre elevation, count), so that
    // the file can be read back.
    ConversionReclamationHeader(out, s, k);
  }
  for (int i = 0; i < n; ++i) {
    if (djgd) {
      out.writeNumberText(i + 1);
      out.writeAscii(",");
    }
    out.writeMask(s.offset(k, i), "####0.0#", Precision::Single);
    out.writeAscii(",");
    out.writeMask(s.e(i), "####0.00", Precision::Single);
    out.writeAscii(",");
    out.write(djgd && i == k ? QStringLiteral("dx") : TrimBlanks(s.record.points[static_cast<size_t>(i)].code).toLower());
    out.endLine();
  }
  if (djgd) {
    out.writeAscii("RTK,0,0");
    out.endLine();
    out.endLine();
  }
}

}  // namespace layout_text
}  // namespace velmora
