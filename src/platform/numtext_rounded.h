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

}  // namespace velmora
