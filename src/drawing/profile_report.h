#pragma once
// The head of the profile table file "(纵断成果表).csv" that the profile drawn from section results
// writes beside its drawing.
#include <QString>

#include "shell/shell_records.h"

namespace velmora {

class TextWriter;

// True for the row codes that get a column in the profile table file: the station row "ZH" and the
// rows that carry an elevation taken from the section ("DX", "M", "MM", "S", "D", "ZDM", "YDM",
// "ZDX", "YDX", "ZPJ", "YPJ"); compared exactly.
bool IsProfileReportColumn(const QString& rowCode);

// Writes two lines: `title` as it stands, then the names of the listed rows among rows 1 to
// ProfileRowCount, in row order, joined by "," (an empty line when no row is listed).
void WriteProfileReportHeader(TextWriter& out, const QString& title, const ProfileRowTable& rows);

}  // namespace velmora
