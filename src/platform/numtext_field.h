#pragma once
// The strict reading of a number field with its usual form inline, for the readers that read
// millions of fields (section records, field books, point files; the standard file's trailer values,
// read back from their texts by its writer): a call a field, and the
// optional's way back through memory, cost a fifth of the reading. Everyone else reads fields through numtext.h's
// StrictNumber, which is this.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

namespace numtext_detail {

// The form nearly every field of a file has, read in one loop over its bytes: an optional "-",
// digits with at most one point, nothing else (no blanks, no exponent), at most 19 digits forming an
// exact double. Its value is then one correctly rounded division, the one the full reading makes of
// the same text. False for anything else.
[[gnu::always_inline]] inline bool PlainDecimal(std::string_view bytes, double& value, int& decimals) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  const bool negative = p != end && *p == '-';
  p += negative ? 1 : 0;
  const char* const first = p;
  const char* point = nullptr;
  uint64_t m = 0;
  for (; p != end; ++p) {
    const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(*p)) - '0';
    if (d <= 9) {
      m = m * 10 + d;
      continue;
    }
    if (*p != '.' || point) return false;
    point = p;
  }
  const auto digits = (end - first) - (point ? 1 : 0);
  if (digits == 0 || digits > 19 || m >= (uint64_t{1} << 53)) return false;
  static constexpr double kExact10[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  decimals = point ? static_cast<int>(end - point - 1) : 0;
  const double v = static_cast<double>(m) / kExact10[decimals];
  value = negative ? -v : v;
  return true;
}

// The full reading of a field the usual form does not take (numtext.cpp).
std::optional<double> StrictNumberBeyondPlain(std::string_view bytes);

}  // namespace numtext_detail

// StrictNumber (numtext.h) inline: true and the number in `value`, or false where StrictNumber gives
// nullopt (a value handed back in registers, not through an optional in memory). `decimals` (when
// given) takes the field's decimals where it has the usual form (an optional "-", digits with at
// most one point), -1 where it took the full reading (blanks, "+", an exponent, long digits).
[[gnu::always_inline]] inline bool StrictNumberInline(std::string_view bytes, double& value, int* decimals = nullptr) {
  int places = 0;
  if (numtext_detail::PlainDecimal(bytes, value, places)) {
    if (decimals) *decimals = places;
    return true;
  }
  if (decimals) *decimals = -1;
  const std::optional<double> v = numtext_detail::StrictNumberBeyondPlain(bytes);
  value = v.value_or(0);
  return v.has_value();
}

}  // namespace velmora
