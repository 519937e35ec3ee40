// Gauss–Krüger series of the 1954 Beijing system (Krassovsky ellipsoid) in the pocket-computer form.
//
// Constants: k = 6367558.497 m/rad; meridian-arc coefficients m0 = 32005.7801, m1 = 133.921325,
// m2 = 0.70320989; polar radius of curvature c = 6399698.902; e′² = 0.006738525415; π the literal
// 3.141592654 and ρ = π/180 for every degree/radian conversion.
//
//   X(φ) = k·φ − (m0 + m1·sin²φ + m2·sin⁴φ)·sin φ·cos φ
//   t = tan φ, η² = e′²cos²φ, V = √(1 + η²), N = c/V, M = c/V³
//   footpoint: secant on F(φ) = X(φ) − x from φ0 = x/k, φ1 = φ0 − F0/k,
//              φ(i+1) = φi − d·Fi/(Fi − F(i−1)), d = φi − φ(i−1), until |d| ≤ 5e-10 (Bf = φi)
//   B = Bf − t·y²/(2MN) + t(5 + 3t² + η² − 9η²t²)·y⁴/(24MN³) − t(61 + 90t² + 45t⁴)·y⁶/(720MN⁵)
//   l = y/(N cos Bf) − (1 + 2t² + η²)·y³/(6N³cos Bf) + (5 + 28t² + 24t⁴ + 6η² + 8η²t²)·y⁵/(120N⁵cos Bf)
//   x = X(B) + N sinB cosB·l²/2 + N sinB cos³B(5 − t² + 9η² + 4η⁴)·l⁴/24
//       + N sinB cos⁵B(61 − 58t² + t⁴)·l⁶/720
//   y = N cosB·l + N cos³B(1 − t² + η²)·l³/6 + N cos⁵B(5 − 18t² + t⁴ + 14η² − 58η²t²)·l⁵/120
//   γ = l sinB + l³ sinB cos²B(1 + 3η² + 2η⁴)/3 + l⁵ sinB cos⁴B(2 − t²)/15
//
// Every term is evaluated as written, products and quotients left to right, powers as powers
// (std::pow's bits, through IntegerPowers), all in double precision; nothing is rounded.
//
// Decisions:
// - The iteration keeps its latitudes and residuals in six slots; when the sixth latitude still
//   misses the tolerance it reports failure rather than taking a seventh step past the slots.
//   Two equal residuals while the latitudes still differ (the secant would divide by zero) are a
//   failure too, as is a result that is not finite (x at the pole gives cos Bf = 0).
#include "geodesy/series_formulas.h"

#include <cmath>

#include "geodesy/angle_text.h"
#include "geodesy/integer_power.h"

namespace velmora {

using namespace series;

namespace {

constexpr double kRho = kGeodesyPi / 180;

// The arc and the terms of a latitude from its sine and cosine: a point's forward formulas and its
// inverse take them once (std::sin and std::cos give the same value every time).
double ArcOf(double latitude, double s, double c) {
  return kArcLinear * latitude - (kM0 + kM1 * std::pow(s, 2) + kM2 * FourthPower(s)) * s * c;
}

// The point terms at a latitude whose cosine is c.
SeriesTerms SeriesPointTerms(double latitude, double c) {
  SeriesTerms p;
  p.t = std::tan(latitude);
  p.eta2 = kSecondEccentricity2 * std::pow(c, 2);
  const double v = std::sqrt(1 + p.eta2);
  p.n = kPolarRadius / v;
  p.m = kPolarRadius / IntegerPowers<3>(v)[3];
  return p;
}

}  // namespace

double SeriesMeridianArc(double latitude) { return ArcOf(latitude, std::sin(latitude), std::cos(latitude)); }

// A latitude's residual is needed only for a further step: a latitude that meets the tolerance
// beside the one before it is the result, and its arc (a sine and a cosine, a tenth of a zone
// change) is not taken.
FootpointResult SeriesFootpointLatitude(double x) {
  double phi[kSlots] = {};
  double f[kSlots] = {};
  phi[0] = x / kArcLinear;
  f[0] = SeriesMeridianArc(phi[0]) - x;
  phi[1] = phi[0] - f[0] / kArcLinear;
  for (int i = 1; i < kSlots; ++i) {
    const double d = phi[i] - phi[i - 1];
    if (std::fabs(d) <= kTolerance) return {true, phi[i], i};
    f[i] = SeriesMeridianArc(phi[i]) - x;
    if (i + 1 >= kSlots || f[i] == f[i - 1] || !std::isfinite(d)) break;
    phi[i + 1] = phi[i] - d * f[i] / (f[i] - f[i - 1]);
  }
  return {};
}

// A power that a formula uses more than once is computed once, and the powers of one value share
// their products (IntegerPowers gives std::pow's bits): a zone change of a million points spent a
// quarter of its time in std::pow.
SeriesLatLon SeriesInverse(double x, double y) {
  const FootpointResult foot = SeriesFootpointLatitude(x);
  if (!foot.ok) return {};
  const double bf = foot.latitude;
  const double cb = std::cos(bf);
  const SeriesTerms p = SeriesPointTerms(bf, cb);
  const double t = p.t, e2 = p.eta2, n = p.n, m = p.m;
  const IntegerPowers<5> np(n);
  const IntegerPowers<6> yp(y);
  const double t4 = FourthPower(t), n3 = np[3], n5 = np[5];
  SeriesLatLon r;
  r.b = bf - t * std::pow(y, 2) / (2 * m * n) +
        t * (5 + 3 * std::pow(t, 2) + e2 - 9 * e2 * std::pow(t, 2)) * yp[4] / (24 * m * n3) -
        t * (61 + 90 * std::pow(t, 2) + 45 * t4) * yp[6] / (720 * m * n5);
  r.l = y / (n * cb) - (1 + 2 * std::pow(t, 2) + e2) * yp[3] / (6 * n3 * cb) +
        (5 + 28 * std::pow(t, 2) + 24 * t4 + 6 * e2 + 8 * e2 * std::pow(t, 2)) * yp[5] / (120 * n5 * cb);
  r.ok = std::isfinite(r.b) && std::isfinite(r.l);
  return r;
}

namespace {

// What the forward formulas and the convergence share at B and l: the sine and cosine of B, the
// point terms at B and the powers of cos B and of l, each taken once.
struct SeriesPointAt {
  SeriesPointAt(double latitude, double dl)
      : b(latitude), l(dl), sb(std::sin(b)), cb(std::cos(b)), p(SeriesPointTerms(b, cb)), cbp(cb), lp(l) {}
  double b, l, sb, cb;
  SeriesTerms p;
  IntegerPowers<5> cbp;
  IntegerPowers<6> lp;
};

// B and l → x and the natural y.
SeriesPlane SeriesForward(const SeriesPointAt& at) {
  const double b = at.b, l = at.l, sb = at.sb, cb = at.cb;
  const double t = at.p.t, e2 = at.p.eta2, n = at.p.n;
  const IntegerPowers<5>& cbp = at.cbp;
  const IntegerPowers<6>& lp = at.lp;
  const double cb3 = cbp[3], cb5 = cbp[5], t4 = FourthPower(t);
  const double l3 = lp[3], l5 = lp[5];
  SeriesPlane r;
  r.x = ArcOf(b, sb, cb) + n * sb * cb * std::pow(l, 2) / 2 +
        n * sb * cb3 * (5 - std::pow(t, 2) + 9 * e2 + 4 * std::pow(e2, 2)) * lp[4] / 24 +
        n * sb * cb5 * (61 - 58 * std::pow(t, 2) + t4) * lp[6] / 720;
  r.y = n * cb * l + n * cb3 * (1 - std::pow(t, 2) + e2) * l3 / 6 +
        n * cb5 * (5 - 18 * std::pow(t, 2) + t4 + 14 * e2 - 58 * e2 * std::pow(t, 2)) * l5 / 120;
  return r;
}

// B and l → the meridian convergence γ, radians.
double SeriesConvergence(const SeriesPointAt& at) {
  const double l = at.l, sb = at.sb, cb = at.cb;
  const SeriesTerms& p = at.p;
  return l * sb + at.lp[3] * sb * std::pow(cb, 2) * (1 + 3 * p.eta2 + 2 * std::pow(p.eta2, 2)) / 3 +
         at.lp[5] * sb * at.cbp[4] * (2 - std::pow(p.t, 2)) / 15;
}

}  // namespace

SeriesZoneChangeResult SeriesZoneChangeDegrees(double x, double naturalY, double firstDegrees, double secondDegrees) {
  const SeriesLatLon geo = SeriesInverse(x, naturalY);
  if (!geo.ok) return {};
  const double longitude = firstDegrees + geo.l / kRho;
  const double dl = (longitude - secondDegrees) * kRho;
  SeriesZoneChangeResult r;
  const SeriesPointAt at(geo.b, dl);
  const SeriesPlane plane = SeriesForward(at);
  r.gamma = SeriesConvergence(at);
  r.b = geo.b;
  r.x = plane.x;
  r.y = plane.y;
  r.l = dl + secondDegrees * kRho;
  r.ok = std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.gamma);
  return r;
}

SeriesZoneChangeResult SeriesZoneChange(double x, double y, bool yCarries500, double firstMeridian,
                                        double secondMeridian) {
  SeriesZoneChangeResult r = SeriesZoneChangeDegrees(x, yCarries500 ? y - 500000 : y, MeridianDegrees(firstMeridian),
                                                     MeridianDegrees(secondMeridian));
  if (yCarries500) r.y += 500000;
  return r;
}

}  // namespace velmora
