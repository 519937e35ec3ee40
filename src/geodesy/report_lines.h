#pragma once
// Lines of the multi-point reports as GBK bytes, built into a point's block on a worker thread. A
// report has some twenty lines a point: the pieces are appended in place (platform/byte_append.h)
// and the labels encoded once, not a call into the byte array and an encoding each.
#include <QByteArray>
#include <QStringView>

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "geodesy/angle_text.h"
#include "geodesy/decimal_rounding.h"
#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_inline.h"
#include "platform/numtext_rounded.h"

namespace velmora::report_lines {

// The length of a field's single-precision plain text within it, or 0: PlainLengthInField's text
// where it has at most 6 significant digits. Such a decimal comes back as itself from the 7-digit
// text of the single taken from the double nearest it (ToSingle: a single's spacing stays below a
// unit of its 7th digit there), and lies from 1 below 10^6, so never in the exponent form. A Release
// check held every such decimal to the formatter's text. A zone change writes an elevation a point.
inline size_t SinglePlainLengthInField(std::string_view field) {
  // The text is digits, perhaps a "-" and a point: six bytes or fewer hold at most six digits, nine
  // or more at least seven.
  const size_t n = PlainLengthInField(field);
  if (n <= 6) return n;
  if (n >= 9) return 0;
  const bool point = std::string_view(field.data(), n).find('.') != std::string_view::npos;
  const size_t marks = (field[0] == '-' ? 1 : 0) + (point ? 1 : 0);
  return n - marks <= 6 ? n : 0;
}

// The texts of the thousandths 0 to 999 as a number's fraction is written: the point and the digits
// without trailing zeros (".5", ".25", ".125"), nothing for 0; each in the bytes of a word, the point
// in the lowest, and its length.
struct ThousandthsTexts {
  uint32_t text[1000] = {};
  uint8_t size[1000] = {};
};
constexpr ThousandthsTexts MakeThousandthsTexts() {
  ThousandthsTexts t;
  for (uint32_t f = 1; f < 1000; ++f) {
    const uint32_t digits[3] = {f / 100, f / 10 % 10, f % 10};
    const uint32_t count = digits[2] != 0 ? 3 : digits[1] != 0 ? 2 : 1;
    t.text[f] = '.';
    for (uint32_t i = 0; i < count; ++i) t.text[f] |= ('0' + digits[i]) << (8 * (i + 1));
    t.size[f] = static_cast<uint8_t>(count + 1);
  }
  return t;
}
inline constexpr ThousandthsTexts kThousandthsTexts = MakeThousandthsTexts();

// RoundedNumberTextChars(v, 3, out), its common case inline: a zone change writes four such
// coordinates a point (" 5100608.558"), and the call, the choice of roads and the digits one word at
// a time cost some 190 instructions each. Where the product decides the rounding (QuickUnits: the
// 15-digit text, the exact value and the product round alike) to q thousandths, 1 <= q < 10^11, the
// text is q's decimal itself (a double keeps 15 significant digits): a blank or "-", the whole part's
// digits (none below 1) and the fraction without its trailing zeros. Any other value, and zero, takes
// RoundedNumberTextChars. report_lines_test holds the two to the same bytes.
[[gnu::always_inline]] inline char* RoundedThreeChars(double v, char* out) {
  using numtext_detail::EightDigits;
  using numtext_detail::kZeroChars;
  double units = 0;
  if (!QuickUnits(std::fabs(v), 3, units) || !(units >= 1 && units < 1e11)) return RoundedNumberTextChars(v, 3, out);
  const auto q = static_cast<uint64_t>(units);
  const uint64_t whole = q / 1000;
  const auto fraction = static_cast<uint32_t>(q - whole * 1000);
  *out = v < 0 ? '-' : ' ';
  char* o = out + 1;
  if (whole != 0) {
    // Eight digits, the first in the lowest byte: shifted past the leading zeros and stored whole.
    const uint64_t word = EightDigits(whole);
    const int leading = std::countr_zero(word ^ kZeroChars) >> 3;
    const uint64_t shown = word >> (8 * leading);
    std::memcpy(o, &shown, 8);
    o += 8 - leading;
  }
  std::memcpy(o, &kThousandthsTexts.text[fraction], 4);
  return o + kThousandthsTexts.size[fraction];
}

// n bytes from `from` copied to `to` without a call; returns the end. The pieces of a line (a name, a
// code, a number's text) are mostly shorter than 17 bytes, and a call of memcpy for each costs more
// than the copy: two moves of 8 (or 4, or 1) bytes that may overlap, reading and writing only the n.
[[gnu::always_inline]] inline char* CopyBytes(char* to, const char* from, size_t n) {
  if (n >= 8 && n <= 16) {
    uint64_t head = 0, tail = 0;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4 && n < 8) {
    uint32_t head = 0, tail = 0;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n < 4) {
    if (n != 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  } else {
    std::memcpy(to, from, n);
  }
  return to + n;
}

// Room a label takes at a cursor: labels this long or shorter are copied whole, a fixed size the
// compiler writes as two moves, and the cursor steps on by their length.
inline constexpr qsizetype kLabelRoom = 32;

// The GBK bytes of a text repeated for every point.
struct Gbk {
  explicit Gbk(QStringView text) : bytes(EncodeGbk(text)) {
    if (bytes.size() <= kLabelRoom) std::memcpy(padded, bytes.constData(), static_cast<size_t>(bytes.size()));
  }
  operator std::string_view() const { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }
  QByteArray bytes;
  char padded[kLabelRoom] = {};  // the bytes and zeros after them, when they fit
};

inline void Put(QByteArray& r, std::string_view bytes) {
  char* at = AppendRoom(r, static_cast<qsizetype>(bytes.size()));
  std::memcpy(at, bytes.data(), bytes.size());
  AppendEnd(r, at + bytes.size());
}
inline void End(QByteArray& r) { Put(r, "\r\n"); }
// A text encoded on the way (the header's lines).
inline void Line(QByteArray& r, QStringView text) {
  AppendGbk(text, r);
  End(r);
}
// A label and a bare number (" 13 ").
inline void Bare(QByteArray& r, std::string_view label, double v) {
  Put(r, label);
  AppendBareNumber(r, v);
  End(r);
}

// A point's lines written at a cursor into room taken once, `bound` bytes at most (the block's
// pieces: kLabelRoom a label, kNumberTextChars a plain number, MaskCharsBound a masked one,
// kDmsGbkCharsBound an angle, the size of a name): a report writes some twenty lines a point, and a
// test of the room and a call for each piece cost as much as the numbers. The bytes are those of
// the functions above.
class Block {
 public:
  Block(QByteArray& out, qsizetype bound) : out_(out), begin_(AppendRoom(out, bound)), o_(begin_), bound_(bound) {}
  ~Block() {
    assert(o_ - begin_ <= bound_);
    AppendEnd(out_, o_);
  }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  // A literal of ASCII bytes ("N=", ",,").
  template <size_t N>
  void put(const char (&ascii)[N]) {
    std::memcpy(o_, ascii, N - 1);
    o_ += N - 1;
  }
  [[gnu::always_inline]] void put(const Gbk& label) {
    const auto n = static_cast<size_t>(label.bytes.size());
    if (n <= static_cast<size_t>(kLabelRoom)) std::memcpy(o_, label.padded, kLabelRoom);
    else std::memcpy(o_, label.bytes.constData(), n);
    o_ += n;
  }
  void put(const QByteArray& bytes) {
    std::memcpy(o_, bytes.constData(), static_cast<size_t>(bytes.size()));
    o_ += bytes.size();
  }
  // Bytes written before, such as a number's text that the row holds as well.
  [[gnu::always_inline]] void bytes(std::string_view text) { o_ = CopyBytes(o_, text.data(), text.size()); }
  void byte(char c) { *o_++ = c; }
  void end() { put("\r\n"); }

  template <class Label>
  void line(const Label& label) {
    put(label);
    end();
  }
  // A label and the bytes of a text (a point's name).
  template <class Label>
  void line(const Label& label, const QByteArray& text) {
    put(label);
    put(text);
    end();
  }
  // A label and bytes written before.
  template <class Label>
  void text(const Label& label, std::string_view text) {
    put(label);
    bytes(text);
    end();
  }
  // Numbers: masked ("#######0.000"), plain (shortest), a rounded number's text (" 480.252").
  void masked(double v, std::string_view mask) { o_ = MaskChars(v, mask, Precision::Double, o_); }
  void masked(double v, const NumberMask& mask) { o_ = MaskChars(v, mask, Precision::Double, o_); }
  void plain(double v) { o_ = PlainNumberChars(v, Precision::Double, o_); }
  void bare(double v) { o_ = BareNumberChars(v, Precision::Double, o_); }
  void rounded(double v, int decimals) {
    o_ = decimals == 3 ? RoundedThreeChars(v, o_) : RoundedNumberTextChars(v, decimals, o_);
  }
  // plain(v) and bare(v) of a value read from `field` (v is StrictNumber(field)): the field's own
  // bytes where they are the text (PlainLengthInField).
  void plain(double v, std::string_view field) {
    const size_t n = PlainLengthInField(field);
    if (n == 0) return plain(v);
    o_ = CopyBytes(o_, field.data(), n);
  }
  void bare(double v, std::string_view field) {
    const size_t n = PlainLengthInField(field);
    if (n == 0) return bare(v);
    if (field[0] != '-') *o_++ = ' ';
    o_ = CopyBytes(o_, field.data(), n);
    *o_++ = ' ';
  }
  template <class Label, class Mask>
  void masked(const Label& label, double v, const Mask& mask) {
    put(label);
    masked(v, mask);
    end();
  }
  template <class Label>
  void plain(const Label& label, double v) {
    put(label);
    plain(v);
    end();
  }
  template <class Label>
  void bare(const Label& label, double v) {
    put(label);
    bare(v);
    end();
  }
  template <class Label>
  void plain(const Label& label, double v, std::string_view field) {
    put(label);
    plain(v, field);
    end();
  }
  template <class Label>
  void bare(const Label& label, double v, std::string_view field) {
    put(label);
    bare(v, field);
    end();
  }
  template <class Label>
  void rounded(const Label& label, double v, int decimals) {
    put(label);
    rounded(v, decimals);
    end();
  }
  // A label and an angle's D°MM′SS″ text, from degrees (four decimals) or radians (five).
  template <class Label>
  void degrees(const Label& label, double degrees) {
    put(label);
    o_ = DegreesToDmsGbkChars(degrees, o_);
    end();
  }
  template <class Label>
  void radians(const Label& label, double radians) {
    put(label);
    o_ = RadiansToDmsGbkChars(radians, o_);
    end();
  }

 private:
  QByteArray& out_;
  char* const begin_;
  char* o_;
  [[maybe_unused]] const qsizetype bound_;  // read by the assertion only
};

// Room for the pieces of a block (Block's bound).
inline constexpr qsizetype kLineRoom = kLabelRoom + 2;
inline constexpr qsizetype kNumberRoom = kLineRoom + kNumberTextChars;
inline constexpr qsizetype MaskedRoom(std::string_view mask) { return kLineRoom + static_cast<qsizetype>(MaskCharsBound(mask.size())); }
inline constexpr qsizetype kAngleRoom = kLineRoom + static_cast<qsizetype>(kDmsGbkCharsBound);

}  // namespace velmora::report_lines
