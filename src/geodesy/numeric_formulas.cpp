// Gauss–Krüger projection on the 1954 Beijing (Krassovsky) and 1980 Xi'an (IAG-75) ellipsoids, in
// the form of short polynomials in c² = cos²B with fixed numeric coefficients.
//
// Forward (B°, L°, L0° in decimal degrees):
//   l = (L° − L0°)·3600/ρ″,  arc = B°·3600/ρ″,  s = sin(B°·π/180),  c = cos(B°·π/180)
//   x = k·arc − {a0 − [0.5 + (a4 + a6·l²)·l²]·l²·N}·s·c
//   y = [1 + (a3 + a5·l²)·l²]·l·N·c
//   γ = {1 + [(g1 + g2·c²) + (0.2·c² − g3)·l²]·l²·c²}·l·s·180/π
// Inverse, through the footpoint latitude:
//   β = x/k′,  Bf = β + {f0 + [f1 + (f2 + f3·cos²β)·cos²β]·cos²β}·10⁻¹⁰·sin β·cos β
//   Z = y/(Nf·c),  B = Bf − [1 − (b4 − q·Z²)·Z²]·Z²·b2,  l = [1 − (b3 − b5·Z²)·Z²]·Z
//   B° = B·180/π,  L° = l·180/π + L0°
//
// Constants are transcribed digit for digit, including their near twins: Nf has 21562.226 where N
// has 21562.267 (1954) and 21565.047, 109.003, 0.612 where N has 21565.045, 108.996, 0.603 (1980),
// and a c⁸ term N lacks; the 1980 inverse divides by 6367452.133, the forward multiplies by
// 6367452.1328; ρ″ is 206264.80622 (1954) and 206264.806 (1980). π is the literal 3.141592654.
// Every polynomial is evaluated in the nested order written above, products left to right, all in
// double precision; nothing is rounded inside. The powers of c in Nf are formed as powers (c⁴ is
// std::pow(c, 4), its bits through IntegerPowers), as the coefficients were fitted to them.
#include "geodesy/numeric_formulas.h"

#include <cmath>

#include "geodesy/angle_text.h"
#include "geodesy/integer_power.h"

namespace velmora {

namespace {

constexpr NumericConstants k1954{
    .rho = 206264.80622,
    .k = 6367558.4969,
    .n0 = 6399698.902, .n2 = 21562.267, .n4 = 108.973, .n6 = 0.612,
    .a00 = 32140.404, .a02 = 135.3302, .a04 = 0.7092, .a06 = 0.004,
    .a40 = 0.25, .a42 = 0.00252, .a4c = 0.04166,
    .a60 = 0.166, .a6c = 0.084,
    .a30 = 0.3333333, .a32 = 0.001123, .a3c = 0.1666667,
    .g1 = 0.33333, .g2 = 0.00674, .g3 = 0.0067,
    .kInverse = 6367558.4969,
    .f0 = 50221746, .f1 = 293622, .f2 = 2350, .f3 = 22,
    .nf0 = 6399698.902, .nf2 = 21562.226, .nf4 = 108.973, .nf6 = 0.612, .nf8 = 0.004,
    .b20 = 0.5, .b22 = 0.003369,
    .b30 = 0.333333, .b31 = 0.166667, .b32 = 0.001123,
    .b40 = 0.25, .b41 = 0.16161, .b42 = 0.00562,
    .b50 = 0.2, .b51 = 0.1667, .b52 = 0.0088,
    .q = 0.12,
};

constexpr NumericConstants k1980{
    .rho = 206264.806,
    .k = 6367452.1328,
    .n0 = 6399596.652, .n2 = 21565.045, .n4 = 108.996, .n6 = 0.603,
    .a00 = 32144.5189, .a02 = 135.3646, .a04 = 0.7034, .a06 = 0.0041,
    .a40 = 0.25, .a42 = 0.00253, .a4c = 0.04167,
    .a60 = 0.167, .a6c = 0.083,
    .a30 = 0.3333333, .a32 = 0.001123, .a3c = 0.1666667,
    .g1 = 0.33332, .g2 = 0.00678, .g3 = 0.0667,
    .kInverse = 6367452.133,
    .f0 = 50228976, .f1 = 293697, .f2 = 2383, .f3 = 22,
    .nf0 = 6399596.652, .nf2 = 21565.047, .nf4 = 109.003, .nf6 = 0.612, .nf8 = 0.004,
    .b20 = 0.5, .b22 = 0.00336975,
    .b30 = 0.333333, .b31 = 0.1666667, .b32 = 0.001123,
    .b40 = 0.25, .b41 = 0.161612, .b42 = 0.005617,
    .b50 = 0.2, .b51 = 0.16667, .b52 = 0.00878,
    .q = 0.147,
};

// a5 differs in shape between the systems.
double A5(GeodeticSystem system, double c2) {
  if (system == GeodeticSystem::Beijing1954) return 0.0083 - (0.1667 - (0.1968 + 0.004 * c2) * c2) * c2;
  return 0.00878 - (0.1702 - 0.20382 * c2) * c2;
}

}  // namespace

const NumericConstants& ConstantsOf(GeodeticSystem system) {
  return system == GeodeticSystem::Beijing1954 ? k1954 : k1980;
}

PlanePoint NumericForward(GeodeticSystem system, double b, double l, double l0, double rho) {
  const NumericConstants& k = ConstantsOf(system);
  if (rho == 0) rho = k.rho;
  const double dl = (l - l0) * 3600 / rho;
  const double l2 = dl * dl;
  const double arc = b * 3600 / rho;
  const double s = std::sin(b * kGeodesyPi / 180);
  const double c = std::cos(b * kGeodesyPi / 180);
  const double c2 = c * c;
  const double n = k.n0 - (k.n2 - (k.n4 - k.n6 * c2) * c2) * c2;
  const double a0 = k.a00 - (k.a02 - (k.a04 - k.a06 * c2) * c2) * c2;
  const double a3 = (k.a30 + k.a32 * c2) * c2 - k.a3c;
  const double a4 = (k.a40 + k.a42 * c2) * c2 - k.a4c;
  const double a5 = A5(system, c2);
  const double a6 = (k.a60 * c2 - k.a6c) * c2;
  PlanePoint p;
  p.x = k.k * arc - (a0 - (0.5 + (a4 + a6 * l2) * l2) * l2 * n) * s * c;
  p.y = (1 + (a3 + a5 * l2) * l2) * dl * n * c;
  return p;
}

double NumericConvergence(GeodeticSystem system, double b, double l, double l0, double rho) {
  const NumericConstants& k = ConstantsOf(system);
  if (rho == 0) rho = k.rho;
  const double dl = (l - l0) * 3600 / rho;
  const double l2 = dl * dl;
  const double s = std::sin(b * kGeodesyPi / 180);
  const double c = std::cos(b * kGeodesyPi / 180);
  const double c2 = c * c;
  return (1 + ((k.g1 + k.g2 * c2) + (0.2 * c2 - k.g3) * l2) * l2 * c2) * dl * s * 180 / kGeodesyPi;
}

double NumericFootpointLatitude(GeodeticSystem system, double x) {
  const NumericConstants& k = ConstantsOf(system);
  const double beta = x / k.kInverse;
  const double cb = std::cos(beta);
  const double cb2 = cb * cb;
  return beta + (k.f0 + (k.f1 + (k.f2 + k.f3 * cb2) * cb2) * cb2) * 1e-10 * std::sin(beta) * std::cos(beta);
}

GeographicPoint NumericInverse(GeodeticSystem system, double x, double y, double l0) {
  const NumericConstants& k = ConstantsOf(system);
  const double bf = NumericFootpointLatitude(system, x);
  const double s = std::sin(bf);
  const double c = std::cos(bf);
  const double c2 = c * c;
  const IntegerPowers<8> cp(c);
  const double nf = k.nf0 - k.nf2 * std::pow(c, 2) + k.nf4 * cp[4] - k.nf6 * cp[6] + k.nf8 * cp[8];
  const double z = y / (nf * c);
  const double z2 = z * z;
  const double b2 = (k.b20 + k.b22 * c2) * s * c;
  const double b3 = k.b30 - (k.b31 - k.b32 * c2) * c2;
  const double b4 = k.b40 + (k.b41 + k.b42 * c2) * c2;
  const double b5 = k.b50 - (k.b51 - k.b52 * c2) * c2;
  const double bRad = bf - (1 - (b4 - k.q * z2) * z2) * z2 * b2;
  const double lRad = (1 - (b3 - b5 * z2) * z2) * z;
  return {bRad * 180 / kGeodesyPi, lRad * 180 / kGeodesyPi + l0};
}

}  // namespace velmora
