#pragma once
// Where the projection formulas hold: a plane north within the meridian arc from the equator to the
// pole, a latitude within ±90°, a longitude within ±180° and no farther than 10° from the central
// meridian, minutes and seconds below 60. Every geodesy tool tests its inputs and its results
// against these bounds before it shows or writes them, so a typed extra digit is refused instead of
// turned into a latitude of 475°, a northing of 12 000 km or a longitude of 225°; the tests are
// these functions alone, so a value gets the same answer in every single- and multi-point tool.
#include <QString>

#include <functional>

#include <optional>

#include "geodesy/numeric_formulas.h"
#include "geodesy/series_formulas.h"

namespace velmora {

// The meridian arc from the equator to the pole of the system, metres (k·π/2); the pocket-computer
// set uses the 1954 value.
double MeridianArcToPole(GeodeticSystem system);

// The farthest a point may lie from its central meridian, degrees: Gauss–Krüger zones are 3° or 6°
// wide and the series lose their accuracy beyond a few degrees; a typo lies far beyond this.
inline constexpr double kMaxMeridianDistance = 10;

// An elevation any geodesy tool can carry: the zone change carries it in single precision, and every
// tool holds it to that range, so 3.5e38 gets one answer everywhere (FieldOverflowMessage).
bool ElevationFits(double h);

// x finite and |x| below the arc to the pole.
bool NorthInDomain(GeodeticSystem system, double x);
// B° finite and within ±90°.
bool LatitudeInDomain(double bDegrees);
// L° finite and within ±180°.
bool LongitudeInDomain(double lDegrees);
// L° finite and no farther than kMaxMeridianDistance from the central meridian l0°.
bool NearCentralMeridian(double lDegrees, double l0Degrees);
// A geographic result: B° within ±90°, L° within ±180° and near the central meridian l0°.
bool GeographicResultSound(double bDegrees, double lDegrees, double l0Degrees);
// A plane result: x within the arc to the pole (a metre of slack for the pole itself), the natural y
// finite and no farther from the central meridian than the pole is from the equator.
bool PlaneResultSound(GeodeticSystem system, double x, double naturalY);
// A pocket-computer zone change into the meridian l0° (decimal degrees): ok, B and L a sound
// geographic result, x′ and y′ − yConstant a sound plane result.
bool SeriesResultSound(const SeriesZoneChangeResult& r, double yConstant, double l0Degrees);

// A point's typed B and L (ddd.mmss when dms, else decimal degrees) read and tested for a projection
// onto the central meridian l0°: minutes and seconds below 60, B within ±90°, L within ±180° and
// near l0. Refusal empty: b and l hold the decimal degrees.
struct GeographicInput {
  double b = 0, l = 0;
  QString refusal;
};
GeographicInput ReadGeographicInput(const QString& name, double typedB, double typedL, bool dms, double l0Degrees);
// The same with the name asked for only when a refusal names it: a run's points decode their names
// for a message only.
GeographicInput ReadGeographicInput(const std::function<QString()>& name, double typedB, double typedL, bool dms,
                                    double l0Degrees);
// The same naming B or L in a refusal as the user typed it ("1e300", not "1E+300"): typedText(true)
// gives B's field as read, typedText(false) L's, asked for only when a refusal names one.
GeographicInput ReadGeographicInput(const std::function<QString()>& name, double typedB, double typedL, bool dms,
                                    double l0Degrees, const std::function<QString(bool latitude)>& typedText);

// The messages: "<name>点北坐标超出子午线弧长（赤道至极点 <arc> 米），无法计算，检查数据：<x>",
// "<name>点纬度超出±90°，无法计算，检查数据：<b>", "<name>点计算结果超出投影范围，无法计算，检查数据：<n>, <e>".
// An empty name leaves the "<name>点" out ("北坐标超出…").
QString NorthOutsideMessage(GeodeticSystem system, const QString& name, double x);
QString LatitudeOutsideMessage(const QString& name, double typedB);
QString ResultOutsideMessage(const QString& name, double first, double second);
// "<name>点角度的分、秒应小于60，无法计算，检查数据：<v>", "<name>点经度超出±180°，无法计算，检查数据：<l>",
// "<name>点距中央子午线超过10°，无法计算，检查数据：<l>".
QString MinutesSecondsMessage(const QString& name, double typed);
QString LongitudeOutsideMessage(const QString& name, double typedL);
QString MeridianDistanceMessage(const QString& name, double typedL);
// The same messages naming the fields as typed (a point file's texts) rather than their values.
QString NorthOutsideMessage(GeodeticSystem system, const QString& name, const QString& typedX);
QString LatitudeOutsideMessage(const QString& name, const QString& typedB);
QString ResultOutsideMessage(const QString& name, const QString& first, const QString& second);
QString MinutesSecondsMessage(const QString& name, const QString& typed);
QString LongitudeOutsideMessage(const QString& name, const QString& typedL);
QString MeridianDistanceMessage(const QString& name, const QString& typedL);
// A central-meridian box MeridianInputDegrees refuses, named by its caption:
// "<box>的分、秒应小于60，且在±180°以内，检查数据：<text>" (ddd.mmss) or "<box>应在±180°以内，检查数据：<text>".
QString MeridianBoxMessage(const QString& box, const QString& typed, bool dms);

}  // namespace velmora
