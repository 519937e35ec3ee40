#pragma once
// Where the projection formulas hold: a plane north within the meridian arc from the equator to the
// pole, a latitude within ±90°. Every geodesy tool tests its inputs and its results against these
// bounds before it shows or writes them, so a typed extra digit is refused instead of turned into a
// latitude of 475° or a northing of 12 000 km.
#include <QString>

#include "geodesy/numeric_formulas.h"
#include "geodesy/series_formulas.h"

namespace velmora {

// The meridian arc from the equator to the pole of the system, metres (k·π/2); the pocket-computer
// set uses the 1954 value.
double MeridianArcToPole(GeodeticSystem system);

// x finite and |x| below the arc to the pole.
bool NorthInDomain(GeodeticSystem system, double x);
// B° finite and within ±90°.
bool LatitudeInDomain(double bDegrees);
// A geographic result: B° within ±90°, L° finite.
bool GeographicResultSound(double bDegrees, double lDegrees);
// A plane result: x within the arc to the pole (a metre of slack for the pole itself), the natural y
// finite and no farther from the central meridian than the pole is from the equator.
bool PlaneResultSound(GeodeticSystem system, double x, double naturalY);
// A pocket-computer zone change: ok, B within ±90°, x′ and y′ − yConstant a sound plane result.
bool SeriesResultSound(const SeriesZoneChangeResult& r, double yConstant);

// The messages: "<name>点北坐标超出子午线弧长（赤道至极点 <arc> 米），无法计算，检查数据：<x>",
// "<name>点纬度超出±90°，无法计算，检查数据：<b>", "<name>点计算结果超出投影范围，无法计算，检查数据：<n>, <e>".
// An empty name leaves the "<name>点" out ("北坐标超出…").
QString NorthOutsideMessage(GeodeticSystem system, const QString& name, double x);
QString LatitudeOutsideMessage(const QString& name, double typedB);
QString ResultOutsideMessage(const QString& name, double first, double second);

}  // namespace velmora
