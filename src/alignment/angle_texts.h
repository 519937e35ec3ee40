#pragma once
// Angle, chainage and azimuth texts of the alignment and land-occupation tools.
#include <QByteArray>
#include <QString>

#include <limits>

namespace velmora {

// The value of pi in every computation of the alignment tools. The tables and drawings surveyors
// compare against were computed with this rounded value, so it is kept, not replaced by M_PI.
inline constexpr double kAlignmentPi = 3.1415926;

// Degrees and minutes of an angle in radians: "28°39′", "-28°39′" (the sign rides on the degrees,
// so -30′ reads "0°30′"); the "2" forms write the absolute value; the "Dot" forms write "28.39".
QString RadiansToDegMinText(double angle);
QString RadiansToDegMinText2(double angle);
QString RadiansToDegDotMinText(double angle);
QString RadiansToDegDotMinText2(double angle);

// Station text of a chainage in metres: one blank before a non-negative kilometre part, "+", the
// metres within the kilometre with one (ChainageText1) or two (ChainageText2) decimals:
// 234.56 -> " 0+234.6" / " 0+234.56"; a rest rounding to 1000 carries, 999.96 -> " 1+000.0"; before
// the origin kilometres "-" metres, -50 -> " 0-050.0", -1234.5 -> " 1-234.5".
QString ChainageText1(double chainage);
QString ChainageText2(double chainage);

// A height nobody measured: a whole station found on a leg, a curve's main points, the points of a
// route read without heights. Written as an empty field, never as 0.00 (ground at 0 m).
inline constexpr double kNoHeight = std::numeric_limits<double>::quiet_NaN();

// A height's text with "#####0.00", empty for kNoHeight.
QString HeightText(double h);

// The point-file row of a station: its station text ("000.00" metres, or "000.0" with
// oneDecimal), the name's GBK bytes, then E, N and H ("########0.00", "#######0.00", "#####0.00",
// H empty for kNoHeight), appended as bytes to out (a writer's buffer): a route writes one for every
// whole station.
void AppendStationRow(QByteArray& out, double chainage, bool oneDecimal, const QByteArray& name, double e, double n,
                      double h);

// Azimuth in radians, clockwise from north, from (x1, y1) to (x2, y2) with x the northing and y the
// easting; equal points give 0.
double AzimuthFromCoordinates(double x1, double y1, double x2, double y2);
double AzimuthFromCoordinates2(double x1, double y1, double x2, double y2);

}  // namespace velmora
