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

class TextReader;

// The order of a blank-separated file's stations, looked at before the check reads it for a run from a
// start station on: one pass over its lines, the station line of each section valued once its point
// lines are read. The refusal of the first station at or after `start` that lies below the highest
// before it (StationStepsBackMessage naming both and `file`, with what the tool cannot do, `cannot`);
// empty when none steps back. The look gives no verdict (empty) where the check stops first: a line of
// another layout, a point line before any station, a lone number among the point lines (a point that
// lost its height), a station in a distance's or a height's place, more than `pointBound` points, a
// station whose number part is no number or too large, a reading stopped by the reader's bound or a
// DOS end byte; the check meets those itself. A station with neither sign keeps the value before it.
// For standard stations only (numbered sections count up).
QString KssStationsStepBack(TextReader& in, double start, int pointBound, const QString& file, const QString& cannot);
// The same on the file `file`; empty when it cannot be opened (the run says so itself).
QString KssStationsStepBack(const QString& file, double start, int pointBound, const QString& cannot);

}  // namespace velmora
