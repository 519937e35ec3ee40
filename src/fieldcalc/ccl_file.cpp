#include "fieldcalc/ccl_file.h"

#include "fieldcalc/layouts/layout_writers.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_writer.h"

namespace velmora {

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

// The record's writer is the standard layout's own (fieldcalc/layouts/ccl.cpp).
void AppendCclRecord(QByteArray& out, const SectionRecord& record, const CclStyle& style) {
  LayoutInfo(SectionLayout::Ccl).writers->standard(out, record, style);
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
