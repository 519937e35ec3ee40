#include "fieldcalc/ccl_file.h"

#include "platform/numtext.h"
#include "platform/text_writer.h"

namespace velmora {
namespace {

void AppendTrailer(QString& out, const MethodTrailer& trailer, TrailerForm form) {
  out += trailer.keyword;
  const bool szy = trailer.keyword == QLatin1String("SZY");
  if (form == TrailerForm::Levelling && (szy || trailer.keyword == QLatin1String("SJJGC"))) {
    // The centre-stake elevation H and the backsight reading I; only SZY has a blank before H.
    static const QString kMasks[] = {QStringLiteral("####0.00"), QStringLiteral("##0.00")};
    for (int i = 0; i < trailer.values.size(); ++i) {
      out += (i == 0 && !szy) ? QStringLiteral(",") : QStringLiteral(", ");
      out += FormatMask(TrailerNumber(trailer, i), kMasks[i < 2 ? i : 1], Precision::Single);
    }
    return;
  }
  const bool texts = TextTrailerKeyword(trailer.keyword);
  const bool depth = szy || trailer.keyword == QLatin1String("SZY_GL") || trailer.keyword == QLatin1String("SJJGC");
  for (int i = 0; i < trailer.values.size(); ++i) {
    out += QLatin1Char(',');
    const QString& v = trailer.values[i];
    switch (form) {
      case TrailerForm::BareNumbers:
        out += BareNumber(TrailerNumber(trailer, i), Precision::Single);
        break;
      case TrailerForm::OpenTyped:
        if (texts) {
          out += v;
        } else if (depth && i == 0) {
          out += BareNumber(ToSingle(TrailerNumber(trailer, i)), Precision::Single);
        } else {
          out += IsNumberText(v) ? BareNumber(LeadingNumber(v)) : v;
        }
        break;
      case TrailerForm::BareExceptTexts:
        out += texts ? v : BareNumber(TrailerNumber(trailer, i), Precision::Single);
        break;
      default:
        out += v;
        break;
    }
  }
}

}  // namespace

bool TextTrailerKeyword(const QString& keyword) {
  for (const char* k : {"QJG", "QYG", "QWG", "QJJGC"}) {
    if (keyword == QLatin1String(k)) return true;
  }
  return false;
}

const TrailerKeywords& StandardTrailerKeywords() {
  static const TrailerKeywords table = {
      {QStringLiteral("SZY"), 2},   {QStringLiteral("SJJGC"), 2}, {QStringLiteral("SZY_GL"), 2},
      {QStringLiteral("QWG"), 2},   {QStringLiteral("QYG"), 2},   {QStringLiteral("QJG"), 2},
      {QStringLiteral("QJJGC"), 2}, {QStringLiteral("RTK"), 2},   {QStringLiteral("RTK_GL"), 2},
      {QStringLiteral("DHD"), 4},
  };
  return table;
}

double TrailerNumber(const MethodTrailer& trailer, int index) {
  return index >= 0 && index < trailer.values.size() ? LeadingNumber(trailer.values[index]) : 0.0;
}

QString CclRecordText(const SectionRecord& record, const CclStyle& style) {
  QString out;
  if (!AppendRecordHead(out, record, style.counts, style.markerSeparator)) return out;
  out += QLatin1Char(',');
  for (const SectionPoint& p : record.points) {
    out += LabelText(p, style.labels);
    out += QLatin1Char(',');
    out += ElevationText(p.elevation);
    out += QLatin1Char(',');
  }
  AppendTrailer(out, record.trailer, style.trailer);
  out += QLatin1String("\r\n");
  return out;
}

void WriteCclRecord(TextWriter& out, const SectionRecord& record, const CclStyle& style) {
  out.write(CclRecordText(record, style));
}

}  // namespace velmora
