/*
 * Formats a section record as one comma-separated line of GBK bytes. AppendGeneralRecord does all
 * the formatting; the other two functions pass it a buffer, one to decode the bytes into text, the
 * other to write them through a TextWriter, so both give the same line.
 */
#include "fieldcalc/general_section_file.h"

#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_writer.h"

namespace velmora {

void AppendGeneralRecord(QByteArray& out, const SectionRecord& record, int parameterCount, const GeneralStyle& style) {
  // A false return ends the record at its head, as for a marker, which has no points or parameters
  // to follow.
  if (!AppendRecordHead(out, record, style.counts, u", ")) return;
  for (const SectionPoint& p : record.points) {
    out += ',';
    AppendLabel(out, p, style.labels);
    out += ',';
    AppendMask(out, p.elevation, "###0.00", Precision::Single);
  }
  for (int i = 0; i < parameterCount; ++i) {
    out += ',';
    // The comma is already out, so a lacking value leaves an empty field: the one value 5 with a
    // count of 3 gives ",5,,". Values beyond the count are dropped.
    if (i >= record.parameters.size()) continue;
    const QString& value = record.parameters[i];
    // A value read from quotes may hold a separator; it goes back in quotes so the record stays whole.
    const bool quote = value.contains(QLatin1Char(',')) || value.contains(QLatin1Char('\r')) ||
                       value.contains(QLatin1Char('\n'));
    if (quote) out += '"';
    AppendText(out, value);
    if (quote) out += '"';
  }
  out += "\r\n";
}

QString GeneralRecordText(const SectionRecord& record, int parameterCount, const GeneralStyle& style) {
  QByteArray out;
  AppendGeneralRecord(out, record, parameterCount, style);
  return DecodeGbk(out);
}

void WriteGeneralRecord(TextWriter& out, const SectionRecord& record, int parameterCount,
                        const GeneralStyle& style) {
  out.writeWith([&](QByteArray& bytes) { AppendGeneralRecord(bytes, record, parameterCount, style); });
}

}  // namespace velmora
