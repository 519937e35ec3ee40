#include "fieldcalc/ccl_file.h"

#include "fieldcalc/layouts/layout_writers.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_field.h"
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
  if (index < 0 || index >= trailer.values.size()) return 0.0;
  const QString& text = trailer.values[index];
  // The usual value ("88.88", as the computations write it) is read on its bytes in the strict
  // reading's usual form; any other text is read whole too. Two a levelling record.
  char bytes[24] = {};
  if (text.size() <= static_cast<qsizetype>(sizeof bytes)) {
    if (const char* end = PutAsciiText(text, bytes)) {
      double value = 0;
      int decimals = 0;
      if (numtext_detail::PlainDecimal(std::string_view(bytes, static_cast<size_t>(end - bytes)), value, decimals)) {
        return value;
      }
    }
  }
  // Only the program's own numbers and values their reader read whole (TrailerNumbersRefusal) come here.
  return StrictNumber(text).value_or(0.0);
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
