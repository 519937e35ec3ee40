#include "fieldcalc/section_text.h"

#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_rounded.h"

namespace velmora {

void AppendCount(QByteArray& out, int count, CountForm form) {
  if (form == CountForm::Bare) AppendBareNumber(out, count);
  else AppendInteger(out, count);
}

QString CountText(int count, CountForm form) {
  QByteArray b;
  AppendCount(b, count, form);
  return QString::fromLatin1(b);
}

void AppendText(QByteArray& out, const QString& text) { AppendGbk(text, out); }

void AppendLabel(QByteArray& out, const SectionPoint& point, LabelForm form) {
  if (form == LabelForm::Masked) {
    static const NumberMask mask("####0.0#");
    AppendMask(out, point.distance, mask, Precision::Single);
  } else {
    // The distance rounded to the centimetre and taken back as a single, written from the rounding.
    switch (form) {
      case LabelForm::Levelling:
        AppendRoundedSingle(out, point.distance, 2,
                            point.code.isEmpty() ? RoundedSingleForm::LeadingZero : RoundedSingleForm::NumberText);
        break;
      case LabelForm::Short:
        AppendRoundedSingle(out, point.distance, 2, RoundedSingleForm::NumberText);
        break;
      case LabelForm::Compact:
      case LabelForm::Masked:
        AppendRoundedSingle(out, point.distance, 2, RoundedSingleForm::Plain);
        break;
    }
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
