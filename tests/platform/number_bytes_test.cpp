#include "platform/numtext.h"

#include <QByteArray>

#include <cmath>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

namespace velmora {
namespace {

QByteArray Bytes(double value, Precision precision) {
  char buf[kNumberTextChars];
  const char* end = NumberTextChars(value, precision, buf);
  return QByteArray(buf, end - buf);
}

// The byte form must give exactly the number text, for both precisions, across magnitudes, at the
// edges of the plain and exponent forms, and where a single's binary spacing is coarser than its
// seventh digit.
TEST(NumberTextChars, GivesTheNumberTextsCharacters) {
  const double fixed[] = {0,        -0.0,      0.5,       -0.5,     3,        -3,         12.5,     0.1 + 0.2,
                          1e-4,     9.9999e-5, 0.00012345, 1e15,    999999999999999.0, 1e15 - 0.5, 1e7,
                          9999999.0, 9999999.5, 12345678, 0.000976, 0.0009765625, 0.00099999, 8590000512.0,
                          1.0 / 3.0, 2.0 / 3.0, 123456.789, -0.000123, 1e300, -1e-300, NAN, INFINITY};
  for (double v : fixed) {
    for (Precision p : {Precision::Double, Precision::Single}) {
      EXPECT_EQ(Bytes(v, p), NumberText(v, p).toLatin1()) << v;
    }
  }
  std::mt19937_64 rng(20240601);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-7, 17);
  std::uniform_int_distribution<int> digits(0, 6);
  for (int i = 0; i < 50000; ++i) {
    double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    if (i % 3 == 0) v = std::round(v * std::pow(10.0, digits(rng))) / std::pow(10.0, digits(rng));
    if (i % 2) v = -v;
    for (Precision p : {Precision::Double, Precision::Single}) {
      ASSERT_EQ(Bytes(v, p), NumberText(v, p).toLatin1()) << v;
    }
  }
  // Values with few decimals, as drawings mostly hold.
  for (int k = 0; k <= 7; ++k) {
    for (long long m = 1; m < 3000000; m = m * 3 / 2 + 7) {
      const double v = static_cast<double>(m) / std::pow(10.0, k);
      for (Precision p : {Precision::Double, Precision::Single}) {
        ASSERT_EQ(Bytes(v, p), NumberText(v, p).toLatin1()) << v;
        ASSERT_EQ(Bytes(v + 0.25, p), NumberText(v + 0.25, p).toLatin1()) << v;
      }
    }
  }
  // Runs of consecutive singles where the binary spacing is coarsest against the seventh digit.
  for (float start : {0.0009765625f, 0.001f, 8.0f, 9.99f, 8388608.0f}) {
    float f = start;
    for (int i = 0; i < 30000; ++i, f = std::nextafter(f, 1e30f)) {
      ASSERT_EQ(Bytes(f, Precision::Single), NumberText(f, Precision::Single).toLatin1()) << f;
    }
  }
}

}  // namespace
}  // namespace velmora
