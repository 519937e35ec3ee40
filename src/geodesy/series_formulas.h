#pragma once
// Gauss–Krüger series on the Krassovsky ellipsoid in t = tan B and η² = e′²cos²B, with the footpoint
// latitude found by a secant iteration (the 1954 system's pocket-computer formula set).

namespace velmora {

namespace series {
inline constexpr double kArcLinear = 6367558.497;  // k
inline constexpr double kM0 = 32005.7801;
inline constexpr double kM1 = 133.921325;
inline constexpr double kM2 = 0.70320989;
inline constexpr double kPolarRadius = 6399698.902;  // c
inline constexpr double kSecondEccentricity2 = 0.006738525415;
inline constexpr double kTolerance = 5e-10;
inline constexpr int kSlots = 6;
}  // namespace series

struct SeriesTerms {
  double t = 0;     // tan φ
  double eta2 = 0;  // e′²cos²φ
  double n = 0;     // radius of curvature in the prime vertical
  double m = 0;     // meridian radius of curvature
};

double SeriesMeridianArc(double latitude);

struct FootpointResult {
  bool ok = false;      // false: the six slots were used up, or the secant could not go on
  double latitude = 0;  // Bf, radians
  int steps = 0;        // the i at which the tolerance was met
};
FootpointResult SeriesFootpointLatitude(double x);

struct SeriesLatLon {
  bool ok = false;  // false: no footpoint latitude, or a result that is not finite (x at the pole)
  double b = 0;     // radians
  double l = 0;     // longitude difference, radians
};
// B and l of x and the natural y (through SeriesFootpointLatitude).
SeriesLatLon SeriesInverse(double x, double y);

struct SeriesPlane {
  double x = 0;
  double y = 0;  // natural y
};

struct SeriesZoneChangeResult {
  bool ok = false;  // false: the footpoint latitude did not converge, or the point is at the pole
  double b = 0;     // latitude, radians
  double l = 0;     // longitude, radians (l′ + L2·ρ)
  double x = 0;     // x′ in the second zone
  double y = 0;     // y′, with 500 km again in mode "500"
  double gamma = 0; // convergence at the point in the second zone, radians
};
// x, y in the first zone; firstMeridian and secondMeridian in ddd.mmss; yCarries500 for mode "500".
SeriesZoneChangeResult SeriesZoneChange(double x, double y, bool yCarries500, double firstMeridian,
                                        double secondMeridian);
// The same from a natural y with the meridians in decimal degrees (y′ natural too).
SeriesZoneChangeResult SeriesZoneChangeDegrees(double x, double naturalY, double firstDegrees, double secondDegrees);

}  // namespace velmora
