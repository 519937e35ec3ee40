#pragma once
// The blank-separated section text of the distance/elevation window ("距离高程(空)"), as the
// field-data computation writes it in its KSS second format: a station on a line of its own, then
// one line per point from the leftmost to the right, holding the offset from the centre stake
// (unsigned left of the centre) and the height above the centre, separated by blanks. The centre's
// line (offset 0) parts the left points, listed farthest first, from the right ones. A section ends
// at the next station line or at the end of the file.
#include <QString>
#include <QStringView>

#include <vector>

namespace velmora {

enum class KssLineKind {
  Blank,    // nothing but blanks, tabs and line-end characters
  Station,  // one field
  Pair,     // two fields: offset (with a feature code, if any) and height
  Other     // three fields or more, or a comma: a line of another layout
};

struct KssLine {
  KssLineKind kind = KssLineKind::Blank;
  QString first;   // the station, or the offset as written
  QString second;  // the height as written
};

// Splits a line at runs of blanks and tabs.
KssLine SplitKssLine(QStringView line);

// The offsets of a section as read made distances from the centre: the points before the first
// offset of 0 lie left of the centre and are made negative. Returns the centre's 1-based index, or
// 0 when no offset is 0 (the offsets are then left as read).
int SignKssOffsets(std::vector<double>& offsets);

}  // namespace velmora
