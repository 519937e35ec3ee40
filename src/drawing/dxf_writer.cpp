#include "drawing/dxf_writer.h"

#include "drawing/drawing_records.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_inline.h"
#include "platform/text_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace velmora {
namespace {

// Lines are handed to the sink in blocks of about this size, from a buffer of kBuffer bytes, however
// large the drawing: the file writes the first 8 MB on the drawing's own thread into the one buffer,
// and hands the later blocks to the text writer's thread, whose buffers (this size, a few in flight)
// come back to be filled again. Blocks of a megabyte past 32 MB cost more than they saved: each
// buffer in flight was 1.5 MB of fresh memory (a 100 MB drawing touched some 1,300 pages more), and
// on the measuring virtual machine a page's first touch and the unmaps of those buffers cost
// interrupts across the cores (docs/drawing.md, "Buffers").
constexpr qsizetype kBlock = 256 * 1024;
constexpr qsizetype kBuffer = kBlock + kBlock / 2;

// The file is written whole or not at all; its blocks are written on the drawing's thread at first,
// then on the text writer's own thread while the next ones are drawn (it takes each buffer as it is,
// without a copy).
class DxfFileSink : public DxfSink {
 public:
  bool open(const QString& path) { return writer_.open(path, TextWriter::Mode::WholeOrNothing); }
  void put(const char* data, qsizetype size) override { writer_.writeBytes(data, size); }
  void putBlock(QByteArray& block, qsizetype size) override { writer_.writeBlock(block, size); }
  bool finish() override { return writer_.commit(); }
  void abandon() override { writer_.discard(); }

 private:
  TextWriter writer_;
};

struct LayerEntry {
  const char16_t* name;
  const char* flag;
  const char* colour;
  const char* linetype;
};

// The layers every drawing declares. "竖线" (the vertical lines) is frozen.
constexpr LayerEntry kLayers[] = {
    {u"0", "0", "7", "CONTINUOUS"},      {u"1", "0", "3", "DASHDOT"},
    {u"2", "0", "6", "DIVIDE"},          {u"3", "0", "5", "CONTINUOUS"},
    {u"4", "0", "7", "DASHED"},          {u"5", "0", "1", "CONTINUOUS"},
    {u"6", "0", "1", "DASHED"},          {u"7", "0", "2", "DASHED"},
    {u"8", "0", "3", "DASHED"},          {u"9", "0", "4", "DASHED"},
    {u"10", "0", "6", "DASHED"},         {u"11", "0", "5", "DASHED"},
    {u"12", "0", "1", "DASHED"},         {u"SJ", "0", "7", "CONTINUOUS"},
    {u"WG", "0", "7", "CONTINUOUS"},     {u"hwg", "0", "1", "CONTINUOUS"},
    {u"LT", "0", "7", "CONTINUOUS"},     {u"DM1", "0", "5", "CONTINUOUS"},
    {u"DM2", "0", "1", "CONTINUOUS"},    {u"sx", "0", "5", "DASHED"},
    {u"dm", "0", "5", "CONTINUOUS"},     {u"dj", "0", "5", "Dot"},
    {u"TQ", "0", "7", "CONTINUOUS"},     {u"zbc", "0", "7", "CONTINUOUS"},
    {u"hbc", "0", "7", "CONTINUOUS"},    {u"beizhu", "0", "1", "CONTINUOUS"},
    {u"ZB", "0", "1", "CONTINUOUS"},     {u"内廓线", "0", "1", "CONTINUOUS"},
    {u"外廓线", "0", "1", "CONTINUOUS"}, {u"文件名", "0", "7", "CONTINUOUS"},
    {u"页码", "0", "7", "CONTINUOUS"},   {u"ydmsj", "0", "7", "CONTINUOUS"},
    {u"竖线", "1", "3", "CONTINUOUS"},   {u"折点表", "0", "7", "CONTINUOUS"},
    {u"DQpline", "0", "1", "CONTINUOUS"}, {u"中桩线", "0", "1", "CONTINUOUS"},
    {u"左永久线", "0", "4", "CONTINUOUS"}, {u"左临时线", "0", "6", "CONTINUOUS"},
    {u"右永久线", "0", "4", "CONTINUOUS"}, {u"右临时线", "0", "6", "CONTINUOUS"},
    {u"中桩横线", "0", "5", "CONTINUOUS"},
};
static_assert(std::size(kLayers) == 41);

struct StyleEntry {
  const char* name;
  const char* flag;
  const char* height;
  const char* width;
  const char* font;
  const char* bigFont;  // nullptr: none
};

constexpr StyleEntry kStyles[] = {
    {"ZDZ", "     0", "0.0", "1.02", "ROMAND", nullptr}, {"Hztxt", "0", "0", "0.80", "TXT", "HZTXT"},
    {"Hztxt", "0", "0", "1", "TXT", "HZTXT"},          {"HT", "0", "0", "1", "TXT", "HT"},
    {"HZ", "0", "0", "0.8", "txt", "HZ"},
};

struct LinetypeEntry {
  const char* name;  // nullptr: the caller's solid line type
  const char* description;
  const char* count;
  const char* length;
  const char* elements[4];
};

constexpr LinetypeEntry kLinetypes[] = {
    {nullptr, "Solid line", "0", "0", {}},
    {"DASHDOT", "Dashdot _._._._._", "4", "25.4", {"12.7", "-6.35", "0", "-6.35"}},
    {"DIVIDE", "DIVIDE __ _ __ _ __ _", "4", "25.4", {"12.7", "-6.35", "0", "-6.35"}},
    {"Dot", "dot...............", "2", "1", {"0", "-1"}},
    {"DASHED", "dashed __ __ __ __ __", "2", "2.5", {"1.5", "-1"}},
};

const QString& HztxtStyle() {
  static const QString s = QStringLiteral("Hztxt");
  return s;
}

}  // namespace

// --- Recorder -------------------------------------------------------------------------------

QStringList DxfRecorder::lines() const {
  QString all = DecodeGbk(bytes_);
  if (all.endsWith(QLatin1String("\r\n"))) all.chop(2);
  if (all.isEmpty()) return {};
  return all.split(QLatin1String("\r\n"));
}

QStringList DxfRecorder::entities() const { return DxfEntityTexts(lines()); }

QStringList DxfEntityTexts(const QStringList& lines) {
  qsizetype from = 0;
  qsizetype to = lines.size() - lines.size() % 2;
  for (qsizetype i = 0; i + 1 < to; i += 2) {
    if (lines[i].trimmed() == QLatin1String("2") && lines[i + 1].trimmed() == QLatin1String("ENTITIES")) {
      from = i + 2;
      for (qsizetype j = from; j + 1 < to; j += 2) {
        if (lines[j].trimmed() == QLatin1String("0") && lines[j + 1].trimmed() == QLatin1String("ENDSEC")) {
          to = j;
          break;
        }
      }
      break;
    }
  }
  QStringList out;
  for (qsizetype i = from; i + 1 < to; i += 2) {
    const QString code = lines[i].trimmed();
    const QString value = lines[i + 1].trimmed();
    if (code == QLatin1String("0")) {
      out << value;
    } else if (!out.isEmpty()) {
      out.last() += QLatin1Char(' ') + code + QLatin1Char('=') + value;
    }
  }
  return out;
}

// --- Stream ---------------------------------------------------------------------------------

// A program draws one drawing after another (and a run of many small ones is common): the line
// buffer outlives its writer in the thread, so that a drawing does not pay for a megabyte of fresh,
// zeroed memory before its first line.
namespace {

// The line buffer of the last writer of the thread, kept when it is of the usual size.
QByteArray& SpareBuffer() {
  thread_local QByteArray spare;
  return spare;
}

}  // namespace

DxfWriter::DxfWriter() = default;

DxfWriter::DxfWriter(DxfSink& sink) : block_(0), sink_(&sink) {}

DxfWriter::DxfWriter(DxfSink& sink, qsizetype block)
    : block_(block), bufferSize_(block + block / 2 + 4096), sink_(&sink) {
  buf_.resize(bufferSize_);
  base_ = buf_.data();
}

DxfWriter::~DxfWriter() {
  close();
  QByteArray& spare = SpareBuffer();
  if (buf_.capacity() >= kBuffer && spare.capacity() < kBuffer) spare.swap(buf_);
}

bool DxfWriter::open(const QString& path) {
  close();
  auto file = std::make_unique<DxfFileSink>();
  if (!file->open(path)) return false;
  ownSink_ = std::move(file);
  start(*ownSink_);
  return true;
}

void DxfWriter::open(DxfSink& sink) {
  close();
  start(sink);
}

void DxfWriter::start(DxfSink& sink) {
  sink_ = &sink;
  block_ = kBlock;
  bufferSize_ = kBuffer;
  if (buf_.capacity() < kBuffer) buf_.swap(SpareBuffer());
  buf_.resize(0);  // room() sizes it for the first line, from the capacity it has
  base_ = buf_.data();
}

void DxfWriter::close() {
  polylineMark_ = -1;
  if (sink_) sink_->abandon();
  sink_ = nullptr;
  ownSink_.reset();
  used_ = 0;
}

void DxfWriter::flush() {
  if (sink_ && used_ > 0) {
    sink_->putBlock(buf_, used_);
    // A sink may have taken the buffer and left an empty one; room() sizes it when a line comes
    // (after the last block none does).
    base_ = buf_.data();
  }
  used_ = 0;
}

void DxfWriter::grow(qsizetype n) {
  const qsizetype size = std::max({bufferSize_, buf_.size() * 2, used_ + n + 1024});
  if (used_ == 0 && size > buf_.capacity()) {
    QByteArray fresh(size, Qt::Uninitialized);  // nothing to keep: no copy of the old bytes
    buf_.swap(fresh);
  } else {
    buf_.resize(size);
  }
  base_ = buf_.data();
}

void DxfWriter::WriteDxfBytes(const char* data, qsizetype size) {
  if (size <= 0) return;
  // What waits goes first when the bytes do not fit beside it: the buffer grows only for a piece
  // larger than itself, not to hold both.
  if (used_ > 0 && used_ + size > buf_.size() && polylineMark_ < 0) flush();
  char* p = room(size);
  std::memcpy(p, data, static_cast<size_t>(size));
  used_ += size;
  if (used_ >= block_ && polylineMark_ < 0) flush();
}

void DxfWriter::plain(const char* line) {
  const qsizetype n = static_cast<qsizetype>(std::strlen(line));
  char* p = room(n + 2);
  std::memcpy(p, line, static_cast<size_t>(n));
  endLine(p + n);
}

void DxfWriter::text(QStringView line) {
  // Layer names, styles and most texts are ASCII: copied straight; others go through GBK.
  const qsizetype n = line.size();
  char* p = room(n + 2);
  const QChar* c = line.data();
  qsizetype i = 0;
  for (; i < n && c[i].unicode() < 0x80; ++i) p[i] = static_cast<char>(c[i].unicode());
  if (i == n) {
    endLine(p + n);
    return;
  }
  scratch_.resize(0);  // keeps the capacity for the next text
  AppendGbk(line, scratch_);
  p = room(scratch_.size() + 2);
  std::memcpy(p, scratch_.constData(), static_cast<size_t>(scratch_.size()));
  endLine(p + scratch_.size());
}

namespace {

// A whole number below 10^15 (widths, angles, flags: a third of a drawing's numbers) is written
// straight: the characters NumberTextChars writes for it (a blank before a value that is not
// negative, the digits, no point).
[[gnu::noinline]] char* WholeNumberChars(double x, bool blankAfter, char* p) {
  if (x >= 0) *p++ = ' ';
  p = std::to_chars(p, p + 20, static_cast<long long>(x)).ptr;
  *p = ' ';
  return p + (blankAfter ? 1 : 0);
}

}  // namespace

namespace {

// A single or a double as its number text at p, the blank of the V form written after its end (not
// counted): most coordinates have a few decimals, NumberTextChars' quick road inline.
[[gnu::always_inline]] inline char* NumberTextAndBlank(double x, Precision precision, char* p) {
  char* end = numtext_detail::QuickPlainChars(x, precision, false, true, p);
  if (!end) end = NumberTextChars(x, precision, p);
  *end = ' ';
  return end;
}

}  // namespace

char* DxfWriter::numberChars(const DxfValue& value, bool blankAfter, char* p) {
  if (value.kind() == DxfValue::Kind::Text) return p;  // not called for texts
  const double x = value.number();
  if (value.kind() == DxfValue::Kind::Integer) {
    if (x >= 0 && x < 10) return DigitChars(x, blankAfter, p);
    if (std::fabs(x) < 1e15) return WholeNumberChars(x, blankAfter, p);
  }
  return NumberTextAndBlank(x, value.precision(), p) + (blankAfter ? 1 : 0);
}

char* DxfWriter::newNumberChars(const DxfValue& value, bool blankAfter, char* p, RecentNumber& slot, uint64_t bits,
                                uint8_t precision) {
  // A single or a double (whole numbers do not come here); the slot keeps it without the blank.
  char* end = NumberTextAndBlank(value.number(), value.precision(), p);
  const auto size = static_cast<size_t>(end - p);
  if (size <= sizeof slot.chars) {
    slot.bits = bits;
    slot.precision = precision;
    slot.size = static_cast<uint8_t>(size);
    std::memcpy(slot.chars, p, sizeof slot.chars);
  }
  return end + (blankAfter ? 1 : 0);
}

DxfBareNumber::DxfBareNumber(const DxfValue& number)
    : size_(DxfWriter::numberChars(number, true, chars_) - chars_) {}

void DxfWriter::number(const DxfValue& value, bool blankAfter) {
  endLine(recentNumberChars(value, blankAfter, room(kNumberTextChars + 3)));
}

void DxfWriter::f(const DxfValue& value, Mask mask) {
  const std::string_view m = mask == Mask::Whole ? std::string_view("####0") : std::string_view("####0.0#");
  if (value.isText()) {
    // A text that is a number is formatted as that number; any other is written unchanged.
    text(value.masked(QString::fromLatin1(m.data(), static_cast<qsizetype>(m.size()))));
    return;
  }
  // The two masks read once; the quick road of a mask inline.
  static const NumberMask kOneOrTwoDecimals("####0.0#");
  static const NumberMask kWhole("####0");
  const NumberMask& kept = mask == Mask::Whole ? kWhole : kOneOrTwoDecimals;
  const double x = value.number();
  char* p = room(static_cast<qsizetype>(MaskCharsBound(m.size())) + 2);
  char* end = numtext_detail::QuickMaskChars(x, kept.shape(), value.precision(), p);
  endLine(end ? end : MaskChars(x, kept, value.precision(), p));
}

// --- Document -------------------------------------------------------------------------------

// The texts are GBK; naming the code page lets readers on any system show them.
void DxfWriter::codePage() { lit("9"), lit("$DWGCODEPAGE"), lit("3"), lit("ANSI_936"); }

void DxfWriter::WriteDxfHeader() {
  lit("0"), lit("SECTION"), lit("  2"), lit("HEADER");
  lit("9"), lit("$ACADVER"), lit("1"), lit("AC1006");
  codePage();
  lit("9"), lit("$INSBASE"), lit("10"), lit("0"), lit("20"), lit("0"), lit("30"), lit("0");
  lit("9"), lit("$LTSCALE"), lit("40"), lit("1");
  lit(" 9"), lit("$TEXTSTYLE"), lit(" 7"), lit("ZDZ");
  lit(" 0"), lit("ENDSEC");
}

void DxfWriter::WriteDxfHeaderShort() {
  lit("0"), lit("SECTION"), lit("  2"), lit("HEADER");
  // Readers take the code page only from a drawing that names its version.
  lit("9"), lit("$ACADVER"), lit("1"), lit("AC1006");
  codePage();
  lit("9"), lit("$LTSCALE"), lit("40"), lit("1");
  lit(" 9"), lit("$TEXTSTYLE"), lit(" 7"), lit("ZDZ");
  lit(" 0"), lit("ENDSEC");
}

void DxfWriter::WriteDxfTablesWithView(const DrawingRunState& run) {
  lit("  0"), lit("SECTION"), lit("  2"), lit("TABLES");
  lit(" 0 "), lit("TABLE"), lit(" 2 "), lit("VPORT"), lit("70"), lit("1");
  lit(" 0 "), lit("VPORT"), lit(" 2 "), lit("*Active"), lit("70"), lit("0");
  lit("10"), lit("0.0"), lit("20"), lit("0.0");
  lit("11"), lit("1"), lit("21"), lit("1");
  lit("12"), v(run.ViewCenterX), lit("22"), v(run.ViewCenterY);
  lit("13"), lit("0.0"), lit("23"), lit("0.0");
  lit("14"), lit("1.0"), lit("24"), lit("1.0");
  lit("15"), lit("0.0"), lit("25"), lit("0.0");
  lit("16"), lit("0.0"), lit("26"), lit("0.0"), lit("36"), lit("1.0");
  lit("17"), lit("0.0"), lit("27"), lit("0.0"), lit("37"), lit("0.0");
  lit("40"), v(run.ViewHeight);
  lit("41"), lit("2.6");
  lit("42"), lit("50");
  lit("43"), lit("0.0"), lit("44"), lit("0.0");
  lit("50"), lit("0.0"), lit("51"), lit("0.0");
  lit("71"), lit("0"), lit("72"), lit("100"), lit("73"), lit("1");
  lit("74"), lit("0"), lit("75"), lit("0"), lit("76"), lit("0"), lit("77"), lit("0"), lit("78"), lit("0");
  lit("  0"), lit("ENDTAB");
  tablesBody();
}

void DxfWriter::WriteDxfTables() {
  lit("  0"), lit("SECTION"), lit("  2"), lit("TABLES");
  tablesBody();
}

void DxfWriter::tablesBody() {
  lit("  0"), lit("TABLE"), lit("  2"), lit("LTYPE");
  WriteDxfLinetypeEntries(QStringLiteral("CONTINUOUS"));
  lit("  0"), lit("ENDTAB");
  lit("0"), lit("TABLE"), lit("2"), lit("LAYER");
  WriteDxfLayerEntries();
  lit("0"), lit("ENDTAB");
  lit("0"), lit("TABLE"), lit("2"), lit("STYLE");
  WriteDxfStyleEntries();
  lit("0"), lit("ENDTAB");
  lit("0"), lit("ENDSEC");
}

void DxfWriter::WriteDxfLinetypeEntries(const QString& solidName) {
  lit("70"), lit("5");
  for (const LinetypeEntry& e : kLinetypes) {
    lit("  0"), lit("LTYPE"), lit("2");
    e.name ? plain(e.name) : text(solidName);
    lit(" 70"), lit("0"), lit(" 3"), plain(e.description);
    lit(" 72"), lit("65"), lit("73"), plain(e.count), lit("40"), plain(e.length);
    for (const char* element : e.elements) {
      if (!element) break;
      lit("49"), plain(element);
    }
  }
}

void DxfWriter::WriteDxfLayerEntries() {
  lit("70"), lit("41");
  for (const LayerEntry& e : kLayers) {
    lit("0"), lit("LAYER"), lit("2"), text(QString::fromUtf16(e.name));
    lit("70"), plain(e.flag), lit("62"), plain(e.colour);
    lit("6"), plain(e.linetype);
  }
}

void DxfWriter::WriteDxfStyleEntries() {
  lit("70"), lit("5");
  for (const StyleEntry& e : kStyles) {
    lit("0"), lit("STYLE"), lit("2"), plain(e.name);
    lit("70"), plain(e.flag), lit("40"), plain(e.height);
    lit(" 41"), plain(e.width), lit("50"), lit("0"), lit(" 71"), lit("0"), lit(" 42"), lit("0");
    lit(" 3"), plain(e.font);
    if (e.bigFont) lit(" 4"), plain(e.bigFont);
  }
}

void DxfWriter::BeginDxfEntities() { lit(" 0"), lit("SECTION"), lit(" 2"), lit("ENTITIES"); }

bool DxfWriter::EndDxfFile() {
  if (!sink_) return false;
  polylineMark_ = -1;
  lit("0"), lit("ENDSEC"), lit("0"), lit("EOF");
  flush();
  const bool ok = sink_->finish();
  sink_ = nullptr;
  ownSink_.reset();
  return ok;
}

// --- Entities -------------------------------------------------------------------------------

void DxfWriter::WriteDxfLine(const QString& layerName, V x1, V y1, V x2, V y2) {
  lit("0\r\nLINE\r\n8"), text(layerName);
  v("10", x1), v("20", y1), v("11", x2), v("21", y2);
}

void DxfWriter::WriteDxfLine(const QString& layerName, B x1, B y1, B x2, B y2) {
  lit("0\r\nLINE\r\n8"), text(layerName);
  const auto pair = [this](const char(&code)[3], B value) {
    char* p = room(4 + value.size_ + 2);
    std::memcpy(p, code, 2);
    p[2] = '\r';
    p[3] = '\n';
    std::memcpy(p + 4, value.chars_, static_cast<size_t>(value.size_));
    endLine(p + 4 + value.size_);
  };
  pair("10", x1), pair("20", y1), pair("11", x2), pair("21", y2);
}

void DxfWriter::textHead(const QString& layerName, V x, V y, V height) {
  lit("0\r\nTEXT\r\n8"), text(layerName);
  v("10", x), v("20", y), v("40", height), lit("1");
}

template <qsizetype N>
void DxfWriter::textTail(const char (&widthAndAngle)[N], const QString& style, V angle, V justification) {
  v(widthAndAngle, angle), lit("7"), text(style), v("72", justification);
}

void DxfWriter::WriteDxfText(const QString& layerName, V x, V y, V height, V textValue, const QString& style, V angle,
                             V justification) {
  textHead(layerName, x, y, height), v(textValue), textTail(" 41\r\n1.00\r\n50", style, angle, justification);
}

void DxfWriter::WriteDxfTextNarrow(const QString& layerName, V x, V y, V height, const QString& line,
                                   const QString& style, V angle, V justification) {
  textHead(layerName, x, y, height), text(line), textTail(" 41\r\n0.85\r\n50", style, angle, justification);
}

void DxfWriter::WriteDxfText80(const QString& layerName, V x, V y, V height, const QString& line, const QString& style,
                               V angle, V justification) {
  textHead(layerName, x, y, height), text(line), textTail(" 41\r\n0.80\r\n50", style, angle, justification);
}

void DxfWriter::WriteDxfText100(const QString& layerName, V x, V y, V height, const QString& line,
                                const QString& style, V angle, V justification) {
  textHead(layerName, x, y, height), text(line), textTail(" 41\r\n1\r\n50", style, angle, justification);
}

void DxfWriter::WriteDxfTextHz(const QString& layerName, V x, V y, V height, const QString& line, const QString&,
                               V angle, V justification) {
  textHead(layerName, x, y, height), text(line), textTail(" 41\r\n1\r\n50", HztxtStyle(), angle, justification);
}

void DxfWriter::WriteDxfAlignedTextNarrow(const QString& layerName, V x, V y, V height, const QString& line,
                                          const QString& style, V angle, V justification) {
  textHead(layerName, x, y, height), text(line), textTail(" 41\r\n0.85\r\n50", style, angle, justification);
  v("11", x), v("21", y);
}

void DxfWriter::WriteDxfAlignedText(const QString& layerName, V x, V y, V height, const QString& line,
                                    const QString& style, V angle, V justification) {
  textHead(layerName, x, y, height), text(line), textTail(" 41\r\n1\r\n50", style, angle, justification);
  v("11", x), v("21", y);
}

void DxfWriter::WriteDxfNumberText(const QString& layerName, V x, V y, V height, V value, const QString& style,
                                   V angle, V justification) {
  textHead(layerName, x, y, height), f(value, Mask::OneOrTwoDecimals);
  textTail(" 41\r\n1.02\r\n50", style, angle, justification);
}

void DxfWriter::WriteDxfIntegerText(const QString& layerName, V x, V y, V height, V value, const QString& style,
                                    V angle, V justification) {
  textHead(layerName, x, y, height), f(value, Mask::Whole), textTail(" 41\r\n1.02\r\n50", style, angle, justification);
}

void DxfWriter::WriteDxfText3D(const QString& layerName, V, V, V height, V angle, const QString& line,
                               const QString& style, V justification, V alignX, V alignY) {
  lit("0\r\nTEXT\r\n8"), text(layerName);
  s("10", alignX), s("20", alignY), lit("30\r\n0");
  s("40", height), s(" 41\r\n0.85\r\n50", angle);
  lit("1"), text(line), lit("7"), text(style);
  v("72", justification), v("73", justification);
  s("11", alignX), s("21", alignY), lit("31\r\n0");
}

void DxfWriter::WriteDxfCircle(const QString& layerName, V centreX, V centreY, V radius) {
  lit("0\r\nCIRCLE\r\n8"), text(layerName);
  v("10", centreX), v("20", centreY), v("40", radius);
}

void DxfWriter::WriteDxfArc(const QString& layerName, V centreX, V centreY, V radius, V startAngle, V endAngle) {
  lit("0\r\nARC\r\n8"), text(layerName);
  s("10", centreX), s("20", centreY), lit("30\r\n0");
  s("40", radius), s("50", startAngle), s("51", endAngle);
}

void DxfWriter::WriteDxfPolylineHeader(const QString& layerName, V startWidth, V endWidth) {
  polylineMark_ = used_;
  polylineVertices_ = 0;
  lit("0\r\nPOLYLINE\r\n8"), text(layerName);
  v("66\r\n1\r\n40", startWidth), v("41", endWidth);
}

void DxfWriter::WriteDxfVertex(const QString& layerName, V x, V y, V startWidth, V endWidth) {
  lit("0\r\nVERTEX\r\n8"), text(layerName);
  v("10", x), v("20", y), v("40", startWidth), v("41", endWidth);
  if (polylineMark_ >= 0 && ++polylineVertices_ >= 2) {
    polylineMark_ = -1;
    if (used_ >= block_) flush();
  }
}

void DxfWriter::WriteDxfSeqend(const QString& layerName) {
  if (polylineMark_ >= 0) {  // fewer than two vertices: the polyline is left out
    used_ = polylineMark_;
    polylineMark_ = -1;
    return;
  }
  lit("0\r\nSEQEND\r\n8"), text(layerName);
}

void DxfWriter::closedPolylineHead(const QString& layerName) {
  lit("0\r\nPOLYLINE\r\n8"), text(layerName), lit("66\r\n1\r\n70\r\n1");
}

void DxfWriter::widthVertex(const QString& layerName, V x, V y, V startWidth, V endWidth) {
  lit("0\r\nVERTEX\r\n8"), text(layerName);
  s("10", x), s("20", y), s("40", startWidth), s("41", endWidth);
}

void DxfWriter::WriteDxfRectangle(const QString& layerName, V startWidth, V endWidth, V x, V y, V width, V height) {
  const DxfValue right = x + width;
  const DxfValue top = y + height;
  closedPolylineHead(layerName);
  widthVertex(layerName, x, y, startWidth, endWidth);
  widthVertex(layerName, right, y, startWidth, endWidth);
  widthVertex(layerName, right, top, startWidth, endWidth);
  widthVertex(layerName, x, top, startWidth, endWidth);
  WriteDxfSeqend(layerName);
}

void DxfWriter::WriteDxfWideSegmentClosed(const QString& layerName, V startWidth, V endWidth, V x1, V y1, V x2,
                                          V y2) {
  closedPolylineHead(layerName);
  widthVertex(layerName, x1, y1, startWidth, endWidth);
  widthVertex(layerName, x2, y2, startWidth, endWidth);
  WriteDxfSeqend(layerName);
}

void DxfWriter::WriteDxfWideSegment(const QString& layerName, V startWidth, V endWidth, V x1, V y1, V x2, V y2) {
  lit("0\r\nPOLYLINE\r\n8"), text(layerName);
  lit("66\r\n1\r\n10\r\n0\r\n20\r\n0\r\n30\r\n0");
  for (int i = 0; i < 2; ++i) {
    lit("0\r\nVERTEX\r\n8"), text(layerName);
    s("10", i == 0 ? x1 : x2), s("20", i == 0 ? y1 : y2), lit("30\r\n0");
    s("40", startWidth), s("41", endWidth);
  }
  WriteDxfSeqend(layerName);
}

void DxfWriter::WriteDxfTriangle(const QString& layerName, V apexX, V apexY, V baseWidth, V height) {
  const DxfValue halfBase = baseWidth.half();
  const DxfValue baseY = apexY + height;
  lit("0\r\nPOLYLINE\r\n8"), text(layerName), lit("66\r\n   1\r\n70\r\n1");
  const DxfValue xs[3] = {apexX, apexX + halfBase, apexX - halfBase};
  const DxfValue ys[3] = {apexY, baseY, baseY};
  for (int i = 0; i < 3; ++i) {
    lit("0\r\nVERTEX\r\n8"), text(layerName), s("10", xs[i]), s("20", ys[i]);
  }
  WriteDxfSeqend(layerName);
}

}  // namespace velmora
