#pragma once
// Whole powers x^3 ... x^8 with exactly the bits std::pow gives, at a fraction of its cost.
//
// The series and numeric formulas take their powers as powers (std::pow): a product of the same
// factors rounds after every step and differs from the power in the last bit for many inputs, and
// the outputs are compared byte for byte. A zone change spent a fifth of its time in std::pow.
//
// Why the quick road gives std::pow's bits:
// - The power is formed as an unevaluated sum hi + lo of two doubles, one exact product step at a
//   time (the error-free product of two doubles, then the low part's product added in). Each step
//   adds a relative error of at most about 4·2^-106, so after at most seven steps hi + lo is within
//   2^-48 of a unit in the last place (ulp) of the exact power; hi is hi + lo rounded to nearest,
//   |lo| <= ulp(hi)/2.
// - When |lo| <= 0.45 ulp(hi) and hi is not a power of two (its neighbours both lie one ulp away),
//   the exact power lies within 0.45 ulp (+ 2^-48) of hi and at least 0.55 ulp (- 2^-48) from every
//   other double.
// - The C library's pow (the one this program links: glibc 2.28 and later) states a worst-case error
//   of 0.54 ulp in its source, so it cannot return anything but hi there. Nearer to a half-way
//   point, at a power of two, and outside the range below (|x| from 2^-60 to 2^60, so every power
//   up to the eighth stays far inside the normal range), std::pow itself is called: about one value
//   in ten.
// - pow(-x, n) is pow(x, n) with the sign of (-1)^n in that library, and so it is here.
// power_test checks the quick road against std::pow on some millions of values across the ranges
// the formulas use.
#include <bit>
#include <cmath>
#include <cstdint>

namespace velmora {

namespace integer_power {

// An exact product a·b = hi + lo.
struct Pair {
  double hi, lo;
};

// Veltkamp's split and Dekker's product: exact without a fused multiply-add (where the target has
// none, the compiler cannot fuse these steps either).
[[gnu::always_inline]] inline Pair DekkerProduct(double a, double b) {
  const double p = a * b;
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double ca = kSplitter * a, cb = kSplitter * b;
  const double ah = ca - (ca - a), al = a - ah;
  const double bh = cb - (cb - b), bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

// The exact product: one fused multiply-add where the build targets processors that have it, Dekker's
// product otherwise. Both give the exact error, so the bits are the same either way. The build does
// not target them (nothing else may be fused: a contracted sum of the formulas would change their
// last bits), and no wider instruction is mixed in here by hand: a worker started from a thread whose
// wide registers' upper halves were in use (a window's thread) ran every plain instruction beside
// such a one several times slower.
[[gnu::always_inline]] inline Pair TwoProduct(double a, double b) {
#if defined(__FMA__)
  const double p = a * b;
  return {p, std::fma(a, b, -p)};
#else
  return DekkerProduct(a, b);
#endif
}

constexpr double kLow = 0x1p-60, kHigh = 0x1p60;

// True when the exact power hi + lo decides std::pow's bits: |lo| at most 0.45 ulp(hi), and hi no
// power of two (0, which stands for a value outside the quick range, is none either). The bound is
// asked of the addition itself, not of an ulp built from hi's exponent: hi + lo·10/9 rounds back to
// hi exactly when |lo·10/9| is at most half an ulp, which is |lo| <= 0.45 ulp to within a relative
// 2^-51 (the rounding of 10/9 and of the product), far inside the room between 0.45 and the 0.46 the
// library's 0.54 leaves. Some forty powers a point of a zone change ask it.
[[gnu::always_inline]] inline bool Decided(double hi, double lo) {
  constexpr double kHalfOver045 = 10.0 / 9.0;  // 0.5 / 0.45
  if (hi + lo * kHalfOver045 != hi) return false;
  return (std::bit_cast<uint64_t>(hi) << 12) != 0;  // a power of two (or 0) has no fraction bits
}

}  // namespace integer_power

// x^2 ... x^Highest of one value; operator[] gives std::pow(x, n) for n from 3 to Highest. The square
// is not offered: the compiler turns std::pow(x, 2) into x * x, which is what the formulas use.
//
// The exact sums of every power are formed at once (each is a step on the one before), but whether
// a sum decides std::pow's bits is asked only of the powers a formula takes (the series take two or
// three of four or five, a numeric engine three of six).
template <int Highest>
class IntegerPowers {
  static_assert(Highest >= 3 && Highest <= 8);

 public:
  explicit IntegerPowers(double x) : x_(x) {
    using namespace integer_power;
    const double a = std::fabs(x);
    if (!(a >= kLow && a <= kHigh)) {
      for (Pair& p : p_) p = {0, 0};  // 0 is never decided: std::pow
      return;
    }
    build(a, [](double u, double v) { return TwoProduct(u, v); });
  }

  double operator[](int n) const {
    const integer_power::Pair& p = p_[n - 3];
    if (!integer_power::Decided(p.hi, p.lo)) return std::pow(x_, n);
    return (n % 2 == 1 && x_ < 0) ? -p.hi : p.hi;
  }
  // True when the quick road decides x^n (std::pow is not called for it).
  bool quick(int n) const { return integer_power::Decided(p_[n - 3].hi, p_[n - 3].lo); }

 private:
  // |x|^3 ... |x|^Highest as exact sums hi + lo, each from the one before.
  template <class Product>
  [[gnu::always_inline]] void build(double a, Product product) {
    using integer_power::Pair;
    Pair p = product(a, a);
    for (int n = 3; n <= Highest; ++n) {
      const Pair step = product(p.hi, a);
      const double tail = p.lo * a + step.lo;
      const double hi = step.hi + tail;
      p = {hi, tail - (hi - step.hi)};
      p_[n - 3] = p;
    }
  }

  double x_;
  integer_power::Pair p_[Highest - 2];  // {0, 0}: left to std::pow
};

// std::pow(x, 4) alone, with its bits as IntegerPowers<4> gives them, built in one step fewer: the
// exact square of the exact square a² = h + l, h² exact as a pair and 2·h·l added in (l² lies below
// 2^-104 of the power and is left out, an error of the size of one step's). A formula that takes
// only x⁴ (sin⁴φ of every meridian arc, tan⁴B) does not build x³ on the way.
[[gnu::always_inline]] inline double FourthPower(double x) {
  using namespace integer_power;
  const double a = std::fabs(x);
  if (!(a >= kLow && a <= kHigh)) return std::pow(x, 4);
  const auto fourth = [a](auto product) {
    const Pair square = product(a, a);
    const Pair step = product(square.hi, square.hi);
    const double tail = 2 * square.hi * square.lo + step.lo;
    const double hi = step.hi + tail;
    return Pair{hi, tail - (hi - step.hi)};
  };
  const Pair p = fourth([](double u, double v) { return TwoProduct(u, v); });
  return Decided(p.hi, p.lo) ? p.hi : std::pow(x, 4);
}

}  // namespace velmora
