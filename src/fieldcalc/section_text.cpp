#include "fieldcalc/section_text.h"

#include "platform/numtext.h"

namespace velmora {

QString CountText(int count, CountForm form) {
  return form == CountForm::Bare ? BareNumber(count) : IntegerDigits(count);
}

QString LabelText(const SectionPoint& point, LabelForm form) {
  if (form == LabelForm::Masked) return FormatMask(point.distance, u"####0.0#", Precision::Single) + point.code;
  const double d = ToSingle(RoundHalfAwayFromZero(point.distance, 2, Precision::Single));
  switch (form) {
    case LabelForm::Levelling:
      return point.code.isEmpty() ? PlainNumberLeadingZero(d, Precision::Single)
                                  : NumberText(d, Precision::Single) + point.code;
    case LabelForm::Short:
      return NumberText(d, Precision::Single) + point.code;
    case LabelForm::Compact:
    case LabelForm::Masked:
      break;
  }
  return PlainNumber(d, Precision::Single) + point.code;
}

bool AppendRecordHead(QString& out, const SectionRecord& record, CountForm counts, QStringView markerSeparator) {
  out += record.station;
  if (record.isMarker()) {
    out += markerSeparator;
    out += record.markerToken;
    out += QLatin1String("\r\n");
    return false;
  }
  out.reserve(out.size() + 32 + 16 * static_cast<qsizetype>(record.points.size()));
  out += QLatin1Char(',');
  out += CountText(record.pointCount(), counts);
  out += QLatin1Char(',');
  out += CountText(record.centreIndex, counts);
  return true;
}

QString ElevationText(float elevation) { return FormatMask(elevation, u"####0.00", Precision::Single); }

}  // namespace velmora
