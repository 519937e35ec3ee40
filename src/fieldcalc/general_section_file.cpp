#include "fieldcalc/general_section_file.h"

#include "platform/numtext.h"
#include "platform/text_writer.h"

namespace velmora {

QString GeneralRecordText(const SectionRecord& record, int parameterCount, const GeneralStyle& style) {
  QString out;
  if (!AppendRecordHead(out, record, style.counts, u", ")) return out;
  for (const SectionPoint& p : record.points) {
    out += QLatin1Char(',');
    out += LabelText(p, style.labels);
    out += QLatin1Char(',');
    out += FormatMask(p.elevation, u"###0.00", Precision::Single);
  }
  for (int i = 0; i < parameterCount; ++i) {
    out += QLatin1Char(',');
    if (i >= record.parameters.size()) continue;
    const QString& value = record.parameters[i];
    // A value read from quotes may hold a separator; it goes back in quotes so the record stays whole.
    const bool quote = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('\r')) ||
                       value.contains(QLatin1Char('\n'));
    if (quote) out += QLatin1Char('"');
    out += value;
    if (quote) out += QLatin1Char('"');
  }
  out += QLatin1String("\r\n");
  return out;
}

void WriteGeneralRecord(TextWriter& out, const SectionRecord& record, int parameterCount,
                        const GeneralStyle& style) {
  out.write(GeneralRecordText(record, parameterCount, style));
}

}  // namespace velmora
