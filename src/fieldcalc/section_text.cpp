#include "fieldcalc/section_text.h"

#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_inline.h"
#include "platform/numtext_rounded.h"

#include <charconv>
#include <cstdint>

namespace velmora {

void AppendCount(QByteArray& out, int count, CountForm form) {
  // A count is a whole number: written from its digits, as the number texts write a whole number
  // (the bare form with a blank or its sign before and a blank after), without a double's road;
  // every record of a section file has two.
  char* o = AppendRoom(out, 16);
  const bool bare = form == CountForm::Bare;
  if (count < 0) {
    *o++ = '-';
  } else if (bare) {
    *o++ = ' ';
  }
  const auto magnitude = static_cast<uint32_t>(count < 0 ? -static_cast<int64_t>(count) : count);
  o = std::to_chars(o, o + 10, magnitude).ptr;
  if (bare) *o++ = ' ';
  AppendEnd(out, o);
}

QString CountText(int count, CountForm form) {
  QByteArray b;
  AppendCount(b, count, form);
  return QString::fromLatin1(b);
}

void AppendText(QByteArray& out, const QString& text) { AppendGbk(text, out); }

namespace {
const NumberMask& LabelMask() {
  static const NumberMask mask("####0.0#");
  return mask;
}

// The distance rounded to the centimetre and taken back as a single, written from the rounding, in
// the form of the label (a masked label takes its mask instead).
RoundedSingleForm LabelRounding(const SectionPoint& point, LabelForm form) {
  switch (form) {
    case LabelForm::Levelling:
      return point.code.isEmpty() ? RoundedSingleForm::LeadingZero : RoundedSingleForm::NumberText;
    case LabelForm::Short:
      return RoundedSingleForm::NumberText;
    case LabelForm::Compact:
    case LabelForm::Masked:
      break;
  }
  return RoundedSingleForm::Plain;
}
}  // namespace

char* QuickLabelNumber(const SectionPoint& point, LabelForm form, char* o) {
  if (form == LabelForm::Masked) {
    return numtext_detail::QuickMaskChars(point.distance, LabelMask().shape(), Precision::Single, o);
  }
  return numtext_detail::QuickRoundedSingleChars(point.distance, 2, LabelRounding(point, form), o);
}

void AppendLabel(QByteArray& out, const SectionPoint& point, LabelForm form) {
  char* o = AppendRoom(out, kQuickMaskRoom);
  if (char* end = QuickLabelNumber(point, form, o)) {
    AppendEnd(out, end);
  } else if (form == LabelForm::Masked) {
    AppendMask(out, point.distance, LabelMask(), Precision::Single);
  } else {
    AppendRoundedSingle(out, point.distance, 2, LabelRounding(point, form));
  }
  if (!point.code.isEmpty()) AppendText(out, point.code);
}

QString LabelText(const SectionPoint& point, LabelForm form) {
  QByteArray b;
  AppendLabel(b, point, form);
  return DecodeGbk(b);
}

bool AppendRecordHead(QByteArray& out, const SectionRecord& record, CountForm counts, QStringView markerSeparator) {
  AppendText(out, record.station);
  if (record.isMarker()) {
    AppendGbk(markerSeparator, out);
    AppendText(out, record.markerToken);
    out.append("\r\n", 2);
    return false;
  }
  AppendByte(out, ',');
  AppendCount(out, record.pointCount(), counts);
  AppendByte(out, ',');
  AppendCount(out, record.centreIndex, counts);
  return true;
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
