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
  for (int i = 0; i < trailer.values.size(); ++i) {
    out += QLatin1Char(',');
    out += form == TrailerForm::BareNumbers ? BareNumber(TrailerNumber(trailer, i), Precision::Single)
                                            : trailer.values[i];
  }
}

}  // namespace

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
