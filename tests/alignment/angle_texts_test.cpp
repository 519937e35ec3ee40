#include "alignment/angle_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "alignment/alignment_input.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "support/qt_print.h"

namespace velmora {
namespace {

// 12° 59.7′ in radians with the tools' pi.
const double k12d59_7 = (12 + 59.7 / 60) * 3600 * kAlignmentPi / 648000;

TEST(AngleTexts, DegreesAndMinutes) {
  struct Case {
    double angle;
    const char16_t* degMin;
    const char16_t* degMin2;
    const char16_t* dot;
    const char16_t* dot2;
  };
  const Case cases[] = {
      {0.5, u"28°39′", u"28°39′", u"28.39", u"28.39"},
      {-0.5, u"-28°39′", u"28°39′", u"-28.39", u"28.39"},
      {0, u"0°00′", u"0°00′", u"0.00", u"0.00"},
      // The sign rides on the degrees: half a degree to the right reads without a minus sign.
      {-0.5 * kAlignmentPi / 180, u"0°30′", u"0°30′", u"0.30", u"0.30"},
      // Minutes that round to 60 carry into the degrees.
      {k12d59_7, u"13°00′", u"13°00′", u"13.00", u"13.00"},
      {-k12d59_7, u"-13°00′", u"13°00′", u"-13.00", u"13.00"},
      {kAlignmentPi / 2, u"90°00′", u"90°00′", u"90.00", u"90.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(RadiansToDegMinText(c.angle), QString::fromUtf16(c.degMin));
    EXPECT_EQ(RadiansToDegMinText2(c.angle), QString::fromUtf16(c.degMin2));
    EXPECT_EQ(RadiansToDegDotMinText(c.angle), QString::fromUtf16(c.dot));
    EXPECT_EQ(RadiansToDegDotMinText2(c.angle), QString::fromUtf16(c.dot2));
  }
}

TEST(AngleTexts, StationTexts) {
  struct Case {
    double chainage;
    const char* one;
    const char* two;
  };
  const Case cases[] = {
      {234.56, " 0+234.6", " 0+234.56"}, {0, " 0+000.0", " 0+000.00"},    {-50, " 0-050.0", " 0-050.00"},
      {999.96, " 1+000.0", " 0+999.96"}, {5, " 0+005.0", " 0+005.00"},   {1000, " 1+000.0", " 1+000.00"},
      {2000, " 2+000.0", " 2+000.00"},    {12345.678, " 12+345.7", " 12+345.68"},
      // Carried and west stations read back as the value written.
      {1999.996, " 2+000.0", " 2+000.00"}, {-1234.5, " 1-234.5", " 1-234.50"}, {-0.001, " 0+000.0", " 0+000.00"},
      {-999.999, " 1-000.0", " 1-000.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChainageText1(c.chainage), QString::fromLatin1(c.one)) << c.chainage;
    EXPECT_EQ(ChainageText2(c.chainage), QString::fromLatin1(c.two)) << c.chainage;
  }
}

TEST(AngleTexts, AzimuthQuadrantsWithTheToolsPi) {
  EXPECT_EQ(AzimuthFromCoordinates(0, 0, -100, 0), 3.1415926);
  EXPECT_NEAR(AzimuthFromCoordinates(0, 0, 0, 100), 1.5707963267939, 1e-12);
  EXPECT_NEAR(AzimuthFromCoordinates(0, 0, 0, -100), 4.7123888732061, 1e-12);
  EXPECT_NEAR(AzimuthFromCoordinates(0, 0, 100, 100), 0.7853981633974, 1e-12);
  EXPECT_NEAR(AzimuthFromCoordinates(0, 0, -100, -100), 3.9269907633974, 1e-12);
  EXPECT_EQ(AzimuthFromCoordinates(0, 0, 0, 0), 0);
  EXPECT_EQ(AzimuthFromCoordinates2(5, 7, 1, -3), AzimuthFromCoordinates(5, 7, 1, -3));
}

TEST(AlignmentStartChainage, Texts) {
  struct Case {
    const char* text;
    double value;
    const char* left;
  };
  const Case cases[] = {
      {"K0+000", 0, "0+000"},    {"k0+000", 0, "0+000"},     {"0+000", 0, "0+000"},  {"0+234.5", 234.5, "0+234.5"},
      {"12+34", 1234, "12+34"},  {"1-200", -1200, "1-200"},  {"1500", 1500, "1500"}, {"abc", 0, "abc"},
      {"0+ 050", 50, "0+ 050"},  {"K1+2-3", 0, "1+2-3"},  {"0-050", -50, "0-050"},
  };
  for (const Case& c : cases) {
    QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(AlignmentStartChainage(text), c.value) << c.text;
    EXPECT_EQ(text, QString::fromLatin1(c.left)) << c.text;
  }
  // A start that is no number once its sign is taken out is refused, never valued by its leading
  // digits ("K1+2-3" was −1).
  for (const char* typed : {"abc", "K1+2-3", "0+1OO"}) {
    QString text = QString::fromLatin1(typed);
    bool ok = true;
    EXPECT_EQ(AlignmentStartChainage(text, &ok), 0) << typed;
    EXPECT_FALSE(ok) << typed;
  }
}

// The point-file row of a station as bytes, against the texts it was always built from: random
// chainages (half-way metres, a kilometre's end, negative ones, beyond 1e15) and coordinates.
TEST(AngleTexts, StationRowBytesAreTheTexts) {
  std::mt19937_64 rng(20261213);
  std::uniform_real_distribution<double> metres(-2e5, 2e6);
  std::uniform_int_distribution<int> kind(0, 5);
  const QByteArray name = EncodeGbk(u"整桩号");
  QByteArray row;
  for (int i = 0; i < 20000; ++i) {
    double c = metres(rng);
    switch (kind(rng)) {
      case 0: c = std::round(c * 200) / 200; break;           // ...x.xx5: half-way for two decimals
      case 1: c = std::floor(c / 1000) * 1000 + 999.996; break;  // rounds to the next kilometre
      case 2: c = std::round(c); break;
      case 3: c *= 1e12; break;
      default: break;
    }
    const double e = metres(rng), n = metres(rng), h = metres(rng) / 1e4;
    const bool oneDecimal = i % 2 == 0;
    row.resize(0);
    AppendStationRow(row, c, oneDecimal, name, e, n, h);
    const QString text = (oneDecimal ? ChainageText1(c) : ChainageText2(c)) + QStringLiteral(",整桩号,") +
                         FormatMask(e, u"########0.00") + u',' + FormatMask(n, u"#######0.00") + u',' +
                         FormatMask(h, u"#####0.00") + QStringLiteral("\r\n");
    ASSERT_EQ(row, EncodeGbk(text)) << c << " " << e << " " << n << " " << h;
  }
}

}  // namespace
}  // namespace velmora
