#pragma once
// Gauss–Krüger projection of the 1954 Beijing and 1980 Xi'an systems as short polynomials in cos²B
// with fixed numeric coefficients.

namespace velmora {

enum class GeodeticSystem { Beijing1954, Xian1980 };

// The y of plane coordinates: natural, or with the 500 km constant added (the projections' y mode,
// 0 or 500 as their settings write it).
enum class YMode { Natural, Plus500km };

// The constants of one system, exactly as the formulas use them.
struct NumericConstants {
  double rho;  // ρ″, arc seconds per radian
  double k;    // forward meridian arc, metres per radian
  double n0, n2, n4, n6;          // N = n0 − [n2 − (n4 − n6c²)c²]c²
  double a00, a02, a04, a06;      // a0 = a00 − [a02 − (a04 − a06c²)c²]c²
  double a40, a42, a4c;           // a4 = (a40 + a42c²)c² − a4c
  double a60, a6c;                // a6 = (a60c² − a6c)c²
  double a30, a32, a3c;           // a3 = (a30 + a32c²)c² − a3c
  double g1, g2, g3;              // convergence
  double kInverse;                // β = x / k′
  double f0, f1, f2, f3;          // footpoint series (× 10⁻¹⁰)
  double nf0, nf2, nf4, nf6, nf8; // Nf = nf0 − nf2c² + nf4c⁴ − nf6c⁶ + nf8c⁸
  double b20, b22;                // b2 = (b20 + b22c²) sin Bf cos Bf
  double b30, b31, b32;           // b3 = b30 − (b31 − b32c²)c²
  double b40, b41, b42;           // b4 = b40 + (b41 + b42c²)c²
  double b50, b51, b52;           // b5 = b50 − (b51 − b52c²)c²
  double q;                       // B = Bf − [1 − (b4 − qZ²)Z²]Z²b2
};

const NumericConstants& ConstantsOf(GeodeticSystem system);

struct PlanePoint {
  double x = 0;  // metres, northing
  double y = 0;  // natural y, metres east of the central meridian
};
struct GeographicPoint {
  double b = 0;  // decimal degrees
  double l = 0;
};

// B°, L°, L0° in decimal degrees. rho replaces the system's ρ″ where a tool turns angles into
// radians with another one (the 1980 zone change uses 206264.80622); 0 takes the system's own.
PlanePoint NumericForward(GeodeticSystem system, double b, double l, double l0, double rho = 0);
// Meridian convergence γ in decimal degrees.
double NumericConvergence(GeodeticSystem system, double b, double l, double l0, double rho = 0);
// Footpoint latitude Bf in radians.
double NumericFootpointLatitude(GeodeticSystem system, double x);
// B°, L° of x and the natural y, L0° in decimal degrees.
GeographicPoint NumericInverse(GeodeticSystem system, double x, double y, double l0);

}  // namespace velmora
