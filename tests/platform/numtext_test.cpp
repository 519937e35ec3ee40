#include "platform/numtext.h"
#include "platform/numtext_field.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>
#include <limits>

namespace velmora {
namespace {

struct MaskCase {
  const char* mask;
  double value;
  const char* expected;
};

TEST(FormatMask, DoubleValues) {
  const MaskCase cases[] = {
      {"####0.0#", 26, "26.0"},         {"####0.0#", 51.29, "51.29"},      {"####0.0#", 3.456, "3.46"},
      {"####0", 12.6, "13"},            {"####0", 2.5, "3"},               {"####0.00", -3.25, "-3.25"},
      {"####0.00", -0.001, "0.00"},     {"####0.00", 194.325, "194.33"},   {"0.00", 1.005, "1.01"},
      {"#00000", 1250, "01250"},        {"#00000.000", 12005.5, "12005.500"}, {"#000000", 100, "000100"},
      {"000.000", 150, "150.000"},      {"###0.00", 87.6, "87.60"},         {"##0.00", 0.5, "0.50"},
      {"#######0.000", 4212345.6785, "4212345.679"}, {"####0.0#", 0, "0.0"}, {"####0.0#", -0.004, "0.0"},
      {"####0.0#", 0.049, "0.05"},      {"####0.0#", 99.999, "100.0"},     {"#00000", 123456, "123456"},
      {"0+000", 1250, "1+250"},         {"0+000", 50, "0+050"},            {"0+000", 12500, "12+500"},
      {"####0.00", -0.005, "-0.01"},    {"####0", -0.4, "0"},              {"####0.00", 1e20, "100000000000000000000.00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatMask(c.value, QString::fromLatin1(c.mask)), QString::fromLatin1(c.expected))
        << c.mask << " " << c.value;
  }
}

TEST(FormatMask, SinglePrecisionRoundsOnSevenDigits) {
  // 194.325f is 194.32499694824...: its 7-digit text is 194.3250, which rounds up.
  EXPECT_EQ(FormatMask(194.325f, u"####0.00", Precision::Single), "194.33");
  // As a double the same float value rounds down.
  EXPECT_EQ(FormatMask(static_cast<double>(194.325f), u"####0.00", Precision::Double), "194.32");
  EXPECT_EQ(FormatMask(1234567.8, u"0.0", Precision::Single), "1234568.0");
}

TEST(NumberTexts, BareAndNumberText) {
  EXPECT_EQ(BareNumber(13), " 13 ");
  EXPECT_EQ(BareNumber(0.8), " .8 ");
  EXPECT_EQ(BareNumber(300), " 300 ");
  EXPECT_EQ(BareNumber(-3), "-3 ");
  EXPECT_EQ(BareNumber(-0.5), "-.5 ");
  EXPECT_EQ(BareNumber(0), " 0 ");
  EXPECT_EQ(NumberText(3), " 3");
  EXPECT_EQ(NumberText(12.5), " 12.5");
  EXPECT_EQ(NumberText(-3), "-3");
  EXPECT_EQ(BareNumber(0.8f, Precision::Single), " .8 ");
  EXPECT_EQ(IntegerDigits(5), "5");
  EXPECT_EQ(IntegerDigits(-12), "-12");
}

TEST(NumberTexts, PlainFormsUseFifteenOrSevenDigits) {
  EXPECT_EQ(PlainNumber(0.1 + 0.2), ".3");
  EXPECT_EQ(PlainNumberLeadingZero(0.1 + 0.2), "0.3");
  EXPECT_EQ(PlainNumber(100.50 - 2.3), "98.2");
  EXPECT_EQ(PlainNumber(0.5), ".5");
  EXPECT_EQ(PlainNumber(26.25), "26.25");
  EXPECT_EQ(PlainNumberLeadingZero(0.5), "0.5");
  EXPECT_EQ(PlainNumberLeadingZero(-0.5), "-0.5");
  EXPECT_EQ(PlainNumber(-0.5), "-.5");
  EXPECT_EQ(PlainNumber(1e-5), "1E-05");
  EXPECT_EQ(PlainNumber(0.0001), ".0001");
  EXPECT_EQ(PlainNumber(1.5e15), "1.5E+15");
  EXPECT_EQ(PlainNumber(999999999999999.0), "999999999999999");
  EXPECT_EQ(PlainNumber(-2.5e-7), "-2.5E-07");
  EXPECT_EQ(PlainNumber(0), "0");
  // Single precision keeps 7 digits: 0.1f is 0.100000001490116...
  EXPECT_EQ(PlainNumber(0.1f, Precision::Single), ".1");
  EXPECT_EQ(PlainNumber(0.1f, Precision::Double), ".100000001490116");
  EXPECT_EQ(PlainNumber(12345678.0, Precision::Single), "1.234568E+07");
}

TEST(Rounding, HalfAwayHalfEvenAndFloor) {
  EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(2.5, 0), 3.0);
  EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(-2.5, 0), -3.0);
  EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(1.005, 2), 1.01);
  EXPECT_EQ(RoundHalfEvenToInt16(2.5), 2);
  EXPECT_EQ(RoundHalfEvenToInt16(3.5), 4);
  EXPECT_EQ(RoundHalfEvenToInt16(-2.5), -2);
  bool ok = true;
  EXPECT_EQ(RoundHalfEvenToInt16(40000, &ok), 32767);
  EXPECT_FALSE(ok);
  EXPECT_EQ(RoundHalfEvenToInt16(std::numeric_limits<double>::quiet_NaN(), &ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(FloorToInt32(-0.5), -1);
  EXPECT_EQ(FloorToInt32(2.9), 2);
}

// Conversions toward zero, as a cast, clamped where a cast is undefined.
TEST(Rounding, TruncationIsClampedOutsideTheRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value;
    int32_t i32;
    int64_t i64;
    bool ok32, ok64;
  } cases[] = {
      {2.9, 2, 2, true, true},
      {-2.9, -2, -2, true, true},
      {2147483647.9, 2147483647, 2147483647, true, true},
      {-2147483648.9, -2147483647 - 1, -2147483648LL, true, true},
      {2147483648.0, 2147483647, 2147483648LL, false, true},
      {-2147483649.0, -2147483647 - 1, -2147483649LL, false, true},
      {-9223372036854775808.0, -2147483647 - 1, std::numeric_limits<int64_t>::min(), false, true},
      {9223372036854775808.0, 2147483647, std::numeric_limits<int64_t>::max(), false, false},
      {1e22, 2147483647, std::numeric_limits<int64_t>::max(), false, false},
      {-1e22, -2147483647 - 1, std::numeric_limits<int64_t>::min(), false, false},
      {inf, 2147483647, std::numeric_limits<int64_t>::max(), false, false},
      {-inf, -2147483647 - 1, std::numeric_limits<int64_t>::min(), false, false},
      {nan, 0, 0, false, false},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok32;
    EXPECT_EQ(TruncateToInt32(c.value, &ok), c.i32) << c.value;
    EXPECT_EQ(ok, c.ok32) << c.value;
    ok = !c.ok64;
    EXPECT_EQ(TruncateToInt64(c.value, &ok), c.i64) << c.value;
    EXPECT_EQ(ok, c.ok64) << c.value;
  }
}

// Station values read numbers beyond the range of a double as infinite, not as 0.
TEST(LeadingNumber, OrInfinityKeepsNumbersBeyondTheRange) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(LeadingNumberOrInfinity(u"1e400"), inf);
  EXPECT_EQ(LeadingNumberOrInfinity(u"-1E400x"), -inf);
  EXPECT_EQ(LeadingNumberOrInfinity(QString(400, QLatin1Char('9'))), inf);
  EXPECT_EQ(LeadingNumberOrInfinity(u"1e-400"), 0);
  EXPECT_EQ(LeadingNumberOrInfinity(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")), 0);
  EXPECT_EQ(LeadingNumberOrInfinity(u"76.3hy"), 76.3);
  EXPECT_EQ(LeadingNumberOrInfinity(u"nan"), 0);
  EXPECT_EQ(LeadingNumberOrInfinity(u"inf"), 0);
  EXPECT_EQ(LeadingNumber(u"1e400"), 0);
}

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
  struct {
    const char* text;
    double value;
  } cases[] = {
      {"76.3hy", 76.3}, {"", 0},     {" 0150.000", 150}, {"K0250", 0},   {"1e3x", 1000}, {"-.5", -0.5},
      {" .8 ", 0.8},    {"+7", 7},   {"1e", 1},          {"1e+", 1},     {".", 0},       {"-", 0},
      {"12.5.3", 12.5}, {"1E400", 0}, {"3,4", 3},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
  EXPECT_TRUE(IsNumberText(u" 13 "));
  EXPECT_TRUE(IsNumberText(u"-.5"));
  EXPECT_FALSE(IsNumberText(u"13a"));
  EXPECT_FALSE(IsNumberText(u""));
}

// A field a surveyor typed: read only when the whole of it is a finite number.
TEST(StrictNumber, RefusesEveryFieldThatIsNotWhollyANumber) {
  struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"", std::nullopt},       {"   ", std::nullopt},        {"10O.5", std::nullopt},  {"1OO.2", std::nullopt},
      {"5283914.058x", std::nullopt}, {"abc", std::nullopt},  {"1e400", std::nullopt},  {"-1e400", std::nullopt},
      {"nan", std::nullopt},    {"inf", std::nullopt},        {"-inf", std::nullopt},   {"K1+100", std::nullopt},
      {"1+100", std::nullopt},  {"12.5.3", std::nullopt},     {"1e", std::nullopt},     {".", std::nullopt},
      {"-", std::nullopt},      {"3,4", std::nullopt},        {"1 2", std::nullopt},
      {" 13 ", 13.0},           {"-.5", -0.5},                {"1e308", 1e308},         {"+7", 7.0},
      {"0150.000", 150.0},      {"5283914.058", 5283914.058}, {"1E3", 1000.0},
      // Where the one-pass reading of plain numbers hands over to the scan: an exponent after the
      // digits, more than 19 digits, a mantissa beyond 2^53.
      {"12.5e2 ", 1250.0},      {"12.5e2x", std::nullopt},    {"12.5e", std::nullopt},  {"1.5 e2", std::nullopt},
      {"5. ", 5.0},             {"+.e1", std::nullopt},       {"12345678901234567890123", 12345678901234567890123.0},
      {"9007199254740993", 9007199254740992.0},               {"0.00000000000000000000001", 1e-23},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(StrictNumber(text), c.value) << c.text;
    EXPECT_EQ(StrictNumber(std::string_view(c.text)), c.value) << c.text;
  }
  // "-0" is zero, and a GBK or Chinese character anywhere makes the field no number.
  ASSERT_TRUE(StrictNumber(u"-0").has_value());
  EXPECT_EQ(*StrictNumber(u"-0"), 0.0);
  EXPECT_FALSE(StrictNumber(u"12米").has_value());
  EXPECT_FALSE(StrictNumber(std::string_view("12\xc3\xd7")).has_value());
  EXPECT_TRUE(IsBlankField(u"  "));
  EXPECT_TRUE(IsBlankField(std::string_view()));
  EXPECT_FALSE(IsBlankField(u" 0 "));
}

// The fields as files have them (a sign, digits, at most one point) read to the double nearest their
// text, whatever the count of digits and decimals, at and beyond the edges of the one-loop reading
// (19 digits, 2^53): compared bit for bit with the standard library's correctly rounded reading.
TEST(StrictNumber, PlainDecimalsReadToTheNearestDouble) {
  struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"-.", std::nullopt},  {"1.2.", std::nullopt}, {"--1", std::nullopt}, {"1-", std::nullopt},
      {"-1.", -1.0},         {"0000000000000000001", 1.0}, {".1234567890123456789", 0.1234567890123456789},
      {"12345678901234567890", 12345678901234567890.0},
  };
  for (const auto& c : cases) EXPECT_EQ(StrictNumber(std::string_view(c.text)), c.value) << c.text;

  std::mt19937_64 rng(84);
  std::uniform_int_distribution<int> length(1, 22), digit(0, 9), coin(0, 3);
  for (int i = 0; i < 2000000; ++i) {
    std::string text = coin(rng) == 0 ? "-" : "";
    const int n = length(rng);
    const int point = coin(rng) == 0 ? -1 : std::uniform_int_distribution<int>(0, n)(rng);
    for (int k = 0; k < n; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + digit(rng));
    }
    if (point == n) text += '.';
    double expected = 0;
    std::from_chars(text.data(), text.data() + text.size(), expected);
    const std::optional<double> read = StrictNumber(std::string_view(text));
    ASSERT_TRUE(read.has_value()) << text;
    ASSERT_EQ(std::bit_cast<uint64_t>(*read), std::bit_cast<uint64_t>(expected)) << text;
    // The inline reading gives the same number and, where it takes the usual form (surely up to 15
    // digits; up to 19 below 2^53), the decimals after the point.
    double inlineRead = 0;
    int decimals = 0;
    ASSERT_TRUE(StrictNumberInline(text, inlineRead, &decimals)) << text;
    ASSERT_EQ(std::bit_cast<uint64_t>(inlineRead), std::bit_cast<uint64_t>(expected)) << text;
    if (n <= 15) {
      ASSERT_NE(decimals, -1) << text;
    }
    if (decimals != -1) {
      ASSERT_EQ(decimals, point < 0 ? 0 : n - point) << text;
    }
  }
}

// The decimals the inline reading gives beside the number: those of the usual form, and -1 for
// every field the full reading takes (a levelling distance of the usual form with two decimals or
// fewer is taken as its own rounding on them).
TEST(StrictNumber, InlineReadingTellsTheUsualFormsDecimals) {
  struct {
    const char* text;
    int decimals;
  } cases[] = {
      {"12", 0},   {"-12.", 0},    {"12.5", 1},     {"-0.25", 2},   {".125", 3}, {"1234567890.12", 2},
      {" 12", -1}, {"12.5 ", -1},  {"+12.5", -1},   {"1e2", -1},    {"1.5E-3", -1},
      {"12345678901234567890.5", -1},                {"x", -1},      {"", -1},    {"1.2.3", -1},
  };
  for (const auto& c : cases) {
    double v = 0;
    int decimals = 7;
    const bool read = StrictNumberInline(c.text, v, &decimals);
    EXPECT_EQ(decimals, c.decimals) << c.text;
    EXPECT_EQ(read, StrictNumber(std::string_view(c.text)).has_value()) << c.text;
    if (read) {
      EXPECT_EQ(v, *StrictNumber(std::string_view(c.text))) << c.text;
    }
  }
}

}  // namespace
}  // namespace velmora
