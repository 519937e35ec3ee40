// Angle texts and the ddd.mmss reading shared by every geodesy tool.
//
// Method: an angle is split into total seconds S, degrees D = floor(S/3600), minutes
// M = floor((S − 3600·D)/60) and the remaining seconds E; the text is D with "##0", "°", M with "00",
// "′", E with "00.00000" (radians) or "00.0000" (degrees), "″". Radians become seconds through
// S = angle × 648000 / π with π the literal 3.141592654, so exactly 3.141592654 rad is 180°.
// A ddd.mmss number is read on its decimal text of 15 significant digits (no exponent, no trailing
// zeros after the last non-zero fractional digit): one fractional digit is tens of minutes, two are
// minutes, a third is tens of seconds, four are minutes and seconds, and further digits are the
// seconds' fraction (130.19594 is 130°19′59.4″). DmsNumberToDegrees adds minutes and seconds
// without comparing them with 60 and reduces the sum into [0, 360) by c − 360·floor(c/360);
// DmsInputDegrees (a point's B and L) refuses minutes or seconds of 60 or more and keeps the sum
// signed and unreduced, so that the domain test sees the angle as typed. A central meridian is read
// as a point's angle is (MeridianInputDegrees) and also refused beyond ±180°: 129.65 was taken as
// 130°05′ and 400 folded into 40°, and a meridian of −75 became 285 and every point beside it lay
// 360° away. A meridian from 0 below 360 has the same value either way. All arithmetic is double.
//
// Decisions:
// - Negative angles (the convergence west of a meridian): the text is the sign followed by the
//   magnitude's text, "-0°30′00.0000″" for −0.5°; splitting the signed value would floor the
//   degrees and read "-1°30′00.0000″". An angle whose text rounds to all zeros carries no sign.
// - Seconds that round to 60 in the mask (59.999995″ and up) carry into the minutes, and 60 minutes
//   into the degrees, so no text shows "60.00000″".
// - The compact ddd.mmssffff text and the dialog's three boxes write "-" and the magnitude too
//   ("-0.30000000" for −0.5, not "-1.30000000"). Their seconds stay cut, not rounded, as the
//   notation demands.
// - A signed ddd.mmss value: the magnitude is read and the sign of the whole value applied to it,
//   then the sum is reduced into [0, 360); adding the minutes to the negative degrees would make
//   −36.5 into −35.1667.
#include "geodesy/angle_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "geodesy/decimal_rounding.h"
#include "platform/numtext.h"
#include "platform/numtext_inline.h"

namespace velmora {

namespace {

// The marks after degrees, minutes and seconds, as bytes of the text's encoding.
struct DmsMarks {
  std::string_view degree, minute, second;
};
constexpr DmsMarks kUtf8Marks{"\xC2\xB0", "\xE2\x80\xB2", "\xE2\x80\xB3"};
constexpr DmsMarks kGbkMarks{"\xA1\xE3", "\xA1\xE4", "\xA1\xE5"};

// Room for the text: three masked numbers (a degree count of any size) and the marks.
constexpr size_t kDmsCharsBound = 3 * MaskCharsBound(8) + 16;
static_assert(kDmsCharsBound <= kDmsGbkCharsBound);

char* Copy(std::string_view bytes, char* out) {
  std::memcpy(out, bytes.data(), bytes.size());
  return out + bytes.size();
}

// A whole degree or minute count through its mask: a whole number from 0 below 10^15 is its own
// 15-digit text, written as integer digits with the mask's leading zeros; any other value goes
// through the mask.
char* WholeChars(double v, std::string_view mask, int minDigits, char* out) {
  if (!(v >= 0 && v < 1e15) || v != std::floor(v)) return MaskChars(v, mask, Precision::Double, out);
  if (v < 1000 && minDigits <= 2) {
    // Most counts: minutes, and degrees below 1000 (three a point of every report).
    auto n = static_cast<unsigned>(v);
    if (n >= 100) {
      *out++ = static_cast<char>('0' + n / 100);
      n %= 100;
      *out++ = static_cast<char>('0' + n / 10);
    } else if (n >= 10 || minDigits == 2) {
      *out++ = static_cast<char>('0' + n / 10);
    }
    *out++ = static_cast<char>('0' + n % 10);
    return out;
  }
  char digits[24];
  const char* end = IntegerChars(static_cast<long long>(v), digits);
  const auto count = static_cast<int>(end - digits);
  for (int i = count; i < minDigits; ++i) *out++ = '0';
  return Copy(std::string_view(digits, static_cast<size_t>(count)), out);
}

// The seconds through their mask ("00.0000", "00.00000"). Seconds from 0 below 60 whose rounding
// the product decides (QuickUnits: the mask rounds the 15-digit text half away from zero, as
// RoundDecimals does) are the rounded integer's digits, two before the point and `Decimals` after;
// the others (within 10^-14 of the value from a half-way point, a few in a hundred million, or out
// of that range) go through the mask. Three angles a point of every report
// took a fifth of a projection's instructions, most of them in the mask.
template <int Decimals>
char* SecondsChars(double e, std::string_view mask, char* out) {
  static_assert(Decimals >= 1 && Decimals <= 6);
  double units = 0;
  if (!(e >= 0 && e < 60) || !QuickUnits(e, Decimals, units)) return MaskChars(e, mask, Precision::Double, out);
  auto q = static_cast<uint32_t>(units);  // below 60.5·10^Decimals
  char* end = out + 3 + Decimals;
  for (char* o = end - 1; o > out + 2; --o) {
    *o = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  out[2] = '.';
  out[1] = static_cast<char>('0' + q % 10);
  out[0] = static_cast<char>('0' + q / 10);  // q below 61 here: 60 is carried by the caller
  return end;
}

// Two ASCII digits of n below 100.
inline char* TwoDigits(unsigned n, char* out) {
  out[0] = static_cast<char>('0' + n / 10);
  out[1] = static_cast<char>('0' + n % 10);
  return out + 2;
}

// The text of the common angle in one pass: degrees below 1000, minutes below 100 and seconds from 0
// below 60 whose rounding the product decides and does not reach 60 (so nothing is carried). The
// bytes WholeChars and SecondsChars write, without their calls and the copy of the seconds; nullptr
// (nothing of use written) for any other angle. Three angles a point of every report. The seconds'
// digits come from one word (EightDigits: "0SSfffff" or "00SSffff", the first digit in the lowest
// byte), the point put between them and all stored at once, rather than a division a digit.
template <int Decimals>
[[gnu::always_inline]] inline char* QuickDmsChars(bool negative, double d, double m, double e, const DmsMarks& marks,
                                                  char* out) {
  static_assert(Decimals == 4 || Decimals == 5);
  constexpr uint32_t kUnit = Decimals == 5 ? 100000 : 10000;
  double units = 0;
  if (!(d < 1000 && m >= 0 && m < 100 && e >= 0 && e < 60) || !QuickUnits(e, Decimals, units)) return nullptr;
  const auto q = static_cast<uint32_t>(units);
  if (q >= 60 * kUnit) return nullptr;  // rounded up to a whole minute: carried on the general road
  const auto degrees = static_cast<unsigned>(d), minutes = static_cast<unsigned>(m);
  char* t = out;
  *t = '-';
  t += negative && (degrees != 0 || minutes != 0 || q != 0) ? 1 : 0;
  if (degrees >= 100) {
    *t++ = static_cast<char>('0' + degrees / 100);
    t = TwoDigits(degrees % 100, t);
  } else if (degrees >= 10) {
    t = TwoDigits(degrees, t);
  } else {
    *t++ = static_cast<char>('0' + degrees);
  }
  t = Copy(marks.degree, t);
  t = TwoDigits(minutes, t);
  t = Copy(marks.minute, t);
  // q has 2 + Decimals digits: the leading zeros of the word are skipped, the two whole seconds
  // kept, the point put in the third byte and the decimals after it.
  constexpr int kLead = 8 - (2 + Decimals);
  const uint64_t word = numtext_detail::EightDigits(q);
  const uint64_t text = ((word >> (8 * kLead)) & 0xffff) | uint64_t{'.'} << 16 | (word >> (8 * (kLead + 2))) << 24;
  std::memcpy(t, &text, 8);
  return Copy(marks.second, t + 3 + Decimals);
}

// floor(x), the same double, for the degrees and minutes of an angle: a truncation for x from 0 below
// 2^52, where it is the floor, and std::floor for any other x (a negative remainder of minutes, NaN).
inline double Floor(double x) {
  return x >= 0 && x < 0x1p52 ? static_cast<double>(static_cast<int64_t>(x)) : std::floor(x);
}

template <int Decimals>
[[gnu::always_inline]] inline char* SecondsToDmsChars(double totalSeconds, const DmsMarks& marks, char* out) {
  constexpr std::string_view secondsMask = Decimals == 5 ? "00.00000" : "00.0000";
  static_assert(Decimals == 4 || Decimals == 5);
  const bool negative = totalSeconds < 0;
  const double s = std::fabs(totalSeconds);
  double d = Floor(s / 3600);
  double m = Floor((s - 3600 * d) / 60);
  const double e = s - 3600 * d - 60 * m;
  if (char* end = QuickDmsChars<Decimals>(negative, d, m, e, marks, out)) return end;
  char seconds[MaskCharsBound(8)];
  char* secondsEnd = SecondsChars<Decimals>(e, secondsMask, seconds);
  if (secondsEnd - seconds >= 2 && seconds[0] == '6' && seconds[1] == '0') {  // rounded up to a whole minute
    secondsEnd = MaskChars(0, secondsMask, Precision::Double, seconds);
    m += 1;
    if (m >= 60) {
      m = 0;
      d += 1;
    }
  }
  const std::string_view secondsText(seconds, static_cast<size_t>(secondsEnd - seconds));
  // The seconds' own text ("00.00000"): zero when it holds no other digit.
  const bool allZero = d == 0 && m == 0 && secondsText.find_first_not_of("0.") == std::string_view::npos;
  char* t = out;
  if (negative && !allZero) *t++ = '-';
  t = WholeChars(d, "##0", 1, t);
  t = Copy(marks.degree, t);
  t = WholeChars(m, "00", 2, t);
  t = Copy(marks.minute, t);
  t = Copy(secondsText, t);
  return Copy(marks.second, t);
}

template <int Decimals>
QString SecondsToDmsText(double totalSeconds) {
  char text[kDmsCharsBound];
  const char* end = SecondsToDmsChars<Decimals>(totalSeconds, kUtf8Marks, text);
  return QString::fromUtf8(text, end - text);
}

// The decimal text of a value with 15 significant digits, fixed notation, no trailing fractional
// zeros: integer digits (without sign) and fraction digits. Built in place: every point of a
// multi-point run reads two angles through it.
struct DigitText {
  // The largest double has 309 integer digits; the smallest 15 significant digits end 338 places
  // after the point.
  char integer[320];
  char fraction[352];
  size_t integerSize = 0, fractionSize = 0;
  std::string_view fractionPart(size_t from, size_t count) const {
    return std::string_view(fraction, fractionSize).substr(from, count);
  }
};

void FifteenDigitText(double magnitude, DigitText& t) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
  const char* ePos = std::find(buf, r.ptr, 'e');  // d.dddddddddddddde±XX
  char digits[24];
  digits[0] = buf[0];
  const size_t digitCount = 1 + static_cast<size_t>(ePos - buf - 2);
  std::memcpy(digits + 1, buf + 2, digitCount - 1);
  const char* exponentText = ePos + 1;
  const bool negativeExponent = *exponentText == '-';
  if (*exponentText == '+' || *exponentText == '-') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, r.ptr, exponent);
  if (negativeExponent) exponent = -exponent;
  if (exponent >= 0) {
    const auto whole = static_cast<size_t>(exponent) + 1;
    if (whole >= digitCount) {
      std::memcpy(t.integer, digits, digitCount);
      std::memset(t.integer + digitCount, '0', whole - digitCount);
      t.integerSize = whole;
      t.fractionSize = 0;
    } else {
      std::memcpy(t.integer, digits, whole);
      t.integerSize = whole;
      std::memcpy(t.fraction, digits + whole, digitCount - whole);
      t.fractionSize = digitCount - whole;
    }
  } else {
    t.integer[0] = '0';
    t.integerSize = 1;
    const auto zeros = static_cast<size_t>(-exponent - 1);
    std::memset(t.fraction, '0', zeros);
    std::memcpy(t.fraction + zeros, digits, digitCount);
    t.fractionSize = zeros + digitCount;
  }
  while (t.fractionSize > 0 && t.fraction[t.fractionSize - 1] == '0') --t.fractionSize;
}

double DigitsValue(std::string_view digits) {
  double v = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), v);
  return v;
}

struct DmsParts {
  bool negative;
  double d, m, e;
};
DmsParts Split(double degrees) {
  const double s = std::fabs(degrees * 3600);
  const double d = std::floor(s / 3600);
  const double m = std::floor((s - 3600 * d) / 60);
  return {degrees < 0, d, m, s - 3600 * d - 60 * m};
}

}  // namespace

QString DegreesToDmsCompactText(double degrees) {
  const DmsParts p = Split(degrees);
  const double whole = std::floor(p.e);
  QString text = FormatMask(p.d, u"##0") + u'.' + FormatMask(p.m, u"00") + FormatMask(whole, u"00") +
                 FormatMask(std::floor((p.e - whole) * 10000), u"0000");
  if (p.negative) text.prepend(u'-');
  return text;
}

DmsBoxes DegreesToDmsBoxes(double degrees) {
  const DmsParts p = Split(degrees);
  const double whole = std::floor(p.e);
  DmsBoxes b;
  b.degrees = (p.negative ? QStringLiteral("-") : QString()) + FormatMask(p.d, u"##0");
  b.minutes = FormatMask(p.m, u"00");
  b.seconds = FormatMask(whole, u"00") + u'.' + FormatMask(std::floor((p.e - whole) * 100000), u"00000");
  return b;
}

QString RadiansToDmsText(double radians) { return SecondsToDmsText<5>(radians * 648000 / kGeodesyPi); }

QString DegreesToDmsText(double degrees) { return SecondsToDmsText<4>(degrees * 3600); }

char* RadiansToDmsGbkChars(double radians, char* out) {
  return SecondsToDmsChars<5>(radians * 648000 / kGeodesyPi, kGbkMarks, out);
}

char* DegreesToDmsGbkChars(double degrees, char* out) {
  return SecondsToDmsChars<4>(degrees * 3600, kGbkMarks, out);
}

namespace {

// The magnitude of a ddd.mmss number split into whole degrees, minutes and seconds.
struct DmsReading {
  double degrees = 0, minutes = 0, seconds = 0;
  double sum() const { return degrees + minutes / 60 + seconds / 3600; }
};
// The same from the 15 digits as an integer, without a text: a ddd.mmss number of at least one
// degree, whose 15th digit is not an exact tie (FifteenDigits). Every field is an exact integer, and
// the seconds with a fraction one correctly rounded division, the value reading their digits gives.
bool ReadDmsDigits(double magnitude, DmsReading& r) {
  uint64_t digits = 0;
  int places = 0;
  if (!FifteenDigits(magnitude, digits, places)) return false;
  constexpr uint64_t kTen[16] = {1,         10,         100,         1000,         10000,         100000,
                                 1000000,   10000000,   100000000,   1000000000,   10000000000,   100000000000,
                                 1000000000000, 10000000000000, 100000000000000, 1000000000000000};
  // The fraction's digits with the text's trailing zeros: four significant ones or fewer are
  // minutes and seconds as "mmss" (one digit is tens of minutes, three end in tens of seconds);
  // more give minutes, seconds and their fraction, whose quotient is the same with the zeros as
  // without them (both integers are exact doubles, and the division is correctly rounded).
  const uint64_t fraction = digits % kTen[places];
  r.degrees = static_cast<double>(digits / kTen[places]);
  if (places > 4 && fraction % kTen[places - 4] != 0) {
    r.minutes = static_cast<double>(fraction / kTen[places - 2]);
    r.seconds = static_cast<double>(fraction % kTen[places - 2]) / static_cast<double>(kTen[places - 4]);
  } else {
    const uint64_t mmss = places >= 4 ? fraction / kTen[places - 4] : fraction * kTen[4 - places];
    r.minutes = static_cast<double>(mmss / 100);
    r.seconds = static_cast<double>(mmss % 100);
  }
  return true;
}

DmsReading ReadDms(double magnitude) {
  DmsReading quick;
  if (ReadDmsDigits(magnitude, quick)) return quick;
  DigitText t;
  FifteenDigitText(magnitude, t);
  DmsReading r;
  r.degrees = DigitsValue(std::string_view(t.integer, t.integerSize));
  const size_t n = t.fractionSize;
  if (n == 1) {
    r.minutes = DigitsValue(t.fractionPart(0, 1)) * 10;
  } else if (n == 2) {
    r.minutes = DigitsValue(t.fractionPart(0, 2));
  } else if (n == 3) {
    r.minutes = DigitsValue(t.fractionPart(0, 2));
    r.seconds = DigitsValue(t.fractionPart(2, 1)) * 10;
  } else if (n == 4) {
    r.minutes = DigitsValue(t.fractionPart(0, 2));
    r.seconds = DigitsValue(t.fractionPart(2, 2));
  } else if (n >= 5) {
    r.minutes = DigitsValue(t.fractionPart(0, 2));
    // ss.fff...: the seconds and their fraction
    char seconds[sizeof t.fraction + 1];
    std::memcpy(seconds, t.fraction + 2, 2);
    seconds[2] = '.';
    std::memcpy(seconds + 3, t.fraction + 4, n - 4);
    r.seconds = DigitsValue(std::string_view(seconds, n - 1));
  }
  return r;
}

}  // namespace

double DmsNumberToDegrees(double dms) {
  if (!std::isfinite(dms)) return 0;
  double c = ReadDms(std::fabs(dms)).sum();
  if (dms < 0) c = -c;
  return c - 360 * std::floor(c / 360);
}

std::optional<double> DmsInputDegrees(double dms) {
  if (!std::isfinite(dms)) return std::nullopt;
  const DmsReading r = ReadDms(std::fabs(dms));
  if (r.minutes >= 60 || r.seconds >= 60) return std::nullopt;
  return dms < 0 ? -r.sum() : r.sum();
}

std::optional<double> MeridianInputDegrees(double typed, bool dms) {
  const std::optional<double> degrees = dms ? DmsInputDegrees(typed) : std::optional<double>(typed);
  if (!degrees || !std::isfinite(*degrees) || std::fabs(*degrees) > 180) return std::nullopt;
  return degrees;
}

double MeridianDegrees(double typed, bool dms) {
  return MeridianInputDegrees(typed, dms).value_or(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace velmora
