#include "platform/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace velmora {
namespace {

int Digits(Precision p) { return p == Precision::Single ? 7 : 15; }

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

// The value's decimal text at its precision: sign, significant digits (no trailing zeros beyond the
// first) and the decimal exponent of the first digit. Zero gives the digits "0", exponent 0.
// Fixed storage: the writers format millions of numbers, so nothing here allocates.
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

Decimal ToDecimal(double value, Precision precision) {
  Decimal d;
  if (!std::isfinite(value) || value == 0) return d;
  // to_chars ignores the process locale, which Qt sets from the environment.
  char buf[48];
  const auto res = precision == Precision::Single
                       ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value),
                                       std::chars_format::scientific, Digits(precision) - 1)
                       : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                                       Digits(precision) - 1);
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  d.n = 0;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits[d.n++] = *p;
  }
  d.exponent = 0;
  if (p < res.ptr) {
    ++p;
    const bool neg = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int e = 0;
    for (; p < res.ptr; ++p) e = e * 10 + (*p - '0');
    d.exponent = neg ? -e : e;
  }
  while (d.n > 1 && d.digits[d.n - 1] == '0') --d.n;
  if (d.zero()) d.setZero();  // a single that underflowed
  return d;
}

// Rounds the decimal text half away from zero so that it keeps `decimals` places after the point.
void RoundAt(Decimal& d, int decimals) {
  if (d.zero()) return;
  const long keep = static_cast<long>(d.exponent) + 1 + decimals;  // digits kept
  if (keep >= d.n) return;
  if (keep < 0) {
    d.setZero();
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.n = static_cast<int>(keep);
  if (up) {
    int i = d.n - 1;
    for (; i >= 0; --i) {
      if (d.digits[i] == '9') {
        d.digits[i] = '0';
      } else {
        ++d.digits[i];
        break;
      }
    }
    if (i < 0) {
      // All nines: the carry makes a new first digit.
      for (int k = d.n; k > 0; --k) d.digits[k] = d.digits[k - 1];
      d.digits[0] = '1';
      ++d.n;
      ++d.exponent;
    }
  }
  while (d.n > 0 && d.digits[d.n - 1] == '0') --d.n;
  if (d.n == 0) d.setZero();
}

// Digits before and after the point (the fraction without trailing zeros), as views into `buf`.
struct Parts {
  char buf[400];
  const char* intDigits = buf;
  int intLen = 0;
  const char* fracDigits = buf;
  int fracLen = 0;
};

void Split(const Decimal& d, Parts& parts) {
  parts.intLen = parts.fracLen = 0;
  if (d.zero()) return;
  const int pointAt = d.exponent + 1;  // digits before the point
  char* b = parts.buf;
  if (pointAt <= 0) {
    // Values below 1E-360 are not doubles; the buffer holds any fraction a double can have.
    const int zeros = std::min(-pointAt, static_cast<int>(sizeof parts.buf) - 32);
    for (int i = 0; i < zeros; ++i) b[i] = '0';
    std::memcpy(b + zeros, d.digits, static_cast<size_t>(d.n));
    parts.fracDigits = b;
    parts.fracLen = zeros + d.n;
  } else if (pointAt >= d.n) {
    const int len = std::min(pointAt, static_cast<int>(sizeof parts.buf));
    std::memcpy(b, d.digits, static_cast<size_t>(d.n));
    for (int i = d.n; i < len; ++i) b[i] = '0';
    parts.intDigits = b;
    parts.intLen = len;
  } else {
    parts.intDigits = d.digits;
    parts.intLen = pointAt;
    parts.fracDigits = d.digits + pointAt;
    parts.fracLen = d.n - pointAt;
  }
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

namespace {

// The significant digits of a (> 0) and the decimal exponent of the first: a = d1.d2d3... * 10^exp.
struct ShortText {
  char digits[24];
  int n = 0;
  int exponent = 0;
};

// A value with few decimals, as drawings mostly hold: the smallest k for which the integer
// m = a * 10^k, read back as m / 10^k, gives the same binary value. Both operands of the division
// are exact (m stays below 10^15, or 10^7 for a single), so the division rounds the decimal
// m / 10^k exactly as reading its text would; the k-decimal is then the shortest text of the value.
bool FewDecimals(double a, bool single, ShortText& t) {
  static constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
  const int maxK = single ? 7 : 6;
  const double limit = single ? 1e7 : 1e15;
  for (int k = 0; k <= maxK; ++k) {
    const double scaled = a * kPow10[k];
    if (scaled >= limit) return false;
    const double m = static_cast<double>(static_cast<long long>(scaled + 0.5));  // any near integer will do
    const bool same = single ? static_cast<float>(m) / static_cast<float>(kPow10[k]) == static_cast<float>(a)
                             : m / kPow10[k] == a;
    if (!same || m < 1) continue;
    const auto res = std::to_chars(t.digits, t.digits + sizeof t.digits, static_cast<unsigned long long>(m));
    const int len = static_cast<int>(res.ptr - t.digits);
    t.exponent = len - 1 - k;
    t.n = len;
    while (t.n > 1 && t.digits[t.n - 1] == '0') --t.n;  // only a whole number can end in zeros
    return true;
  }
  return false;
}

// Any other value: the shortest text that reads back as the same binary value.
void Shortest(double a, bool single, ShortText& t) {
  char buf[40];
  const auto res = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(a), std::chars_format::scientific)
                          : std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  t.n = 0;
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p != '.') t.digits[t.n++] = *p;
  }
  t.exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, t.exponent);
}

}  // namespace

char* NumberTextChars(double value, Precision precision, char* out) {
  // Fast path: the shortest text that reads back as the same binary value. When it has no more
  // significant digits than the precision it is also the value rounded to that precision, because
  // the binary spacing of the value is finer than the decimal spacing there. That holds for every
  // double; for a single it fails only in [2^-10, 1E-3), which takes the general path below.
  const bool single = precision == Precision::Single;
  const double v = single ? static_cast<double>(static_cast<float>(value)) : value;
  const double a = std::fabs(v);
  if (a == 0) {
    *out++ = ' ';
    *out++ = '0';
    return out;
  }
  if (std::isfinite(v) && a >= (single ? 1e-3 : 1e-4)) {
    ShortText t;
    if (!FewDecimals(a, single, t)) Shortest(a, single, t);
    if (t.n <= Digits(precision) && t.exponent < Digits(precision) && t.exponent >= -4) {
      *out++ = v < 0 ? '-' : ' ';
      if (t.exponent < 0) {
        *out++ = '.';
        for (int z = -1; z > t.exponent; --z) *out++ = '0';
        for (int i = 0; i < t.n; ++i) *out++ = t.digits[i];
      } else {
        for (int i = 0; i <= t.exponent; ++i) *out++ = i < t.n ? t.digits[i] : '0';
        if (t.n > t.exponent + 1) {
          *out++ = '.';
          for (int i = t.exponent + 1; i < t.n; ++i) *out++ = t.digits[i];
        }
      }
      return out;
    }
  }
  // The exponent form and the rare values the fast path cannot vouch for (at most 22 characters).
  const QString text = NumberText(value, precision);
  const qsizetype n = std::min<qsizetype>(text.size(), kNumberTextChars);
  for (qsizetype i = 0; i < n; ++i) *out++ = static_cast<char>(text[i].unicode());
  return out;
}

QString IntegerDigits(long long value) { return QString::number(value); }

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

int32_t RoundHalfEvenToInt32(double value, bool* ok) {
  if (ok) *ok = true;
  if (!std::isfinite(value)) {
    if (ok) *ok = false;
    return 0;
  }
  const double r = std::nearbyint(value);  // default rounding mode: half to even
  if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min()) {
    if (ok) *ok = false;
    return r > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(r);
}

int16_t RoundHalfEvenToInt16(double value, bool* ok) {
  bool fine = true;
  const int32_t r = RoundHalfEvenToInt32(value, &fine);
  if (r > 32767 || r < -32768) fine = false;
  if (ok) *ok = fine;
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<int16_t>(r);
}

int32_t FloorToInt32(double value) {
  if (!std::isfinite(value)) return 0;
  const double f = std::floor(value);
  if (f > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (f < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(f);
}

namespace {
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Scans a number at text[i]: optional sign, digits with an optional point, an optional exponent.
// Returns the index after it, or -1 when no digit stands there.
qsizetype ScanNumber(QStringView text, qsizetype i) {
  const qsizetype n = text.size();
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
  bool any = false;
  while (i < n && IsAsciiDigit(text[i])) ++i, any = true;
  if (i < n && text[i] == QLatin1Char('.')) {
    ++i;
    while (i < n && IsAsciiDigit(text[i])) ++i, any = true;
  }
  if (!any) return -1;
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    qsizetype j = i + 1;
    if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) ++j;
    const qsizetype digits = j;
    while (j < n && IsAsciiDigit(text[j])) ++j;
    if (j > digits) i = j;
  }
  return i;
}

double ParseScanned(QStringView number) {
  // Numbers in field data are short; a long one takes the slow road.
  char small[128];
  std::string big;
  char* buf = small;
  if (number.size() >= static_cast<qsizetype>(sizeof small)) {
    big.resize(static_cast<size_t>(number.size()));
    buf = big.data();
  }
  for (qsizetype k = 0; k < number.size(); ++k) buf[k] = static_cast<char>(number[k].unicode());
  const double v = ParseC(buf, buf + number.size());
  return std::isfinite(v) ? v : 0.0;
}
}  // namespace

double LeadingNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  const qsizetype end = ScanNumber(text, i);
  return end < 0 ? 0.0 : ParseScanned(text.mid(i, end - i));
}

bool IsNumberText(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  qsizetype end = ScanNumber(text, i);
  if (end < 0) return false;
  while (end < text.size() && text[end] == QLatin1Char(' ')) ++end;
  return end == text.size();
}

namespace {
void AppendLatin1(QByteArray& out, const QString& text) {
  for (const QChar c : text) out.append(static_cast<char>(c.unicode()));
}
}  // namespace

void AppendMask(QByteArray& out, double value, std::string_view mask, Precision precision) {
  AppendLatin1(out, FormatMask(value, QString::fromLatin1(mask.data(), static_cast<qsizetype>(mask.size())), precision));
}
void AppendPlainNumber(QByteArray& out, double value, Precision precision) {
  AppendLatin1(out, PlainNumber(value, precision));
}
void AppendPlainNumberLeadingZero(QByteArray& out, double value, Precision precision) {
  AppendLatin1(out, PlainNumberLeadingZero(value, precision));
}
void AppendBareNumber(QByteArray& out, double value, Precision precision) {
  AppendLatin1(out, BareNumber(value, precision));
}
void AppendNumberText(QByteArray& out, double value, Precision precision) {
  char buf[kNumberTextChars];
  out.append(buf, NumberTextChars(value, precision, buf) - buf);
}
void AppendInteger(QByteArray& out, long long value) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr - buf);
}

double LeadingNumber(std::string_view bytes) {
  return LeadingNumber(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
bool IsNumberText(std::string_view bytes) {
  return IsNumberText(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace velmora
