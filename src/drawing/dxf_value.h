#pragma once
// A value handed to the DXF writer: a whole number, a single, a double or a text.
//
// The drawing code computes coordinates in whichever precision its data has, and the digits a
// drawing shows depend on it: a single is written from its 7 significant digits, a double from 15.
// So the value keeps its kind, and the arithmetic the drawing code does on it follows the kinds of
// its operands:
//   whole number + whole number -> whole number
//   single + single, single + small whole number (|n| <= 32767) -> single, computed in float
//   single + large whole number, anything + double -> double
//   a text in arithmetic counts as its number when the whole text is one, else 0 (a double)
// A literal with a fraction (8.2) is a double, a literal without one (30) a whole number, so
// `Y0 + H - 30` with a single H stays single while `Y0 + T + 8.2` becomes double.
#include <QString>

#include <concepts>
#include <cstdint>

#include "platform/numtext.h"

namespace velmora {

class DxfValue {
 public:
  enum class Kind { Integer, Single, Double, Text };

  DxfValue() = default;  // the whole number 0
  template <std::integral T>
  DxfValue(T v) : kind_(Kind::Integer), number_(static_cast<double>(v)) {}  // NOLINT(implicit)
  DxfValue(float v) : kind_(Kind::Single), number_(static_cast<double>(v)) {}  // NOLINT(implicit)
  DxfValue(double v) : kind_(Kind::Double), number_(v) {}  // NOLINT(implicit)
  DxfValue(const QString& text) : kind_(Kind::Text), text_(text) {}  // NOLINT(implicit)
  DxfValue(const char* utf8) : kind_(Kind::Text), text_(QString::fromUtf8(utf8)) {}  // NOLINT
  DxfValue(const char16_t* text) : kind_(Kind::Text), text_(QString::fromUtf16(text)) {}  // NOLINT

  static DxfValue single(double v) { return DxfValue(static_cast<float>(v)); }
  // A measure as the drawing code writes it as a literal: a whole number where it has no fraction
  // (so it keeps the kind of the value it is added to: a single page origin stays single), a double
  // otherwise.
  static DxfValue literal(double v);

  Kind kind() const { return kind_; }
  bool isText() const { return kind_ == Kind::Text; }
  // The number the value stands for (a text: its number, read whole; 0 when it is none).
  double number() const { return kind_ == Kind::Text ? textNumber() : number_; }
  // The precision its digits are written with: 7 for a single, 15 otherwise.
  Precision precision() const { return kind_ == Kind::Single ? Precision::Single : Precision::Double; }

  // The four value forms of a drawing line. A text is written unchanged by all of them (the masked
  // form formats a text that is a number as that number).
  QString bare() const;                     // " 12.5 ", "-3 ", " .5 "
  QString numberText() const;               // " 12.5", "-3"
  QString masked(QStringView mask) const;   // "####0.0#": "3.0", "3.46"
  // The text a text value holds (empty for a number).
  const QString& text() const { return text_; }

  // A double with any other number gives a double (most of a drawing's arithmetic: coordinates
  // from page origins and measured values), inline; every other case out of line.
  friend DxfValue operator+(const DxfValue& a, const DxfValue& b) {
    return BothNumbersOneDouble(a, b) ? DxfValue(a.number_ + b.number_) : Sum(a, b);
  }
  friend DxfValue operator-(const DxfValue& a, const DxfValue& b) {
    return BothNumbersOneDouble(a, b) ? DxfValue(a.number_ - b.number_) : Difference(a, b);
  }
  friend DxfValue operator*(const DxfValue& a, const DxfValue& b) {
    return BothNumbersOneDouble(a, b) ? DxfValue(a.number_ * b.number_) : Product(a, b);
  }
  // Half of the value: a single or a small whole number gives a single, anything else a double.
  DxfValue half() const;

 private:
  double textNumber() const;
  static bool BothNumbersOneDouble(const DxfValue& a, const DxfValue& b) {
    return (a.kind_ == Kind::Double || b.kind_ == Kind::Double) && a.kind_ != Kind::Text && b.kind_ != Kind::Text;
  }
  static DxfValue Sum(const DxfValue& a, const DxfValue& b);
  static DxfValue Difference(const DxfValue& a, const DxfValue& b);
  static DxfValue Product(const DxfValue& a, const DxfValue& b);

  Kind kind_ = Kind::Integer;
  double number_ = 0;
  QString text_;
};

}  // namespace velmora
