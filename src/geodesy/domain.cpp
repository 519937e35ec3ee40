/*
 * Decides whether a point's typed position or a projection's result lies where the formulas hold,
 * and words the refusal when it does not. Each test is one inline body that the exported functions
 * wrap, so input reading and result checking share the same bounds. Typed B and L pass from the
 * simpler ReadGeographicInput overloads to the fullest one, which converts them, tests them and
 * keeps the first refusal. The messages that take numbers format them and hand over to their text
 * versions. Nothing is stored between calls.
 */
#include "geodesy/domain.h"

#include <cmath>

#include "geodesy/angle_text.h"
#include "platform/numtext.h"

namespace velmora {

namespace {
// An empty name gives an empty string rather than a bare "点", so the message starts with its own
// wording.
QString Subject(const QString& name) { return name.isEmpty() ? QString() : name + QStringLiteral("点"); }

// The tests' bodies, inline: the library is built as position-independent code, where the compiler
// does not inline a global function into its neighbours, and a zone change's point made some twenty
// calls of a few instructions each through the functions below.
[[gnu::always_inline]] inline double ArcToPole(GeodeticSystem system) { return ConstantsOf(system).k * kGeodesyPi / 2; }
[[gnu::always_inline]] inline bool InLatitudes(double bDegrees) { return std::isfinite(bDegrees) && std::fabs(bDegrees) <= 90; }
[[gnu::always_inline]] inline bool InLongitudes(double lDegrees) { return std::isfinite(lDegrees) && std::fabs(lDegrees) <= 180; }
// The difference is not wrapped at 360°, so both angles must be on the same signed scale: -75
// against 285 differs by 360 and fails. A NaN meridian makes the comparison false, which refuses
// every point.
[[gnu::always_inline]] inline bool NearMeridian(double lDegrees, double l0Degrees) {
  return std::isfinite(lDegrees) && std::fabs(lDegrees - l0Degrees) <= kMaxMeridianDistance;
}
[[gnu::always_inline]] inline bool GeographicSound(double bDegrees, double lDegrees, double l0Degrees) {
  return InLatitudes(bDegrees) && InLongitudes(lDegrees) && NearMeridian(lDegrees, l0Degrees);
}
[[gnu::always_inline]] inline bool PlaneSound(GeodeticSystem system, double x, double naturalY) {
  // A metre of slack: a point at the pole itself (B = 90) projects onto the arc's end, and the rounded
  // formulas may land a little beyond it.
  const double bound = ArcToPole(system) + 1;
  return std::isfinite(x) && std::fabs(x) <= bound && std::isfinite(naturalY) && std::fabs(naturalY) <= bound;
}
}  // namespace

double MeridianArcToPole(GeodeticSystem system) { return ArcToPole(system); }

// Tested after narrowing, because a value too large for single precision is still finite as a
// double.
bool ElevationFits(double h) { return IsFiniteResult(ToSingle(h)); }

// Strict and without PlaneSound's metre of slack: a typed north equal to the arc is refused, while
// a computed one may pass it slightly.
bool NorthInDomain(GeodeticSystem system, double x) { return std::isfinite(x) && std::fabs(x) < ArcToPole(system); }

bool LatitudeInDomain(double bDegrees) { return InLatitudes(bDegrees); }

bool LongitudeInDomain(double lDegrees) { return InLongitudes(lDegrees); }

bool NearCentralMeridian(double lDegrees, double l0Degrees) { return NearMeridian(lDegrees, l0Degrees); }

bool GeographicResultSound(double bDegrees, double lDegrees, double l0Degrees) {
  return GeographicSound(bDegrees, lDegrees, l0Degrees);
}

bool PlaneResultSound(GeodeticSystem system, double x, double naturalY) { return PlaneSound(system, x, naturalY); }

bool SeriesResultSound(const SeriesZoneChangeResult& r, double yConstant, double l0Degrees) {
  // r.b and r.l are radians and must be turned back with kGeodesyPi: a pole at kGeodesyPi / 2
  // would read about 90.00000001° with the library's π and be refused. The constant comes off y
  // first, as PlaneSound measures from the central meridian: 400000 with a constant of 500000 is
  // tested as -100000.
  return r.ok && GeographicSound(r.b * 180 / kGeodesyPi, r.l * 180 / kGeodesyPi, l0Degrees) &&
         PlaneSound(GeodeticSystem::Beijing1954, r.x, r.y - yConstant);
}

GeographicInput ReadGeographicInput(const QString& name, double typedB, double typedL, bool dms, double l0Degrees) {
  return ReadGeographicInput([&name] { return name; }, typedB, typedL, dms, l0Degrees);
}

GeographicInput ReadGeographicInput(const std::function<QString()>& name, double typedB, double typedL, bool dms,
                                    double l0Degrees) {
  // The lambda holds references to this call's arguments, which outlive it because it is used only
  // before the call returns.
  return ReadGeographicInput(name, typedB, typedL, dms, l0Degrees,
                             [&](bool latitude) { return NumberText(latitude ? typedB : typedL); });
}

// On refusal b and l stay 0, which is also a valid position, so callers must look at refusal
// first.
GeographicInput ReadGeographicInput(const std::function<QString()>& name, double typedB, double typedL, bool dms,
                                    double l0Degrees, const std::function<QString(bool latitude)>& typedText) {
  GeographicInput in;
  std::optional<double> b = typedB, l = typedL;
  if (dms) {
    // A non-finite value is refused here with the minutes and seconds message; in decimal degrees
    // it reaches the range tests instead.
    b = DmsInputDegrees(typedB);
    if (!b) {
      in.refusal = MinutesSecondsMessage(name(), typedText(true));
      return in;
    }
    l = DmsInputDegrees(typedL);
    if (!l) {
      in.refusal = MinutesSecondsMessage(name(), typedText(false));
      return in;
    }
  }
  // Both optionals hold a value by now. With dms and l0 = 117, typed 30.30 and 130.30 become 30.5
  // and 130.5; both are in range, but 130.5 is 13.5° from the meridian, so the last test refuses
  // it.
  if (!LatitudeInDomain(*b)) {
    in.refusal = LatitudeOutsideMessage(name(), typedText(true));
  } else if (!LongitudeInDomain(*l)) {
    in.refusal = LongitudeOutsideMessage(name(), typedText(false));
  } else if (!NearCentralMeridian(*l, l0Degrees)) {
    in.refusal = MeridianDistanceMessage(name(), typedText(false));
  } else {
    in.b = *b;
    in.l = *l;
  }
  return in;
}

QString NorthOutsideMessage(GeodeticSystem system, const QString& name, double x) {
  return NorthOutsideMessage(system, name, NumberText(x));
}

QString NorthOutsideMessage(GeodeticSystem system, const QString& name, const QString& typedX) {
  // The arc is rounded to whole metres for display only; the tests use the unrounded length.
  return Subject(name) + QStringLiteral("北坐标超出子午线弧长（赤道至极点 ") +
         PlainNumber(RoundHalfAwayFromZero(MeridianArcToPole(system), 0)) +
         QStringLiteral(" 米），无法计算，检查数据：") + typedX;
}

QString LatitudeOutsideMessage(const QString& name, double typedB) { return LatitudeOutsideMessage(name, NumberText(typedB)); }

QString LatitudeOutsideMessage(const QString& name, const QString& typedB) {
  return Subject(name) + QStringLiteral("纬度超出±90°，无法计算，检查数据：") + typedB;
}

QString ResultOutsideMessage(const QString& name, double first, double second) {
  return ResultOutsideMessage(name, NumberText(first), NumberText(second));
}

QString ResultOutsideMessage(const QString& name, const QString& first, const QString& second) {
  return Subject(name) + QStringLiteral("计算结果超出投影范围，无法计算，检查数据：") + first + QStringLiteral(", ") + second;
}

QString MinutesSecondsMessage(const QString& name, double typed) { return MinutesSecondsMessage(name, NumberText(typed)); }

QString MinutesSecondsMessage(const QString& name, const QString& typed) {
  return Subject(name) + QStringLiteral("角度的分、秒应小于60，无法计算，检查数据：") + typed;
}

QString LongitudeOutsideMessage(const QString& name, double typedL) { return LongitudeOutsideMessage(name, NumberText(typedL)); }

QString LongitudeOutsideMessage(const QString& name, const QString& typedL) {
  return Subject(name) + QStringLiteral("经度超出±180°，无法计算，检查数据：") + typedL;
}

QString MeridianDistanceMessage(const QString& name, double typedL) { return MeridianDistanceMessage(name, NumberText(typedL)); }

QString MeridianDistanceMessage(const QString& name, const QString& typedL) {
  // The 10° is written out in the text, so it must be changed together with kMaxMeridianDistance.
  return Subject(name) + QStringLiteral("距中央子午线超过10°，无法计算，检查数据：") + typedL;
}

QString MeridianBoxMessage(const QString& box, const QString& typed, bool dms) {
  // MeridianInputDegrees gives no reason for a refusal, so the ddd.mmss wording names both rules;
  // decimal degrees have no minutes to fail.
  return box + (dms ? QStringLiteral("的分、秒应小于60，且在±180°以内，检查数据：") : QStringLiteral("应在±180°以内，检查数据：")) +
         typed;
}

}  // namespace velmora
