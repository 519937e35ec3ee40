#include "platform/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace velmora {
namespace {

int Digits(Precision p) { return p == Precision::Single ? 7 : 15; }

// Parses a number in C form whatever the process locale is.
double ParseC(const std::string& text) {
  const char* first = text.c_str();
  const char* last = first + text.size();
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
// first) and the decimal exponent of the first digit. Zero gives digits "0", exponent 0.
struct Decimal {
  bool negative = false;
  std::string digits;  // significant digits, the first non-zero unless the value is zero
  int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent + 1)
  bool zero() const { return digits == "0"; }
};

Decimal ToDecimal(double value, Precision precision) {
  Decimal d;
  if (precision == Precision::Single) value = static_cast<double>(static_cast<float>(value));
  if (!std::isfinite(value)) value = 0;
  if (value == 0) {
    d.digits = "0";
    return d;
  }
  // to_chars ignores the process locale, which Qt sets from the environment.
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific,
                                 Digits(precision) - 1);
  *res.ptr = '\0';
  const char* p = buf;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  }
  d.exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Rounds the decimal text half away from zero so that it keeps `decimals` places after the point.
void RoundAt(Decimal& d, int decimals) {
  if (d.zero()) return;
  const long keep = static_cast<long>(d.exponent) + 1 + decimals;  // digits kept
  if (keep >= static_cast<long>(d.digits.size())) return;
  if (keep < 0) {
    d.digits = "0";
    d.exponent = 0;
    d.negative = false;
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    int i = static_cast<int>(keep) - 1;
    for (; i >= 0; --i) {
      if (d.digits[static_cast<size_t>(i)] == '9') {
        d.digits[static_cast<size_t>(i)] = '0';
      } else {
        ++d.digits[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) {
    d.digits = "0";
    d.exponent = 0;
    d.negative = false;
  }
}

// Integer and fraction digit strings of a decimal (fraction without trailing zeros).
void Split(const Decimal& d, std::string& intPart, std::string& fracPart) {
  intPart.clear();
  fracPart.clear();
  if (d.zero()) return;
  const long n = static_cast<long>(d.digits.size());
  const long pointAt = static_cast<long>(d.exponent) + 1;  // digits before the point
  if (pointAt <= 0) {
    fracPart.assign(static_cast<size_t>(-pointAt), '0');
    fracPart += d.digits;
  } else if (pointAt >= n) {
    intPart = d.digits;
    intPart.append(static_cast<size_t>(pointAt - n), '0');
  } else {
    intPart = d.digits.substr(0, static_cast<size_t>(pointAt));
    fracPart = d.digits.substr(static_cast<size_t>(pointAt));
  }
  while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
}

QString Plain(double value, Precision precision, bool leadingZero) {
  Decimal d = ToDecimal(value, precision);
  if (d.zero()) return QStringLiteral("0");
  QString out;
  if (d.negative) out += QLatin1Char('-');
  if (d.exponent >= Digits(precision) || d.exponent < -4) {
    out += QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1) {
      out += QLatin1Char('.');
      out += QString::fromLatin1(d.digits.c_str() + 1);
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    out += QString::fromLatin1(e);
    return out;
  }
  std::string ip, fp;
  Split(d, ip, fp);
  if (ip.empty()) {
    if (leadingZero) out += QLatin1Char('0');
  } else {
    out += QString::fromLatin1(ip.c_str());
  }
  if (!fp.empty()) {
    out += QLatin1Char('.');
    out += QString::fromLatin1(fp.c_str());
  }
  return out;
}

}  // namespace

QString FormatMask(double value, QStringView mask, Precision precision) {
  const qsizetype point = mask.indexOf(QLatin1Char('.'));
  const QStringView intMask = point < 0 ? mask : mask.left(point);
  const QStringView fracMask = point < 0 ? QStringView() : mask.mid(point + 1);

  int fracMax = 0, fracMin = 0;
  for (qsizetype i = 0; i < fracMask.size(); ++i) {
    if (fracMask[i] == QLatin1Char('0')) fracMin = static_cast<int>(fracMax + 1), ++fracMax;
    else if (fracMask[i] == QLatin1Char('#')) ++fracMax;
  }
  Decimal d = ToDecimal(value, precision);
  RoundAt(d, fracMax);
  std::string ip, fp;
  Split(d, ip, fp);

  // Integer part: placeholders are filled from the right; extra digits go in front of the first.
  int intPlaceholders = 0, intRequired = 0;
  bool seenZero = false;
  for (qsizetype i = 0; i < intMask.size(); ++i) {
    const QChar c = intMask[i];
    if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      ++intPlaceholders;
      if (c == QLatin1Char('0')) seenZero = true;
      if (seenZero) ++intRequired;
    }
  }
  std::string digits = ip;
  if (static_cast<int>(digits.size()) < intRequired) {
    digits.insert(0, static_cast<size_t>(intRequired) - digits.size(), '0');
  }
  QString out;
  if (d.negative) out += QLatin1Char('-');
  // Digits beyond the placeholders all go where the first placeholder stands.
  const int extra = static_cast<int>(digits.size()) - intPlaceholders;
  int placeholder = 0;   // index of the placeholder being filled
  size_t next = 0;       // next digit of `digits` to place
  const int firstUsed = intPlaceholders - static_cast<int>(digits.size());  // may be negative
  for (qsizetype i = 0; i < intMask.size(); ++i) {
    const QChar c = intMask[i];
    if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (placeholder == 0 && extra > 0) {
        for (int k = 0; k < extra; ++k) out += QLatin1Char(digits[next++]);
      }
      if (placeholder >= firstUsed) out += QLatin1Char(digits[next++]);
      ++placeholder;
    } else {
      out += c;
    }
  }
  if (intPlaceholders == 0) out += QString::fromLatin1(digits.c_str());

  if (point >= 0) {
    std::string frac = fp;
    if (static_cast<int>(frac.size()) < fracMin) frac.append(static_cast<size_t>(fracMin) - frac.size(), '0');
    out += QLatin1Char('.');
    size_t k = 0;
    for (qsizetype i = 0; i < fracMask.size(); ++i) {
      const QChar c = fracMask[i];
      if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
        if (k < frac.size()) out += QLatin1Char(frac[k++]);
      } else {
        out += c;
      }
    }
  }
  return out;
}

QString PlainNumber(double value, Precision precision) { return Plain(value, precision, false); }

QString PlainNumberLeadingZero(double value, Precision precision) { return Plain(value, precision, true); }

QString BareNumber(double value, Precision precision) { return NumberText(value, precision) + QLatin1Char(' '); }

QString NumberText(double value, Precision precision) {
  const QString plain = Plain(value, precision, false);
  return plain.startsWith(QLatin1Char('-')) ? plain : QLatin1Char(' ') + plain;
}

QString IntegerDigits(long long value) { return QString::number(value); }

double RoundHalfAwayFromZero(double value, int decimals, Precision precision) {
  Decimal d = ToDecimal(value, precision);
  RoundAt(d, decimals);
  if (d.zero()) return 0.0;
  std::string text = d.negative ? "-0." : "0.";
  text += d.digits;
  text += "e" + std::to_string(d.exponent + 1);
  return ParseC(text);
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
// Scans a number at text[i]; returns the index after it and its text in `out` (C locale form).
qsizetype ScanNumber(QStringView text, qsizetype i, std::string& out) {
  const qsizetype n = text.size();
  out.clear();
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    if (text[i] == QLatin1Char('-')) out.push_back('-');
    ++i;
  }
  bool any = false;
  while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
    out.push_back(static_cast<char>(text[i].unicode()));
    ++i;
    any = true;
  }
  if (i < n && text[i] == QLatin1Char('.')) {
    out.push_back('.');
    ++i;
    while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
      out.push_back(static_cast<char>(text[i].unicode()));
      ++i;
      any = true;
    }
  }
  if (!any) {
    out.clear();
    return -1;
  }
  if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
    qsizetype j = i + 1;
    std::string exp = "e";
    if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
      exp.push_back(static_cast<char>(text[j].unicode()));
      ++j;
    }
    bool expDigits = false;
    while (j < n && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('9')) {
      exp.push_back(static_cast<char>(text[j].unicode()));
      ++j;
      expDigits = true;
    }
    if (expDigits) {
      out += exp;
      i = j;
    }
  }
  return i;
}
}  // namespace

double LeadingNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  std::string num;
  if (ScanNumber(text, i, num) < 0) return 0.0;
  const double v = ParseC(num);
  return std::isfinite(v) ? v : 0.0;
}

bool IsNumberText(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
  std::string num;
  qsizetype end = ScanNumber(text, i, num);
  if (end < 0) return false;
  while (end < text.size() && text[end] == QLatin1Char(' ')) ++end;
  return end == text.size();
}

}  // namespace velmora
