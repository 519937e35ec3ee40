// A report's plain and bare numbers taken from the fields they were read from are the texts the
// formatter gives the values read, whatever the field looks like.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "geodesy/report_lines.h"
#include "platform/numtext.h"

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

}  // namespace
}  // namespace velmora
