// A report's plain and bare numbers taken from the fields they were read from are the texts the
// formatter gives the values read, whatever the field looks like.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "geodesy/report_lines.h"
#include "platform/numtext.h"
#include "platform/numtext_rounded.h"

namespace velmora {
namespace {

using report_lines::Block;

// The field's plain and bare texts through a block, beside the formatter's texts of its value.
void ExpectFormatterTexts(const std::string& field) {
  const std::optional<double> v = StrictNumber(field);
  if (!v) return;  // never written: the point is refused
  QByteArray fromField, fromValue;
  {
    Block b(fromField, 2 * kNumberTextChars);
    b.plain(*v, field);
    b.byte('|');
    b.bare(*v, field);
  }
  {
    Block b(fromValue, 2 * kNumberTextChars);
    b.plain(*v);
    b.byte('|');
    b.bare(*v);
  }
  ASSERT_EQ(fromField.toStdString(), fromValue.toStdString()) << "field \"" << field << "\"";
}

TEST(ReportFields, WriteTheFormattersTextOfTheValueRead) {
  // Fields that are their text, with trailing zeros, and every form that is not (a zero before the
  // point, a sign, an exponent, blanks, more than 15 digits, a value below 1).
  const char* fields[] = {
      "5100000.25", "600000.100", "600000.000", "45.000000", "46.591102", "-45.5", "-45.50", "129", "100",
      "12.", "-12.", "1.0", "9.9999999999999", "999999999999999", "999999999999999.0", "1000000000000000",
      "123456789012345.6", "12345678.1234567", "12345678.12345678", "12345678.123456700", "0.5", "-0.5",
      "0", "-0", "0.0", ".5", "-.5", "007", "+5", "+5.5", "1e3", "1E+03", " 5", "5 ", "5,0", "--5",
      "5.5.5", "0.0001", "0.00001", "1.00000000000001", "1.000000000000001", "4503599627370497",
      "9007199254740993", "0.30000000000000004", "712401.425", "5283914.058"};
  for (const char* f : fields) ExpectFormatterTexts(f);
}

TEST(ReportFields, RandomFieldsOfUpToSeventeenDigits) {
  std::mt19937_64 random(84);
  for (int n = 0; n < 300000; ++n) {
    std::string f;
    if (random() % 4 == 0) f += '-';
    const int whole = static_cast<int>(random() % 17) + 1;
    const int fraction = static_cast<int>(random() % 12);
    for (int i = 0; i < whole; ++i) f += static_cast<char>('0' + random() % 10);
    if (fraction > 0 || random() % 8 == 0) f += '.';
    for (int i = 0; i < fraction; ++i) f += static_cast<char>('0' + random() % 10);
    // Trailing zeros, as fields written to a fixed number of decimals have them.
    if (random() % 3 == 0) f.append(random() % 4, '0');
    ExpectFormatterTexts(f);
  }
}

// An elevation written back at single precision: where SinglePlainLengthInField takes the
// field, its bytes are the single's text of the value read. Returns whether the field was taken.
bool ExpectSingleText(const std::string& field) {
  const std::optional<double> v = StrictNumber(field);
  const size_t n = report_lines::SinglePlainLengthInField(field);
  if (!v || n == 0) return false;
  QByteArray fromValue;
  AppendPlainNumber(fromValue, ToSingle(*v), Precision::Single);
  EXPECT_EQ(std::string(field.data(), n), fromValue.toStdString()) << "field \"" << field << "\"";
  return true;
}

TEST(ReportFields, ElevationFieldsAreTheirSingleText) {
  // Six significant digits at the top of a decade and of a binary power (where a single's spacing
  // comes nearest a unit of its 7th digit), trailing zeros and signs; then forms left to the
  // formatter: a seventh digit, a zero before the point, an exponent, blanks, a "+".
  const char* taken[] = {"96.6", "96.60", "-96.6", "12", "12.", "100", "999999", "99999.9", "9999.99", "999.999",
                         "99.9999", "9.99999", "8191.99", "16383.9", "1023.99", "524287", "1.00000000"};
  for (const char* f : taken) EXPECT_TRUE(ExpectSingleText(f)) << f;
  const char* left[] = {"9999.999", "1234567", "16777217", "0.5", "-0.5", "0", "-0", ".5", "007", "+5",
                        "1e3", " 5", "5 ", "96.6x"};
  for (const char* f : left) EXPECT_FALSE(ExpectSingleText(f)) << f;
  std::mt19937_64 random(85);
  int takenCount = 0;
  for (int n = 0; n < 300000; ++n) {
    std::string f;
    if (random() % 4 == 0) f += '-';
    const int whole = static_cast<int>(random() % 7) + 1;
    const int fraction = static_cast<int>(random() % 7);
    f += static_cast<char>('1' + random() % 9);
    for (int i = 1; i < whole; ++i) f += static_cast<char>('0' + random() % 10);
    if (fraction > 0 || random() % 8 == 0) f += '.';
    for (int i = 0; i < fraction; ++i) f += static_cast<char>('0' + random() % 10);
    if (random() % 3 == 0) f.append(random() % 4, '0');
    takenCount += ExpectSingleText(f) ? 1 : 0;
  }
  EXPECT_GT(takenCount, 50000);
}

// A coordinate rounded to three decimals and written at a block's cursor is RoundedNumberTextChars'
// text, whichever road writes it; piece by piece too, as the pieces of a line are copied by moves
// that may overlap.
void ExpectRoundedThree(double v) {
  char want[kNumberTextChars];
  const std::string_view wanted(want, static_cast<size_t>(RoundedNumberTextChars(v, 3, want) - want));
  QByteArray got;
  {
    Block b(got, 2 * kNumberTextChars + 2);
    b.rounded(v, 3);
    b.byte('|');
    b.bytes(wanted);
  }
  ASSERT_EQ(got.toStdString(), std::string(wanted) + "|" + std::string(wanted)) << std::hexfloat << v;
}

TEST(ReportNumbers, RoundedThreeIsTheFormattersText) {
  // Zero, no whole part, the ends of the quick road (10^8 whole units, a tie of the third decimal
  // that the binary value lies below or above), and values the road leaves to the formatter.
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const double table[] = {0.0, -0.0, 0.0004, 0.0005, -0.0005, 0.0004999, 0.001, -0.001, 0.1, 0.25, 0.5, 0.999,
                          0.9995, 0.99949999, 1, -1, 10, 100.1, 2.675, 1.0005, 1.0015, 999.9995, 5100608.558,
                          -367720.812, 600000.1, 99999999.9994, 99999999.9995, 99999999.999, 1e8, -1e8,
                          4503599627.370496, 1e11, 1e15, 1e300, kInf, -kInf, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
  for (const double v : table) ExpectRoundedThree(v);
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 400000; ++i) {
    // Any magnitude from 10^-5 to 10^13, either sign.
    const double v = std::pow(10.0, -5 + 18 * unit(random)) * (random() % 2 == 0 ? 1 : -1);
    ExpectRoundedThree(v);
    // A half-way point of the third decimal and the doubles beside it.
    const double halfway = (static_cast<double>(random() % 100000000000) + 0.5) / 1000;
    ExpectRoundedThree(halfway);
    ExpectRoundedThree(std::nextafter(halfway, 0.0));
    ExpectRoundedThree(std::nextafter(halfway, kInf));
  }
  // Pieces of every length up to a block's room, copied behind each other.
  const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz0123456789";
  for (size_t n = 0; n <= text.size(); ++n) {
    QByteArray got;
    {
      Block b(got, static_cast<qsizetype>(2 * n + 1));
      b.bytes(std::string_view(text.data(), n));
      b.byte('|');
      b.bytes(std::string_view(text.data() + text.size() - n, n));
    }
    ASSERT_EQ(got.toStdString(), text.substr(0, n) + "|" + text.substr(text.size() - n)) << n;
  }
}

}  // namespace
}  // namespace velmora
