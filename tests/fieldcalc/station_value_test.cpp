#include "fieldcalc/station_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace velmora {
namespace {

TEST(StationValue, FullRule) {
  const std::pair<const char*, double> cases[] = {
      {"0+000", 0},       {"17+600", 17600}, {"1+250.5", 1250.5}, {"12+005.5", 12005.5}, {"0-050", -50},
      {"K1+250", 1250},   {"k1+250", 1250},  {"1+25", 125},       {"1+250J", 1250},      {"K0-050", -50},
      {"1250", 1250},     {"cs1", 0},        {"", 0},             {"0-000", 0},          {"+250", 250},
      {"1-2+3", -12},     // both signs: valued by the "-"
      {"河口", 0},        {"KK1+250", 0},    // only the first K is dropped
  };
  for (const auto& [text, value] : cases) {
    EXPECT_DOUBLE_EQ(StationValueFull(QString::fromUtf8(text)), value) << text;
  }
  EXPECT_FALSE(std::signbit(StationValueFull(u"0-000")));
}

TEST(StationValue, ReducedRule) {
  const std::pair<const char*, double> valued[] = {
      {"0+000", 0}, {"17+600", 17600}, {"1+250.5", 1250.5}, {"K1+250", 0}, {"1+25", 125}, {"K0+250", 0},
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
  // No "K" is dropped by either; a text without a sign has no value under the signed rule and its
  // plain number under the other.
  const std::tuple<const char*, std::optional<double>, double> cases[] = {
      {"0+150.5", 150.5, 150.5}, {"1+250", 1250, 1250}, {"0-050", -50, -50}, {"1-2+3", -12, -12},
      {"K1+250", 0, 0},          {"0100", std::nullopt, 100}, {"01250", std::nullopt, 1250},
      {"cs1", std::nullopt, 0},  {"", std::nullopt, 0},
  };
  for (const auto& [text, signedValue, orNumber] : cases) {
    const QString t = QString::fromUtf8(text);
    EXPECT_EQ(StationValueSigned(t), signedValue) << text;
    EXPECT_DOUBLE_EQ(StationValueSignedOrNumber(t), orNumber) << text;
  }
  EXPECT_FALSE(std::signbit(*StationValueSigned(u"0-000")));
}

}  // namespace
}  // namespace velmora
