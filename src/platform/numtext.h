#pragma once
// Number texts: the one place where numbers become text and text becomes numbers.
//
// Precision: a double is written from its 15 significant decimal digits, a single from 7; the
// printed digits of every output file depend on which one a value is.
#include <QByteArray>
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

enum class Precision { Single, Double };

// Formats with a mask: '0' a required digit, '#' an optional one; after the point '0' a required and
// '#' an optional decimal; other characters are copied; no grouping; "-" before a negative value.
// Rounds half away from zero on the value's decimal text at its precision; a value that rounds to
// zero carries no minus sign. Examples: ("####0.0#", 26) -> "26.0", ("#00000", 1250) -> "01250",
// ("0+000", 1250) -> "1+250".
QString FormatMask(double value, QStringView mask, Precision precision = Precision::Double);

// Plain text: at most 15 (7) significant digits, trailing zeros dropped, no blanks; the exponent form
// ("1E-05", "1.5E+15") below 1E-4 and from 1E15 (1E7 for a single) up.
QString PlainNumber(double value, Precision precision = Precision::Double);           // ".5", "-.5"
QString PlainNumberLeadingZero(double value, Precision precision = Precision::Double);  // "0.5"

// The bare number: one blank before a non-negative value, one blank after every value, no zero
// before the point: 13 -> " 13 ", 0.8 -> " .8 ", -0.5 -> "-.5 ".
QString BareNumber(double value, Precision precision = Precision::Double);
// The number text: the bare number without its trailing blank: 3 -> " 3", -3 -> "-3".
QString NumberText(double value, Precision precision = Precision::Double);
// The number text as ASCII bytes: the same characters as NumberText, written to out (room for
// kNumberTextChars) without building a QString, for writers that emit millions of numbers.
// Returns the end of what was written.
constexpr int kNumberTextChars = 48;
char* NumberTextChars(double value, Precision precision, char* out);
// Integer digits without blanks: 5 -> "5", -12 -> "-12".
QString IntegerDigits(long long value);

// The same texts as ASCII characters written to a caller's buffer, without allocating; each returns
// the end of what it wrote. The plain forms need room for kNumberTextChars characters, a mask for
// MaskCharsBound(mask.size()).
constexpr size_t MaskCharsBound(size_t maskSize) { return 2 * maskSize + 400; }
char* MaskChars(double value, std::string_view mask, Precision precision, char* out);
char* PlainNumberChars(double value, Precision precision, char* out);
char* PlainNumberLeadingZeroChars(double value, Precision precision, char* out);
char* BareNumberChars(double value, Precision precision, char* out);
char* IntegerChars(long long value, char* out);

// Byte forms for writers: each appends to `out` exactly the ASCII characters its QString form above
// gives (masks are ASCII). They build no intermediate string; `out` only grows when its capacity is
// used up, so a writer that reserves its buffer formats millions of numbers without allocating.
void AppendMask(QByteArray& out, double value, std::string_view mask, Precision precision = Precision::Double);
void AppendPlainNumber(QByteArray& out, double value, Precision precision = Precision::Double);
void AppendPlainNumberLeadingZero(QByteArray& out, double value, Precision precision = Precision::Double);
void AppendBareNumber(QByteArray& out, double value, Precision precision = Precision::Double);
void AppendNumberText(QByteArray& out, double value, Precision precision = Precision::Double);
void AppendInteger(QByteArray& out, long long value);

namespace numtext_detail {
// A mask split at its point, and what its placeholders ask for.
struct MaskShape {
  std::string_view intMask;
  std::string_view fracMask;
  bool hasPoint = false;
  bool plainInt = true;   // the integer part holds placeholders only
  bool plainFrac = true;  // the fraction holds placeholders only
  int fracMax = 0, fracMin = 0;
  int intPlaceholders = 0, intRequired = 0;
  // Placeholders only, at most three decimals, and a point only with decimals: the inline road.
  bool quickFew = false;
};
}  // namespace numtext_detail

// A mask read once, for a writer that sends a line of numbers through it: AppendMask finds the
// mask's shape again for every number, a tenth of its instructions. The same characters as
// AppendMask with the mask's text, which must outlive it.
class NumberMask;
void AppendMask(QByteArray& out, double value, const NumberMask& mask, Precision precision = Precision::Double);
// MaskChars through a kept mask: a writer of a few masks millions of times finds no shape a number.
char* MaskChars(double value, const NumberMask& mask, Precision precision, char* out);
class NumberMask {
 public:
  explicit NumberMask(std::string_view mask);
  // What the mask's placeholders ask for (numtext_inline.h writes a line's numbers with it).
  const numtext_detail::MaskShape& shape() const { return shape_; }

 private:
  friend void AppendMask(QByteArray& out, double value, const NumberMask& mask, Precision precision);
  numtext_detail::MaskShape shape_;
  qsizetype bound_ = 0;
};

// Rounds value to `decimals` places, half away from zero, on its decimal text at its precision.
double RoundHalfAwayFromZero(double value, int decimals, Precision precision = Precision::Double);
// Conversion to a 16-bit integer: half to even; values outside the range are clamped and ok (when
// given) is set to false.
int16_t RoundHalfEvenToInt16(double value, bool* ok = nullptr);
// Conversion to a 32-bit integer: half to even, clamped.
int32_t RoundHalfEvenToInt32(double value, bool* ok = nullptr);
// Largest integer not above value (clamped to the 32-bit range).
int32_t FloorToInt32(double value);
// Conversion toward zero, as a cast converts, without its undefined behaviour: a value outside the
// integer's range is clamped to the nearer end, NaN gives 0, and ok (when given) is set to false for
// both. Every conversion of a floating value to an integer that is not in range by construction goes
// through these (or the rounding ones above).
int32_t TruncateToInt32(double value, bool* ok = nullptr);
int64_t TruncateToInt64(double value, bool* ok = nullptr);

// The leading number of a text: blanks skipped, an optional sign, digits with an optional point and
// an optional exponent; stops at the first other character; 0 when there is none.
// "76.3hy" -> 76.3, "" -> 0, " 0150.000" -> 150, "K0250" -> 0, "1e3x" -> 1000.
double LeadingNumber(QStringView text);
// The leading number as LeadingNumber reads it, except that a number beyond the range of a double
// ("1e400", a whole part of 400 digits) gives plus or minus infinity instead of 0. Station values
// read through this, so that such a station is refused instead of being taken for 0 m.
double LeadingNumberOrInfinity(QStringView text);
// True when the whole text (after blanks) is one number in the form LeadingNumber reads.
bool IsNumberText(QStringView text);
// The same two on the bytes of a token (ASCII digits need no decoding; other bytes end the number).
double LeadingNumber(std::string_view bytes);
bool IsNumberText(std::string_view bytes);

// A field read strictly, the one reader of a number field every tool uses: the whole field (blanks
// U+0020 around it allowed) is one number in the form LeadingNumber reads, and its value is finite.
// An empty field, any other character ("10O.5", "5283914.058x", "K1"), "nan", "inf" and a value
// beyond the range of a double ("1e400") give nullopt, so a typo is refused, never read as a number.
// "-0" is read as 0; "1e308" is read (a result computed from it that is not finite is the caller's
// to refuse, see IsFiniteResult).
std::optional<double> StrictNumber(QStringView text);
std::optional<double> StrictNumber(std::string_view bytes);
// True when the field holds nothing but blanks: a field a layout may leave empty is told apart from
// a damaged one with this, before StrictNumber.
bool IsBlankField(QStringView text);
bool IsBlankField(std::string_view bytes);
// A typed box read whole: a blank box is 0 (for the window's own test of it), one number its value,
// anything else nullopt, never its leading digits.
inline std::optional<double> BoxValue(QStringView text) {
  if (IsBlankField(text)) return 0.0;
  return StrictNumber(text);
}
// A computed value a file may hold: finite.
inline bool IsFiniteResult(double value) { return std::isfinite(value); }

// The length of a field's plain text within it, or 0. A number read from a field (StrictNumber) and
// written back as its plain text costs some 300 instructions of formatting; where the field is
// a sign at most, a whole part of 1 to 15 digits not starting with 0 and perhaps a point and a
// fraction, with at most 15 significant digits before the fraction's trailing zeros, that text is the
// field itself without those zeros (and without the point when nothing is left after it): a decimal
// of 15 significant digits or fewer comes back as itself from the 15-digit text of the double
// nearest it, and such a value (from 1 below 10^15) is never written in the exponent form.
inline size_t PlainLengthInField(std::string_view field) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const size_t size = field.size();
  size_t i = size != 0 && field[0] == '-' ? 1 : 0;
  const size_t wholeFrom = i;
  if (i == size || field[i] < '1' || field[i] > '9') return 0;
  while (i < size && digit(field[i])) ++i;
  size_t end = i;
  size_t digits = i - wholeFrom;
  if (i < size) {
    if (field[i] != '.') return 0;
    size_t lastNonZero = i;
    for (size_t j = i + 1; j < size; ++j) {
      if (!digit(field[j])) return 0;
      if (field[j] != '0') lastNonZero = j;
    }
    if (lastNonZero > i) {
      end = lastNonZero + 1;
      digits += lastNonZero - i;
    }
  }
  return digits <= 15 ? end : 0;
}

// Float round trip: the single-precision value of a double (as a double).
inline double ToSingle(double value) { return static_cast<double>(static_cast<float>(value)); }

}  // namespace velmora
