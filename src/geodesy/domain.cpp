#include "geodesy/domain.h"

#include <cmath>

#include "geodesy/angle_text.h"
#include "platform/numtext.h"

namespace velmora {

namespace {
QString Subject(const QString& name) { return name.isEmpty() ? QString() : name + QStringLiteral("点"); }
}  // namespace

double MeridianArcToPole(GeodeticSystem system) { return ConstantsOf(system).k * kGeodesyPi / 2; }

bool NorthInDomain(GeodeticSystem system, double x) {
  return std::isfinite(x) && std::fabs(x) < MeridianArcToPole(system);
}

bool LatitudeInDomain(double bDegrees) { return std::isfinite(bDegrees) && std::fabs(bDegrees) <= 90; }

bool GeographicResultSound(double bDegrees, double lDegrees) {
  return LatitudeInDomain(bDegrees) && std::isfinite(lDegrees);
}

bool PlaneResultSound(GeodeticSystem system, double x, double naturalY) {
  // A metre of slack: a point at the pole itself (B = 90) projects onto the arc's end, and the rounded
  // formulas may land a little beyond it.
  const double bound = MeridianArcToPole(system) + 1;
  return std::isfinite(x) && std::fabs(x) <= bound && std::isfinite(naturalY) && std::fabs(naturalY) <= bound;
}

bool SeriesResultSound(const SeriesZoneChangeResult& r, double yConstant) {
  return r.ok && GeographicResultSound(r.b * 180 / kGeodesyPi, r.l) &&
         PlaneResultSound(GeodeticSystem::Beijing1954, r.x, r.y - yConstant);
}

QString NorthOutsideMessage(GeodeticSystem system, const QString& name, double x) {
  return Subject(name) + QStringLiteral("北坐标超出子午线弧长（赤道至极点 ") +
         PlainNumber(RoundHalfAwayFromZero(MeridianArcToPole(system), 0)) +
         QStringLiteral(" 米），无法计算，检查数据：") + NumberText(x);
}

QString LatitudeOutsideMessage(const QString& name, double typedB) {
  return Subject(name) + QStringLiteral("纬度超出±90°，无法计算，检查数据：") + NumberText(typedB);
}

QString ResultOutsideMessage(const QString& name, double first, double second) {
  return Subject(name) + QStringLiteral("计算结果超出投影范围，无法计算，检查数据：") + NumberText(first) +
         QStringLiteral(", ") + NumberText(second);
}

}  // namespace velmora
