// Angle texts, the numeric-coefficient formulas and the pocket-computer series.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "geodesy/angle_text.h"
#include "geodesy/decimal_rounding.h"
#include "geodesy/numeric_formulas.h"
#include "geodesy/series_formulas.h"
#include "platform/numtext.h"
#include "support/qt_print.h"

namespace velmora {
namespace {

constexpr double kArcSecond = 1.0 / 3600;

TEST(AngleText, ReadsDmsNumbers) {
  struct Case {
    double dms;
    double degrees;
  } cases[] = {
      {130.1959, 130 + 19.0 / 60 + 59.0 / 3600},
      {36.5, 36 + 50.0 / 60},
      {36.0416469, 36 + 4.0 / 60 + 16.469 / 3600},
      {120.25, 120 + 25.0 / 60},
      {129, 129},
      {360, 0},
      {0.3, 0.5},
      {130.75, 131.25},
      {130.10, 130 + 10.0 / 60},      // the text is "130.1": tens of minutes
      {130.19594, 130 + 19.0 / 60 + 59.4 / 3600},
      {46.352857632, 46 + 35.0 / 60 + 28.57632 / 3600},
      {-36.5, 360 - (36 + 50.0 / 60)},  // the sign of the whole value
      {0.0001, 1.0 / 3600},            // no exponent form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dms);
    EXPECT_NEAR(DmsNumberToDegrees(c.dms), c.degrees, 1e-12);
  }
}

TEST(AngleText, Texts) {
  EXPECT_EQ(DegreesToDmsText(1.5), u"1°30′00.0000″"_qs);
  EXPECT_EQ(DegreesToDmsText(0), u"0°00′00.0000″"_qs);
  EXPECT_EQ(DegreesToDmsText(131.82743583), u"131°49′38.7690″"_qs);
  EXPECT_EQ(RadiansToDmsText(3.141592654), u"180°00′00.00000″"_qs);
  EXPECT_EQ(RadiansToDmsText(M_PI), u"179°59′59.99992″"_qs);
  EXPECT_EQ(DegreesToDmsText(1000.25), u"1000°15′00.0000″"_qs);
  // Negative angles: the sign, then the magnitude's text.
  EXPECT_EQ(DegreesToDmsText(-0.5), u"-0°30′00.0000″"_qs);
  EXPECT_EQ(DegreesToDmsText(-1e-9), u"0°00′00.0000″"_qs);
  // Seconds that round to 60 carry into the minutes and degrees.
  EXPECT_EQ(DegreesToDmsText(1 + 59.0 / 60 + 59.99996 / 3600), u"2°00′00.0000″"_qs);
  EXPECT_EQ(RadiansToDmsText((10 + 4.0 / 60 + 59.999996 / 3600) * 3.141592654 / 180), u"10°05′00.00000″"_qs);
}

// The seconds of an angle text are the mask's text of the seconds, whichever way they are written:
// random angles (degrees of one to three digits), and seconds on and beside the half-way points
// of their last decimal, in degrees (four decimals) and radians (five).
TEST(AngleText, SecondsAreTheMasksText) {
  const auto expected = [](double totalSeconds, const char16_t* mask) -> std::optional<QString> {
    const double s = std::fabs(totalSeconds);
    const double d = std::floor(s / 3600);
    const double m = std::floor((s - 3600 * d) / 60);
    const QString seconds = FormatMask(s - 3600 * d - 60 * m, QStringView(mask));
    if (seconds.startsWith(u"60") || d >= 1000) return std::nullopt;  // carried: Texts holds those
    return QStringLiteral("%1%2°%3′%4″")
        .arg(totalSeconds < 0 ? u"-" : u"")
        .arg(static_cast<int>(d))
        .arg(static_cast<int>(m), 2, 10, QLatin1Char('0'))
        .arg(seconds);
  };
  std::mt19937_64 rng(84);
  std::uniform_real_distribution<double> angle(-400, 400);
  std::uniform_int_distribution<int> whole(0, 359), minute(0, 59), tenths(0, 599999);
  int compared = 0;
  const auto check = [&](double degrees, double radians) {
    if (const auto want = expected(degrees * 3600, u"00.0000")) {
      ASSERT_EQ(DegreesToDmsText(degrees), *want) << std::hexfloat << degrees;
      ++compared;
    }
    if (const auto want = expected(radians * 648000 / kGeodesyPi, u"00.00000")) {
      ASSERT_EQ(RadiansToDmsText(radians), *want) << std::hexfloat << radians;
      ++compared;
    }
  };
  for (int i = 0; i < 20000; ++i) {
    const double a = angle(rng);
    check(a, a * kGeodesyPi / 180);
    // Seconds a half of the last decimal past a whole count of them, and their neighbours.
    const double seconds = (tenths(rng) + 0.5) / 1e4;
    const double degrees = whole(rng) + minute(rng) / 60.0 + seconds / 3600;
    const double halfway = (tenths(rng) * 10 + 5) / 1e6;
    const double radians = (whole(rng) * 3600 + minute(rng) * 60 + halfway) * kGeodesyPi / 648000;
    for (const int step : {-1, 0, 1}) {
      check(degrees + step * std::numeric_limits<double>::epsilon() * degrees,
            radians + step * std::numeric_limits<double>::epsilon() * radians);
    }
  }
  EXPECT_GT(compared, 140000);
}

// The engines' rounding must give the very bits of the general rounding on the value's text: random
// magnitudes over the whole range the formulas meet, values on and beside half-way points, and the
// edges of the quick road (tiny, huge, zero, subnormal, infinite).
TEST(DecimalRounding, SameBitsAsTheTextRounding) {
  std::mt19937_64 rng(20261212);
  std::uniform_real_distribution<double> exponent(-14, 16);
  std::uniform_int_distribution<int> places(0, 15);
  const auto same = [](double v, int d) {
    const double want = RoundHalfAwayFromZero(v, d);
    const double got = RoundDecimals(v, d);
    if (std::bit_cast<uint64_t>(want) != std::bit_cast<uint64_t>(got)) {
      ADD_FAILURE() << std::hexfloat << v << " at " << d << " places: " << got << " instead of " << want;
      return false;
    }
    return true;
  };
  int faults = 0;
  for (int i = 0; i < 400000 && faults < 10; ++i) {
    const int d = i % 3 == 0 ? 9 : places(rng);
    double v = std::pow(10.0, exponent(rng));
    if (rng() & 1) v = -v;
    // Every third value sits on a half-way point of its places, or one or two steps beside it.
    if (i % 3 == 1) {
      const double half = (std::floor(std::fabs(v) * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d);
      v = std::copysign(half, v);
      for (int k = static_cast<int>(rng() % 5) - 2; k != 0; k += k > 0 ? -1 : 1) {
        v = std::nextafter(v, k > 0 ? INFINITY : -INFINITY);
      }
    }
    if (!same(v, d)) ++faults;
  }
  const double edges[] = {0.0, -0.0, 5e-324, -2.5e-310, 1e-30, 0.5e-9, 1.5e-9, 2.5, -2.5, 0.0000000005,
                          1e15, 99999999999999.5, 123456789012345.6, 1e300, INFINITY, -INFINITY};
  for (const double v : edges) {
    for (int d = 0; d <= 16; ++d) same(v, d);
  }
  same(std::numeric_limits<double>::quiet_NaN(), 9);
}

// The quick road decides within a margin of the half-way point: values at fine steps across it, of
// the magnitudes the engines round (to 9 decimals from 10^-4 to 10^5, where the text's 15th digit
// comes near the asked decimal, and to 3 and 5), with both signs, small negatives that round to
// zero, and the values from 2^51 units up, which the quick road must leave to the text.
TEST(DecimalRounding, SameBitsBesideTheHalfWayPoint) {
  std::mt19937_64 rng(20261214);
  std::uniform_real_distribution<double> unit(0, 1);
  int faults = 0;
  const auto same = [&](double v, int d) {
    const double want = RoundHalfAwayFromZero(v, d);
    const double got = RoundDecimals(v, d);
    if (std::bit_cast<uint64_t>(want) != std::bit_cast<uint64_t>(got) && ++faults <= 10) {
      ADD_FAILURE() << std::hexfloat << v << " at " << d << " places: " << got << " instead of " << want;
    }
  };
  for (const int d : {3, 5, 9}) {
    for (int i = 0; i < 20000; ++i) {
      // A whole count of units of the d-th decimal from 10^-4 to 10^14 of them.
      const double units = std::floor(std::pow(10.0, -4 + 18 * unit(rng)) * std::pow(10.0, d));
      // From 0.3 below the half-way point to 0.3 above it in steps of 0.005 units.
      const double offset = 0.5 + (static_cast<int>(rng() % 121) - 60) * 0.005;
      const double v = (units + offset) / std::pow(10.0, d);
      same(v, d);
      same(-v, d);
    }
  }
  for (const double v : {-4e-10, -4.9e-10, -5e-10, 4.9999999999e-10, -0.0004999, 0x1p51 / 1e9, 0x1p51 / 1e9 * 1.5,
                         0x1p52 / 1e9, -0x1p51 / 1e9, 6399596.6520000005, 50228976.12345678, 294712.0000000005}) {
    for (const int d : {3, 5, 9}) same(v, d);
  }
  EXPECT_EQ(faults, 0);
}

// The 15 significant digits of a value as the text gives them (d.dddddddddddddde±X): digits and
// places after the point, for 1 <= magnitude < 10^15.
struct TextDigits {
  uint64_t digits = 0;
  int places = 0;
};
TextDigits DigitsOfText(double magnitude) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
  const std::string sci(buf, r.ptr);
  const size_t e = sci.find('e');
  TextDigits t;
  t.digits = std::stoull(sci.substr(0, 1) + sci.substr(2, e - 2));
  t.places = 14 - std::stoi(sci.substr(e + 1));
  return t;
}

// ddd.mmss read on its 15-digit text, the plain way: the text, cut into digit strings, each read.
double DmsOnText(double dms) {
  const TextDigits t = DigitsOfText(std::fabs(dms));
  std::string text = std::to_string(t.digits);
  std::string integer = text, fraction;
  if (t.places > 0) {
    text = std::string(static_cast<size_t>(std::max(0, t.places + 1 - static_cast<int>(text.size()))), '0') + text;
    integer = text.substr(0, text.size() - static_cast<size_t>(t.places));
    fraction = text.substr(integer.size());
  } else {
    integer = text + std::string(static_cast<size_t>(-t.places), '0');
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const auto value = [](const std::string& digits) {
    double v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
  };
  double minutes = 0, seconds = 0;
  const size_t n = fraction.size();
  if (n == 1) minutes = value(fraction) * 10;
  if (n >= 2) minutes = value(fraction.substr(0, 2));
  if (n == 3) seconds = value(fraction.substr(2, 1)) * 10;
  if (n == 4) seconds = value(fraction.substr(2, 2));
  if (n >= 5) seconds = value(fraction.substr(2, 2) + "." + fraction.substr(4));
  const double sum = value(integer) + minutes / 60 + seconds / 3600;
  return dms < 0 ? -sum : sum;
}

// The digits are decided exactly, never from a rounded product: random magnitudes of every digit
// count, values on and beside ties of the 15th digit, and values that round up to the next power of
// ten. An exact tie is left to the text (false); anything else gives the text's very digits. The
// ddd.mmss reading and the rounding to the text's own decimals built on it give the bits of the text.
TEST(DecimalRounding, FifteenDigitsAreTheTextDigits) {
  std::mt19937_64 rng(20261213);
  std::uniform_real_distribution<double> exponent(0, 15);
  std::vector<double> values = {1.0, 9.999999999999999, 99.99999999999997, 999999999999999.9, 1e14, 123456.78901234549,
                                45.3, 130.19594, 36.0416469, 59.59599999999999, 100000000000000.5, 2.5};
  for (int i = 0; i < 200000; ++i) {
    double v = std::pow(10.0, exponent(rng));
    if (i % 2 == 1) {
      // On a tie of the 15th digit, or a few steps beside it.
      const TextDigits t = DigitsOfText(v);
      v = (static_cast<double>(t.digits) + 0.5) / std::pow(10.0, t.places);
      for (int k = static_cast<int>(rng() % 5) - 2; k != 0; k += k > 0 ? -1 : 1) {
        v = std::nextafter(v, k > 0 ? INFINITY : -INFINITY);
      }
    }
    if (v >= 1 && v < 1e15) values.push_back(v);
    // The same magnitude cut to a few decimals, as a ddd.mmss value is typed (45.3, 130.1959).
    const double cut = std::round(v * std::pow(10.0, i % 7)) / std::pow(10.0, i % 7);
    if (cut >= 1 && cut < 1e15) values.push_back(cut);
  }
  int faults = 0;
  for (const double v : values) {
    uint64_t digits = 0;
    int places = 0;
    const TextDigits want = DigitsOfText(v);
    if (FifteenDigits(v, digits, places)) {
      // A value that rounds up to the next power of ten gives 10^15 digits, the text one digit fewer.
      const bool same = digits == 1000000000000000 ? want.digits == 100000000000000 && want.places == places - 1
                                                    : digits == want.digits && places == want.places;
      if (!same && ++faults <= 10) ADD_FAILURE() << std::hexfloat << v << ": " << digits << " e-" << places;
    } else {
      // Only an exact tie: the full expansion (exact at 90 digits for these magnitudes) goes on
      // with a 5 and nothing after it.
      char exact[128];
      const auto r = std::to_chars(exact, exact + sizeof exact, v, std::chars_format::scientific, 90);
      const std::string full(exact, r.ptr);
      const std::string rest = full.substr(1 + 1 + 14, full.find('e') - 16);  // after 15 digits
      const bool tie = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
      if (!tie && ++faults <= 10) ADD_FAILURE() << std::hexfloat << v << " left to the text, no tie: " << full;
    }
    const double dms = DmsOnText(v);
    const std::optional<double> read = DmsInputDegrees(v);
    const double got = read ? *read : DmsNumberToDegrees(v);  // 60 minutes or more: read unchecked
    if (read && std::bit_cast<uint64_t>(got) != std::bit_cast<uint64_t>(dms) && ++faults <= 10) {
      ADD_FAILURE() << std::hexfloat << v << " read as " << got << " instead of " << dms;
    }
    const int d = want.places + static_cast<int>(rng() % 3);
    if (d <= 15 && std::bit_cast<uint64_t>(RoundDecimals(v, d)) != std::bit_cast<uint64_t>(RoundHalfAwayFromZero(v, d)) &&
        ++faults <= 10) {
      ADD_FAILURE() << std::hexfloat << v << " at " << d << " places";
    }
  }
  EXPECT_EQ(faults, 0);
  uint64_t digits = 0;
  int places = 0;
  for (const double outside :
       {0.5, 1e15, 1e300, -2.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(FifteenDigits(outside, digits, places)) << outside;
  }
}

TEST(NumericFormulas, ConstantTablesKeepTheirNearTwins) {
  const NumericConstants& a = ConstantsOf(GeodeticSystem::Beijing1954);
  const NumericConstants& b = ConstantsOf(GeodeticSystem::Xian1980);
  EXPECT_EQ(a.n2, 21562.267);
  EXPECT_EQ(a.nf2, 21562.226);
  EXPECT_EQ(b.nf2, 21565.047);
  EXPECT_EQ(b.nf4, 109.003);
  EXPECT_EQ(b.n6, 0.603);
  EXPECT_EQ(b.k, 6367452.1328);
  EXPECT_EQ(b.kInverse, 6367452.133);
  EXPECT_EQ(a.rho, 206264.80622);
  EXPECT_EQ(b.rho, 206264.806);
  EXPECT_EQ(b.g3, 0.0667);
}

TEST(NumericFormulas, WorkedExampleBothWays) {
  const double b = DmsNumberToDegrees(46.352857632), l = DmsNumberToDegrees(130.523768226);
  struct Case {
    GeodeticSystem system;
    double x, y;
    const char16_t* latitude;
    const char16_t* longitude;
  } cases[] = {
      {GeodeticSystem::Beijing1954, 5163613.069371, 143853.378042, u"47°39′14.0520″", u"131°49′38.7690″"},
      {GeodeticSystem::Xian1980, 5163524.509395, 143851.046747, u"47°39′16.9768″", u"131°49′39.0919″"},
  };
  for (const Case& c : cases) {
    const PlanePoint p = NumericForward(c.system, b, l, 129);
    EXPECT_NEAR(p.x, c.x, 1e-6);
    EXPECT_NEAR(p.y, c.y, 1e-6);
    const GeographicPoint g = NumericInverse(c.system, 5283914.058, 212401.425, 129);
    EXPECT_EQ(DegreesToDmsText(g.b), QString::fromUtf16(c.latitude));
    EXPECT_EQ(DegreesToDmsText(g.l), QString::fromUtf16(c.longitude));
  }
}

TEST(NumericFormulas, MeridianAndWestOfIt) {
  for (GeodeticSystem s : {GeodeticSystem::Beijing1954, GeodeticSystem::Xian1980}) {
    EXPECT_EQ(NumericForward(s, 40, 117, 117).y, 0);
    EXPECT_EQ(NumericConvergence(s, 40, 117, 117), 0);
    EXPECT_LT(NumericForward(s, 40, 116, 117).y, 0);
    EXPECT_LT(NumericConvergence(s, 40, 116, 117), 0);
  }
  // Every constant differs between the systems.
  EXPECT_GT(std::fabs(NumericForward(GeodeticSystem::Beijing1954, 40, 118, 117).x -
                      NumericForward(GeodeticSystem::Xian1980, 40, 118, 117).x),
            50);
}

TEST(NumericFormulas, ForwardThenInverseReturnsThePoint) {
  for (GeodeticSystem s : {GeodeticSystem::Beijing1954, GeodeticSystem::Xian1980}) {
    double worst = 0;
    for (double b = 18; b <= 54; b += 0.5) {
      for (double dl = -3; dl <= 3; dl += 0.25) {
        const PlanePoint p = NumericForward(s, b, 120 + dl, 120);
        const GeographicPoint g = NumericInverse(s, p.x, p.y, 120);
        worst = std::max({worst, std::fabs(g.b - b), std::fabs(g.l - 120 - dl)});
      }
    }
    EXPECT_LT(worst, 0.0003 * kArcSecond);
  }
}

TEST(SeriesFormulas, FootpointLatitude) {
  const FootpointResult zero = SeriesFootpointLatitude(0);
  EXPECT_TRUE(zero.ok);
  EXPECT_EQ(zero.steps, 1);
  EXPECT_EQ(zero.latitude, 0);
  for (double x : {1000.0, 5283914.058, 1e7}) {
    const FootpointResult f = SeriesFootpointLatitude(x);
    EXPECT_TRUE(f.ok);
    EXPECT_EQ(f.steps, 3) << x;
    EXPECT_NEAR(SeriesMeridianArc(f.latitude), x, 1e-3);
  }
  // No convergence: reported, not a seventh slot or a division by zero.
  EXPECT_FALSE(SeriesFootpointLatitude(std::numeric_limits<double>::infinity()).ok);
  EXPECT_FALSE(SeriesFootpointLatitude(std::nan("")).ok);
  EXPECT_FALSE(SeriesZoneChange(std::numeric_limits<double>::infinity(), 500000, true, 129, 132).ok);
}

TEST(SeriesFormulas, ZoneChange) {
  // Example 5: 129 -> 132, west of the second meridian.
  const SeriesZoneChangeResult r = SeriesZoneChange(5283914.058, 712401.425, true, 129, 132);
  ASSERT_TRUE(r.ok);
  EXPECT_NEAR(r.x, 5280053.559672, 1e-6);
  EXPECT_NEAR(r.y, 487036.229100, 1e-6);
  EXPECT_EQ(RadiansToDmsText(r.gamma), u"-0°07′39.14587″"_qs);
  EXPECT_EQ(RadiansToDmsText(r.b), u"47°39′14.05199″"_qs);
  const SeriesZoneChangeResult back = SeriesZoneChange(r.x, r.y, true, 132, 129);
  EXPECT_NEAR(back.x, 5283914.058, 1e-3);
  EXPECT_NEAR(back.y, 712401.425, 1e-3);
  // Mode "0" with the natural y.
  const SeriesZoneChangeResult natural = SeriesZoneChange(5283914.058, 212401.425, false, 129, 132);
  EXPECT_NEAR(natural.x, r.x, 1e-6);
  EXPECT_NEAR(natural.y, r.y - 500000, 1e-6);
  // The same meridian on both sides.
  const SeriesZoneChangeResult same = SeriesZoneChange(5185193.27, 605350.73, true, 129, 129);
  EXPECT_NEAR(same.x, 5185193.27, 1e-5);
  EXPECT_NEAR(same.y, 605350.73, 1e-5);
}

}  // namespace
}  // namespace velmora
