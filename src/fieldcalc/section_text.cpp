#include "fieldcalc/section_text.h"

#include "fieldcalc/section_text_inline.h"

#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_inline.h"
#include "platform/numtext_rounded.h"

#include <charconv>
#include <cstdint>

namespace velmora {

namespace {
// The most a count writes: a sign or a blank, ten digits, a blank.
constexpr qsizetype kCountRoom = 12;

char* PutCount(int count, CountForm form, char* o) {
  // A count is a whole number: written from its digits, as the number texts write a whole number
  // (the bare form with a blank or its sign before and a blank after), without a double's road;
  // every record of a section file has two.
  const bool bare = form == CountForm::Bare;
  if (bare && count >= 0) *o++ = ' ';
  o = std::to_chars(o, o + 11, count).ptr;  // its sign, if any, and at most ten digits
  if (bare) *o++ = ' ';
  return o;
}
}  // namespace

void AppendCount(QByteArray& out, int count, CountForm form) {
  char* o = AppendRoom(out, kCountRoom);
  AppendEnd(out, PutCount(count, form, o));
}

void AppendCountedHead(QByteArray& out, const QString& station, int pointCount, int centreIndex, CountForm counts) {
  // One room for the line's head; a station of other than ASCII goes through the encoder.
  constexpr qsizetype kCounts = 2 * kCountRoom + 2;
  char* end = PutText(out, AppendRoom(out, station.size() + kCounts), station, kCounts);
  *end++ = ',';
  end = PutCount(pointCount, counts, end);
  *end++ = ',';
  AppendEnd(out, PutCount(centreIndex, counts, end));
}

QString CountText(int count, CountForm form) {
  QByteArray b;
  AppendCount(b, count, form);
  return QString::fromLatin1(b);
}

void AppendText(QByteArray& out, const QString& text) {
  // ASCII (nearly every station, code and keyword) in place; any other text through the encoder.
  // Nothing to append leaves the array as it is.
  if (text.isEmpty()) return;
  AppendEnd(out, PutText(out, AppendRoom(out, text.size()), text, 0));
}

const NumberMask& LabelMask() {
  static const NumberMask mask("####0.0#");
  return mask;
}

char* QuickLabelNumber(const SectionPoint& point, LabelForm form, char* o) {
  uint64_t q = 0;
  bool negative = false;
  if (!numtext_detail::QuickRoundedSmall(point.distance, Precision::Single, kLabelDecimals, q, negative)) return nullptr;
  return PutLabelNumber(!point.code.isEmpty(), form, negative, numtext_detail::EightDigits(q), o);
}

void AppendLabel(QByteArray& out, const SectionPoint& point, LabelForm form) {
  char* o = AppendRoom(out, kQuickMaskRoom);
  if (char* end = QuickLabelNumber(point, form, o)) {
    AppendEnd(out, end);
  } else if (form == LabelForm::Masked) {
    AppendMask(out, point.distance, LabelMask(), Precision::Single);
  } else {
    AppendRoundedSingle(out, point.distance, kLabelDecimals, LabelRounding(!point.code.isEmpty(), form));
  }
  if (!point.code.isEmpty()) AppendText(out, point.code);
}

QString LabelText(const SectionPoint& point, LabelForm form) {
  QByteArray b;
  AppendLabel(b, point, form);
  return DecodeGbk(b);
}

bool AppendRecordHead(QByteArray& out, const SectionRecord& record, CountForm counts, QStringView markerSeparator) {
  if (record.isMarker()) {
    AppendText(out, record.station);
    AppendGbk(markerSeparator, out);
    AppendText(out, record.markerToken);
    out.append("\r\n", 2);
    return false;
  }
  AppendCountedHead(out, record.station, record.pointCount(), record.centreIndex, counts);
  return true;
}

KeptPointNumbers& ThreadKeptPointNumbers() {
  thread_local KeptPointNumbers kept;
  return kept;
}

const NumberMask& ElevationMask() {
  // Read once: a record writes one a point.
  static const NumberMask mask("####0.00");
  return mask;
}

void AppendElevation(QByteArray& out, float elevation) {
  AppendMask(out, elevation, ElevationMask(), Precision::Single);
}

QString ElevationText(float elevation) {
  QByteArray b;
  AppendElevation(b, elevation);
  return QString::fromLatin1(b);
}

}  // namespace velmora
