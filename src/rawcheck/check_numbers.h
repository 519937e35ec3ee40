#pragma once
// What the section checkers share about the numbers of the section on show: the limit test, the
// texts of limits in messages, and the arrangement of the distances for the preview.
#include <QString>

#include <optional>

#include "fieldcalc/station_value.h"

namespace velmora {

struct ShownSection;

// A value lies outside its limits when it is above the upper or below the lower one. The limits are
// singles and a value equal to a typed limit passes, so both are compared at single precision.
bool OutsideLimits(double value, float upper, float lower);
// A single limit or value in a message: its shortest text ("500", "-9.99", "0.1").
QString SingleText(float value);

// RawFieldNumber, the reading of a field whole, is the field books' (fieldcalc/station_value.h).

// A field that holds a number followed by letters the layout has no place for there, as a code
// after the number ("88.8x", "135xy", "1.35pp"): the number (CodedFieldNumber's reading); nullopt for
// a field that reads whole (RawFieldNumber) or holds no number followed by a code ("10O.5", "nan",
// "", "abc").
std::optional<double> NumberBeforeCode(QStringView field);

// The stop of a check at a field that is no number, naming the section, the field and the token:
// "断面 <station> 的<what>“<token>”不是数字，检查停止。" and its empty and out-of-range forms
// (FieldRefusalText).
QString FieldNotNumberText(const QString& station, const QString& what, const QString& field);

// Cumulative distances: the exchange sort by distance (for i < j, points i and j exchanged when
// distance i is greater; the value moved into place j passes through a single), then every distance
// made its absolute difference from the first.
// With moveCodes false the codes stay in file order (the reclamation check looks for them there).
void SortAndRebaseDistances(ShownSection& section, bool moveCodes = true);
// Interval distances, negative left of the centre (1-based): accumulated outward from the centre,
// then rebased on the first point.
void AccumulateAndRebaseDistances(ShownSection& section, int centre);

// The end of a run that showed no section, in NothingToDoMessage's words (the file and the range
// the run was given), followed on a line of its own by the reasons: the file holds no section of the
// layout chosen (an empty file, a file of another layout), or none between the start and the end
// station.
QString NoSectionMessage(const QString& dataFile, const QString& start = QString(), const QString& end = QString());

}  // namespace velmora
