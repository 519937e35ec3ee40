#pragma once
// Lines of the multi-point reports as GBK bytes, built into a point's block on a worker thread. A
// report has some twenty lines a point: the pieces are appended in place (platform/byte_append.h)
// and the labels encoded once, not a call into the byte array and an encoding each.
#include <QByteArray>
#include <QStringView>

#include <cassert>
#include <cstring>
#include <string_view>

#include "geodesy/angle_text.h"
#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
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
  void bytes(std::string_view text) {
    std::memcpy(o_, text.data(), text.size());
    o_ += text.size();
  }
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
  void rounded(double v, int decimals) { o_ = RoundedNumberTextChars(v, decimals, o_); }
  // plain(v) and bare(v) of a value read from `field` (v is StrictNumber(field)): the field's own
  // bytes where they are the text (PlainLengthInField).
  void plain(double v, std::string_view field) {
    const size_t n = PlainLengthInField(field);
    if (n == 0) return plain(v);
    std::memcpy(o_, field.data(), n);
    o_ += n;
  }
  void bare(double v, std::string_view field) {
    const size_t n = PlainLengthInField(field);
    if (n == 0) return bare(v);
    if (field[0] != '-') *o_++ = ' ';
    std::memcpy(o_, field.data(), n);
    o_ += n;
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
  const qsizetype bound_;
};

// Room for the pieces of a block (Block's bound).
inline constexpr qsizetype kLineRoom = kLabelRoom + 2;
inline constexpr qsizetype kNumberRoom = kLineRoom + kNumberTextChars;
inline constexpr qsizetype MaskedRoom(std::string_view mask) { return kLineRoom + static_cast<qsizetype>(MaskCharsBound(mask.size())); }
inline constexpr qsizetype kAngleRoom = kLineRoom + static_cast<qsizetype>(kDmsGbkCharsBound);

}  // namespace velmora::report_lines
