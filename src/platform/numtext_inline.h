#pragma once
// The masks' quick road inline, for the few writers that put millions of masked numbers on their
// lines: a call a number, and the byte array's room taken for every number, cost as much as the
// digits. Include it only where a line of numbers is written; numtext.h is what everyone else needs.
#include "platform/byte_append.h"
#include "platform/numtext.h"
#include "platform/numtext_rounded.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace velmora {

// The most a number through the quick road writes from where it starts (a sign, eight digits and a
// point, and the word of the decimals stored whole past them).
constexpr qsizetype kQuickMaskRoom = 24;

namespace numtext_detail {

// The masks' quick road takes up to three decimals.
constexpr int kQuickFewDecimals = 3;
constexpr uint64_t kPow5Few[kQuickFewDecimals + 1] = {1, 5, 25, 125};

// The value rounded half away from zero at `decimals` (at most three) on its decimal text at its
// precision: rounded * 10^-decimals; false when the quick road cannot decide (numtext.cpp's
// QuickRounded in 64 bits: the same answer wherever it gives one). From the value's bits,
// x * 10^decimals (x = |value| at its precision) is q0 + r / 2^sh, below 2^60 for a double and 2^31
// for a single, so no product needs 128 bits but the test of a double's closeness to the half-way
// point. The P-digit text rounded at the decimals is the exact value so rounded when the P-digit grid
// is finer than the decimals' (q0 < 10^(P-1)) and x lies further from the half-way point than the
// P-digit rounding can move it (half a unit of the P-th digit, at most x * 10^(1-P) / 2). Zero is 0;
// a single further than 40 bits below a unit of the decimals, a subnormal or a value that is not
// finite is left to the exact road.
[[gnu::always_inline]] inline bool QuickRoundedSmall(double value, Precision precision, int decimals,
                                                     uint64_t& rounded, bool& negative) {
  uint64_t num = 0;
  int sh = 0;
  if (precision == Precision::Single) {
    const auto b = std::bit_cast<uint32_t>(static_cast<float>(value));
    const int biased = static_cast<int>((b >> 23) & 0xff);
    negative = (b >> 31) != 0;
    if ((b << 1) == 0) {
      rounded = 0;
      return true;
    }
    if (biased == 0 || biased == 0xff) return false;
    sh = 150 - biased - decimals;
    if (sh <= 0 || sh > 40) return false;
    num = ((b & 0x7fffff) | 0x800000) * kPow5Few[decimals];
  } else {
    const auto b = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((b >> 52) & 0x7ff);
    negative = (b >> 63) != 0;
    if ((b << 1) == 0) {
      rounded = 0;
      return true;
    }
    if (biased == 0 || biased == 0x7ff) return false;
    sh = 1075 - biased - decimals;
    if (sh <= 0 || sh >= 64) return false;
    num = ((b & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52)) * kPow5Few[decimals];
  }
  const uint64_t q0 = num >> sh;
  const uint64_t r = num & ((uint64_t{1} << sh) - 1);
  const uint64_t twice = r << 1;
  const uint64_t unit = uint64_t{1} << sh;
  const uint64_t off = twice >= unit ? twice - unit : unit - twice;  // |x - half-way| * 2^(sh+1)
  if (precision == Precision::Single) {
    constexpr uint64_t kGrid = 1000000;  // 10^6
    if (q0 >= kGrid || off * kGrid <= (q0 + 1) << sh) return false;  // both below 2^60
  } else {
    constexpr uint64_t kGrid = 100000000000000;  // 10^14
    using U128 = unsigned __int128;
    if (q0 >= kGrid || static_cast<U128>(off) * kGrid <= static_cast<U128>(q0 + 1) << sh) return false;
  }
  rounded = q0 + (twice > unit ? 1 : 0);
  return true;
}

// The rounding q * 10^-decimals as a double (q below 10^14, an exact double, and decimals at most
// four): one correctly rounded division gives what reading its text gives. Zero is +0.
[[gnu::always_inline]] inline double RoundedValue(uint64_t q, bool negative, int decimals) {
  static constexpr double kExact10[] = {1e0, 1e1, 1e2, 1e3, 1e4};
  if (q == 0) return 0.0;
  const double r = static_cast<double>(q) / kExact10[decimals];
  return negative ? -r : r;
}

// Eight '0' characters.
constexpr uint64_t kZeroChars = 0x3030303030303030ull;

// The eight decimal digits of v < 10^8 (leading zeros included) as the bytes of a word, the first
// digit in the lowest byte: the two halves of four digits, then the pairs, then the single digits
// are split in all lanes of the word at once, by multiplying with a reciprocal of 100 (exact below
// 10^4) and of 10 (exact below 100), instead of a division for every pair of digits in a loop.
[[gnu::always_inline]] inline uint64_t EightDigits(uint64_t v) {
  const uint64_t halves = v / 10000 | (v % 10000) << 32;
  const uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007Full;
  const uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
  return (tens | (pairs - tens * 10) << 8) | kZeroChars;
}

// How many of the last `decimals` digits (of the word of the last eight) are zeros.
[[gnu::always_inline]] inline int TrailingZeroDigits(uint64_t last, int decimals) {
  return std::min(std::countl_zero(last ^ kZeroChars) >> 3, decimals);
}

// The point and the mask's decimals from the last of them in `word` (the rounding's last eight
// digits), down to the last one that is not zero or is required. Writes 8 bytes from o.
[[gnu::always_inline]] inline char* PutMaskFraction(const MaskShape& shape, uint64_t word, char* o) {
  const int decimals = shape.fracMax;
  const uint64_t fraction = word >> (8 * (8 - decimals)) << 8 | '.';
  std::memcpy(o, &fraction, 8);
  // Every decimal required ("0.00", the elevations): no trailing zeros to look for.
  return o + 1 + (shape.fracMin == decimals ? decimals
                                            : std::max(decimals - TrailingZeroDigits(word, decimals), shape.fracMin));
}

// A mask of placeholders only with up to three decimals ("####0.00", "####0.0#", "0.000", "0"), and
// a rounding the quick road decided, of at most eight digits in all: the digits from one word, the
// point and the decimals down to the last one that is not zero or is required. nullptr (nothing of
// use written) for more digits than that. From the rounding's digits (`word`, EightDigits of it).
[[gnu::always_inline]] inline char* PutQuickDigits(const MaskShape& shape, bool negative, uint64_t word, char* o) {
  const int decimals = shape.fracMax;
  const int digits = 8 - (std::countr_zero(word ^ kZeroChars) >> 3);  // 0 for 0
  const int wholeCount = std::max(digits - decimals, shape.intRequired);
  const int count = wholeCount + decimals;
  if (count > 8) return nullptr;
  *o = '-';
  o += negative ? 1 : 0;
  if (count != 0) {
    const uint64_t shown = word >> (8 * (8 - count));  // the last `count` digits, the first lowest
    std::memcpy(o, &shown, 8);
    o += wholeCount;
    if (shape.hasPoint) o = PutMaskFraction(shape, word, o);
  } else if (shape.hasPoint) {
    *o++ = '.';
  }
  return o;
}

// The same from the rounding.
[[gnu::always_inline]] inline char* PutQuickRounded(const MaskShape& shape, bool negative, uint64_t rounded, char* o) {
  if (rounded >= 100000000) return nullptr;
  return PutQuickDigits(shape, negative, EightDigits(rounded), o);
}

// The value q * 10^-decimals (q not 0, below 10^8, decimals at most 8) in the plain form: the whole
// part's digits (none for 0, or "0" with leadingZero), then the point and the fraction without its
// trailing zeros, if any is left. One word of digits: its leading zeros give the count of digits.
// Writes up to 9 bytes past the fraction's end. From q's digits (`word`, EightDigits(q)).
[[gnu::always_inline]] inline char* FewFixedDigits(uint64_t word, int decimals, bool leadingZero, char* o) {
  const int digits = 8 - (std::countr_zero(word ^ kZeroChars) >> 3);
  const int wholeCount = digits > decimals ? digits - decimals : 0;
  if (wholeCount != 0) {
    const uint64_t whole = word >> (8 * (8 - digits));
    std::memcpy(o, &whole, 8);
    o += wholeCount;
  } else if (leadingZero) {
    *o++ = '0';
  }
  const int fracLen = decimals - TrailingZeroDigits(word, decimals);
  if (fracLen != 0) {
    *o = '.';
    const uint64_t fraction = word >> (8 * (8 - decimals));
    std::memcpy(o + 1, &fraction, 8);
    o += 1 + fracLen;
  }
  return o;
}

// The same from q.
[[gnu::always_inline]] inline char* FewFixedChars(uint64_t q, int decimals, bool leadingZero, char* o) {
  return FewFixedDigits(EightDigits(q), decimals, leadingZero, o);
}

inline constexpr uint64_t kPow10[] = {1ull,
                                      10ull,
                                      100ull,
                                      1000ull,
                                      10000ull,
                                      100000ull,
                                      1000000ull,
                                      10000000ull,
                                      100000000ull,
                                      1000000000ull,
                                      10000000000ull,
                                      100000000000ull,
                                      1000000000000ull,
                                      10000000000000ull,
                                      100000000000000ull,
                                      1000000000000000ull,
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};

// The number of decimal digits of v (1 for 0).
[[gnu::always_inline]] inline int DigitCount(uint64_t v) {
  // From the bit length (log10(2) ~ 1233 / 4096): floor(log10(v)) is t or t - 1.
  if (v < 10) return 1;
  const int t = ((64 - std::countl_zero(v)) * 1233) >> 12;
  return t - (v < kPow10[t] ? 1 : 0) + 1;
}

// The last `count` (at most 16) digits of v < 10^count, written so that they end at buf + 24; the
// eight bytes from there on are zeros, so that a copy of 8 or 16 bytes from a digit stays inside buf.
// Returns the word of the last eight digits.
[[gnu::always_inline]] inline uint64_t DigitWords(uint64_t v, int count, char (&buf)[32]) {
  std::memset(buf + 24, 0, 8);
  uint64_t last = 0;
  if (count <= 8) {
    last = EightDigits(v);
  } else {
    const uint64_t high = v / 100000000;
    const uint64_t first = EightDigits(high);
    std::memcpy(buf + 8, &first, 8);
    last = EightDigits(v - high * 100000000);
  }
  std::memcpy(buf + 16, &last, 8);
  return last;
}

// The value q * 10^-decimals (q not 0, below 10^16, decimals at most 8) in the plain form: the whole
// part's digits (none for 0, or "0" with leadingZero), then the point and the fraction without its
// trailing zeros, if any is left.
[[gnu::always_inline]] inline char* FixedChars(uint64_t q, int decimals, bool leadingZero, char* o) {
  if (q < 100000000) return FewFixedChars(q, decimals, leadingZero, o);
  const int digits = DigitCount(q);
  const int wholeCount = digits > decimals ? digits - decimals : 0;
  const int count = wholeCount + decimals;
  char buf[32];
  const uint64_t last = DigitWords(q, count, buf);
  const char* from = buf + 24 - count;
  if (wholeCount != 0) {
    std::memcpy(o, from, 8);
    if (wholeCount > 8) std::memcpy(o + 8, from + 8, 8);
    o += wholeCount;
  } else if (leadingZero) {
    *o++ = '0';  // q is not 0, so a fraction follows
  }
  const int fracLen = decimals - TrailingZeroDigits(last, decimals);
  if (fracLen != 0) {
    *o++ = '.';
    std::memcpy(o, buf + 24 - decimals, 8);
    o += fracLen;
  }
  return o;
}

// The plain text's quick road (PlainChars in numtext.cpp, inline for the DXF writer, which writes
// millions of coordinates): the value's P-digit text (P = 15 for a double, 7 for a single) when it
// has at most four decimals, for a double of 2^-13 up to 2^37 and a single of 2^-13 up to 2^10 (and
// x * 10^4 below 10^P). From the value's bits, x * 10^4 (x = |value| at its precision) is
// q0 + r / 2^sh; the P-digit text is g * 10^-4 for the integer g nearest to it when x lies nearer to
// g than half a unit of the P-th digit (10^(nd-P) / 2 units of the decimals, x * 10^4 lying in
// [10^(nd-1), 10^nd)): a tie of the P-th digit could go either way. Such a text, from 10^-4 up to
// 10^11 (10^3 for a single), is never in the exponent form. Written as the plain form, with a blank
// before a value that is not negative when blankBefore asks for it and a zero before the point of a
// value below 1 when leadingZero does; nullptr (nothing written) for every other value.
[[gnu::always_inline]] inline char* QuickPlainChars(double value, Precision precision, bool leadingZero,
                                                    bool blankBefore, char* o) {
  uint64_t num = 0;
  int sh = 0;
  bool negative = false;
  int digits = 15;
  if (precision == Precision::Single) {
    const auto b = std::bit_cast<uint32_t>(static_cast<float>(value));
    const int biased = static_cast<int>((b >> 23) & 0xff);
    if (biased < 127 - 13 || biased > 127 + 9) return nullptr;
    negative = (b >> 31) != 0;
    num = uint64_t{(b & 0x7fffff) | 0x800000} * 625;  // below 2^34
    sh = 146 - biased;                                  // 10 to 32
    digits = 7;
  } else {
    const auto b = std::bit_cast<uint64_t>(value);
    const int biased = static_cast<int>((b >> 52) & 0x7ff);
    if (biased < 1023 - 13 || biased > 1023 + 36) return nullptr;
    negative = (b >> 63) != 0;
    num = ((b & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52)) * 625;  // below 2^63
    sh = 1071 - biased;                                                    // 12 to 61
  }
  const uint64_t q0 = num >> sh;  // at least 1 (x is at least 2^-13)
  const uint64_t unit = uint64_t{1} << sh;
  const uint64_t r = num & (unit - 1);
  const int nd = DigitCount(q0);
  if (nd > digits) return nullptr;
  const bool up = (r << 1) >= unit;
  const uint64_t dist = up ? unit - r : r;
  using U128 = unsigned __int128;
  if (static_cast<U128>(dist) * (2 * kPow10[digits - nd]) >= unit) return nullptr;
  *o = negative ? '-' : ' ';
  o += negative || blankBefore ? 1 : 0;
  return FixedChars(q0 + (up ? 1 : 0), 4, leadingZero, o);
}

// A rounding the quick road decided (QuickRoundedSmall at `decimals`, at most three, of a single) in
// a form of RoundedSingleChars at o (room for kQuickMaskRoom), from its digits (`word`,
// EightDigits(q)). q is at most 10^6: the single nearest q * 10^-decimals (through the double nearest
// it) has that decimal as its 7-digit text, as a single's spacing is below a unit of its 7th digit
// there (every q up to 10^6 at every such decimal is held to the composed forms by
// number_bytes_test). Zero has no sign.
[[gnu::always_inline]] inline char* PutRoundedSingleDigits(bool negative, uint64_t word, int decimals,
                                                           RoundedSingleForm form, char* o) {
  if (word == kZeroChars) {
    if (form == RoundedSingleForm::NumberText) *o++ = ' ';
    *o++ = '0';
    return o;
  }
  if (negative) {
    *o++ = '-';
  } else if (form == RoundedSingleForm::NumberText) {
    *o++ = ' ';
  }
  return FewFixedDigits(word, decimals, form == RoundedSingleForm::LeadingZero, o);
}

// The same from q.
[[gnu::always_inline]] inline char* PutRoundedSingle(bool negative, uint64_t q, int decimals, RoundedSingleForm form,
                                                     char* o) {
  return PutRoundedSingleDigits(negative, EightDigits(q), decimals, form, o);
}

// RoundedSingleChars' quick road (numtext_rounded.h): the characters at o (room for kQuickMaskRoom),
// or nullptr when the rounding takes another road. decimals at most three.
[[gnu::always_inline]] inline char* QuickRoundedSingleChars(double value, int decimals, RoundedSingleForm form,
                                                            char* o) {
  uint64_t q = 0;
  bool negative = false;
  if (!QuickRoundedSmall(value, Precision::Single, decimals, q, negative)) return nullptr;
  return PutRoundedSingle(negative, q, decimals, form, o);
}

// The quick road of a mask: value's text through shape at o (room for kQuickMaskRoom), or nullptr
// when it takes another road.
[[gnu::always_inline]] inline char* QuickMaskChars(double value, const MaskShape& shape, Precision precision, char* o) {
  uint64_t rounded = 0;
  bool negative = false;
  if (!shape.quickFew || !QuickRoundedSmall(value, precision, shape.fracMax, rounded, negative)) return nullptr;
  return PutQuickRounded(shape, negative && rounded != 0, rounded, o);
}

}  // namespace numtext_detail

// A masked number written into a line's room: `o` lies in room taken with AppendRoom(out, ...) and
// has kQuickMaskRoom + `rest` bytes from it, `rest` what the line writes after this number. The
// quick road writes in place; any other number ends the room, is appended as AppendMask appends it
// and room for `rest` is taken again. Returns where the line goes on. The same characters as
// AppendMask(out, value, mask, precision).
[[gnu::always_inline]] inline char* PutMask(QByteArray& out, char* o, double value, const NumberMask& mask,
                                            Precision precision, qsizetype rest) {
  if (char* end = numtext_detail::QuickMaskChars(value, mask.shape(), precision, o)) return end;
  AppendEnd(out, o);
  AppendMask(out, value, mask, precision);
  return AppendRoom(out, rest);
}

}  // namespace velmora
