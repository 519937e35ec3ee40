#pragma once
// The DXF writer: every drawing of the program goes through it.
//
// A drawing is a sequence of line pairs, a group-code line and a value line, each ending in CR LF,
// in GBK, written in the fixed order header, tables, BeginDxfEntities, entities, EndDxfFile. The
// group-code lines are literals written exactly as the drawings have always carried them (with
// their odd blanks: "  0", " 70", "70"); the value lines take one of four forms:
//   V  DxfValue::bare()        " 12.5 ", "-3 "
//   S  DxfValue::numberText()  " 12.5", "-3"
//   F  DxfValue::masked(mask)  "12.50"
//   T  a text, unchanged
//
// Section, table, entity and sequence words are upper case and integer groups are integers, as the
// DXF reference writes them, and the header names the code page of the texts ($DWGCODEPAGE
// ANSI_936): readers match these words exactly and decode the texts by that code page.
//
// A drawing opened with open(path) is written to a temporary file beside the target; only
// EndDxfFile renames it over the target. A run that stops early (close(), or the writer going out
// of scope) leaves any earlier drawing of that name untouched and no partial file behind.
//
// Lines are collected in a buffer and handed to the file in blocks of a quarter megabyte, whatever
// the drawing's size (its memory stays at a few such buffers); a DxfRecorder (for tests) receives
// them as they are written.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "drawing/dxf_value.h"

namespace velmora {

struct DrawingRunState;

// Where the bytes of a drawing go.
class DxfSink {
 public:
  virtual ~DxfSink() = default;
  // Whole lines, GBK, each ending in CR LF.
  virtual void put(const char* data, qsizetype size) = 0;
  // The first `size` bytes of the writer's buffer, whole lines. A sink that keeps the buffer itself
  // (the file's: no copy) leaves another in `block`, empty; by default the bytes are copied.
  virtual void putBlock(QByteArray& block, qsizetype size) { put(block.constData(), size); }
  // The drawing is complete: keep it. False when it could not be stored.
  virtual bool finish() = 0;
  // The drawing is abandoned: keep nothing.
  virtual void abandon() = 0;
};

// Keeps a drawing in memory, for tests: the lines, or the entities as short texts.
class DxfRecorder : public DxfSink {
 public:
  void put(const char* data, qsizetype size) override { bytes_.append(data, size); }
  bool finish() override { return finished_ = true; }
  void abandon() override {}

  const QByteArray& bytes() const { return bytes_; }
  // Moves the bytes recorded so far into `into` and goes on with an empty record (which keeps the
  // storage `into` held).
  void take(QByteArray& into) {
    into.swap(bytes_);
    bytes_.resize(0);
  }
  bool finished() const { return finished_; }
  void clear() { bytes_.clear(); finished_ = false; }
  // Every line as written (blanks kept, without CR LF).
  QStringList lines() const;
  // The entities, one text each: the entity word, then "code=value" for each following pair, with
  // the blanks around codes and values dropped: "LINE 8=0 10=-45 20=10 11=5 21=10". When the lines
  // hold an ENTITIES section only its entities are listed; otherwise every entity recorded.
  QStringList entities() const;

 private:
  QByteArray bytes_;
  bool finished_ = false;
};

// Splits DXF lines into entity texts as DxfRecorder::entities() does.
QStringList DxfEntityTexts(const QStringList& lines);

// A number's value line in the V form (" 12.5 "), formatted once for a value a drawing writes many
// times over (a grid's crosses share their few abscissas and ordinates).
class DxfBareNumber {
 public:
  explicit DxfBareNumber(const DxfValue& number);  // a number, not a text

 private:
  friend class DxfWriter;
  char chars_[kNumberTextChars + 2]{};
  qsizetype size_;
};

class DxfWriter {
 public:
  // A writer with no drawing open; open() opens one.
  DxfWriter();
  // A writer into the caller's sink (a recorder in tests); the drawing is open at once, and every
  // line reaches the sink as soon as it is written.
  explicit DxfWriter(DxfSink& sink);
  // A writer into the caller's sink that hands its lines over in blocks of about `block` bytes and
  // at handOver(): a part of a drawing drawn into memory (on a thread of its own; make the writer on
  // that thread) at the cost of a copy a block rather than a call a line.
  DxfWriter(DxfSink& sink, qsizetype block);
  ~DxfWriter();  // abandons a drawing that EndDxfFile has not ended
  DxfWriter(const DxfWriter&) = delete;
  DxfWriter& operator=(const DxfWriter&) = delete;

  // Opens the drawing stream for the file at path (written beside it, renamed at the end).
  // False when the temporary file cannot be created.
  bool open(const QString& path);
  // Opens the drawing stream into the caller's sink, in the blocks a file is written in: a drawing
  // the caller puts in place with its other outputs (StagedDxfSink), whose EndDxfFile only stores it.
  void open(DxfSink& sink);
  bool isOpen() const { return sink_ != nullptr; }
  // Closes the drawing stream without keeping the drawing (the end of a run that stopped early).
  void close();

  // Document.
  void WriteDxfHeader();
  void WriteDxfHeaderShort();
  // Reads ViewCenterX, ViewCenterY and ViewHeight of the run state.
  void WriteDxfTablesWithView(const DrawingRunState& run);
  void WriteDxfTables();
  void WriteDxfLinetypeEntries(const QString& solidName);
  void WriteDxfLayerEntries();
  void WriteDxfStyleEntries();
  void BeginDxfEntities();
  // Writes the end of the file, closes the stream and puts the drawing in place. False when the
  // drawing could not be written or renamed (the earlier file of that name is then untouched).
  bool EndDxfFile();

  // Whole DXF lines (GBK, each ending in CR LF) spliced into the drawing as they stand: the bytes
  // another writer drew into memory (a DxfRecorder), for a drawing whose parts are drawn on several
  // threads. Not inside a polyline that still waits for its second vertex.
  void WriteDxfBytes(const char* data, qsizetype size);
  // Hands every line written so far to the sink (a writer with blocks; not inside a polyline that
  // still waits for its second vertex).
  void handOver() { flush(); }

  // Entities. Every writer takes the layer first.
  using V = const DxfValue&;
  void WriteDxfLine(const QString& layer, V x1, V y1, V x2, V y2);
  // The same line from its coordinates' characters.
  using B = const DxfBareNumber&;
  void WriteDxfLine(const QString& layer, B x1, B y1, B x2, B y2);
  void WriteDxfText(const QString& layer, V x, V y, V height, V text, const QString& style, V angle, V justification);
  void WriteDxfTextNarrow(const QString& layer, V x, V y, V height, const QString& text, const QString& style, V angle,
                          V justification);
  void WriteDxfText80(const QString& layer, V x, V y, V height, const QString& text, const QString& style, V angle,
                      V justification);
  void WriteDxfText100(const QString& layer, V x, V y, V height, const QString& text, const QString& style, V angle,
                       V justification);
  // Always in style "Hztxt", whatever style is passed.
  void WriteDxfTextHz(const QString& layer, V x, V y, V height, const QString& text, const QString& style, V angle,
                      V justification);
  void WriteDxfAlignedTextNarrow(const QString& layer, V x, V y, V height, const QString& text, const QString& style,
                                 V angle, V justification);
  void WriteDxfAlignedText(const QString& layer, V x, V y, V height, const QString& text, const QString& style,
                           V angle, V justification);
  // The value with "####0.0#" (one or two decimals).
  void WriteDxfNumberText(const QString& layer, V x, V y, V height, V value, const QString& style, V angle,
                          V justification);
  void WriteDxfNumberText2(const QString& layer, V x, V y, V height, V value, const QString& style, V angle,
                           V justification) {
    WriteDxfNumberText(layer, x, y, height, value, style, angle, justification);
  }
  void WriteDxfNumberText3(const QString& layer, V x, V y, V height, V value, const QString& style, V angle,
                           V justification) {
    WriteDxfNumberText(layer, x, y, height, value, style, angle, justification);
  }
  // The value with "####0" (rounded to a whole number).
  void WriteDxfIntegerText(const QString& layer, V x, V y, V height, V value, const QString& style, V angle,
                           V justification);
  // x and y are not written: the alignment point is both insertion and alignment point.
  void WriteDxfText3D(const QString& layer, V x, V y, V height, V angle, const QString& text, const QString& style,
                      V justification, V alignX, V alignY);
  void WriteDxfCircle(const QString& layer, V centreX, V centreY, V radius);
  void WriteDxfArc(const QString& layer, V centreX, V centreY, V radius, V startAngle, V endAngle);
  // A polyline of any length: the header, one vertex per point, the end, all on one layer. One with
  // fewer than two vertices is left out whole (readers drop it or stop at it): the header and its
  // vertex wait until the second vertex comes.
  void WriteDxfPolylineHeader(const QString& layer, V startWidth, V endWidth);
  void WriteDxfVertex(const QString& layer, V x, V y, V startWidth, V endWidth);
  void WriteDxfSeqend(const QString& layer);
  void WriteDxfRectangle(const QString& layer, V startWidth, V endWidth, V x, V y, V width, V height);
  void WriteDxfWideSegmentClosed(const QString& layer, V startWidth, V endWidth, V x1, V y1, V x2, V y2);
  void WriteDxfWideSegment(const QString& layer, V startWidth, V endWidth, V x1, V y1, V x2, V y2);
  // The apex, then the two ends of the base, `height` above it.
  void WriteDxfTriangle(const QString& layer, V apexX, V apexY, V baseWidth, V height);

 private:
  struct RecentNumber;
  // Room for n more bytes in the buffer; returns where they go.
  char* room(qsizetype n) {
    if (used_ + n > buf_.size()) grow(n);
    return base_ + used_;
  }
  // The line that ends at `end` (before its CR LF) is complete.
  void endLine(char* end) {
    *end++ = '\r';
    *end++ = '\n';
    used_ = end - base_;
    if (used_ >= block_ && polylineMark_ < 0) flush();
  }
  template <qsizetype N>
  void lit(const char (&line)[N]) {
    char* p = room(N + 1);
    std::memcpy(p, line, N - 1);
    endLine(p + N - 1);
  }
  void plain(const char* line);  // an ASCII line whose length is not known at compile time
  void text(QStringView line);
  void number(const DxfValue& value, bool blankAfter);
  void v(const DxfValue& value) { value.isText() ? text(value.text()) : number(value, true); }   // V form
  void s(const DxfValue& value) { value.isText() ? text(value.text()) : number(value, false); }  // S form
  // Group-code lines (with any constant lines between, joined by CR LF: "10", " 41\r\n1.00\r\n50"),
  // then the value line in the V or S form: one call for a whole group.
  template <qsizetype N>
  void v(const char (&codes)[N], const DxfValue& value) {
    pair(codes, value, true);
  }
  template <qsizetype N>
  void s(const char (&codes)[N], const DxfValue& value) {
    pair(codes, value, false);
  }
  template <qsizetype N>
  void pair(const char (&codes)[N], const DxfValue& value, bool blankAfter) {
    char* p = room(N + 1 + kNumberTextChars + 3);
    std::memcpy(p, codes, N - 1);
    if (value.isText()) {
      endLine(p + N - 1);
      text(value.text());
      return;
    }
    p[N - 1] = '\r';
    p[N] = '\n';
    endLine(recentNumberChars(value, blankAfter, p + N + 1));
  }
  friend class DxfBareNumber;
  // The characters of a number value at p, with the blank after it for the V form.
  static char* numberChars(const DxfValue& value, bool blankAfter, char* p);
  // A whole number 0 to 9 (flags, widths and angles: most of a drawing's whole numbers): a blank
  // and the digit.
  [[gnu::always_inline]] static char* DigitChars(double x, bool blankAfter, char* p) {
    p[0] = ' ';
    p[1] = static_cast<char>('0' + static_cast<int>(x));
    p[2] = ' ';
    return p + (blankAfter ? 3 : 2);
  }
  // The same through the numbers written last: a drawing writes most coordinates more than once (a
  // line from the ground point, the texts beside it). Inline up to the table's answer (the whole
  // numbers 0 to 9 and two of three of a drawing's others): a call a number cost as much as the
  // look-up; the rest is written out of line.
  [[gnu::always_inline]] char* recentNumberChars(const DxfValue& value, bool blankAfter, char* p) {
    const DxfValue::Kind kind = value.kind();
    const double x = value.number();
    if (kind == DxfValue::Kind::Integer) {
      return x >= 0 && x < 10 ? DigitChars(x, blankAfter, p) : numberChars(value, blankAfter, p);
    }
    const auto bits = std::bit_cast<uint64_t>(x);
    const uint8_t precision = kind == DxfValue::Kind::Single ? 2 : 1;
    RecentNumber& slot = recent_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kRecentLog2)];
    if (slot.bits == bits && slot.precision == precision) {
      std::memcpy(p, slot.chars, sizeof slot.chars);  // the room behind p holds more than a slot
      char* end = p + slot.size;
      *end = ' ';
      return end + (blankAfter ? 1 : 0);
    }
    return newNumberChars(value, blankAfter, p, slot, bits, precision);
  }
  // A number the table does not hold, written and kept in its slot.
  char* newNumberChars(const DxfValue& value, bool blankAfter, char* p, RecentNumber& slot, uint64_t bits,
                       uint8_t precision);
  // F form with one of the masks below.
  enum class Mask : uint8_t { OneOrTwoDecimals, Whole };
  void f(const DxfValue& value, Mask mask);
  void grow(qsizetype n);
  void codePage();  // $DWGCODEPAGE, the first header variable after $ACADVER
  // The line-type, layer and style tables and the end of the section.
  void tablesBody();
  // The text family: the lines before the text line ("1" included) and after it.
  void textHead(const QString& layerName, V x, V y, V height);
  // widthAndAngle: the width-factor group and the angle's code, " 41\r\n1.00\r\n50".
  template <qsizetype N>
  void textTail(const char (&widthAndAngle)[N], const QString& style, V angle, V justification);
  void closedPolylineHead(const QString& layerName);
  void widthVertex(const QString& layerName, V x, V y, V startWidth, V endWidth);
  // Writes into `sink` from now on, in the blocks of a file.
  void start(DxfSink& sink);
  void flush();

  // The lines not yet handed to the sink; base_ is buf_'s data (the buffer is never shared).
  QByteArray buf_;
  char* base_ = nullptr;
  qsizetype used_ = 0;
  qsizetype block_ = 0;  // lines are handed over when this many bytes are waiting
  qsizetype bufferSize_ = 0;  // the size the buffer is given when it has to grow
  // Where the open polyline's header begins in the buffer while it has fewer than two vertices
  // (nothing of it has reached the sink yet), else -1.
  qsizetype polylineMark_ = -1;
  int polylineVertices_ = 0;
  QByteArray scratch_;   // GBK bytes of a text that is not plain ASCII
  // The characters of recently written numbers that are not whole (without the V form's blank),
  // by the bits of the value and its precision.
  struct RecentNumber {
    uint64_t bits = 0;
    uint8_t precision = 0;  // 0: empty; 1 double, 2 single
    uint8_t size = 0;
    char chars[22] = {};
  };
  static constexpr int kRecentLog2 = 8;
  RecentNumber recent_[1 << kRecentLog2];
  DxfSink* sink_ = nullptr;
  std::unique_ptr<DxfSink> ownSink_;
};

}  // namespace velmora
