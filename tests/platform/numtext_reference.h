#pragma once
// A plain reference for the number texts of platform/numtext.h (see numtext_reference.cpp).
#include <QString>

#include "platform/numtext.h"

namespace velmora::reference {

QString FormatMask(double value, QStringView mask, Precision precision);
QString PlainNumber(double value, Precision precision);
QString PlainNumberLeadingZero(double value, Precision precision);
QString BareNumber(double value, Precision precision);
QString NumberText(double value, Precision precision);
double RoundHalfAwayFromZero(double value, int decimals, Precision precision);

}  // namespace velmora::reference
