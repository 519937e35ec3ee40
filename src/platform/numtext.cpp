#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/numtext_field.h"
#include "platform/numtext_inline.h"
#include "platform/numtext_rounded.h"

#include "platform/byte_append.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <string>

namespace velmora {
namespace {

using numtext_detail::DigitCount;
using numtext_detail::DigitWords;
using numtext_detail::EightDigits;
using numtext_detail::FixedChars;
using numtext_detail::kPow10;
using numtext_detail::kQuickFewDecimals;
using numtext_detail::kZeroChars;
using numtext_detail::PutMaskFraction;
using numtext_detail::PutQuickRounded;
using numtext_detail::QuickPlainChars;
using numtext_detail::QuickRoundedSingleChars;
using numtext_detail::QuickRoundedSmall;
using numtext_detail::RoundedValue;
using numtext_detail::TrailingZeroDigits;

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
    // Without an exponent only a whole part of more than 308 digits is out of range.
    const bool big = e != last ? e + 1 != last && e[1] != '-'
                               : std::find_if(first, last, [](char c) { return c >= '1' && c <= '9'; }) <
                                     std::find(first, last, '.');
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

// The same digits as an integer: value = q * 10^scale, q < 10^17; q is 0 for zero.
struct Scaled {
  bool negative = false;
  uint64_t q = 0;
  int scale = 0;
};

// The general road: the digits from std::to_chars at the precision (correctly rounded, exact ties to
// even), for the values the exact integer road below does not take (infinities, NaN, singles out of
// range, very large or very small values).
Decimal CharconvDecimal(double value, Precision precision) {
  Decimal d;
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

using U128 = unsigned __int128;

constexpr int kMaxPow5 = 54;  // 5^54 < 2^126

constexpr std::array<U128, kMaxPow5 + 1> kPow5 = [] {
  std::array<U128, kMaxPow5 + 1> t{};
  U128 p = 1;
  for (int i = 0; i <= kMaxPow5; ++i) {
    t[static_cast<size_t>(i)] = p;
    p *= 5;
  }
  return t;
}();

constexpr std::array<int, kMaxPow5 + 1> kPow5Bits = [] {
  std::array<int, kMaxPow5 + 1> t{};
  for (int i = 0; i <= kMaxPow5; ++i) {
    int b = 0;
    for (U128 v = kPow5[static_cast<size_t>(i)]; v != 0; v >>= 1) ++b;
    t[static_cast<size_t>(i)] = b;
  }
  return t;
}();


constexpr int BitLength(U128 x) {
  const auto hi = static_cast<uint64_t>(x >> 64);
  if (hi) return 128 - std::countl_zero(hi);
  return 64 - std::countl_zero(static_cast<uint64_t>(x));
}

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> t{};
  for (int i = 0; i < 100; ++i) {
    t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return t;
}();

// The same in 128 bits, for doubles with long mantissas and for large or small magnitudes.
bool Exact128(uint64_t m, int mBits, int k, int shift, uint64_t& q, bool& restZero, int& cmp) {
  U128 num = m;
  U128 den = 1;
  if (k >= 0) {
    if (k > kMaxPow5 || mBits + BitLength(kPow5[static_cast<size_t>(k)]) > 126) return false;
    num *= kPow5[static_cast<size_t>(k)];
  } else {
    if (-k > kMaxPow5) return false;
    den = kPow5[static_cast<size_t>(-k)];
  }
  U128 qq = 0;
  if (shift >= 0) {
    if (BitLength(num) + shift > 126) return false;
    num <<= shift;
  } else if (den == 1) {
    const int s = -shift;
    if (s > 125) return false;
    qq = num >> s;
    const U128 r = num & ((U128{1} << s) - 1);
    const U128 half = U128{1} << (s - 1);
    restZero = r == 0;
    cmp = r < half ? -1 : (r == half ? 0 : 1);
  } else {
    if (BitLength(den) - shift > 126) return false;
    den <<= -shift;
  }
  if (den == 1 && shift >= 0) {
    qq = num;
    restZero = true;
    cmp = -1;
  } else if (den != 1 || shift >= 0) {
    qq = num / den;
    const U128 r = num - qq * den;
    const U128 rest = den - r;
    restZero = r == 0;
    cmp = r < rest ? -1 : (r == rest ? 0 : 1);
  }
  if (BitLength(qq) > 63) return false;
  q = static_cast<uint64_t>(qq);
  return true;
}

// The exact road: |v| = m * 2^e is scaled by a power of ten to P digits in 128-bit integers, and the
// remainder decides the last digit (half to even on an exact tie, as std::to_chars does). False
// when the numbers do not fit; the general road then takes the value.
bool ExactScaled(double v, int precisionDigits, Scaled& d) {
  const auto bits = std::bit_cast<uint64_t>(v);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0x7ff) return false;
  uint64_t m = bits & ((uint64_t{1} << 52) - 1);
  int e = 0;
  if (biased == 0) {
    e = -1074;
  } else {
    m |= uint64_t{1} << 52;
    e = biased - 1075;
  }
  if (m == 0) return false;
  const int tz = std::countr_zero(m);
  m >>= tz;
  e += tz;
  const int mBits = 64 - std::countl_zero(m);
  const int lead = e + mBits - 1;  // 2^lead <= |v| < 2^(lead+1)
  if (lead < -1000 || lead > 1000) return false;
  int e10 = (lead * 78913) >> 18;  // floor(lead * log10(2)); the true exponent is e10 or e10 + 1
  const int P = precisionDigits;
  const int k = P - 1 - e10;       // |v| * 10^k lies in [10^(P-1), 10^(P+1))
  // |v| * 10^k = m * 5^k * 2^(e + k): the quotient q and how the remainder compares with half a unit.
  const int shift = e + k;
  uint64_t q = 0;
  bool restZero = false;  // nothing remains after the last digit
  int cmp = 0;            // the remainder against half a unit of the last digit: -1 below, 0 equal, 1 above
  if (k >= 0 && k <= kMaxPow5 && mBits + kPow5Bits[static_cast<size_t>(k)] <= 63 && shift > -64 && shift <= 0) {
    // Most values: 64 bits suffice (every single, a double with a short mantissa).
    const uint64_t num = m * static_cast<uint64_t>(kPow5[static_cast<size_t>(k)]);
    if (shift == 0) {
      q = num;
      restZero = true;
      cmp = -1;
    } else {
      const int sh = -shift;
      q = num >> sh;
      const uint64_t r = num & ((uint64_t{1} << sh) - 1);
      const uint64_t half = uint64_t{1} << (sh - 1);
      restZero = r == 0;
      cmp = r < half ? -1 : (r == half ? 0 : 1);
    }
  } else if (!Exact128(m, mBits, k, shift, q, restZero, cmp)) {
    return false;
  }
  if (q >= kPow10[P + 1] || q < kPow10[P - 1]) return false;
  if (q >= kPow10[P]) {
    // One digit too many: the last one joins the remainder.
    const int last = static_cast<int>(q % 10);
    q /= 10;
    ++e10;
    cmp = last > 5 ? 1 : last < 5 ? -1 : (restZero ? 0 : 1);
  }
  if (cmp > 0 || (cmp == 0 && (q & 1))) ++q;
  if (q == kPow10[P]) {
    q = kPow10[P - 1];
    ++e10;
  }
  d.negative = v < 0;
  d.q = q;
  d.scale = e10 - P + 1;
  return true;
}

// --- The quick road for values with a few decimals, which is what the writers format millions of.
//
// From the value's bits, x * 10^decimals (x = |value| at its precision) is split into an integer
// part q0 and a binary remainder r / 2^sh. Two questions can often be answered from these alone:
//  - QuickRounded: the P-digit text (half to even) rounded half away from zero at `decimals` is
//    the exact value so rounded, provided the P-digit grid is finer than the decimals' (q0 <
//    10^(P-1)) and x lies further from the half-way point than the P-digit rounding can move it
//    (half a unit of the P-th digit, at most x * 10^(1-P) / 2).
//  - QuickDigits: the P-digit text itself is the integer g nearest to x * 10^decimals when x lies
//    nearer to g than half a unit of the P-th digit (a tie could go either way).
// Anything else (near a half-way point, large, tiny or subnormal values, infinities) is left to the
// exact road.
constexpr int kQuickDecimals = 4;
// The rounding (QuickRounded) also takes five decimals: the seconds of every angle text of the
// reports ("00.00000"), three a point of a zone change, went the exact road.
constexpr int kQuickRoundedDecimals = 5;
// The digits (QuickDigits) are tried at eight decimals too, below 10^7: a ddd.mmssff angle as typed
// (45.123456, two a point of a projection's report) went the exact road in 128 bits.
constexpr int kQuickWideDecimals = 8;
constexpr double kQuickWideBelow = 1e7;
constexpr uint64_t kPow5Small[kQuickWideDecimals + 1] = {1, 5, 25, 125, 625, 3125, 15625, 78125, 390625};
// The bits of m * 5^decimals at most (m below 2^53).
constexpr int kFixedBits[kQuickWideDecimals + 1] = {53, 56, 58, 60, 63, 65, 67, 70, 72};

struct FixedPoint {
  uint64_t q0 = 0;  // x * 10^decimals = q0 + r / 2^sh, 0 < sh < 64
  uint64_t r = 0;
  int sh = 1;
  bool negative = false;
};

// False for values the quick road does not take. Zero (and a value so small that x * 10^decimals
// is below a quarter, with its P-digit text) gives q0 = r = 0.
[[gnu::always_inline]] inline bool ToFixed(double value, Precision precision, int decimals, FixedPoint& f) {
  uint64_t m = 0;
  int e = 0;
  if (precision == Precision::Single) {
    const auto b = std::bit_cast<uint32_t>(static_cast<float>(value));
    const int biased = static_cast<int>((b >> 23) & 0xff);
    f.negative = (b >> 31) != 0;
    if (biased == 0) return (b << 1) == 0;  // zero; subnormals take the exact road
    if (biased == 0xff) return false;
    m = (b & 0x7fffff) | 0x800000;
    e = biased - 150;
  } else {
    const auto b = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((b >> 52) & 0x7ff);
    f.negative = (b >> 63) != 0;
    if (biased == 0) return (b << 1) == 0;
    if (biased == 0x7ff) return false;
    m = (b & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
    e = biased - 1075;
  }
  const int sh = -(e + decimals);
  if (sh <= 0) return false;  // at least 2^23 (2^52) units of the decimals: too large
  if (decimals <= kQuickDecimals) {
    // Below 2^63 up to four decimals: 64 bits suffice.
    const uint64_t small = m * kPow5Small[decimals];
    if (sh >= 64) {
      if (sh < 65) return false;
      f.q0 = f.r = 0;
      f.sh = 1;
      return true;
    }
    f.q0 = small >> sh;
    f.r = small & ((uint64_t{1} << sh) - 1);
    f.sh = sh;
    return true;
  }
  // Below 2^65 with five decimals, 2^72 with eight.
  const U128 num = static_cast<U128>(m) * kPow5Small[decimals];
  if (sh >= 64) {
    // num / 2^sh < 2^(63 - sh) (2^(65 - sh)): from sh = 65 (67) on below a quarter, and so its text.
    if (sh < (decimals <= kQuickDecimals ? 65 : kFixedBits[decimals] + 2)) return false;
    f.q0 = f.r = 0;
    f.sh = 1;
    return true;
  }
  // Below 2^64 up to five decimals (sh is at least 1); with more, the caller's range keeps it so.
  if (decimals > kQuickRoundedDecimals && (num >> sh) >> 64 != 0) return false;
  f.q0 = static_cast<uint64_t>(num >> sh);
  f.r = static_cast<uint64_t>(num) & ((uint64_t{1} << sh) - 1);
  f.sh = sh;
  return true;
}

// The value rounded half away from zero at `decimals` (at most kQuickRoundedDecimals) on its decimal text
// at its precision: Q * 10^-decimals. False when the quick road cannot decide.
[[gnu::always_inline]] inline bool QuickRounded(double value, Precision precision, int decimals, uint64_t& rounded,
                                                bool& negative) {
  FixedPoint f;
  if (!ToFixed(value, precision, decimals, f)) return false;
  const uint64_t grid = kPow10[Digits(precision) - 1];
  if (f.q0 >= grid) return false;
  const uint64_t twice = f.r << 1;
  const uint64_t unit = uint64_t{1} << f.sh;
  const uint64_t off = twice >= unit ? twice - unit : unit - twice;  // |x - half-way| * 2^(sh+1)
  if (static_cast<U128>(off) * grid <= static_cast<U128>(f.q0 + 1) << f.sh) return false;
  rounded = f.q0 + (twice > unit ? 1 : 0);
  negative = f.negative;
  return true;
}

// The value's P-digit text as g * 10^-decimals when it has at most `decimals` places (and x *
// 10^decimals at least 1). False when the quick road cannot decide.
[[gnu::always_inline]] inline bool QuickDigits(double value, Precision precision, int decimals, Scaled& d) {
  FixedPoint f;
  if (!ToFixed(value, precision, decimals, f) || f.q0 == 0) return false;
  const int P = Digits(precision);
  const int nd = DigitCount(f.q0);  // x * 10^decimals lies in [10^(nd-1), 10^nd)
  if (nd > P) return false;
  const uint64_t unit = uint64_t{1} << f.sh;
  const bool up = (f.r << 1) >= unit;
  const uint64_t dist = up ? unit - f.r : f.r;
  // Half a unit of the P-th digit is 10^(nd-P) / 2 units of the decimals.
  if (static_cast<U128>(dist) * (2 * kPow10[P - nd]) >= unit) return false;
  d.negative = f.negative;
  d.q = f.q0 + (up ? 1 : 0);
  d.scale = -decimals;
  return true;
}

// The value's P significant digits as q * 10^scale where the quick roads do not give them.
[[gnu::noinline]] void ToScaledExact(double value, Precision precision, Scaled& d) {
  d = Scaled{};
  if (!std::isfinite(value) || value == 0) return;
  const double v = precision == Precision::Single ? static_cast<double>(static_cast<float>(value)) : value;
  // A single that underflowed is zero; one beyond the single range is infinite and written as the
  // other values that are not finite are.
  if (v == 0 || !std::isfinite(v)) return;
  if (ExactScaled(v, Digits(precision), d)) return;
  const Decimal c = CharconvDecimal(value, precision);
  if (c.zero()) return;
  d.negative = c.negative;
  for (int i = 0; i < c.n; ++i) d.q = d.q * 10 + static_cast<uint64_t>(c.digits[i] - '0');
  d.scale = c.exponent - c.n + 1;
}

// The value's P significant digits (15 for a double, 7 for a single) as q * 10^scale.
[[gnu::always_inline]] inline void ToScaled(double value, Precision precision, Scaled& d) {
  // The quick road takes x * 10^4 from 1 up to 10^P.
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e-4 && magnitude < (precision == Precision::Single ? 1e3 : 1e11) &&
      QuickDigits(value, precision, kQuickDecimals, d)) {
    return;
  }
  if (precision == Precision::Double && magnitude >= 1e-4 && magnitude < kQuickWideBelow &&
      QuickDigits(value, precision, kQuickWideDecimals, d)) {
    return;
  }
  // A single of four to seven whole digits (a drawing's coordinates in millimetres, most of a long
  // profile's) at the decimals its seven digits leave: the four-decimal road stops at 10^3.
  if (precision == Precision::Single && magnitude >= 1e3 && magnitude < 1e7 &&
      QuickDigits(value, precision, magnitude < 1e4 ? 3 : magnitude < 1e5 ? 2 : magnitude < 1e6 ? 1 : 0, d)) {
    return;
  }
  ToScaledExact(value, precision, d);
}


// Drops the trailing zeros of q (not 0), counting them into scale.
void StripZeros(uint64_t& q, int& scale) {
  if (q % 100000000 == 0) q /= 100000000, scale += 8;
  if (q % 10000 == 0) q /= 10000, scale += 4;
  if (q % 100 == 0) q /= 100, scale += 2;
  if (q % 10 == 0) q /= 10, scale += 1;
  if (q % 10 == 0) q /= 10, scale += 1;  // q < 10^17 has at most 16 trailing zeros: 8+4+2+1+1
}

// Writes the `len` last decimal digits of v (with leading zeros) at p.
void WriteDigits(char* p, uint64_t v, int len) {
  while (len >= 2) {
    len -= 2;
    std::memcpy(p + len, &kDigitPairs[2 * (v % 100)], 2);
    v /= 100;
  }
  if (len) p[0] = static_cast<char>('0' + v % 10);
}

// The count digits of v < 10^count (count from 1 to 16) at o; returns their end. Writes up to 16
// bytes from o (every caller's room holds that much beyond any text it asks for).
[[gnu::always_inline]] inline char* PutDigits(char* o, uint64_t v, int count) {
  char buf[32];
  DigitWords(v, count, buf);
  const char* from = buf + 24 - count;
  std::memcpy(o, from, 8);
  if (count > 8) std::memcpy(o + 8, from + 8, 8);
  return o + count;
}

// The digits as characters, for the general mask road.
void ToDecimal(double value, Precision precision, Decimal& d) {
  Scaled sc;
  ToScaled(value, precision, sc);
  d.setZero();
  if (sc.q == 0) return;
  const int n = DigitCount(sc.q);
  WriteDigits(d.digits, sc.q, n);
  d.n = n;
  d.negative = sc.negative;
  d.exponent = sc.scale + n - 1;
  while (d.n > 1 && d.digits[d.n - 1] == '0') --d.n;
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

// Digits before and after the point (the fraction without trailing zeros), as views into `buf` or
// into the decimal's digits.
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
    std::memset(b, '0', static_cast<size_t>(zeros));
    std::memcpy(b + zeros, d.digits, static_cast<size_t>(d.n));
    parts.fracDigits = b;
    parts.fracLen = zeros + d.n;
  } else if (pointAt >= d.n) {
    const int len = std::min(pointAt, static_cast<int>(sizeof parts.buf));
    std::memcpy(b, d.digits, static_cast<size_t>(d.n));
    if (len > d.n) std::memset(b + d.n, '0', static_cast<size_t>(len - d.n));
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

// At most 2 blanks, a sign and 15 integer digits, or a point and 4 + 15 fraction digits, or an
// exponent form of 7 + 15 characters.
constexpr int kPlainChars = kNumberTextChars;

char* PlainChars(double value, Precision precision, bool leadingZero, int blanks, char* o) {
  // Most numbers written have a few decimals (coordinates, distances, elevations).
  if (char* end = QuickPlainChars(value, precision, leadingZero, (blanks & kBlankBefore) != 0, o)) {
    *end = ' ';
    return end + ((blanks & kBlankAfter) ? 1 : 0);
  }
  // A whole number of at most 15 digits (a count, a kilometre) is its own 15-digit text: its digits,
  // without the decomposition below.
  if (precision == Precision::Double) {
    const double magnitude = std::fabs(value);
    if (magnitude >= 1 && magnitude < 1e15 && magnitude == std::floor(magnitude)) {
      if (value < 0) *o++ = '-';
      else if (blanks & kBlankBefore) *o++ = ' ';
      const auto whole = static_cast<uint64_t>(magnitude);
      o = PutDigits(o, whole, DigitCount(whole));
      if (blanks & kBlankAfter) *o++ = ' ';
      return o;
    }
  }
  Scaled d;
  ToScaled(value, precision, d);
  if ((blanks & kBlankBefore) && !d.negative) *o++ = ' ';
  if (d.q == 0) {
    *o++ = '0';
    if (blanks & kBlankAfter) *o++ = ' ';
    return o;
  }
  if (d.negative) *o++ = '-';
  if ((d.scale == -kQuickDecimals || d.scale == -kQuickWideDecimals) && d.q <= kPow10[Digits(precision)]) {
    // The quick road's digits: q * 10^-4 between 1E-4 and 10^(P-4), or q * 10^-8 between 1E-4 and
    // 10^7, never in the exponent form.
    o = FixedChars(d.q, -d.scale, leadingZero, o);
    if (blanks & kBlankAfter) *o++ = ' ';
    return o;
  }
  uint64_t q = d.q;
  int scale = d.scale;
  StripZeros(q, scale);
  const int n = DigitCount(q);
  const int exponent = scale + n - 1;
  if (exponent >= Digits(precision) || exponent < -4) {
    char digits[20];
    WriteDigits(digits, q, n);
    *o++ = digits[0];
    if (n > 1) {
      *o++ = '.';
      std::memcpy(o, digits + 1, static_cast<size_t>(n - 1));
      o += n - 1;
    }
    *o++ = 'E';
    *o++ = exponent < 0 ? '-' : '+';
    const int e = std::abs(exponent);
    if (e >= 100) *o++ = static_cast<char>('0' + e / 100);
    *o++ = static_cast<char>('0' + (e / 10) % 10);
    *o++ = static_cast<char>('0' + e % 10);
  } else if (scale >= 0) {
    // A whole number of at most 15 (7) digits.
    WriteDigits(o, q, n);
    o += n;
    std::memset(o, '0', static_cast<size_t>(scale));
    o += scale;
  } else {
    // A fraction of -scale <= 4 + 15 digits, never ending in a zero.
    const int fracLen = -scale;
    const uint64_t whole = q / kPow10[fracLen];
    if (whole != 0) {
      const int wn = DigitCount(whole);
      WriteDigits(o, whole, wn);
      o += wn;
    } else if (leadingZero) {
      *o++ = '0';
    }
    *o++ = '.';
    WriteDigits(o, q % kPow10[fracLen], fracLen);
    o += fracLen;
  }
  if (blanks & kBlankAfter) *o++ = ' ';
  return o;
}

// The mask split at its point (numtext.h, which a kept NumberMask needs).
using numtext_detail::MaskShape;

MaskShape ShapeOf(std::string_view mask) {
  MaskShape s;
  const size_t point = mask.find('.');
  s.hasPoint = point != std::string_view::npos;
  s.intMask = s.hasPoint ? mask.substr(0, point) : mask;
  s.fracMask = s.hasPoint ? mask.substr(point + 1) : std::string_view();
  for (const char c : s.fracMask) {
    if (c == '0') s.fracMin = ++s.fracMax;
    else if (c == '#') ++s.fracMax;
    else s.plainFrac = false;
  }
  bool seenZero = false;
  for (const char c : s.intMask) {
    if (c == '0' || c == '#') {
      ++s.intPlaceholders;
      if (c == '0') seenZero = true;
      if (seenZero) ++s.intRequired;
    } else {
      s.plainInt = false;
    }
  }
  s.quickFew = s.plainInt && s.plainFrac && s.fracMax <= kQuickFewDecimals && (s.fracMax > 0 || !s.hasPoint);
  return s;
}

// Writes the integer part's digits into the mask's placeholders and the fraction after the point.
// intDigits/intLen: the digits before the point (none for a value below 1), fracDigits/fracLen: the
// decimals without trailing zeros.
// padded: the digits lie in buffers of 20 characters (at most 20 digits each), which are copied whole.
char* FillMask(const MaskShape& shape, bool negative, const char* intDigits, int intLen, const char* fracDigits,
               int fracLen, char* o, bool padded = false) {
  const int padding = intLen < shape.intRequired ? shape.intRequired - intLen : 0;
  const int digitCount = intLen + padding;
  auto digitAt = [&](int i) -> char { return i < padding ? '0' : intDigits[i - padding]; };

  if (negative) *o++ = '-';
  if (shape.plainInt && shape.plainFrac) {
    // "####0.0#" and the like: the digits as they are, the required zeros added. Padded digits are
    // copied whole (the output has room for the bound), which spares a call for a few bytes.
    for (int i = 0; i < padding; ++i) *o++ = '0';
    if (padded) std::memcpy(o, intDigits, 20);
    else std::memcpy(o, intDigits, static_cast<size_t>(intLen));
    o += intLen;
    if (shape.hasPoint) {
      *o++ = '.';
      if (padded) std::memcpy(o, fracDigits, 20);
      else std::memcpy(o, fracDigits, static_cast<size_t>(fracLen));
      o += fracLen;
      for (int i = fracLen; i < shape.fracMin; ++i) *o++ = '0';
    }
    return o;
  }
  const int extra = digitCount - shape.intPlaceholders;     // digits beyond the placeholders
  const int firstUsed = shape.intPlaceholders - digitCount;  // first placeholder that gets a digit
  int placeholder = 0;
  int next = 0;
  for (const char c : shape.intMask) {
    if (c == '0' || c == '#') {
      if (placeholder == 0) {
        for (int e = 0; e < extra; ++e) *o++ = digitAt(next++);
      }
      if (placeholder >= firstUsed) *o++ = digitAt(next++);
      ++placeholder;
    } else {
      *o++ = c;
    }
  }
  if (shape.intPlaceholders == 0) {
    while (next < digitCount) *o++ = digitAt(next++);
  }
  if (shape.hasPoint) {
    *o++ = '.';
    int f = 0;
    for (const char c : shape.fracMask) {
      if (c == '0' || c == '#') {
        if (f < shape.fracMin || f < fracLen) {
          *o++ = f < fracLen ? fracDigits[f] : '0';
          ++f;
        }
      } else {
        *o++ = c;
      }
    }
  }
  return o;
}

// Up to 8 bytes as an integer; with the length, the value tells the bytes apart (overlapping loads
// cover them all).
uint64_t LoadKey(const char* p, size_t n) {
  if (n >= 4) {
    uint32_t lo = 0, hi = 0;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + n - 4, 4);
    return lo | (uint64_t{hi} << 32);
  }
  if (n == 0) return 0;
  const auto b = [&](size_t i) { return uint64_t{static_cast<unsigned char>(p[i])}; };
  return b(0) | (b(n / 2) << 8) | (b(n - 1) << 16);
}

// The shapes of the last few masks: writers use a handful of masks millions of times. A mask of at
// most 16 characters is its own key (read in two overlapping words, so no copy of it is made).
struct ShapeEntry {
  uint64_t key[2] = {~uint64_t{0}, ~uint64_t{0}};
  size_t size = 0;
  char text[16] = {};
  MaskShape shape;
};
struct ShapeCache {
  ShapeEntry entries[4];
  unsigned next = 0;
  MaskShape longMask;  // the shape of the last mask of more than 16 characters, views into it
};
thread_local ShapeCache tlsShapes;

// A mask not among the kept ones: parsed and kept in place of the oldest.
[[gnu::noinline]] const MaskShape& ShapeMiss(std::string_view mask, uint64_t key0, uint64_t key1) {
  ShapeCache& c = tlsShapes;
  const size_t n = mask.size();
  if (n > 16) return c.longMask = ShapeOf(mask);
  ShapeEntry& e = c.entries[c.next++ % 4];
  e.key[0] = key0;
  e.key[1] = key1;
  e.size = n;
  std::memcpy(e.text, mask.data(), n);
  e.shape = ShapeOf(std::string_view(e.text, n));
  return e.shape;
}

[[gnu::always_inline]] inline const MaskShape& CachedShapeOf(std::string_view mask) {
  const size_t n = mask.size();
  const char* p = mask.data();
  uint64_t key0 = 0, key1 = 0;
  if (n >= 8) {
    if (n > 16) return ShapeMiss(mask, 0, 0);
    std::memcpy(&key0, p, 8);
    std::memcpy(&key1, p + n - 8, 8);
  } else {
    key0 = LoadKey(p, n);
  }
  for (const ShapeEntry& e : tlsShapes.entries) {
    if (e.key[0] == key0 && e.key[1] == key1 && e.size == n) return e.shape;
  }
  return ShapeMiss(mask, key0, key1);
}

// Integer part: placeholders are filled from the right; extra digits go in front of the first.
// The general road on the digits as characters, for any magnitude and any mask.
char* MaskCharsGeneral(double value, const MaskShape& shape, Precision precision, char* o) {
  Decimal d;
  ToDecimal(value, precision, d);
  RoundAt(d, shape.fracMax);
  Parts parts;
  Split(d, parts);
  return FillMask(shape, d.negative, parts.intDigits, parts.intLen, parts.fracDigits, parts.fracLen, o);
}

// The mask on the digits as an integer: the decimal text rounded half away from zero at the mask's
// decimals is Q * 10^-fracMax. Values whose Q does not fit 64 bits take the general road.
// Q * 10^-decimals (rounded) into the mask.
char* FillRounded(const MaskShape& shape, bool negative, uint64_t rounded, int decimals, char* o) {
  const uint64_t whole = rounded / kPow10[decimals];
  uint64_t frac = rounded % kPow10[decimals];
  char intDigits[20];
  const int intLen = whole == 0 ? 0 : DigitCount(whole);
  WriteDigits(intDigits, whole, intLen);
  int fracLen = decimals;
  while (fracLen > 0 && frac % 10 == 0) {
    frac /= 10;
    --fracLen;
  }
  char fracDigits[20];
  WriteDigits(fracDigits, frac, fracLen);
  return FillMask(shape, negative, intDigits, intLen, fracDigits, fracLen, o, true);
}

// The same for a mask of placeholders only ("####0.00", "0.000", "####0.0#"): the whole part's digits
// (at least the required ones), the point, and the decimals down to the last one that is not zero or
// is required; all digits of Q come from one or two words. A mask asking for more than 16 digits in
// all takes FillRounded.
[[gnu::noinline]] char* FillPlainRounded(const MaskShape& shape, bool negative, uint64_t rounded, char* o) {
  const int decimals = shape.fracMax;
  const int digits = rounded == 0 ? 0 : DigitCount(rounded);
  const int wholeCount = std::max(digits - decimals, shape.intRequired);
  const int count = wholeCount + decimals;
  if (count > 16) return FillRounded(shape, negative, rounded, decimals, o);
  *o = '-';
  o += negative ? 1 : 0;
  char buf[32];
  const uint64_t last = DigitWords(rounded, count, buf);
  const char* from = buf + 24 - count;
  std::memcpy(o, from, 8);
  if (wholeCount > 8) std::memcpy(o + 8, from + 8, 8);
  o += wholeCount;
  if (shape.hasPoint) {
    *o++ = '.';
    std::memcpy(o, buf + 24 - decimals, 8);
    o += std::max(decimals - TrailingZeroDigits(last, decimals), shape.fracMin);
  }
  return o;
}

// A rounding of the quick road with nine digits or more (at least 10^8 units; the road gives at most
// 10^14) through a mask of placeholders only with up to three decimals: what FillPlainRounded
// writes, straight from two words of digits (the N and E of every projected point, some 140
// instructions each through the buffer). nullptr where the mask asks for more whole digits than
// the rounding has; that is left to FillPlainRounded. Writes up to 24 bytes from o.
[[gnu::always_inline]] inline char* PutNineToSixteenDigits(const MaskShape& shape, bool negative, uint64_t rounded,
                                                           char* o) {
  const uint64_t high = rounded / 100000000;
  const uint64_t highWord = EightDigits(high), lowWord = EightDigits(rounded - high * 100000000);
  const int highDigits = 8 - (std::countr_zero(highWord ^ kZeroChars) >> 3);  // high is not 0
  const int decimals = shape.fracMax;
  if (highDigits + 8 - decimals < shape.intRequired) return nullptr;
  *o = '-';
  o += negative ? 1 : 0;
  const uint64_t shownHigh = highWord >> (8 * (8 - highDigits));
  std::memcpy(o, &shownHigh, 8);
  o += highDigits;
  std::memcpy(o, &lowWord, 8);
  o += 8 - decimals;
  // A point comes with decimals on this road (quickFew).
  return shape.hasPoint ? PutMaskFraction(shape, lowWord, o) : o;
}

// The mask on the digits as an integer: the decimal text rounded half away from zero at the mask's
// decimals is Q * 10^-fracMax. Values whose Q does not fit 64 bits take the general road.
[[gnu::noinline]] char* MaskCharsExact(double value, const MaskShape& shape, Precision precision, char* o) {
  const int decimals = shape.fracMax;
  uint64_t rounded = 0;  // Q
  bool negative = false;
  if (decimals <= kQuickRoundedDecimals && QuickRounded(value, precision, decimals, rounded, negative)) {
    negative = negative && rounded != 0;
    if (shape.plainInt && shape.plainFrac) return FillPlainRounded(shape, negative, rounded, o);
    return FillRounded(shape, negative, rounded, decimals, o);
  }
  Scaled d;
  ToScaled(value, precision, d);
  if (decimals > 18) return MaskCharsGeneral(value, shape, precision, o);
  if (d.q != 0) {
    if (d.scale >= -decimals) {
      // Nothing to round: shift the digits to the mask's last decimal.
      const int up = d.scale + decimals;
      if (up + DigitCount(d.q) > 19) return MaskCharsGeneral(value, shape, precision, o);
      rounded = d.q * kPow10[up];
    } else {
      const int drop = -decimals - d.scale;  // digits below the last decimal
      if (drop <= 19) {
        rounded = d.q / kPow10[drop];
        if (d.q % kPow10[drop] >= 5 * kPow10[drop - 1]) ++rounded;
      }
    }
  }
  return FillRounded(shape, d.negative && rounded != 0, rounded, decimals, o);
}

// The common case inline: a mask of placeholders only with at most three decimals ("####0.00",
// "####0.0#", "0.000", "0"), and a single or a double whose rounding the quick road decides, written
// from one word of digits (two for more than eight digits, FillPlainRounded). Everything else (and a
// miss of the quick road) goes to MaskCharsExact.
[[gnu::always_inline]] inline char* MaskCharsShaped(double value, const MaskShape& shape, Precision precision, char* o) {
  uint64_t rounded = 0;
  bool negative = false;
  if (!shape.quickFew || !QuickRoundedSmall(value, precision, shape.fracMax, rounded, negative)) {
    return MaskCharsExact(value, shape, precision, o);
  }
  negative = negative && rounded != 0;
  if (char* end = PutQuickRounded(shape, negative, rounded, o)) return end;
  if (rounded >= 100000000) {
    if (char* end = PutNineToSixteenDigits(shape, negative, rounded, o)) return end;
  }
  return FillPlainRounded(shape, negative, rounded, o);
}

[[gnu::always_inline]] inline char* MaskCharsImpl(double value, std::string_view mask, Precision precision, char* o) {
  return MaskCharsShaped(value, CachedShapeOf(mask), precision, o);
}

// Appends at most `bound` characters written by `write(char*)` (which returns its end) to out.
template <class Write>
void AppendChars(QByteArray& out, qsizetype bound, Write write) {
  AppendEnd(out, write(AppendRoom(out, bound)));
}

template <class Write>
QString LatinText(Write write) {
  char buf[kPlainChars];
  return QString::fromLatin1(buf, write(buf) - buf);
}

}  // namespace

char* MaskChars(double value, std::string_view mask, Precision precision, char* out) {
  return MaskCharsImpl(value, mask, precision, out);
}

char* PlainNumberChars(double value, Precision precision, char* out) {
  return PlainChars(value, precision, false, kNoBlanks, out);
}

char* PlainNumberLeadingZeroChars(double value, Precision precision, char* out) {
  return PlainChars(value, precision, true, kNoBlanks, out);
}

char* BareNumberChars(double value, Precision precision, char* out) {
  return PlainChars(value, precision, false, kBlankBefore | kBlankAfter, out);
}

char* NumberTextChars(double value, Precision precision, char* out) {
  return PlainChars(value, precision, false, kBlankBefore, out);
}

char* IntegerChars(long long value, char* out) { return std::to_chars(out, out + 24, value).ptr; }

void AppendMask(QByteArray& out, double value, std::string_view mask, Precision precision) {
  AppendChars(out, static_cast<qsizetype>(MaskCharsBound(mask.size())),
              [&](char* o) { return MaskCharsImpl(value, mask, precision, o); });
}
NumberMask::NumberMask(std::string_view mask)
    : shape_(CachedShapeOf(mask)), bound_(static_cast<qsizetype>(MaskCharsBound(mask.size()))) {
  // The kept shape views the text the shapes' cache holds, which a later mask may take over: it
  // views the caller's text instead.
  shape_.intMask = mask.substr(0, shape_.intMask.size());
  shape_.fracMask = shape_.hasPoint ? mask.substr(shape_.intMask.size() + 1) : std::string_view();
}

void AppendMask(QByteArray& out, double value, const NumberMask& mask, Precision precision) {
  AppendChars(out, mask.bound_, [&](char* o) { return MaskCharsShaped(value, mask.shape_, precision, o); });
}
char* MaskChars(double value, const NumberMask& mask, Precision precision, char* out) {
  return MaskCharsShaped(value, mask.shape(), precision, out);
}
void AppendPlainNumber(QByteArray& out, double value, Precision precision) {
  AppendChars(out, kPlainChars, [&](char* o) { return PlainChars(value, precision, false, kNoBlanks, o); });
}
void AppendPlainNumberLeadingZero(QByteArray& out, double value, Precision precision) {
  AppendChars(out, kPlainChars, [&](char* o) { return PlainChars(value, precision, true, kNoBlanks, o); });
}
void AppendBareNumber(QByteArray& out, double value, Precision precision) {
  AppendChars(out, kPlainChars,
              [&](char* o) { return PlainChars(value, precision, false, kBlankBefore | kBlankAfter, o); });
}
void AppendNumberText(QByteArray& out, double value, Precision precision) {
  AppendChars(out, kPlainChars, [&](char* o) { return PlainChars(value, precision, false, kBlankBefore, o); });
}
char* RoundedNumberTextChars(double value, int decimals, char* o) {
  uint64_t q = 0;
  bool negative = false;
  if (decimals < 0 || decimals > kQuickDecimals || !QuickRounded(value, Precision::Double, decimals, q, negative)) {
    return PlainChars(RoundHalfAwayFromZero(value, decimals), Precision::Double, false, kBlankBefore, o);
  }
  // The rounded value is the double nearest q * 10^-decimals with q <= 10^14: its 15-digit text is
  // that decimal itself (at most 15 significant digits survive a round trip through a double), from
  // 1E-4 up and below 1E15, so never in the exponent form. Zero is " 0" (no sign, whatever the
  // value's sign was).
  if (q == 0) {
    std::memcpy(o, " 0", 2);
    return o + 2;
  }
  *o++ = negative ? '-' : ' ';
  return FixedChars(q, decimals, false, o);
}
void AppendRoundedNumberText(QByteArray& out, double value, int decimals) {
  AppendChars(out, kPlainChars, [&](char* o) { return RoundedNumberTextChars(value, decimals, o); });
}
char* RoundedSingleChars(double value, int decimals, RoundedSingleForm form, char* o) {
  if (decimals >= 0 && decimals <= kQuickFewDecimals) {
    if (char* end = QuickRoundedSingleChars(value, decimals, form, o)) return end;
  }
  const double rounded = ToSingle(RoundHalfAwayFromZero(value, decimals, Precision::Single));
  switch (form) {
    case RoundedSingleForm::Plain: return PlainChars(rounded, Precision::Single, false, kNoBlanks, o);
    case RoundedSingleForm::LeadingZero: return PlainChars(rounded, Precision::Single, true, kNoBlanks, o);
    case RoundedSingleForm::NumberText: break;
  }
  return PlainChars(rounded, Precision::Single, false, kBlankBefore, o);
}
void AppendRoundedSingle(QByteArray& out, double value, int decimals, RoundedSingleForm form) {
  AppendChars(out, kPlainChars, [&](char* o) { return RoundedSingleChars(value, decimals, form, o); });
}
void AppendInteger(QByteArray& out, long long value) {
  AppendChars(out, 24, [&](char* o) { return IntegerChars(value, o); });
}

// The text forms for windows and messages: the same characters as QStrings.

QString FormatMask(double value, QStringView mask, Precision precision) {
  // The byte form takes the mask as bytes. A character outside ASCII is copied like any other
  // character that is not a placeholder: it stands in the bytes as 0x80 (never a placeholder, never
  // in an ASCII mask) and is put back in order.
  std::string maskBytes;
  char small[64];
  char* m = small;
  if (mask.size() > static_cast<qsizetype>(sizeof small)) {
    maskBytes.resize(static_cast<size_t>(mask.size()));
    m = maskBytes.data();
  }
  bool ascii = true;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const char16_t c = mask[i].unicode();
    if (c >= 0x80) ascii = false;
    m[i] = c < 0x80 ? static_cast<char>(c) : '\x80';
  }
  const std::string_view maskView(m, static_cast<size_t>(mask.size()));
  const size_t bound = MaskCharsBound(maskView.size());
  std::string big;
  char local[512];
  char* buf = local;
  if (bound > sizeof local) {
    big.resize(bound);
    buf = big.data();
  }
  const char* end = MaskCharsImpl(value, maskView, precision, buf);
  const qsizetype len = end - buf;
  if (ascii) return QString::fromLatin1(buf, len);
  QString out(len, Qt::Uninitialized);
  QChar* o = out.data();
  qsizetype nextMaskChar = 0;
  for (qsizetype i = 0; i < len; ++i) {
    if (buf[i] == '\x80') {
      while (mask[nextMaskChar].unicode() < 0x80) ++nextMaskChar;
      o[i] = mask[nextMaskChar++];
    } else {
      o[i] = QLatin1Char(buf[i]);
    }
  }
  return out;
}

QString PlainNumber(double value, Precision precision) {
  return LatinText([&](char* o) { return PlainNumberChars(value, precision, o); });
}

QString PlainNumberLeadingZero(double value, Precision precision) {
  return LatinText([&](char* o) { return PlainNumberLeadingZeroChars(value, precision, o); });
}

QString BareNumber(double value, Precision precision) {
  return LatinText([&](char* o) { return BareNumberChars(value, precision, o); });
}

QString NumberText(double value, Precision precision) {
  return LatinText([&](char* o) { return NumberTextChars(value, precision, o); });
}

QString IntegerDigits(long long value) {
  return LatinText([&](char* o) { return IntegerChars(value, o); });
}

double RoundHalfAwayFromZero(double value, int decimals, Precision precision) {
  static constexpr double kExact10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  uint64_t q = 0;
  bool negative = false;
  if ((decimals >= 0 && decimals <= kQuickFewDecimals && QuickRoundedSmall(value, precision, decimals, q, negative)) ||
      (decimals >= 0 && decimals <= kQuickDecimals && QuickRounded(value, precision, decimals, q, negative))) {
    return RoundedValue(q, negative, decimals);
  }
  Scaled sc;
  ToScaled(value, precision, sc);
  if (sc.q == 0) return 0.0;
  // The digits rounded at `decimals` places: m * 10^p. When m and 10^|p| are both exact doubles, one
  // correctly rounded multiplication or division gives exactly what reading the text m"e"p gives.
  uint64_t m = sc.q;
  int p = sc.scale;
  if (p < -decimals) {
    const int drop = -decimals - p;
    if (drop > 19) return 0.0;
    const uint64_t unit = kPow10[drop];
    const uint64_t rest = m % unit;
    m /= unit;
    if (rest >= unit / 2) ++m;
    p = -decimals;
    if (m == 0) return 0.0;
  }
  if (m < (uint64_t{1} << 53) && p >= -22 && p <= 22) {
    const double w = static_cast<double>(m);
    const double r = p >= 0 ? w * kExact10[p] : w / kExact10[-p];
    return sc.negative ? -r : r;
  }
  char text[48];
  char* t = text;
  if (sc.negative) *t++ = '-';
  t = std::to_chars(t, text + 32, m).ptr;  // at most 20 digits
  *t++ = 'e';
  t = std::to_chars(t, text + sizeof text, p).ptr;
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

namespace {

template <typename Int>
Int TruncateClamped(double value, bool* ok) {
  if (ok) *ok = true;
  if (std::isnan(value)) {
    if (ok) *ok = false;
    return 0;
  }
  // Both bounds are exact doubles: the lowest is minus a power of two, the other one past the largest.
  constexpr double kLowest = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double kBeyond = -kLowest;
  if (value >= kBeyond || std::trunc(value) < kLowest) {
    if (ok) *ok = false;
    return value > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
  }
  return static_cast<Int>(value);
}

}  // namespace

int32_t TruncateToInt32(double value, bool* ok) { return TruncateClamped<int32_t>(value, ok); }
int64_t TruncateToInt64(double value, bool* ok) { return TruncateClamped<int64_t>(value, ok); }

int32_t FloorToInt32(double value) {
  if (!std::isfinite(value)) return 0;
  const double f = std::floor(value);
  if (f > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (f < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(f);
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scans a number at text[i]: optional sign, digits with an optional point, an optional exponent.
// Returns the index after it, or npos when no digit stands there.
size_t ScanNumber(std::string_view text, size_t i) {
  const size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  bool any = false;
  while (i < n && IsDigit(text[i])) ++i, any = true;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(text[i])) ++i, any = true;
  }
  if (!any) return std::string_view::npos;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t digits = j;
    while (j < n && IsDigit(text[j])) ++j;
    if (j > digits) i = j;
  }
  return i;
}

size_t SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i;
}

// The ASCII part of a text as bytes: any other character ends a number, so it becomes a byte that
// is no part of one. Calls use(std::string_view).
template <class Use>
auto WithLatin(QStringView text, Use use) {
  char small[128];
  std::string big;
  char* buf = small;
  if (text.size() > static_cast<qsizetype>(sizeof small)) {
    big.resize(static_cast<size_t>(text.size()));
    buf = big.data();
  }
  for (qsizetype k = 0; k < text.size(); ++k) {
    const char16_t c = text[k].unicode();
    buf[k] = c < 0x80 ? static_cast<char>(c) : '\x80';
  }
  return use(std::string_view(buf, static_cast<size_t>(text.size())));
}
}  // namespace

namespace {
// A number of at most 19 digits without an exponent, as field data holds them: its digits as an
// integer m and f decimals. When m and 10^f are exact doubles, one division is correctly rounded,
// as reading the text is. False for anything else.
bool ShortDecimal(std::string_view number, double& v) {
  size_t i = 0;
  bool negative = false;
  if (number[0] == '+' || number[0] == '-') {
    negative = number[0] == '-';
    ++i;
  }
  uint64_t m = 0;
  int digits = 0;
  int decimals = 0;
  bool point = false;
  for (; i < number.size(); ++i) {
    const char c = number[i];
    if (c == '.') {
      point = true;
      continue;
    }
    if (!IsDigit(c) || ++digits > 19) return false;  // an exponent, or too many digits
    m = m * 10 + static_cast<uint64_t>(c - '0');
    if (point) ++decimals;
  }
  if (m >= (uint64_t{1} << 53) || decimals > 22) return false;
  static constexpr double kExact10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  v = static_cast<double>(m) / kExact10[decimals];
  if (negative) v = -v;
  return true;
}
}  // namespace

namespace {
// Reads the digits at bytes[index], appending them to value (value * 10 + digit each, wrapping as
// that does beyond 19 digits, where the caller no longer uses it); returns how many there were.
// Works on local copies: a byte read may alias anything, so an index and a value held by reference
// would go to memory at every byte.
[[gnu::always_inline]] inline int ReadDigits(std::string_view bytes, size_t& index, uint64_t& value) {
  const size_t n = bytes.size();
  const char* p = bytes.data();
  const size_t start = index;
  size_t i = start;
  uint64_t m = value;
  for (; i < n && IsDigit(p[i]); ++i) m = m * 10 + static_cast<uint64_t>(p[i] - '0');
  index = i;
  value = m;
  return static_cast<int>(i - start);
}

// The form field data has, read in one pass: blanks, a sign, digits with an optional point.
struct QuickNumber {
  size_t end = 0;        // after the last digit (or the point)
  int digits = 0;        // 0: no number here
  bool exponent = false;  // an 'e' or 'E' follows: the scan decides
  bool exact = false;    // value is the number's (at most 19 digits, one correctly rounded division)
  double value = 0;
};

[[gnu::always_inline]] inline QuickNumber ReadQuick(std::string_view bytes) {
  QuickNumber r;
  size_t i = SkipBlanks(bytes);
  const size_t n = bytes.size();
  bool negative = false;
  if (i < n && (bytes[i] == '+' || bytes[i] == '-')) negative = bytes[i++] == '-';
  uint64_t m = 0;
  int decimals = 0;
  r.digits = ReadDigits(bytes, i, m);
  if (i < n && bytes[i] == '.') {
    ++i;
    decimals = ReadDigits(bytes, i, m);
    r.digits += decimals;
  }
  r.end = i;
  r.exponent = i < n && (bytes[i] == 'e' || bytes[i] == 'E');
  if (r.digits > 0 && !r.exponent && r.digits <= 19 && m < (uint64_t{1} << 53) && decimals <= 22) {
    static constexpr double kExact10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const double v = static_cast<double>(m) / kExact10[decimals];
    r.value = negative ? -v : v;
    r.exact = true;
  }
  return r;
}

// The number at its start by the scan, for what the quick reading leaves: exponents, long digits.
double ScannedNumber(std::string_view bytes) {
  const size_t i = SkipBlanks(bytes);
  const size_t end = ScanNumber(bytes, i);
  if (end == std::string_view::npos) return 0.0;
  double v = 0;
  if (ShortDecimal(bytes.substr(i, end - i), v)) return v;
  return ParseC(bytes.data() + i, bytes.data() + end);
}

// The leading number; a number beyond the range of a double gives plus or minus infinity.
double LeadingNumberUnclamped(std::string_view bytes) {
  const QuickNumber q = ReadQuick(bytes);
  if (q.digits == 0) return 0.0;  // no number here
  if (q.exact) return q.value;
  return ScannedNumber(bytes);
}
}  // namespace

double LeadingNumber(std::string_view bytes) {
  const double v = LeadingNumberUnclamped(bytes);
  return std::isfinite(v) ? v : 0.0;
}

bool IsNumberText(std::string_view bytes) {
  size_t end = ScanNumber(bytes, SkipBlanks(bytes));
  if (end == std::string_view::npos) return false;
  while (end < bytes.size() && bytes[end] == ' ') ++end;
  return end == bytes.size();
}

double LeadingNumber(QStringView text) {
  return WithLatin(text, [](std::string_view b) { return LeadingNumber(b); });
}

double LeadingNumberOrInfinity(QStringView text) {
  return WithLatin(text, [](std::string_view b) { return LeadingNumberUnclamped(b); });
}

bool IsNumberText(QStringView text) {
  return WithLatin(text, [](std::string_view b) { return IsNumberText(b); });
}

std::optional<double> StrictNumber(std::string_view bytes) {
  double v = 0;
  if (StrictNumberInline(bytes, v)) return v;
  return std::nullopt;
}

std::optional<double> numtext_detail::StrictNumberBeyondPlain(std::string_view bytes) {
  // Most fields are read by the quick reading alone: the number it read is the one the scan would
  // cut (the scan stops where it stops unless an exponent follows), so blanks alone must follow.
  const QuickNumber q = ReadQuick(bytes);
  if (q.digits == 0) return std::nullopt;
  if (!q.exponent) {
    if (!IsBlankField(bytes.substr(q.end))) return std::nullopt;
    if (q.exact) return q.value;
  } else if (!IsNumberText(bytes)) {
    return std::nullopt;
  }
  const double v = ScannedNumber(bytes);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> StrictNumber(QStringView text) {
  return WithLatin(text, [](std::string_view b) { return StrictNumber(b); });
}

double PassedFieldValue(QStringView text) {
  if (IsBlankField(text)) return 0;
  return StrictNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

double PassedFieldValue(std::string_view bytes) {
  if (IsBlankField(bytes)) return 0;
  return StrictNumber(bytes).value_or(std::numeric_limits<double>::quiet_NaN());
}

bool IsBlankField(std::string_view bytes) {
  return bytes.find_first_not_of(' ') == std::string_view::npos;
}

bool IsBlankField(QStringView text) {
  for (QChar c : text) {
    if (c != QLatin1Char(' ')) return false;
  }
  return true;
}

}  // namespace velmora
