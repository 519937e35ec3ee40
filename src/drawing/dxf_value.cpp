#include "drawing/dxf_value.h"

#include <cmath>

#include "platform/numtext.h"

namespace velmora {
namespace {

constexpr double kSmallWhole = 32767;

// The kind of a + b (and a - b, a * b) for two numeric kinds.
DxfValue::Kind Combined(const DxfValue& a, const DxfValue& b) {
  using K = DxfValue::Kind;
  const K ka = a.isText() ? K::Double : a.kind();
  const K kb = b.isText() ? K::Double : b.kind();
  if (ka == K::Double || kb == K::Double) return K::Double;
  if (ka == K::Integer && kb == K::Integer) return K::Integer;
  // One is a single; the other a single or a whole number.
  const DxfValue& other = ka == K::Single ? b : a;
  const K ko = ka == K::Single ? kb : ka;
  if (ko == K::Integer && std::fabs(other.number()) > kSmallWhole) return K::Double;
  return K::Single;
}

template <typename Op>
DxfValue Apply(const DxfValue& a, const DxfValue& b, Op op) {
  switch (Combined(a, b)) {
    case DxfValue::Kind::Integer:
      return DxfValue(static_cast<long long>(TruncateToInt64(op(a.number(), b.number()))));
    case DxfValue::Kind::Single:
      return DxfValue(op(static_cast<float>(a.number()), static_cast<float>(b.number())));
    default:
      return DxfValue(op(a.number(), b.number()));
  }
}

}  // namespace

DxfValue DxfValue::literal(double v) {
  if (v == std::trunc(v) && std::fabs(v) <= 2147483647.0) return DxfValue(static_cast<int>(v));
  return DxfValue(v);
}

// No field of a file reaches here (a drawing's texts in arithmetic are its own numbers): read whole.
double DxfValue::textNumber() const { return StrictNumber(text_).value_or(0.0); }

QString DxfValue::bare() const { return isText() ? text_ : BareNumber(number_, precision()); }

QString DxfValue::numberText() const { return isText() ? text_ : NumberText(number_, precision()); }

QString DxfValue::masked(QStringView mask) const {
  if (!isText()) return FormatMask(number_, mask, precision());
  const std::optional<double> n = StrictNumber(text_);
  return n ? FormatMask(*n, mask) : text_;
}

DxfValue DxfValue::Sum(const DxfValue& a, const DxfValue& b) {
  return Apply(a, b, [](auto x, auto y) { return x + y; });
}

DxfValue DxfValue::Difference(const DxfValue& a, const DxfValue& b) {
  return Apply(a, b, [](auto x, auto y) { return x - y; });
}

DxfValue DxfValue::Product(const DxfValue& a, const DxfValue& b) {
  return Apply(a, b, [](auto x, auto y) { return x * y; });
}

DxfValue DxfValue::half() const {
  const bool single = kind_ == Kind::Single || (kind_ == Kind::Integer && std::fabs(number_) <= kSmallWhole);
  if (single) return DxfValue(static_cast<float>(number_) / 2.0f);
  return DxfValue(number() / 2.0);
}

}  // namespace velmora
