// The byte forms of the number texts against a plain reference built another way (numtext_reference.cpp:
// digits from printf, rounding in whole numbers, QString pieces), and the QString forms against both.
#include "platform/numtext.h"
#include "platform/numtext_inline.h"
#include "platform/numtext_rounded.h"

#include "platform/byte_append.h"
#include "platform/gbk.h"

#include <QByteArray>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "numtext_reference.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#define VELMORA_SLOW_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define VELMORA_SLOW_BUILD 1
#endif
#endif

namespace velmora {
namespace {

// Every mask the program writes with, and two odd shapes (a station mask, a lone placeholder).
const char* const kMasks[] = {"####0",        "####0.0#",  "####0.00",     "###0.00",  "##0.00",
                              "000",          "000.000",   "#00000",       "#00000.000", "#000000",
                              "#000000.000",  "0+000",     "#",            "00.0000",  "00.00000",
                              "0",            "0.0",       "0.000",        "00",       "####0.000",
                              "#######0.000", "#########0.000", "########0.00", "0."};

// Random values checked per run (each at both precisions): two million in an optimised build (about
// half a minute); 25,000 under the sanitizers, which make every check some ten times slower, so the
// suite stays fast. VELMORA_NUMTEXT_VALUES sets the count.
int ValueCount() {
  if (const char* n = std::getenv("VELMORA_NUMTEXT_VALUES")) return std::atoi(n);
#ifdef VELMORA_SLOW_BUILD
  return 25000;
#else
  return 2000000;
#endif
}

QByteArray Latin(const QString& s) { return s.toLatin1(); }

// Checks every form of one value at one precision; `mask` picks the masks (all when negative).
// Returns false (after reporting) at the first difference.
bool Check(double v, Precision p, int mask) {
  char buf[kNumberTextChars];
  const auto chars = [&](char* end) { return QByteArray(buf, end - buf); };
  // A double beyond the single range is an infinite single: written as 0, as every value that is not
  // finite is. (The first texts gave "-0" or nothing there.)
  const bool infiniteSingle = p == Precision::Single && std::isfinite(v) && std::isinf(static_cast<float>(v));
  const double r = infiniteSingle ? 0.0 : v;
  const QByteArray plain = Latin(reference::PlainNumber(r, p));
  const QByteArray zero = Latin(reference::PlainNumberLeadingZero(r, p));
  const QByteArray bare = Latin(reference::BareNumber(r, p));
  const QByteArray text = Latin(reference::NumberText(r, p));
  const char* what = nullptr;
  QByteArray got, expected;
  const auto same = [&](const char* name, const QByteArray& g, const QByteArray& e) {
    if (what || g == e) return;
    what = name;
    got = g;
    expected = e;
  };
  same("PlainNumberChars", chars(PlainNumberChars(v, p, buf)), plain);
  same("PlainNumberLeadingZeroChars", chars(PlainNumberLeadingZeroChars(v, p, buf)), zero);
  same("BareNumberChars", chars(BareNumberChars(v, p, buf)), bare);
  same("NumberTextChars", chars(NumberTextChars(v, p, buf)), text);
  QByteArray appended("x");
  AppendPlainNumber(appended, v, p);
  AppendPlainNumberLeadingZero(appended, v, p);
  AppendBareNumber(appended, v, p);
  AppendNumberText(appended, v, p);
  same("Append*", appended, "x" + plain + zero + bare + text);
  same("PlainNumber", Latin(PlainNumber(v, p)), plain);
  same("PlainNumberLeadingZero", Latin(PlainNumberLeadingZero(v, p)), zero);
  same("BareNumber", Latin(BareNumber(v, p)), bare);
  same("NumberText", Latin(NumberText(v, p)), text);
  for (int decimals : {0, 2, 3, mask % 7}) {
    const double e = reference::RoundHalfAwayFromZero(r, decimals, p);
    const double g = RoundHalfAwayFromZero(v, decimals, p);
    if (!what && std::memcmp(&e, &g, sizeof e) != 0) {
      what = "RoundHalfAwayFromZero";
      got = QByteArray::number(g, 'g', 17);
      expected = QByteArray::number(e, 'g', 17);
    }
    // The rounded number's text, written straight from the rounding.
    if (p == Precision::Double) {
      QByteArray rounded("x");
      AppendRoundedNumberText(rounded, v, decimals);
      same("AppendRoundedNumberText", rounded, "x" + Latin(reference::NumberText(e, p)));
    } else {
      // The same for a distance taken back as a single.
      const double single = ToSingle(e);
      QByteArray rounded("x");
      AppendRoundedSingle(rounded, v, decimals, RoundedSingleForm::Plain);
      AppendRoundedSingle(rounded, v, decimals, RoundedSingleForm::LeadingZero);
      AppendRoundedSingle(rounded, v, decimals, RoundedSingleForm::NumberText);
      same("AppendRoundedSingle", rounded,
           "x" + Latin(reference::PlainNumber(single, p) + reference::PlainNumberLeadingZero(single, p) +
                       reference::NumberText(single, p)));
    }
  }
  const int masks = static_cast<int>(std::size(kMasks));
  for (int i = mask < 0 ? 0 : mask % masks; i < (mask < 0 ? masks : mask % masks + 1); ++i) {
    const QString maskText = QString::fromLatin1(kMasks[i]);
    const QByteArray e = Latin(reference::FormatMask(r, maskText, p));
    QByteArray a;
    AppendMask(a, v, kMasks[i], p);
    same(kMasks[i], a, e);
    same(kMasks[i], Latin(FormatMask(v, maskText, p)), e);
  }
  if (!what) return true;
  ADD_FAILURE() << what << " of " << std::hexfloat << v << std::defaultfloat << " (" << v << ", "
                << (p == Precision::Single ? "single" : "double") << "): got \"" << got.constData()
                << "\", expected \"" << expected.constData() << "\"";
  return false;
}

// The decimal digits of a value given as text ("1234.5e-3"), read as a double.
double Read(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

TEST(NumberBytes, FixedValuesAtTheEdges) {
  const double fixed[] = {0, -0.0, 0.5, -0.5, 3, -3, 12.5, 0.1 + 0.2, 1e-4, 9.9999e-5, 0.00012345, 1e15,
                          999999999999999.0, 999999999999999.4, 999999999999999.6, 1e15 - 0.5, 1e7, 9999999.0,
                          9999999.5, 9999999.49, 12345678, 0.000976, 0.0009765625, 0.00099999, 8590000512.0,
                          1.0 / 3.0, 2.0 / 3.0, 123456.789, -0.000123, 1e300, -1e-300, 1e-310, DBL_MAX, -DBL_MAX,
                          DBL_MIN, DBL_TRUE_MIN, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 3.5e38, -3.5e38, 1e39,
                          1e-46, 0.005, 0.015, 0.025, 1.005, 194.325, 2.5, 0.125, 1234568.5, 1234567.5,
                          100000000000000.5, 100000000000001.5, 1e22, 1e23, 9.5, 99.995, 99999.995,
                          static_cast<double>(std::nextafter(0.005f, 1.0f)), NAN, -NAN, INFINITY, -INFINITY};
  for (double v : fixed) {
    for (Precision p : {Precision::Double, Precision::Single}) EXPECT_TRUE(Check(v, p, -1));
  }
}

TEST(NumberBytes, RandomValuesAgreeWithTheReference) {
  std::mt19937_64 rng(20261212);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-9, 18);
  std::uniform_int_distribution<int> decimals(0, 7);
  std::uniform_int_distribution<uint64_t> anyBits;
  const int count = ValueCount();
  for (int i = 0; i < count; ++i) {
    double v = 0;
    switch (i % 6) {
      case 0:  // any magnitude a double holds
        do {
          const uint64_t b = anyBits(rng);
          std::memcpy(&v, &b, sizeof v);
        } while (!std::isfinite(v));
        break;
      case 1:  // any finite single
        do {
          const auto b = static_cast<uint32_t>(anyBits(rng));
          float f = 0;
          std::memcpy(&f, &b, sizeof f);
          v = f;
        } while (!std::isfinite(v));
        break;
      case 2:  // a few decimals, as measurements hold
        v = std::round(mantissa(rng) * std::pow(10.0, exponent(rng) % 7)) / std::pow(10.0, decimals(rng));
        break;
      case 3:  // the same in single precision
        v = static_cast<float>(std::round(mantissa(rng) * std::pow(10.0, exponent(rng) % 6)) /
                               std::pow(10.0, decimals(rng)));
        break;
      default:  // any digits across the plain and exponent forms
        v = mantissa(rng) * std::pow(10.0, exponent(rng));
        break;
    }
    if (i & 1) v = -v;
    const int mask = static_cast<int>(anyBits(rng) % 64);
    ASSERT_TRUE(Check(v, Precision::Double, mask));
    ASSERT_TRUE(Check(v, Precision::Single, mask));
  }
}

// Whole numbers, which the plain forms write straight from their digits: every length up to 15
// digits and the values around where that stops (10^15, 2^53), both signs, beside their fractions.
TEST(NumberBytes, WholeNumbersAgreeWithTheReference) {
  std::mt19937_64 rng(20261213);
  const int count = ValueCount() / 10;
  for (int i = 0; i < count; ++i) {
    const int digits = 1 + i % 16;
    const auto whole = static_cast<double>(rng() % static_cast<uint64_t>(std::pow(10.0, digits)));
    for (const double v : {whole, -whole, std::nextafter(whole, 0.0), std::nextafter(whole, 1e300)}) {
      ASSERT_TRUE(Check(v, Precision::Double, static_cast<int>(rng() % 64))) << v;
    }
  }
  for (const double edge : {1.0, 1e15, 0x1p53, 1e16}) {
    double v = edge;
    for (int i = 0; i < 40; ++i) v = std::nextafter(v, 0.0);
    for (int i = 0; i < 80; ++i, v = std::nextafter(v, 1e300)) {
      ASSERT_TRUE(Check(v, Precision::Double, i));
      ASSERT_TRUE(Check(-v, Precision::Double, i + 1));
      ASSERT_TRUE(Check(std::floor(v) - i, Precision::Double, i + 2));
    }
  }
}

// Values on and beside the half-way points: of the mask decimals, of the 15th digit of a double and
// of the 7th of a single (where the exact tie goes to even and a near tie decides the digit).
TEST(NumberBytes, HalfWayPointsAgreeWithTheReference) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<long long> digits(1, 999999999999999LL);
  std::uniform_int_distribution<int> shift(-12, 12);
  const int count = ValueCount() / 40;
  for (int i = 0; i < count; ++i) {
    const long long m = digits(rng);
    const int e = shift(rng);
    // Half-way texts: 16 (8) significant digits ending in 5, and mask half-ways "x.xx5".
    const std::string texts[] = {
        std::to_string(m) + "5e" + std::to_string(e - 16),
        std::to_string(m % 10000000) + "5e" + std::to_string(e / 2 - 8),
        std::to_string(m % 100000) + "." + std::to_string(m % 1000 / 10 + 100).substr(1) + "5",
        std::to_string(m % 1000) + ".5",
    };
    for (const std::string& t : texts) {
      const double v = Read(t);
      const float f = static_cast<float>(v);
      for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), static_cast<double>(f),
                       static_cast<double>(std::nextafter(f, 0.0f)), static_cast<double>(std::nextafter(f, 1e30f))}) {
        const int mask = static_cast<int>(rng() % 64);
        ASSERT_TRUE(Check(w, Precision::Double, mask)) << t;
        ASSERT_TRUE(Check(w, Precision::Single, mask)) << t;
        ASSERT_TRUE(Check(-w, Precision::Double, mask + 1)) << t;
      }
    }
  }
}

// The quick road for masks of at most four decimals and for values with a few decimals decides from
// the value's bits alone and hands near ties, large and tiny values to the exact road: values on and
// beside the half-way points of 0 to 4 decimals up to where the road ends (10^(P-1) units of the
// last decimal), carries into a new digit, the magnitudes where its shift runs out, signed zeros.
TEST(NumberBytes, QuickRoadAgreesWithTheReference) {
  const auto around = [](double v, Precision p, int mask) {
    const float f = static_cast<float>(v);
    for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), static_cast<double>(f),
                     static_cast<double>(std::nextafter(f, 0.0f)), static_cast<double>(std::nextafter(f, 1e30f))}) {
      if (!Check(w, p, mask) || !Check(-w, p, mask + 1)) return false;
    }
    return true;
  };
  const double fixed[] = {-0.0, 9.9995, 99.995, 999.95, 0.99995, 9999.5, 99999.95, 0.00005, 0.000049999,
                          0.0000500001, 1e-5, 3e-5, 999999.5, 9999999.5, 99999999999999.5, 9999999999999.95,
                          1e14, 1e13 - 0.005, 123456.785, 1234.5675, 1.00005, 2.675, 1.115, 0.125, 0.0625};
  for (double v : fixed) {
    for (Precision p : {Precision::Double, Precision::Single}) ASSERT_TRUE(around(v, p, -1)) << v;
  }
  std::mt19937_64 rng(5);
  const int count = ValueCount() / 20;
  for (int i = 0; i < count; ++i) {
    const int decimals = i % 5;
    const int digits = 1 + static_cast<int>(rng() % 15);  // digits of the half-way text
    const long long whole = static_cast<long long>(rng() % static_cast<uint64_t>(std::pow(10.0, digits)));
    // "whole.5" scaled to the decimals: a tie of the last decimal, and ties of a finer place.
    const int extra = static_cast<int>(rng() % 3);
    const std::string text = std::to_string(whole) + std::string(static_cast<size_t>(extra), '0') + "5e" +
                             std::to_string(-decimals - 1 - extra);
    const double v = Read(text);
    ASSERT_TRUE(around(v, Precision::Double, static_cast<int>(rng() % 64))) << text;
    ASSERT_TRUE(around(v, Precision::Single, static_cast<int>(rng() % 64))) << text;
  }
  // Runs of consecutive values where the road ends or its shift runs out.
  const int run = ValueCount() >= 1000000 ? 5000 : 200;
  for (double start : {1e14, 1e13, 1e12, 1e11, 1e10, 1e6, 1e5, 1e4, 1e3, 100.0, 10.0, 1.0, 0x1p-15, 0x1p-16,
                       0x1p-17, 7.62939453125e-06}) {
    for (double dir : {-1.0, 1.0}) {
      double v = start;
      float f = static_cast<float>(start);
      for (int i = 0; i < run; ++i) {
        ASSERT_TRUE(Check(v, Precision::Double, i));
        ASSERT_TRUE(Check(f, Precision::Single, i + 1));
        v = std::nextafter(v, dir * DBL_MAX);
        f = std::nextafter(f, static_cast<float>(dir) * FLT_MAX);
      }
    }
  }
  for (float start : {0x1p-44f, 0x1p-45f, 0x1p-46f, 0x1p-40f}) {
    float f = start;
    for (int i = 0; i < run; ++i, f = std::nextafter(f, FLT_MAX)) ASSERT_TRUE(Check(f, Precision::Single, i));
  }
}

// The digits are also read at eight decimals below 10^7 (a ddd.mmssff angle as typed, 45.123456):
// values of five to eight decimals across that range, beside their neighbours, ties of the 15th
// digit (digits and decimals that fill 15 and one more), and runs where the range ends.
TEST(NumberBytes, EightDecimalRoadAgreesWithTheReference) {
  std::mt19937_64 rng(8);
  const int count = ValueCount() / 4;
  for (int i = 0; i < count; ++i) {
    const int decimals = 5 + i % 4;
    const int wholeDigits = static_cast<int>(rng() % 8);  // up to 10^7 and a little beyond
    const auto whole = static_cast<long long>(rng() % static_cast<uint64_t>(std::pow(10.0, wholeDigits)));
    const auto frac = static_cast<long long>(rng() % static_cast<uint64_t>(std::pow(10.0, decimals)));
    std::string fraction = std::to_string(frac);
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    // A digit beyond the fifteenth, 5 for a tie, on some values.
    const std::string text = std::to_string(whole) + "." + fraction + (i % 3 == 0 ? "5" : "");
    const double v = Read(text);
    for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)}) {
      ASSERT_TRUE(Check(w, Precision::Double, static_cast<int>(rng() % 64))) << text;
      ASSERT_TRUE(Check(-w, Precision::Double, static_cast<int>(rng() % 64))) << text;
    }
  }
  const int run = ValueCount() >= 1000000 ? 20000 : 500;
  for (double start : {1e7, 1e-4, 9999999.99999999, 45.12345678, 0.00012345678}) {
    for (double dir : {-1.0, 1.0}) {
      double v = start;
      for (int i = 0; i < run; ++i, v = std::nextafter(v, dir * DBL_MAX)) ASSERT_TRUE(Check(v, Precision::Double, i));
    }
  }
}

// Singles of four to seven whole digits are read at the decimals their seven digits leave (a
// drawing's millimetres): random singles across [10^3, 10^7) and a little beyond, every single in
// runs where a decimal is given up (10^4, 10^5, 10^6), where a single's spacing becomes a half
// (2^22: 4194304.5 is a tie of the seventh digit) and a whole (2^23), and at both ends.
TEST(NumberBytes, SevenDigitSingleRoadAgreesWithTheReference) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> exponent(2.9, 7.1);
  const int count = ValueCount() / 4;
  for (int i = 0; i < count; ++i) {
    const auto f = static_cast<float>(std::pow(10.0, exponent(rng)));
    ASSERT_TRUE(Check(f, Precision::Single, static_cast<int>(rng() % 64))) << f;
    ASSERT_TRUE(Check(-f, Precision::Single, static_cast<int>(rng() % 64))) << f;
  }
  const int run = ValueCount() >= 1000000 ? 20000 : 500;
  for (float start : {1e3f, 1e4f, 1e5f, 1e6f, 0x1p22f, 0x1p23f, 1e7f, 4194304.5f, 9999.9995f, 999999.94f}) {
    for (float dir : {-1.0f, 1.0f}) {
      float f = start;
      for (int i = 0; i < run; ++i, f = std::nextafter(f, dir * FLT_MAX)) {
        ASSERT_TRUE(Check(f, Precision::Single, i));
        ASSERT_TRUE(Check(-f, Precision::Single, i + 1));
      }
    }
  }
}

// Masked numbers of nine to fifteen digits in all (a projection's N and E, 4986978.877), which the
// quick road writes from two words of digits: the masks by turns, every such length at up to three decimals,
// with trailing zeros in the decimals, beside their neighbours and their half-way points, both signs.
TEST(NumberBytes, NineToFifteenDigitMasksAgreeWithTheReference) {
  std::mt19937_64 rng(9);
  const int count = ValueCount() / 20;
  for (int i = 0; i < count; ++i) {
    const int decimals = i % 4;
    const int digits = 9 + static_cast<int>(rng() % 7);
    const auto low = static_cast<uint64_t>(std::pow(10.0, digits - 1));
    uint64_t q = low + rng() % (9 * low);
    if (i % 5 == 0) q -= q % 100;  // decimals ending in zeros
    std::string text = std::to_string(q);
    text.insert(text.size() - static_cast<size_t>(decimals), ".");
    if (i % 7 == 0) text += "5";  // a half-way point of the last decimal
    const double v = Read(text);
    for (double w : {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)}) {
      ASSERT_TRUE(Check(w, Precision::Double, static_cast<int>(rng() % 64))) << text;
      ASSERT_TRUE(Check(-w, Precision::Double, static_cast<int>(rng() % 64))) << text;
    }
  }
}

// The digits of a number are split in lanes of four, two and one digit at once: every lane value,
// in both halves of a word, and every length up to sixteen digits, as integers and as masked numbers.
TEST(NumberBytes, DigitLanesAgreeWithToChars) {
  const auto expectDigits = [](uint64_t v) {
    char want[24];
    const std::string_view expected(want, static_cast<size_t>(std::to_chars(want, want + sizeof want, v).ptr - want));
    char buf[MaskCharsBound(1)];
    EXPECT_EQ(std::string_view(buf, static_cast<size_t>(MaskChars(static_cast<double>(v), "0", Precision::Double, buf) - buf)),
              expected);
    EXPECT_EQ(std::string_view(buf, static_cast<size_t>(PlainNumberChars(static_cast<double>(v), Precision::Double, buf) - buf)),
              v == 0 ? std::string_view("0") : expected);
  };
  for (uint64_t lane = 0; lane < 10000; ++lane) {
    expectDigits(lane);
    expectDigits(lane * 10000);
    expectDigits(lane * 10000 + 9999 - lane);
    expectDigits(lane * 100000000 + lane);
  }
  uint64_t v = 1;
  for (int digits = 1; digits <= 15; ++digits, v *= 10) {
    for (const uint64_t w : {v, v - 1, 2 * v - 1, 9 * v + v / 3}) expectDigits(w);
  }
}

// A distance rounded to its decimals and taken back as a single is written from the rounding: its text
// depends on the rounding alone, so every rounding the quick road gives (q up to 10^6 at zero to three
// decimals) is checked, with neighbours, ties and the other forms on a share of them, against the
// rounding and the single's text composed (a sample under the sanitizers).
TEST(NumberBytes, RoundedSinglesAgreeWithTheComposedTexts) {
  const long long step = ValueCount() >= 1000000 ? 1 : 97;
  const auto text = [](const char* b, const char* e) { return std::string_view(b, static_cast<size_t>(e - b)); };
  for (int decimals = 0; decimals <= 4; ++decimals) {
    const double unit = std::pow(10.0, -decimals);
    for (long long q = 0; q <= 1000000; q += decimals == 4 ? 101 * step : step) {
      const double v = static_cast<double>(q) * unit;
      const float f = static_cast<float>(v);
      const bool all = q % 7 == 0 || step > 1;
      for (const double w : {v, -v, std::nextafter(v, 0.0), static_cast<double>(std::nextafter(f, 1e9f)), v + unit / 2,
                             v - unit / 2}) {
        const double single = ToSingle(RoundHalfAwayFromZero(w, decimals, Precision::Single));
        char got[kNumberTextChars], want[kNumberTextChars];
        ASSERT_EQ(text(got, RoundedSingleChars(w, decimals, RoundedSingleForm::LeadingZero, got)),
                  text(want, PlainNumberLeadingZeroChars(single, Precision::Single, want))) << w << " at " << decimals;
        if (!all) break;
        ASSERT_EQ(text(got, RoundedSingleChars(w, decimals, RoundedSingleForm::Plain, got)),
                  text(want, PlainNumberChars(single, Precision::Single, want))) << w << " at " << decimals;
        ASSERT_EQ(text(got, RoundedSingleChars(w, decimals, RoundedSingleForm::NumberText, got)),
                  text(want, NumberTextChars(single, Precision::Single, want))) << w << " at " << decimals;
      }
    }
  }
}

// Consecutive values where the forms change: the plain/exponent limits, the ends of the single's
// range, subnormals, and where a single's binary spacing is coarsest against its seventh digit.
TEST(NumberBytes, RunsAtTheExponentLimits) {
  const int run = ValueCount() >= 1000000 ? 20000 : 500;
  for (double start : {1e-4, 1e15, 1e7, 1e16, 1e22, 1e-5, DBL_MIN, DBL_MAX / 2, 1e-300}) {
    for (double dir : {-1.0, 1.0}) {
      double v = start;
      for (int i = 0; i < run; ++i, v = std::nextafter(v, dir * DBL_MAX)) {
        ASSERT_TRUE(Check(v, Precision::Double, i));
      }
    }
  }
  for (float start : {0.0009765625f, 0.001f, 0.0001f, 8.0f, 9.99f, 1e7f, 8388608.0f, FLT_MAX, FLT_MIN,
                      FLT_TRUE_MIN}) {
    for (float dir : {-1.0f, 1.0f}) {
      float f = start;
      for (int i = 0; i < run; ++i, f = std::nextafter(f, dir * FLT_MAX)) {
        ASSERT_TRUE(Check(f, Precision::Single, i));
        ASSERT_TRUE(Check(f, Precision::Double, i + 1));
      }
    }
  }
}

// Numbers read from bytes give what std::from_chars gives for the same text, in the plain forms field
// data has and with exponents.
TEST(NumberBytes, ReadNumbersAgreeWithFromChars) {
  std::mt19937_64 rng(99);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-8, 20);
  std::uniform_int_distribution<int> decimals(0, 12);
  const int count = ValueCount();
  for (int i = 0; i < count; ++i) {
    double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    if (i & 1) v = -v;
    char text[400];
    const auto res = (i % 5 == 4) ? std::to_chars(text, text + sizeof text, v, std::chars_format::scientific)
                                  : std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals(rng));
    const std::string_view t(text, static_cast<size_t>(res.ptr - text));
    double expected = 0;
    std::from_chars(text, res.ptr, expected);
    const double got = LeadingNumber(t);
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << t << " read as " << got;
  }
}

// The strict reading of a field reads plain numbers in one pass and hands the rest to the scan; it
// must take exactly what the two readings together take: the whole field one number, finite.
TEST(NumberBytes, StrictReadingAgreesWithTheScan) {
  std::mt19937_64 rng(17);
  const char others[] = ".+-eE x,\x80";
  const int count = ValueCount() * 4;
  for (int i = 0; i < count; ++i) {
    std::string text;
    const int length = static_cast<int>(rng() % 26);
    for (int k = 0; k < length; ++k) {
      text += rng() % 3 != 0 ? static_cast<char>('0' + rng() % 10) : others[rng() % (sizeof others - 1)];
    }
    const std::string_view bytes(text);
    const double leading = LeadingNumberOrInfinity(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    const std::optional<double> expected =
        IsNumberText(bytes) && std::isfinite(leading) ? std::optional<double>(leading) : std::nullopt;
    const std::optional<double> got = StrictNumber(bytes);
    ASSERT_EQ(got.has_value(), expected.has_value()) << text;
    if (got) {
      ASSERT_EQ(std::memcmp(&*got, &*expected, sizeof(double)), 0) << text;
    }
  }
}

// A mask with characters outside ASCII keeps them in place in the text form.
TEST(NumberBytes, TextMaskKeepsOtherCharacters) {
  EXPECT_EQ(FormatMask(1250.5, u"0公里+000.0米"), QStringLiteral("1公里+250.5米"));
  EXPECT_EQ(FormatMask(-3.14159, u"度#0.00"), QStringLiteral("-度3.14"));
  EXPECT_EQ(FormatMask(1250.5, u"0公里+000.0米"), reference::FormatMask(1250.5, u"0公里+000.0米", Precision::Double));
}

// A mask read once and kept while other masks come and go (the shapes kept per thread are few, so
// the kept mask's shape outlives its place among them), including ones of more than 16 characters and
// ones with other characters, gives the same characters as the mask given with every number, appended
// or written at a cursor.
TEST(NumberBytes, KeptMaskWritesAsTheMaskText) {
  std::vector<std::string> masks(std::begin(kMasks), std::end(kMasks));
  masks.insert(masks.end(), {"##########0.00000", "####0.0#m", "K0+000.00", "0.0##########"});
  std::vector<NumberMask> kept;
  for (const std::string& m : masks) kept.emplace_back(m);
  const double values[] = {0, -0.0, 0.004, -0.005, 0.015, 1.005, 12.5, -194.325, 99999.995, 1234567.5, 1e15, 1e300,
                           -1e-300, 3.5e38, NAN, INFINITY, 123456.789};
  for (size_t i = 0; i < masks.size(); ++i) {
    for (const double v : values) {
      for (const Precision p : {Precision::Double, Precision::Single}) {
        QByteArray expected("x"), got("x");
        AppendMask(expected, v, masks[i], p);
        AppendMask(got, v, kept[i], p);
        EXPECT_EQ(got, expected) << masks[i] << " " << v;
        std::vector<char> chars(MaskCharsBound(masks[i].size()));
        const char* end = MaskChars(v, kept[i], p, chars.data());
        EXPECT_EQ(QByteArray(chars.data(), end - chars.data()), expected.mid(1)) << masks[i] << " " << v;
      }
    }
  }
}

// A line of numbers written into one room (PutMask) is the same bytes as the numbers appended one by
// one, whichever road each takes: the quick road in place, any other (a mask with other characters or
// more decimals, more than eight digits, huge, tiny or not finite) appended in the middle of the room,
// which is then taken again. The line starts in an array that shares its bytes with a copy.
TEST(NumberBytes, LineRoomWritesAsAppendMask) {
  std::vector<std::string> masks(std::begin(kMasks), std::end(kMasks));
  masks.insert(masks.end(), {"K0+000.00", "0.0##########", "00000000.00", "####0.0#m"});
  const double values[] = {0,        -0.0,     0.004,       -0.005,     0.015,    1.005,    12.5,
                           -194.325, 99999.995, 123456.789, 1234567.5,  99999999.5, 5283914.058, 1e15,
                           1e300,    -1e-300,  1e-45,       3.5e38,     NAN,      INFINITY, -0.001};
  const auto n = static_cast<qsizetype>(std::size(values));
  constexpr qsizetype kField = kQuickMaskRoom + 1;  // a number and its comma
  for (const std::string& m : masks) {
    const NumberMask mask(m);
    for (const Precision p : {Precision::Double, Precision::Single}) {
      QByteArray expected("head,");
      for (const double v : values) {
        AppendMask(expected, v, m, p);
        AppendByte(expected, ',');
      }
      QByteArray got("head,");
      const QByteArray shared = got;
      char* o = AppendRoom(got, n * kField);
      for (qsizetype i = 0; i < n; ++i) {
        o = PutMask(got, o, values[i], mask, p, 1 + (n - 1 - i) * kField);
        *o++ = ',';
      }
      AppendEnd(got, o);
      EXPECT_EQ(got, expected) << m << (p == Precision::Single ? " single" : " double");
      EXPECT_EQ(got.constData()[got.size()], '\0');
      EXPECT_EQ(shared, "head,");
    }
  }
}

TEST(NumberBytes, LeadingNumberOnBytesAndText) {
  struct Case {
    const char* text;
    double value;
    bool whole;
  };
  const Case cases[] = {{"76.3hy", 76.3, false}, {"", 0, false},        {" 0150.000", 150, true},
                        {"K0250", 0, false},     {"1e3x", 1000, false}, {"-.5 ", -0.5, true},
                        {"+2.5E-2", 0.025, true}, {"1e", 1, false},     {"1e999", 0, true},
                        {".", 0, false},         {"-", 0, false},       {"  12  ", 12, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(LeadingNumber(std::string_view(c.text)), c.value) << c.text;
    EXPECT_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(IsNumberText(std::string_view(c.text)), c.whole) << c.text;
    EXPECT_EQ(IsNumberText(QString::fromLatin1(c.text)), c.whole) << c.text;
  }
  // A GBK lead byte or a Chinese character ends the number.
  EXPECT_EQ(LeadingNumber(std::string_view("12\xb8\xdf")), 12);
  EXPECT_EQ(LeadingNumber(u"12高"), 12);
  EXPECT_FALSE(IsNumberText(u"12高"));
}


// The byte forms write past the end of the array, within its capacity: a copy that shares the bytes
// keeps its own, the array grows across its capacity, and the terminating zero follows every piece.
TEST(NumberBytes, AppendingLeavesCopiesAloneAndGrows) {
  QByteArray out("12,");
  QByteArray copy = out;  // shares the bytes until one of them is written
  AppendMask(out, 3.456, "0.00", Precision::Single);
  AppendByte(out, ',');
  AppendByte(copy, '9');
  EXPECT_EQ(copy, "12,9");
  EXPECT_EQ(out, "12,3.46,");

  QByteArray grown;
  QByteArray expected;
  for (int i = 0; i < 5000; ++i) {
    AppendInteger(grown, i);
    AppendByte(grown, ';');
    expected += QByteArray::number(i) + ';';
    ASSERT_EQ(grown.constData()[grown.size()], '\0');
  }
  EXPECT_EQ(grown, expected);

  QByteArray fromRaw = QByteArray::fromRawData("7,", 2);  // bytes the array does not own
  AppendPlainNumber(fromRaw, 0.5);
  EXPECT_EQ(fromRaw, "7,.5");
}

// Plain bytes and GBK text are appended the same way: a shared copy keeps its bytes, the terminating
// zero follows, and nothing appended to an empty array leaves it as it was.
TEST(NumberBytes, BytesAndGbkAppendLikeTheNumbers) {
  QByteArray out("P1");
  const QByteArray copy = out;
  AppendBytes(out, ",", 1);
  AppendGbk(u"高程", out);
  AppendGbk(u"", out);
  AppendBytes(out, "\r\n", 2);
  EXPECT_EQ(copy, "P1");
  EXPECT_EQ(out, QByteArray("P1,\xb8\xdf\xb3\xcc\r\n"));
  EXPECT_EQ(out.constData()[out.size()], '\0');

  // An ASCII text written in place is its GBK bytes; any other is left to the encoder.
  for (const QString& text : {QString(), QStringLiteral("0+000"), QStringLiteral("K1+250.5\x7f"), QStringLiteral("高"),
                              QStringLiteral("DX高"), QString(QChar(0x80)), QStringLiteral("HY")}) {
    char room[16];
    const char* end = PutAsciiText(text, room);
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    ASSERT_EQ(end != nullptr, ascii) << text.toStdString();
    if (end) {
      EXPECT_EQ(QByteArray(room, end - room), EncodeGbk(text)) << text.toStdString();
    }
  }

  QByteArray empty;
  AppendGbk(u"", empty);
  EXPECT_TRUE(empty.isNull());
  EXPECT_EQ(EncodeGbk(u"A高"), QByteArray("A\xb8\xdf"));

  QByteArray grown;
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    AppendGbk(u"点", grown);
    AppendBytes(grown, "ab", 2);
    expected += "\xb5\xe3" "ab";
  }
  EXPECT_EQ(grown.toStdString(), expected);

  // A string reused for decoding: written in place when it has room, never in a copy sharing it.
  QString reused;
  DecodeGbkInto("\xb8\xdf\xb3\xcc,12", 7, reused);
  EXPECT_EQ(reused, u"高程,12");
  const QString kept = reused;
  DecodeGbkInto("ab", 2, reused);
  EXPECT_EQ(reused, u"ab");
  EXPECT_EQ(kept, u"高程,12");
  DecodeGbkInto("x\x81", 2, reused);
  EXPECT_EQ(reused, QStringLiteral("x\uFFFD"));
  EXPECT_EQ(reused.constData()[reused.size()], QChar(0));
  DecodeGbkInto("", 0, reused);
  EXPECT_TRUE(reused.isEmpty());
}

}  // namespace
}  // namespace velmora
