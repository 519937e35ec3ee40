#pragma once
// Angle texts (D°MM′SS.SSSS″) and the surveyors' ddd.mmss reading.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

namespace velmora {

// The value of π every degree/radian conversion of the geodesy formulas uses (ten significant
// digits, not the library constant): an angle of exactly this many radians is 180 degrees.
inline constexpr double kGeodesyPi = 3.141592654;

// D°MM′SS.SSSSS″ of an angle in radians (S = angle × 648000 / kGeodesyPi).
QString RadiansToDmsText(double radians);
// D°MM′SS.SSSS″ of an angle in decimal degrees.
QString DegreesToDmsText(double degrees);
// The same two texts as GBK bytes written at out, which has room for kDmsGbkCharsBound of them; each returns the
// end of what it wrote. A report writes a point's whole block into room taken once.
inline constexpr size_t kDmsGbkCharsBound = 1280;
char* RadiansToDmsGbkChars(double radians, char* out);
char* DegreesToDmsGbkChars(double degrees, char* out);
// Decimal degrees in [0, 360) of a ddd.mmss number (130.1959 is 130°19′59″, 36.5 is 36°50′).
double DmsNumberToDegrees(double dms);
// A ddd.mmss number typed for a point: its decimal degrees with the sign of the whole value, not
// reduced (−30 stays −30, 1210 stays 1210, for the domain test to judge); nullopt when the value is
// not finite or its minutes or seconds are 60 or more (46.6 is 46°60′, 46.3560 is 46°35′60″).
std::optional<double> DmsInputDegrees(double dms);
// A central meridian as typed (ddd.mmss when dms, else decimal degrees) read for the formulas: its
// decimal degrees with the sign kept, not reduced, so that a meridian west of Greenwich (−75) lies in
// the range of the points' longitudes (±180°) and is compared with them there; nullopt when the value
// is not finite, its minutes or seconds are 60 or more (129.65) or it lies beyond ±180° (400).
std::optional<double> MeridianInputDegrees(double typed, bool dms);
// The same for a meridian its window has accepted: a meridian MeridianInputDegrees refuses gives NaN,
// which no point lies near, so no point is projected on a meridian that was never typed.
double MeridianDegrees(double typed, bool dms = true);

// The largest magnitude of decimal degrees shown as degrees, minutes and seconds: below 10^15 the
// degree count is written exactly and minutes are left to show; 1e308° (whose seconds are not even
// finite) came out as 0°00′00″.
inline constexpr double kMaxDmsDegrees = 1e15;

// The compact ddd.mmssffff text of an angle in decimal degrees, seconds cut (not rounded) to four
// decimals: 131.5 -> "131.30000000"; a negative angle is "-" and its magnitude's text.
QString DegreesToDmsCompactText(double degrees);

// Degrees, minutes and seconds of a decimal-degree angle as the angle-unit dialog shows them, seconds
// cut to five decimals; a negative angle puts "-" before the magnitude's degrees (-0.5: "-0", "30",
// "00.00000").
struct DmsBoxes {
  QString degrees;
  QString minutes;
  QString seconds;
};
DmsBoxes DegreesToDmsBoxes(double degrees);

}  // namespace velmora
