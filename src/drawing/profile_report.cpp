/*
 * Writes a title line, then a line of comma-joined row names, letting IsProfileReportColumn decide
 * which of the counted rows are named.
 */
#include "drawing/profile_report.h"

#include "platform/text_writer.h"

#include <algorithm>

namespace velmora {

bool IsProfileReportColumn(const QString& rowCode) {
  static const char* const kCodes[] = {"ZH", "DX", "M", "MM", "S", "D", "ZDM", "YDM", "ZDX", "YDX", "ZPJ", "YPJ"};
  return std::any_of(std::begin(kCodes), std::end(kCodes),
                     [&](const char* code) { return rowCode == QLatin1String(code); });
}

void WriteProfileReportHeader(TextWriter& out, const QString& title, const ProfileRowTable& rows) {
  out.writeLine(title);
  // A count outside 0..20 (a hand-edited row file) lists the rows the table can hold.
  const int count = std::clamp<int>(rows.ProfileRowCount, 0, ProfileRowTable::MaxRows);
  QString names;
  // A flag rather than a test for empty names: when the first listed row has a blank name, its
  // comma is still written, so "" and "B" give ",B".
  bool first = true;
  for (int i = 1; i <= count; ++i) {
    if (!IsProfileReportColumn(rows.ProfileRowCodes[static_cast<size_t>(i)])) continue;
    if (!first) names += QLatin1Char(',');
    names += rows.ProfileRowNames[static_cast<size_t>(i)];
    first = false;
  }
  out.writeLine(names);
}

}  // namespace velmora
