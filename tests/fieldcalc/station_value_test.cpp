#include "fieldcalc/station_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace velmora {
namespace {

TEST(StationValue, FullRule) {
  const std::pair<const char*, double> cases[] = {
      {"0+000", 0},       {"17+600", 17600}, {"1+250.5", 1250.5}, {"12+005.5", 12005.5}, {"0-050", -50},
      {"K1+250", 1250},   {"k1+250", 1250},  {"1+25", 125},       {"1+250J", 1250},      {"K0-050", -50},
      {"1250", 1250},     {"cs1", 1},        {"0-000", 0},        {"+250", 250},         {"KK1+250", 1250},
      {"ZK2+000", 2000},  {"闸上0+100", 100},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_DOUBLE_EQ(StationValueFull(QString::fromUtf8(text)), value) << text;
  }
  // No number part, or one that is not a number: no value, never 0.
  for (const char* text : {"", "河口", "K", "1-2+3", "1+2O0", "1+250xxxxx"}) {
    EXPECT_TRUE(std::isnan(StationValueFull(QString::fromUtf8(text)))) << text;
  }
  EXPECT_FALSE(std::signbit(StationValueFull(u"0-000")));
}

TEST(StationValue, ReducedRule) {
  const std::pair<const char*, double> valued[] = {
      {"0+000", 0}, {"17+600", 17600}, {"1+250.5", 1250.5}, {"K1+250", 1250}, {"1+25", 125}, {"K0+250", 250},
  };
  for (const auto& [text, value] : valued) {
    const auto v = StationValueReduced(QString::fromUtf8(text));
    ASSERT_TRUE(v.has_value()) << text;
    EXPECT_DOUBLE_EQ(*v, value) << text;
  }
  // Only the "+" form has a value under this rule.
  for (const char* text : {"0-050", "cs1", "", "1250"}) {
    EXPECT_FALSE(StationValueReduced(QString::fromUtf8(text)).has_value()) << text;
  }
}

TEST(StationValue, SignedRules) {
  // A text without a sign has no value under the signed rule and its plain number under the other;
  // a text with both signs is valued by its "-", and "12+3" is no number.
  const std::tuple<const char*, std::optional<double>, double> cases[] = {
      {"0+150.5", 150.5, 150.5}, {"1+250", 1250, 1250}, {"0-050", -50, -50},
      {"K1+250", 1250, 1250},    {"0100", std::nullopt, 100}, {"01250", std::nullopt, 1250},
      {"cs1", std::nullopt, 1},
  };
  for (const auto& [text, signedValue, orNumber] : cases) {
    const QString t = QString::fromUtf8(text);
    EXPECT_EQ(StationValueSigned(t), signedValue) << text;
    EXPECT_DOUBLE_EQ(StationValueSignedOrNumber(t), orNumber) << text;
  }
  EXPECT_TRUE(std::isnan(*StationValueSigned(u"1-2+3")));
  EXPECT_TRUE(std::isnan(StationValueSignedOrNumber(u"1-2+3")));
  EXPECT_FALSE(std::signbit(*StationValueSigned(u"0-000")));
}

// A station written anew from its value: "km+mmm", millimetres kept without noise digits or
// trailing zeros, a zero before the point of a station below 1 m, prefix and code kept; the text
// read back by the signed rule gives the value to the millimetre.
TEST(StationValue, StationTextFromValueAndParts) {
  const struct {
    double metres;
    const char16_t* prefix;
    const char16_t* code;
    const char16_t* text;
  } cases[] = {
      {5, u"", u"", u"0+005"},          {0, u"", u"", u"0+000"},          {45, u"", u"", u"0+045"},
      {999, u"", u"", u"0+999"},        {1000, u"", u"", u"1+000"},       {2345, u"", u"", u"2+345"},
      {99988, u"", u"", u"99+988"},     {123456, u"", u"", u"123+456"},   {1234567, u"", u"", u"1234+567"},
      {9.5, u"", u"", u"0+009.5"},      {99.5, u"", u"", u"0+099.5"},     {2345.5, u"", u"", u"2+345.5"},
      {0.5, u"", u"", u"0+000.5"},      {0.05, u"", u"", u"0+000.05"},    {1250.125, u"", u"", u"1+250.125"},
      {-5, u"", u"", u"0-005"},         {-1050.5, u"", u"", u"1-050.5"},  {-0.0001, u"", u"", u"0+000"},
      // Differences of doubles: their noise is below the millimetre.
      {1005.2 - 1000, u"", u"", u"0+005.2"}, {1005.6 - 1000, u"", u"", u"0+005.6"}, {999.9996, u"", u"", u"1+000"},
      {1050, u"K", u"zdm", u"K1+050zdm"}, {80, u"ZK", u"", u"ZK0+080"},  {100.25, u"闸上", u"J", u"闸上0+100.25J"},
  };
  for (const auto& c : cases) {
    const QString text = StationTextOf(c.metres, QStringView(c.prefix), QStringView(c.code));
    EXPECT_EQ(text, QString::fromUtf16(c.text)) << c.metres;
    EXPECT_NEAR(StationValueSigned(text).value_or(1e300), c.metres, 0.0005) << c.metres;
    EXPECT_EQ(SplitStation(text).prefix, QStringView(c.prefix)) << c.metres;
    EXPECT_EQ(SplitStation(text).code, QStringView(c.code)) << c.metres;
  }
  // No text for a value no station text holds.
  for (const double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e15}) {
    EXPECT_TRUE(StationTextOf(v).isEmpty()) << v;
  }
  EXPECT_EQ(StationTextOf(123456789012.345), QStringLiteral("123456789+012.345"));
}

// Every station is read the same way: the prefix is kept as text, a feature code is cut off, and the
// value comes from the number part alone, strictly.
TEST(StationValue, OneReaderForEveryField) {
  struct Case {
    const char* text;
    const char* prefix;
    const char* number;
    double full;  // NaN: no value
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"K1+100", "K", "1+100", 1100},
      {"闸上0+100", "闸上", "0+100", 100},
      {"ZK2+000", "ZK", "2+000", 2000},
      {"", "", "", nan},
      {"   ", "", "   ", nan},
      {" 0+150 ", "", " 0+150", 150},  // a trailing blank is cut as the splitter cuts a code
      {"10O.5", "", "10O.5", nan},
      {"5283914.058x", "", "5283914.058", 5283914.058},  // "x" is a code, as the splitter cuts it
      {"1e400", "", "1e400", std::numeric_limits<double>::infinity()},
      {"1e308", "", "1e308", 1e308},
      {"nan", "nan", "", nan},
      {"inf", "inf", "", nan},
      {"-0", "", "-0", 0},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const StationParts parts = SplitStation(text);
    EXPECT_EQ(parts.prefix.toString(), QString::fromUtf8(c.prefix)) << c.text;
    EXPECT_EQ(parts.number.toString(), QString::fromUtf8(c.number)) << c.text;
    const double v = StationValueFull(text);
    if (std::isnan(c.full)) {
      EXPECT_TRUE(std::isnan(v)) << c.text;
      EXPECT_FALSE(StationNumberIsNumber(text)) << c.text;
      EXPECT_FALSE(StationMetresFitText(v)) << c.text;
    } else {
      EXPECT_EQ(v, c.full) << c.text;
    }
  }
  // The prefix never changes the value under any rule.
  EXPECT_EQ(StationValueReduced(u"闸上0+100"), 100);
  EXPECT_EQ(StationValueSigned(u"ZK2-000"), -2000);  // 2 km before the origin
  EXPECT_EQ(StationValueSigned(u"K0+080.5"), 80.5);
  EXPECT_TRUE(std::isnan(*StationValueSigned(u"1+2O0.5")));
  EXPECT_TRUE(std::isnan(*StationValueReduced(u"K0+2O0")));
  // The message names which of the two refusals it is.
  EXPECT_TRUE(StationTooLargeMessage(QStringLiteral("1e22+000")).contains(QStringLiteral("桩号数值过大")));
  EXPECT_TRUE(StationTooLargeMessage(QStringLiteral("K1+2O0"))
                  .endsWith(QStringLiteral("桩号的数值部分“1+2O0”不是数值，数据读取紊乱。")));
}

}  // namespace
}  // namespace velmora
