#pragma once
// A rounded number's text in one step (numtext.h has the forms it stands for).
#include <QByteArray>

namespace velmora {

// AppendNumberText(out, RoundHalfAwayFromZero(value, decimals)) at double precision: the same bytes,
// written from the rounding without the detour through the rounded double's digits (a zone change
// writes eight such numbers a point).
void AppendRoundedNumberText(QByteArray& out, double value, int decimals);
// The same characters written at out (room for kNumberTextChars); returns their end.
char* RoundedNumberTextChars(double value, int decimals, char* out);

// A distance rounded and taken back as a single, then written at single precision: the characters of
// PlainNumber, PlainNumberLeadingZero or NumberText of ToSingle(RoundHalfAwayFromZero(value, decimals,
// Precision::Single)), written from the rounding (every point of a levelling section has one).
enum class RoundedSingleForm { Plain, LeadingZero, NumberText };
void AppendRoundedSingle(QByteArray& out, double value, int decimals, RoundedSingleForm form);
char* RoundedSingleChars(double value, int decimals, RoundedSingleForm form, char* out);

}  // namespace velmora
