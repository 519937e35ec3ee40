// The number texts built a second way: the digits from printf, the rounding in whole numbers, the
// texts from QString pieces. Slow but plainly right, and no line of it is the program's: the property
// test holds the forms of numtext.h against it.
#include "numtext_reference.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace velmora::reference {
namespace {

// Parses a number in C form whatever the process locale is.
double ParseC(const char* first, const char* last) {
  if (first != last && *first == '+') ++first;
  double v = 0;
  const auto res = std::from_chars(first, last, v);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow gives infinity, underflow zero, as strtod would.
    const bool neg = *first == '-';
    const char* e = std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; });
    const bool big = e != last && e + 1 != last && e[1] != '-';
    v = big ? (neg ? -HUGE_VAL : HUGE_VAL) : 0.0;
  }
  return v;
}

int Digits(Precision p) { return p == Precision::Single ? 7 : 15; }

// The value's decimal text at its precision: sign, significant digits (no trailing zeros beyond the
// first) and the decimal exponent of the first digit. Zero gives the digits "0", exponent 0.
struct Decimal {
  bool negative = false;
  char digits[24] = {'0'};  // significant digits, the first non-zero unless the value is zero
  int n = 1;                // number of digits
  int exponent = 0;         // value = d1.d2d3... * 10^exponent
  bool zero() const { return n == 1 && digits[0] == '0'; }
  void setZero() {
    negative = false;
    digits[0] = '0';
    n = 1;
    exponent = 0;
  }
};

// The digits come from the C library's printf, a road of its own beside the std::to_chars the program
// takes them from; both give the correctly rounded digits of the value's binary form.
Decimal ToDecimal(double value, Precision precision) {
  Decimal d;
  const double v = precision == Precision::Single ? static_cast<double>(static_cast<float>(value)) : value;
  if (!std::isfinite(v) || v == 0) return d;  // an infinite single is written as 0 too
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", Digits(precision) - 1, v);
  d.negative = buf[0] == '-';
  const char* e = std::strchr(buf, 'e');
  d.n = 0;
  for (const char* p = buf; p < e; ++p) {
    if (*p >= '0' && *p <= '9') d.digits[d.n++] = *p;  // the decimal point is the locale's: passed over
  }
  d.exponent = std::atoi(e + 1);
  while (d.n > 1 && d.digits[d.n - 1] == '0') --d.n;
  if (d.n == 1 && d.digits[0] == '0') d.setZero();  // a single that underflowed
  return d;
}

// Rounds half away from zero so that `decimals` places are kept after the point: the digits taken as
// one whole number and divided, rather than carried digit by digit.
void RoundAt(Decimal& d, int decimals) {
  if (d.zero()) return;
  const long drop = static_cast<long>(d.n) - (static_cast<long>(d.exponent) + 1 + decimals);  // digits cut off
  if (drop <= 0) return;
  if (drop > d.n) {
    d.setZero();
    return;
  }
  std::int64_t whole = 0;
  for (int i = 0; i < d.n; ++i) whole = whole * 10 + (d.digits[i] - '0');
  std::int64_t unit = 1;
  for (long i = 0; i < drop; ++i) unit *= 10;
  std::int64_t kept = whole / unit;
  if ((whole % unit) * 2 >= unit) ++kept;
  if (kept == 0) {
    d.setZero();
    return;
  }
  // The kept digits stand for kept * 10^(exponent of the last kept digit).
  const int lastExponent = d.exponent - d.n + 1 + static_cast<int>(drop);
  char text[24];
  const int len = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(kept));
  std::memcpy(d.digits, text, static_cast<size_t>(len));
  d.n = len;
  d.exponent = lastExponent + len - 1;
  while (d.n > 1 && d.digits[d.n - 1] == '0') --d.n;
}

// Digits before and after the point (the fraction without trailing zeros), as views into `buf`.
struct Parts {
  char buf[400];
  const char* intDigits = buf;
  int intLen = 0;
  const char* fracDigits = buf;
  int fracLen = 0;
};

// The value written out with every place filled ("0.00ddd", "ddd000.", "dd.dd"), then cut at the point.
void Split(const Decimal& d, Parts& parts) {
  parts.intLen = parts.fracLen = 0;
  if (d.zero()) return;
  const std::string digits(d.digits, static_cast<size_t>(d.n));
  const int pointAt = d.exponent + 1;  // digits before the point
  std::string fixed;
  if (pointAt <= 0) {
    fixed = "." + std::string(static_cast<size_t>(-pointAt), '0') + digits;
  } else if (pointAt >= d.n) {
    fixed = digits + std::string(static_cast<size_t>(pointAt - d.n), '0') + ".";
  } else {
    fixed = digits.substr(0, static_cast<size_t>(pointAt)) + "." + digits.substr(static_cast<size_t>(pointAt));
  }
  // No double has more than some 330 places before its point or 340 after its first digit.
  fixed.resize(std::min(fixed.size(), sizeof parts.buf));
  std::memcpy(parts.buf, fixed.data(), fixed.size());
  const size_t point = fixed.find('.');
  parts.intDigits = parts.buf;
  parts.intLen = static_cast<int>(point == std::string::npos ? fixed.size() : point);
  parts.fracDigits = parts.buf + parts.intLen + 1;
  parts.fracLen = point == std::string::npos ? 0 : static_cast<int>(fixed.size() - point - 1);
  while (parts.fracLen > 0 && parts.fracDigits[parts.fracLen - 1] == '0') --parts.fracLen;
}

// The plain text; `blanks` adds the bare number's blank before a non-negative value and/or after.
enum Blanks { kNoBlanks = 0, kBlankBefore = 1, kBlankAfter = 2 };

QString Plain(double value, Precision precision, bool leadingZero, int blanks = kNoBlanks) {
  const Decimal d = ToDecimal(value, precision);
  char16_t out[64];
  int k = 0;
  if ((blanks & kBlankBefore) && !d.negative) out[k++] = u' ';
  if (d.zero()) {
    out[k++] = u'0';
    if (blanks & kBlankAfter) out[k++] = u' ';
    return QString(reinterpret_cast<const QChar*>(out), k);
  }
  if (d.negative) out[k++] = u'-';
  if (d.exponent >= Digits(precision) || d.exponent < -4) {
    out[k++] = static_cast<char16_t>(d.digits[0]);
    if (d.n > 1) {
      out[k++] = u'.';
      for (int i = 1; i < d.n; ++i) out[k++] = static_cast<char16_t>(d.digits[i]);
    }
    out[k++] = u'E';
    out[k++] = d.exponent < 0 ? u'-' : u'+';
    const int e = std::abs(d.exponent);
    if (e >= 100) out[k++] = static_cast<char16_t>(u'0' + e / 100);
    out[k++] = static_cast<char16_t>(u'0' + (e / 10) % 10);
    out[k++] = static_cast<char16_t>(u'0' + e % 10);
    if (blanks & kBlankAfter) out[k++] = u' ';
    return QString(reinterpret_cast<const QChar*>(out), k);
  }
  // Plain form: at most 15 integer digits and 4 + 15 fraction digits here.
  Parts parts;
  Split(d, parts);
  if (parts.intLen == 0) {
    if (leadingZero) out[k++] = u'0';
  } else {
    for (int i = 0; i < parts.intLen; ++i) out[k++] = static_cast<char16_t>(parts.intDigits[i]);
  }
  if (parts.fracLen > 0) {
    out[k++] = u'.';
    for (int i = 0; i < parts.fracLen; ++i) out[k++] = static_cast<char16_t>(parts.fracDigits[i]);
  }
  if (blanks & kBlankAfter) out[k++] = u' ';
  return QString(reinterpret_cast<const QChar*>(out), k);
}

}  // namespace

QString FormatMask(double value, QStringView mask, Precision precision) {
  const qsizetype point = mask.indexOf(QLatin1Char('.'));
  const QStringView intMask = point < 0 ? mask : mask.left(point);
  const QStringView fracMask = point < 0 ? QStringView() : mask.mid(point + 1);

  int fracMax = 0, fracMin = 0;
  for (const QChar c : fracMask) {
    if (c == QLatin1Char('0')) fracMin = ++fracMax;
    else if (c == QLatin1Char('#')) ++fracMax;
  }
  Decimal d = ToDecimal(value, precision);
  RoundAt(d, fracMax);
  Parts parts;
  Split(d, parts);

  // Integer part: placeholders are filled from the right; extra digits go in front of the first.
  int intPlaceholders = 0, intRequired = 0;
  bool seenZero = false;
  for (const QChar c : intMask) {
    if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      ++intPlaceholders;
      if (c == QLatin1Char('0')) seenZero = true;
      if (seenZero) ++intRequired;
    }
  }
  const int padding = parts.intLen < intRequired ? intRequired - parts.intLen : 0;
  const int digitCount = parts.intLen + padding;
  auto digitAt = [&](int i) -> char16_t {
    return static_cast<char16_t>(i < padding ? '0' : parts.intDigits[i - padding]);
  };

  QString out;
  out.resize(mask.size() + digitCount + parts.fracLen + 2);
  char16_t* o = reinterpret_cast<char16_t*>(out.data());
  int k = 0;
  if (d.negative) o[k++] = u'-';
  const int extra = digitCount - intPlaceholders;  // digits beyond the placeholders
  const int firstUsed = intPlaceholders - digitCount;  // first placeholder that gets a digit
  int placeholder = 0;
  int next = 0;
  for (const QChar c : intMask) {
    if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (placeholder == 0) {
        for (int e = 0; e < extra; ++e) o[k++] = digitAt(next++);
      }
      if (placeholder >= firstUsed) o[k++] = digitAt(next++);
      ++placeholder;
    } else {
      o[k++] = c.unicode();
    }
  }
  if (intPlaceholders == 0) {
    while (next < digitCount) o[k++] = digitAt(next++);
  }
  if (point >= 0) {
    o[k++] = u'.';
    int f = 0;
    for (const QChar c : fracMask) {
      if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
        if (f < fracMin || f < parts.fracLen) {
          o[k++] = static_cast<char16_t>(f < parts.fracLen ? parts.fracDigits[f] : '0');
          ++f;
        }
      } else {
        o[k++] = c.unicode();
      }
    }
  }
  out.truncate(k);
  return out;
}

QString PlainNumber(double value, Precision precision) { return Plain(value, precision, false); }

QString PlainNumberLeadingZero(double value, Precision precision) { return Plain(value, precision, true); }

QString BareNumber(double value, Precision precision) {
  return Plain(value, precision, false, kBlankBefore | kBlankAfter);
}

QString NumberText(double value, Precision precision) { return Plain(value, precision, false, kBlankBefore); }

double RoundHalfAwayFromZero(double value, int decimals, Precision precision) {
  Decimal d = ToDecimal(value, precision);
  RoundAt(d, decimals);
  if (d.zero()) return 0.0;
  char text[48];
  char* t = text;
  if (d.negative) *t++ = '-';
  std::memcpy(t, d.digits, static_cast<size_t>(d.n));
  t += d.n;
  *t++ = 'e';
  t = std::to_chars(t, text + sizeof text, d.exponent - d.n + 1).ptr;
  return ParseC(text, t);
}

}  // namespace velmora::reference
