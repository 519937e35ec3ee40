// Whole powers: the quick road gives std::pow's bits on the values the formulas meet and on any
// double, and leaves to std::pow what it cannot decide.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "geodesy/integer_power.h"

namespace velmora {
namespace {

// Every power of x against std::pow, bit for bit, and the fourth power built from squares.
void ExpectPowBits(double x) {
  const IntegerPowers<8> p(x);
  for (int n = 3; n <= 8; ++n) {
    ASSERT_EQ(std::bit_cast<uint64_t>(p[n]), std::bit_cast<uint64_t>(std::pow(x, n))) << x << "^" << n;
  }
  ASSERT_EQ(std::bit_cast<uint64_t>(FourthPower(x)), std::bit_cast<uint64_t>(std::pow(x, 4))) << x << "^4";
}

TEST(IntegerPowers, GiveThePowerFunctionsBitsAcrossTheFormulasRanges) {
  std::mt19937_64 random(84);
  // The ranges of the formulas' bases: cos and sin of a latitude, tan B, η², radii of curvature,
  // a natural y in metres, a longitude difference in radians; then any magnitude the quick road
  // takes and beyond it, as random bits.
  struct Range {
    double low, high;
  } ranges[] = {{0, 1}, {0, 12}, {0, 0.0068}, {6.3e6, 6.41e6}, {-1.2e6, 1.2e6}, {-0.2, 0.2}, {-1e-3, 1e-3}};
  for (const Range& r : ranges) {
    std::uniform_real_distribution<double> pick(r.low, r.high);
    for (int i = 0; i < 200000; ++i) ExpectPowBits(pick(random));
  }
  for (int i = 0; i < 300000; ++i) {
    // Exponents from 2^-70 to 2^70 (past both ends of the quick range), any mantissa and sign.
    const uint64_t mantissa = random() & ((uint64_t{1} << 52) - 1);
    const uint64_t exponent = 1023 - 70 + random() % 141;
    const uint64_t sign = (random() & 1) << 63;
    ExpectPowBits(std::bit_cast<double>(sign | exponent << 52 | mantissa));
  }
  // Whole numbers and short mantissas give exact powers; powers of two, zeros and values that are
  // not finite go to std::pow.
  const double special[] = {0.0, -0.0, 1.0, -1.0, 2.0, 3.0, -3.0, 0.5, 10.0, 1e-3, 0x1p-60, 0x1p60,
                            std::nextafter(0x1p60, 1e300), 1.0 + 0x1p-52, 1.0 - 0x1p-53, 65535.0,
                            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
  for (const double x : special) {
    const IntegerPowers<8> p(x);
    for (int n = 3; n <= 8; ++n) {
      const double want = std::pow(x, n);
      if (std::isnan(want)) EXPECT_TRUE(std::isnan(p[n])) << x << "^" << n;
      else EXPECT_EQ(std::bit_cast<uint64_t>(p[n]), std::bit_cast<uint64_t>(want)) << x << "^" << n;
    }
    const double want = std::pow(x, 4);
    if (std::isnan(want)) EXPECT_TRUE(std::isnan(FourthPower(x))) << x << "^4";
    else EXPECT_EQ(std::bit_cast<uint64_t>(FourthPower(x)), std::bit_cast<uint64_t>(want)) << x << "^4";
  }
}

// Powers at and beside half-way points: an odd 27-bit mantissa near 2^27 has a square of 54
// significant bits, exactly halfway between two doubles; with its neighbours, the quick road must
// leave such values to std::pow or agree with it.
TEST(IntegerPowers, AgreeNearHalfwayPoints) {
  for (uint64_t m = (uint64_t{1} << 27) - 40001; m < (uint64_t{1} << 27); m += 2) {
    const double x = static_cast<double>(m) * 0x1p-27;
    ExpectPowBits(x);
    ExpectPowBits(std::nextafter(x, 0.0));
    ExpectPowBits(std::nextafter(x, 4.0));
  }
}

// The exact product's error has two roads, a fused multiply-add where the build targets processors
// that have one and Dekker's product where it does not; both must give the same pair, bit for bit,
// on the magnitudes the powers meet (a build takes one road; the other is held here by std::fma).
TEST(IntegerPowers, ExactProductIsTheSameOnEitherRoad) {
  std::mt19937_64 random(2027);
  for (int i = 0; i < 1000000; ++i) {
    const auto pick = [&] {
      const uint64_t mantissa = random() & ((uint64_t{1} << 52) - 1);
      const uint64_t exponent = 1023 - 120 + random() % 241;
      return std::bit_cast<double>((random() & 1) << 63 | exponent << 52 | mantissa);
    };
    const double a = pick(), b = pick();
    const integer_power::Pair fast = integer_power::TwoProduct(a, b);
    const integer_power::Pair dekker = integer_power::DekkerProduct(a, b);
    ASSERT_EQ(std::bit_cast<uint64_t>(fast.hi), std::bit_cast<uint64_t>(dekker.hi)) << a << " * " << b;
    ASSERT_EQ(std::bit_cast<uint64_t>(fast.lo), std::bit_cast<uint64_t>(dekker.lo)) << a << " * " << b;
    ASSERT_EQ(std::bit_cast<uint64_t>(fast.lo), std::bit_cast<uint64_t>(std::fma(a, b, -fast.hi))) << a << " * " << b;
  }
}

// Whether a sum hi + lo decides std::pow's bits is asked of an addition: it must say yes within 0.45
// of a unit in the last place of hi, no beyond it (a hair's room for its own rounding either side),
// and no at a power of two, across the magnitudes of powers up to the eighth of the quick range.
TEST(IntegerPowers, DecideWithinTheBoundOnly) {
  std::mt19937_64 random(45);
  std::uniform_real_distribution<double> share(0.40, 0.50);
  for (int i = 0; i < 1000000; ++i) {
    const uint64_t mantissa = i % 1000 == 0 ? 0 : random() & ((uint64_t{1} << 52) - 1);
    const uint64_t exponent = 1023 - 480 + random() % 961;
    const double hi = std::bit_cast<double>((random() & 1) << 63 | exponent << 52 | mantissa);
    const double ulp = std::bit_cast<double>((exponent - 52) << 52);
    const double k = i % 4 == 0 ? 0.45 * (1 + (static_cast<double>(random() % 2001) - 1000) * 1e-7) : share(random);
    const double lo = (random() % 2 == 0 ? k : -k) * ulp;
    const bool decided = integer_power::Decided(hi, lo);
    if (mantissa == 0) {
      ASSERT_FALSE(decided) << std::hexfloat << hi << " " << lo;
    } else if (k <= 0.45 * (1 - 1e-9)) {
      ASSERT_TRUE(decided) << std::hexfloat << hi << " " << lo;
    } else if (k >= 0.45 * (1 + 1e-9)) {
      ASSERT_FALSE(decided) << std::hexfloat << hi << " " << lo;
    }
  }
  EXPECT_FALSE(integer_power::Decided(0, 0));
  EXPECT_FALSE(integer_power::Decided(1024, 0));
  EXPECT_FALSE(integer_power::Decided(-0x1p-300, 0));
}

// The quick road must carry most of the work, or it saves nothing: on the formulas' values at most
// one power in six goes to std::pow.
TEST(IntegerPowers, DecideMostValuesThemselves) {
  std::mt19937_64 random(1954);
  std::uniform_real_distribution<double> pick(0.05, 1);
  int quick = 0, count = 0;
  for (int i = 0; i < 100000; ++i) {
    const double x = pick(random);
    const IntegerPowers<8> p(x);
    for (int n = 3; n <= 8; ++n) {
      ++count;
      if (p.quick(n)) ++quick;
    }
  }
  EXPECT_GT(quick, count * 5 / 6) << quick << " of " << count;
}

}  // namespace
}  // namespace velmora
