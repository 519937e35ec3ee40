#pragma once
// The file names the large-section tools derive from a path, and the note both drawings add to their
// end message about the sections they left out.
#include <QString>

#include <vector>

namespace velmora {

// The name a sheet frame or a report's first line shows: the text after the last "\" or "/" (a
// file in the root of a drive keeps the separator in front), less a known extension (.txt .csv
// .ccl .cgh .hsy .cgl, any letter case); the whole text when it has no separator.
QString SheetFileName(const QString& path);

// The base of an input the dialogs propose output names from: the name less a known extension
// (.txt .csv .ccl .cgh .hsy, any letter case); empty for any other ending.
QString KnownInputBase(const QString& path);

// A line for the end message about the sections in range that have no points (point count 0) and
// were therefore not drawn: their number and the first five stations; empty when there are none.
QString EmptySectionNote(const std::vector<QString>& stations);

}  // namespace velmora
