#include "fieldcalc/ccl_file.h"

#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_writer.h"

#include <string_view>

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
      else out.append(", ", 2);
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

void AppendCclRecord(QByteArray& out, const SectionRecord& record, const CclStyle& style) {
  if (!AppendRecordHead(out, record, style.counts, style.markerSeparator)) return;
  AppendByte(out, ',');
  for (const SectionPoint& p : record.points) {
    AppendLabel(out, p, style.labels);
    AppendByte(out, ',');
    AppendElevation(out, p.elevation);
    AppendByte(out, ',');
  }
  AppendTrailer(out, record.trailer, style.trailer);
  out.append("\r\n", 2);
}

QString CclRecordText(const SectionRecord& record, const CclStyle& style) {
  QByteArray out;
  AppendCclRecord(out, record, style);
  return DecodeGbk(out);
}

void WriteCclRecord(TextWriter& out, const SectionRecord& record, const CclStyle& style) {
  out.writeWith([&](QByteArray& bytes) { AppendCclRecord(bytes, record, style); });
}

}  // namespace velmora
