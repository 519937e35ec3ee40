// A byte-level reader of the XML in a worksheet and its shared-string table. QXmlStreamReader
// decoded every byte into UTF-16 and built a string for every name and value: three quarters of the
// time to open a large workbook. Here the bytes stay where they are: names and values are views into
// the part, numbers are read from their digits, and only texts become QString.
#include "platform/xlsx_sheet_scanner.h"

#include "platform/workbook_internal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace velmora::xlsx {

using workbook_detail::kMaxColumns;
using workbook_detail::kMaxRows;

namespace {

// Elements nest only a few levels in these parts; a part nested deeper is not a spreadsheet part
// (and would grow the list of open elements without bound).
constexpr size_t kMaxDepth = 256;

bool IsSpace(unsigned char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }
// Bytes that may start a name (1) or stand in one (2): letters, '_', any byte of a character beyond
// ASCII; digits, '-' and '.' inside.
constexpr auto kNameBytes = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80) t[c] = 3;
    else if ((c >= '0' && c <= '9') || c == '-' || c == '.') t[c] = 2;
  }
  return t;
}();
bool IsNameStart(unsigned char c) { return kNameBytes[c] & 1; }
bool IsNameChar(unsigned char c) { return kNameBytes[c] & 2; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// A code point allowed in an XML document.
bool IsXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the UTF-8 sequence at d[i] (0 when it is not one: overlong forms, surrogates and
// values beyond U+10FFFF included).
size_t Utf8Length(const unsigned char* d, size_t i, size_t n) {
  const unsigned char c = d[i];
  auto cont = [&](size_t k, unsigned char lo, unsigned char hi) { return i + k < n && d[i + k] >= lo && d[i + k] <= hi; };
  if (c >= 0xC2 && c <= 0xDF) return cont(1, 0x80, 0xBF) ? 2 : 0;
  if (c == 0xE0) return cont(1, 0xA0, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) ? 3 : 0;
  if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2, 0x80, 0xBF) ? 3 : 0;
  if (c == 0xF0) return cont(1, 0x90, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(1, 0x80, 0xBF) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
  if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2, 0x80, 0xBF) && cont(3, 0x80, 0xBF) ? 4 : 0;
  return 0;
}

// Checks once, before scanning, that the part is UTF-8 without control characters, so that texts
// can later be decoded without further checks. Returns the offset of the first bad byte, or n.
size_t FirstBadByte(const char* data, size_t n) {
  const auto* d = reinterpret_cast<const unsigned char*>(data);
  size_t i = 0;
  while (i < n) {
    const unsigned char c = d[i];
    if (c < 0x80) {
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return i;
      ++i;
      continue;
    }
    const size_t len = Utf8Length(d, i, n);
    if (len == 0) return i;
    // U+FFFE and U+FFFF are not characters of a document.
    if (len == 3 && c == 0xEF && d[i + 1] == 0xBF && d[i + 2] >= 0xBE) return i;
    i += len;
  }
  return n;
}

// A QString from UTF-8 bytes already checked; ASCII (nearly every number or station) the quick way.
QString FromUtf8(std::string_view s) {
  for (const char ch : s) {
    if (static_cast<unsigned char>(ch) >= 0x80) return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
  }
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

class XmlScanner {
 public:
  enum class Token { Start, End, Text, End_of_document, Error };

  // A part held whole in memory.
  XmlScanner(const char* data, size_t size) : d_(data), n_(size), final_(true) { begin(); }
  // A part read piece by piece into a window that holds the current token (grown for a longer one).
  explicit XmlScanner(PartReader& source) : source_(&source) {
    // Not zeroed: every byte is read into before it is looked at, and a part of a few bytes would
    // otherwise pay for clearing the whole window.
    window_ = std::make_unique_for_overwrite<char[]>(kWindow);
    windowSize_ = kWindow;
    d_ = window_.get();
    fill();
    begin();
  }

  Token next();

  // Of the last Start or End token, until the next call.
  std::string_view localName() const { return local_; }
  // Of the last Start token: the value of the attribute with this qualified name, entities replaced
  // ("" when absent). The view lives until the next call.
  std::string_view attribute(std::string_view qname);

  // After a Start token: the character data up to its end element, which is consumed. An element
  // inside is damage. False on damage.
  bool elementText(std::string& out);

  // After a Start token: appends the <t> texts up to the end element of that name, leaving out those
  // inside phonetic runs.
  bool richText(std::string& out);

  const QString& error() const { return error_; }
  bool failed() const { return !error_.isEmpty(); }

  // A part read piece by piece that begins with a UTF-16 byte order mark: the whole of it, as read.
  bool utf16() const {
    return n_ >= 2 && ((d_[0] == '\xFF' && d_[1] == '\xFE') || (d_[0] == '\xFE' && d_[1] == '\xFF'));
  }
  QByteArray whole() {
    QByteArray all(d_, static_cast<qsizetype>(n_));
    char buf[65536];
    long long got = 0;
    while (source_ && !final_ && (got = source_->read(buf, sizeof buf)) > 0) all.append(buf, static_cast<qsizetype>(got));
    if (got < 0) all.clear();
    return all;
  }

 private:
  // Internal results of scanning one token: markup passed over, or the data ran out before the token
  // ended (more is read and the token scanned again).
  enum class Step { Token, Skipped, More };
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // Fuzz inputs are small: a window of a page grows as the program's does, and leaves the run its
  // speed (under AddressSanitizer every large block is mapped and unmapped afresh).
  static constexpr size_t kWindow = 4 * 1024;
#else
  static constexpr size_t kWindow = 256 * 1024;
#endif

  struct Attribute {
    std::string_view qname;
    size_t begin = 0, end = 0;  // the value between the quotes
    bool plain = true;          // no entity, no white space to normalise
  };

  void begin() {
    if (n_ >= 3 && std::memcmp(d_, "\xEF\xBB\xBF", 3) == 0) pos_ = 3;
    start_ = pos_;
    check();
  }
  // Reads until the window is full or the part ends; false when it cannot be read.
  bool fill();
  // Drops what lies before the current token, reads more; false at the end or on failure.
  bool refill();
  // Checks the bytes read since the last check (see FirstBadByte).
  void check();

  Token fail(size_t at, const QString& what);
  // The data ran out inside the token: damage at `at` if the part ends there, otherwise the token is
  // scanned again with more of the part.
  Step more(size_t at, const QString& what) {
    if (!final_) return Step::More;
    fail(at, what);
    return Step::Token;
  }
  Step bad(size_t at, const QString& what) {
    fail(at, what);
    return Step::Token;
  }
  // Damage, or more to read when the scan stopped at the end of the data.
  Step badOrMore(size_t at, const QString& what) { return pos_ >= n_ ? more(at, what) : bad(at, what); }
  // A reference that is not one: perhaps one cut at the end of the data.
  Step badReference() {
    const bool cut = std::memchr(d_ + pos_, ';', n_ - pos_) == nullptr;
    return cut ? more(pos_, QStringLiteral("未知的实体或字符引用")) : bad(pos_, QStringLiteral("未知的实体或字符引用"));
  }
  Step scan(Token& token);
  Step startTag(Token& token);
  Step endTag(Token& token);
  Step text(Token& token);
  // A name at pos_ (a prefix and ':' allowed); nameLocal_ is where its local part starts.
  bool name(std::string_view& out);
  // The local part of the name name() just read: "x:c" -> "c".
  std::string_view localOf(std::string_view qname) const {
    return qname.substr(nameLocal_ - static_cast<size_t>(qname.data() - d_));
  }
  // An entity or character reference at pos (the '&'): its length, and the character(s) it stands for
  // appended to out when out is given; 0 when it is not one.
  size_t reference(size_t pos, std::string* out) const;
  void skipSpace() {
    while (pos_ < n_ && IsSpace(static_cast<unsigned char>(d_[pos_]))) ++pos_;
  }
  bool at(std::string_view s) const { return n_ - pos_ >= s.size() && std::memcmp(d_ + pos_, s.data(), s.size()) == 0; }
  // Position of s at or after pos (n_ when absent).
  size_t find(std::string_view s, size_t from) const {
    const std::string_view all(d_, n_);
    const size_t f = all.find(s, from);
    return f == std::string_view::npos ? n_ : f;
  }
  // Text [b, e) with references replaced and line ends as XML reads them; attribute values also turn
  // white space into blanks; a CDATA section keeps its '&'.
  void decode(size_t b, size_t e, bool attribute, bool cdata, std::string& out) const;

  const char* d_ = nullptr;
  size_t n_ = 0;
  bool final_ = false;  // the part ends at n_
  PartReader* source_ = nullptr;
  std::unique_ptr<char[]> window_;
  size_t windowSize_ = 0;
  size_t dropped_ = 0;  // bytes of the part dropped before the window
  size_t checked_ = 0;  // bytes of the window checked by check()
  size_t pos_ = 0;
  size_t token_ = 0;  // where the current token starts
  size_t start_ = 0;  // after a byte order mark: where an XML declaration may stand
  // The names of the open elements, one after the other, and where each starts.
  std::string openNames_;
  std::vector<size_t> openAt_;
  std::vector<Attribute> attributes_;
  std::string attributeValue_;
  std::string_view local_;
  size_t nameLocal_ = 0;
  bool pendingEnd_ = false;  // a self-closing element gives its end next
  bool rootSeen_ = false;
  // The last Text token: [textBegin_, textEnd_).
  size_t textBegin_ = 0, textEnd_ = 0;
  bool textPlain_ = true, textCdata_ = false;
  std::string scratch_;
  QString error_;
};

bool XmlScanner::fill() {
  while (n_ < windowSize_) {
    const long long got = source_->read(window_.get() + n_, windowSize_ - n_);
    if (got < 0) {
      error_ = source_->why();
      if (error_.isEmpty()) error_ = QStringLiteral("无法读取");
      final_ = true;
      return false;
    }
    if (got == 0) {
      final_ = true;
      return true;
    }
    n_ += static_cast<size_t>(got);
  }
  return true;
}

bool XmlScanner::refill() {
  if (final_ || !source_) return false;
  const size_t keep = std::min(token_, checked_);
  if (keep > 0) {
    std::memmove(window_.get(), window_.get() + keep, n_ - keep);
    n_ -= keep;
    dropped_ += keep;
    checked_ -= keep;
    token_ -= keep;
    pos_ -= keep;
    start_ = start_ >= keep ? start_ - keep : 0;
  } else if (n_ == windowSize_) {
    // One token fills the window: twice the room (so a long one is scanned again only a few times).
    auto bigger = std::make_unique_for_overwrite<char[]>(windowSize_ * 2);
    std::memcpy(bigger.get(), window_.get(), n_);
    window_ = std::move(bigger);
    windowSize_ *= 2;
  }
  d_ = window_.get();
  if (!fill()) return false;
  check();
  return error_.isEmpty();
}

void XmlScanner::check() {
  const size_t bad = checked_ + FirstBadByte(d_ + checked_, n_ - checked_);
  if (bad < n_) {
    // A character cut at the end of the window (a lead byte and continuation bytes only) is checked
    // whole once the rest is read.
    bool cut = !final_ && n_ - bad < 4 && static_cast<unsigned char>(d_[bad]) >= 0xC2;
    for (size_t i = bad + 1; cut && i < n_; ++i) cut = (static_cast<unsigned char>(d_[i]) & 0xC0) == 0x80;
    if (!cut) {
      fail(bad, QStringLiteral("含有不是 UTF-8 编码的字节或控制字符"));
      return;
    }
  }
  checked_ = bad;
}

XmlScanner::Token XmlScanner::fail(size_t at, const QString& what) {
  if (error_.isEmpty()) {
    error_ = QStringLiteral("XML 第 %1 个字节处%2").arg(dropped_ + std::min(at, n_) + 1).arg(what);
  }
  pos_ = n_;
  return Token::Error;
}

bool XmlScanner::name(std::string_view& out) {
  const size_t b = pos_;
  if (pos_ >= n_ || !IsNameStart(static_cast<unsigned char>(d_[pos_]))) return false;
  ++pos_;
  while (pos_ < n_ && IsNameChar(static_cast<unsigned char>(d_[pos_]))) ++pos_;
  nameLocal_ = b;
  if (pos_ < n_ && d_[pos_] == ':') {
    nameLocal_ = ++pos_;
    if (pos_ >= n_ || !IsNameStart(static_cast<unsigned char>(d_[pos_]))) return false;
    while (pos_ < n_ && IsNameChar(static_cast<unsigned char>(d_[pos_]))) ++pos_;
    if (pos_ < n_ && d_[pos_] == ':') return false;
  }
  out = std::string_view(d_ + b, pos_ - b);
  return true;
}

size_t XmlScanner::reference(size_t pos, std::string* out) const {
  // pos is at '&'.
  size_t i = pos + 1;
  if (i < n_ && d_[i] == '#') {
    ++i;
    const bool hex = i < n_ && d_[i] == 'x';
    if (hex) ++i;
    uint32_t value = 0;
    const size_t digits = i;
    for (; i < n_ && d_[i] != ';'; ++i) {
      const unsigned char c = static_cast<unsigned char>(d_[i]);
      uint32_t v = 0;
      if (IsDigit(c)) v = c - '0';
      else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
      else return 0;
      value = value * (hex ? 16 : 10) + v;
      if (value > 0x10FFFF) return 0;
    }
    if (i >= n_ || i == digits || !IsXmlChar(value)) return 0;
    if (out) AppendUtf8(*out, value);
    return i + 1 - pos;
  }
  static constexpr struct {
    std::string_view name;
    char c;
  } kEntities[] = {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
  for (const auto& e : kEntities) {
    if (n_ - i >= e.name.size() && std::memcmp(d_ + i, e.name.data(), e.name.size()) == 0) {
      if (out) *out += e.c;
      return e.name.size() + 1;
    }
  }
  return 0;
}

void XmlScanner::decode(size_t b, size_t e, bool attribute, bool cdata, std::string& out) const {
  for (size_t i = b; i < e;) {
    const char c = d_[i];
    if (c == '&' && !cdata) {
      i += reference(i, &out);  // checked when scanned: never 0 here
    } else if (c == '\r') {
      out += attribute ? ' ' : '\n';
      i += (i + 1 < e && d_[i + 1] == '\n') ? 2 : 1;
    } else {
      out += attribute && (c == '\n' || c == '\t') ? ' ' : c;
      ++i;
    }
  }
}

std::string_view XmlScanner::attribute(std::string_view qname) {
  for (const Attribute& a : attributes_) {
    if (a.qname != qname) continue;
    if (a.plain) return std::string_view(d_ + a.begin, a.end - a.begin);
    attributeValue_.clear();
    decode(a.begin, a.end, true, false, attributeValue_);
    return attributeValue_;
  }
  return {};
}

XmlScanner::Step XmlScanner::startTag(Token& token) {
  // pos_ at '<', the next byte a name start.
  const size_t tagAt = pos_;
  if (openAt_.empty() && rootSeen_) return bad(tagAt, QStringLiteral("根元素之后还有元素"));
  ++pos_;
  std::string_view qname;
  if (!name(qname)) return badOrMore(pos_, QStringLiteral("元素名称无效"));
  const std::string_view local = localOf(qname);
  attributes_.clear();
  for (;;) {
    const size_t before = pos_;
    skipSpace();
    if (pos_ >= n_) return more(tagAt, QStringLiteral("标记没有结束"));
    const char c = d_[pos_];
    if (c == '>' || c == '/') break;
    if (pos_ == before) return bad(pos_, QStringLiteral("属性之间缺少空白"));
    Attribute a;
    if (!name(a.qname)) return badOrMore(pos_, QStringLiteral("属性名称无效"));
    skipSpace();
    if (pos_ >= n_ || d_[pos_] != '=') return badOrMore(pos_, QStringLiteral("属性缺少“=”"));
    ++pos_;
    skipSpace();
    if (pos_ >= n_ || (d_[pos_] != '"' && d_[pos_] != '\'')) return badOrMore(pos_, QStringLiteral("属性值缺少引号"));
    const char quote = d_[pos_++];
    a.begin = pos_;
    for (;;) {
      if (pos_ >= n_) return more(a.begin, QStringLiteral("属性值没有结束"));
      const char v = d_[pos_];
      if (v == quote) break;
      if (v == '<') return bad(pos_, QStringLiteral("属性值中有“<”"));
      if (v == '&') {
        const size_t len = reference(pos_, nullptr);
        if (len == 0) return badReference();
        pos_ += len;
        a.plain = false;
        continue;
      }
      if (v == '\t' || v == '\n' || v == '\r') a.plain = false;
      ++pos_;
    }
    a.end = pos_++;
    for (const Attribute& other : attributes_) {
      if (other.qname == a.qname) return bad(tagAt, QStringLiteral("属性重复"));
    }
    attributes_.push_back(a);
  }
  if (d_[pos_] == '/') {
    ++pos_;
    if (pos_ >= n_ || d_[pos_] != '>') return badOrMore(pos_, QStringLiteral("标记没有结束"));
    pendingEnd_ = true;
  }
  ++pos_;
  if (openAt_.size() >= kMaxDepth) return bad(tagAt, QStringLiteral("元素嵌套过深"));
  openAt_.push_back(openNames_.size());
  openNames_ += qname;
  rootSeen_ = true;
  local_ = local;
  token = Token::Start;
  return Step::Token;
}

XmlScanner::Step XmlScanner::endTag(Token& token) {
  // pos_ at "</".
  const size_t tagAt = pos_;
  pos_ += 2;
  std::string_view qname;
  if (!name(qname)) return badOrMore(pos_, QStringLiteral("元素名称无效"));
  const std::string_view local = localOf(qname);
  skipSpace();
  if (pos_ >= n_ || d_[pos_] != '>') return badOrMore(tagAt, QStringLiteral("标记没有结束"));
  ++pos_;
  if (openAt_.empty() || std::string_view(openNames_).substr(openAt_.back()) != qname) {
    return bad(tagAt, QStringLiteral("结束标记与开始标记不对应"));
  }
  openNames_.resize(openAt_.back());
  openAt_.pop_back();
  local_ = local;
  token = Token::End;
  return Step::Token;
}

XmlScanner::Step XmlScanner::text(Token& token) {
  // Character data up to the next '<'; the part may not end inside it.
  const size_t b = pos_;
  bool plain = true;
  while (pos_ < n_) {
    const char c = d_[pos_];
    if (c == '<') break;
    if (c == '&') {
      const size_t len = reference(pos_, nullptr);
      if (len == 0) return badReference();
      pos_ += len;
      plain = false;
      continue;
    }
    if (c == '\r') plain = false;
    else if (c == '>' && pos_ - b >= 2 && d_[pos_ - 1] == ']' && d_[pos_ - 2] == ']') {
      return bad(pos_ - 2, QStringLiteral("内容中不允许“]]>”"));
    }
    ++pos_;
  }
  if (pos_ >= n_ && !final_) return Step::More;
  if (openAt_.empty()) {
    for (size_t i = b; i < pos_; ++i) {
      if (!IsSpace(static_cast<unsigned char>(d_[i]))) return bad(i, QStringLiteral("根元素之外有文字"));
    }
    return Step::Skipped;  // white space around the root element
  }
  textBegin_ = b;
  textEnd_ = pos_;
  textPlain_ = plain;
  textCdata_ = false;
  token = Token::Text;
  return Step::Token;
}

XmlScanner::Step XmlScanner::scan(Token& token) {
  token = Token::Error;
  if (pos_ >= n_) {
    if (!final_) return Step::More;
    if (!openAt_.empty() || !rootSeen_) fail(n_, QStringLiteral("文件意外结束"));
    else token = Token::End_of_document;
    return Step::Token;
  }
  if (d_[pos_] != '<') return text(token);
  if (n_ - pos_ < 2) return more(pos_, QStringLiteral("标记没有结束"));
  const char c = d_[pos_ + 1];
  if (c == '/') return endTag(token);
  const size_t mark = pos_;
  if (c == '?') {
    const size_t close = find("?>", pos_ + 2);
    if (close >= n_) return more(mark, QStringLiteral("处理指令没有结束"));
    std::string_view target;
    pos_ += 2;
    if (!name(target)) return bad(pos_, QStringLiteral("处理指令名称无效"));
    if ((target == "xml" || target == "XML") && dropped_ + mark != start_) {
      return bad(mark, QStringLiteral("XML 声明不在文件开头"));
    }
    pos_ = close + 2;
    return Step::Skipped;
  }
  if (c == '!') {
    if (at("<!--")) {
      const size_t close = find("-->", pos_ + 4);
      if (close >= n_) return more(mark, QStringLiteral("注释没有结束"));
      pos_ = close + 3;
      return Step::Skipped;
    }
    if (at("<![CDATA[")) {
      if (openAt_.empty()) return bad(mark, QStringLiteral("根元素之外有文字"));
      const size_t b = pos_ + 9;
      const size_t close = find("]]>", b);
      if (close >= n_) return more(mark, QStringLiteral("CDATA 段没有结束"));
      pos_ = close + 3;
      textBegin_ = b;
      textEnd_ = close;
      textCdata_ = true;
      textPlain_ = std::memchr(d_ + b, '\r', close - b) == nullptr;
      token = Token::Text;
      return Step::Token;
    }
    if (at("<!DOCTYPE")) {
      if (rootSeen_) return bad(mark, QStringLiteral("文档类型声明的位置不对"));
      // Skipped whole, an internal subset in brackets included; its entities are not honoured.
      size_t i = pos_ + 9;
      char quote = 0;
      int brackets = 0;
      for (; i < n_; ++i) {
        const char ch = d_[i];
        if (quote) {
          if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
          quote = ch;
        } else if (ch == '[') {
          ++brackets;
        } else if (ch == ']') {
          --brackets;
        } else if (ch == '>' && brackets <= 0) {
          break;
        }
      }
      if (i >= n_) return more(mark, QStringLiteral("文档类型声明没有结束"));
      pos_ = i + 1;
      return Step::Skipped;
    }
    // "<!" followed by fewer bytes than the longest of the three: perhaps one of them, cut.
    if (n_ - pos_ < 9) return more(mark, QStringLiteral("无法识别的标记"));
    return bad(mark, QStringLiteral("无法识别的标记"));
  }
  if (!IsNameStart(static_cast<unsigned char>(c))) return bad(pos_, QStringLiteral("元素名称无效"));
  return startTag(token);
}

XmlScanner::Token XmlScanner::next() {
  if (pendingEnd_) {
    pendingEnd_ = false;
    openNames_.resize(openAt_.back());
    openAt_.pop_back();
    return Token::End;  // local_ is still the element's: nothing was read since
  }
  for (;;) {
    if (!error_.isEmpty()) return Token::Error;
    token_ = pos_;
    Token token = Token::Error;
    const Step step = scan(token);
    if (step == Step::Token) return error_.isEmpty() ? token : Token::Error;
    if (step == Step::More) {
      pos_ = token_;
      if (!refill()) {
        if (error_.isEmpty()) fail(n_, QStringLiteral("文件意外结束"));
        return Token::Error;
      }
    }
  }
}

bool XmlScanner::elementText(std::string& out) {
  out.clear();
  for (;;) {
    switch (next()) {
      case Token::Text:
        if (textPlain_) out.append(d_ + textBegin_, textEnd_ - textBegin_);
        else decode(textBegin_, textEnd_, false, textCdata_, out);
        break;
      case Token::End:
        return true;
      case Token::Start:
        fail(pos_, QStringLiteral("此处只应有文字"));
        return false;
      default:
        return false;
    }
  }
}

bool XmlScanner::richText(std::string& out) {
  const std::string end(local_);
  int phonetic = 0;
  for (;;) {
    switch (next()) {
      case Token::Start:
        if (local_ == "rPh") {
          ++phonetic;
        } else if (local_ == "t" && phonetic == 0) {
          if (!elementText(scratch_)) return false;
          out += scratch_;
        }
        break;
      case Token::End:
        if (local_ == "rPh") --phonetic;
        else if (local_ == end) return true;
        break;
      case Token::Text:
        break;
      default:
        return false;
    }
  }
}

// The text of a value as Qt reads it; for the rare values the byte paths below leave to Qt.
QString Text(std::string_view s) { return FromUtf8(s); }

// A number cell's value. Most are plain digits with a point, sign or exponent: those are read from
// their bytes (correctly rounded, as toDouble is); anything else (blanks, a "+", words, values beyond
// the range) goes through toDouble as it always did.
double CellNumber(std::string_view value, bool& ok) {
  bool plain = !value.empty() && value.size() <= 64;
  for (size_t i = 0; plain && i < value.size(); ++i) {
    const char c = value[i];
    plain = IsDigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == 'E';
  }
  if (plain) {
    double d = 0;
    const auto res = std::from_chars(value.data(), value.data() + value.size(), d);
    if (res.ec == std::errc() && res.ptr == value.data() + value.size()) {
      ok = true;
      return d;
    }
  }
  return Text(value).trimmed().toDouble(&ok);
}

// Plain decimal digits (at most `maxDigits`) as a number; false for any other form.
bool PlainDigits(std::string_view s, size_t maxDigits, long long& value) {
  if (s.empty() || s.size() > maxDigits) return false;
  value = 0;
  for (const char c : s) {
    if (!IsDigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// "AB12" -> column 28, row 12; false when the reference is not of that form.
bool ParseCellRef(std::string_view ref, int& row, int& column) {
  size_t i = 0;
  long col = 0, r = 0;
  for (; i < ref.size(); ++i) {
    char c = ref[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    col = col * 26 + (c - 'A' + 1);
    if (col > kMaxColumns) return false;
  }
  if (i == 0 || i == ref.size()) return false;
  for (; i < ref.size(); ++i) {
    if (!IsDigit(static_cast<unsigned char>(ref[i]))) return false;
    r = r * 10 + (ref[i] - '0');
    if (r > kMaxRows) return false;
  }
  if (r < 1) return false;
  row = static_cast<int>(r);
  column = static_cast<int>(col);
  return true;
}

// A part written in UTF-16 (with its byte order mark) as UTF-8; empty when it is not.
QByteArray Utf16AsUtf8(const char* data, size_t size) {
  if (size < 2) return {};
  const auto b0 = static_cast<unsigned char>(data[0]), b1 = static_cast<unsigned char>(data[1]);
  const bool le = b0 == 0xFF && b1 == 0xFE, be = b0 == 0xFE && b1 == 0xFF;
  if (!le && !be) return {};
  QString text;
  text.resize(static_cast<qsizetype>((size - 2) / 2));
  for (size_t i = 0; i < static_cast<size_t>(text.size()); ++i) {
    const auto lo = static_cast<unsigned char>(data[2 + 2 * i + (le ? 0 : 1)]);
    const auto hi = static_cast<unsigned char>(data[2 + 2 * i + (le ? 1 : 0)]);
    text[static_cast<qsizetype>(i)] = QChar(static_cast<char16_t>(hi << 8 | lo));
  }
  QByteArray utf8 = text.toUtf8();
  if (utf8.isEmpty()) utf8 = " ";  // an empty document is still damaged, not "no conversion"
  return utf8;
}

}  // namespace

namespace {

bool ReadSharedStrings(XmlScanner& xml, std::vector<QString>& strings, QString& why) {
  std::string text;
  for (;;) {
    const auto t = xml.next();
    if (t == XmlScanner::Token::End_of_document) return true;
    if (t == XmlScanner::Token::Error) break;
    if (t != XmlScanner::Token::Start || xml.localName() != "si") continue;
    text.clear();
    if (!xml.richText(text)) break;
    strings.push_back(FromUtf8(text));
  }
  why = xml.error();
  return false;
}

bool ReadSheet(XmlScanner& xml, const std::vector<QString>& shared, SheetCells& cells, QString& why,
               const std::vector<bool>& dateStyles) {
  int rowNo = 0, nextColumn = 1;
  std::string inlineText, value;
  for (;;) {
    const auto t = xml.next();
    if (t == XmlScanner::Token::End_of_document) return true;
    if (t == XmlScanner::Token::Error) break;
    if (t != XmlScanner::Token::Start) continue;
    if (xml.localName() == "row") {
      // A row number outside the sheet (or one that would overflow when counted on) means a damaged
      // file; reading on would drop or misplace its cells.
      const std::string_view r = xml.attribute("r");
      long long next = 0;
      bool numberOk = true;
      if (r.empty()) next = static_cast<long long>(rowNo) + 1;
      else if (!PlainDigits(r, 9, next)) next = Text(r).toLongLong(&numberOk);
      if (!numberOk || next < 1 || next > kMaxRows) {
        why = QStringLiteral("行号 %1 超出范围").arg(r.empty() ? QString::number(next) : Text(r));
        return false;
      }
      rowNo = static_cast<int>(next);
      nextColumn = 1;
      continue;
    }
    if (xml.localName() != "c") continue;
    int row = rowNo, column = nextColumn;
    const std::string_view ref = xml.attribute("r");
    if (!ref.empty() && !ParseCellRef(ref, row, column)) {
      why = QStringLiteral("无效的单元格引用 %1").arg(Text(ref));
      return false;
    }
    if (ref.empty() && (row < 1 || column > kMaxColumns)) {
      why = QStringLiteral("第 %1 行的单元格超出范围").arg(row);
      return false;
    }
    nextColumn = column + 1;
    enum class Type { Number, Shared, Inline, String, Boolean, Error } type = Type::Number;
    bool date = false;
    if (!dateStyles.empty()) {
      long long style = 0;
      date = PlainDigits(xml.attribute("s"), 9, style) && static_cast<size_t>(style) < dateStyles.size() &&
             dateStyles[static_cast<size_t>(style)];
    }
    {
      const std::string_view ty = xml.attribute("t");
      if (ty == "d") date = true;
      if (ty == "s") type = Type::Shared;
      else if (ty == "inlineStr") type = Type::Inline;
      else if (ty == "str") type = Type::String;
      else if (ty == "b") type = Type::Boolean;
      else if (ty == "e") type = Type::Error;
    }
    value.clear();
    bool hasValue = false, hasInline = false;
    bool ended = false;
    while (!ended) {
      const auto ct = xml.next();
      if (ct == XmlScanner::Token::Start) {
        if (xml.localName() == "v") {
          if (!xml.elementText(value)) break;
          hasValue = true;
        } else if (xml.localName() == "is") {
          inlineText.clear();
          if (!xml.richText(inlineText)) break;
          hasInline = true;
        }
      } else if (ct == XmlScanner::Token::End) {
        ended = xml.localName() == "c";
      } else if (ct != XmlScanner::Token::Text) {
        break;
      }
    }
    if (!ended) break;
    Workbook::Cell cell;
    switch (type) {
      case Type::Shared: {
        long long idx = 0;
        bool ok = PlainDigits(value, 18, idx);
        if (!ok && hasValue) {
          const qulonglong big = Text(value).toULongLong(&ok);
          idx = ok && big < shared.size() ? static_cast<long long>(big) : -1;
        }
        if (hasValue && ok && idx >= 0 && static_cast<size_t>(idx) < shared.size()) {
          cell.kind = Workbook::Cell::Kind::Text;
          cell.text = shared[static_cast<size_t>(idx)];
        }
        break;
      }
      case Type::Inline:
        if (hasInline) {
          cell.kind = Workbook::Cell::Kind::Text;
          cell.text = FromUtf8(inlineText);
        }
        break;
      case Type::String:
        if (hasValue) {
          cell.kind = Workbook::Cell::Kind::Text;
          cell.text = FromUtf8(value);
        }
        break;
      case Type::Boolean:
        if (hasValue) {
          cell.kind = Workbook::Cell::Kind::Boolean;
          cell.number = (value == "1" || (value != "0" && Text(value).trimmed() == QLatin1String("1"))) ? 1 : 0;
        }
        break;
      case Type::Error:
        if (hasValue) cell.kind = Workbook::Cell::Kind::Error;
        break;
      case Type::Number:  // "n", "d" or none
        if (hasValue) {
          bool ok = false;
          const double d = CellNumber(value, ok);
          if (ok) {
            cell.kind = Workbook::Cell::Kind::Number;
            cell.number = d;
          } else {
            cell.kind = Workbook::Cell::Kind::Text;
            cell.text = FromUtf8(value);
          }
          cell.date = date;
        }
        break;
    }
    cells.cell(row, column, std::move(cell));
  }
  why = xml.error();
  return false;
}

}  // namespace

bool ScanSharedStrings(PartReader& part, std::vector<QString>& strings, QString& why) {
  XmlScanner xml(part);
  if (xml.utf16()) {
    const QByteArray all = xml.whole();
    return ScanSharedStrings(all.constData(), static_cast<size_t>(all.size()), strings, why);
  }
  return ReadSharedStrings(xml, strings, why);
}

bool ScanSharedStrings(const char* data, size_t size, std::vector<QString>& strings, QString& why) {
  if (const QByteArray utf8 = Utf16AsUtf8(data, size); !utf8.isEmpty()) {
    return ScanSharedStrings(utf8.constData(), static_cast<size_t>(utf8.size()), strings, why);
  }
  XmlScanner xml(data, size);
  return ReadSharedStrings(xml, strings, why);
}

bool ScanSheet(PartReader& part, const std::vector<QString>& shared, SheetCells& cells, QString& why,
               const std::vector<bool>& dateStyles) {
  XmlScanner xml(part);
  if (xml.utf16()) {
    const QByteArray all = xml.whole();
    return ScanSheet(all.constData(), static_cast<size_t>(all.size()), shared, cells, why, dateStyles);
  }
  return ReadSheet(xml, shared, cells, why, dateStyles);
}

bool ScanSheet(const char* data, size_t size, const std::vector<QString>& shared, SheetCells& cells, QString& why,
               const std::vector<bool>& dateStyles) {
  if (const QByteArray utf8 = Utf16AsUtf8(data, size); !utf8.isEmpty()) {
    return ScanSheet(utf8.constData(), static_cast<size_t>(utf8.size()), shared, cells, why, dateStyles);
  }
  XmlScanner xml(data, size);
  return ReadSheet(xml, shared, cells, why, dateStyles);
}

std::vector<bool> ScanDateStyles(const QByteArray& styles) {
  const QByteArray utf8 = Utf16AsUtf8(styles.constData(), static_cast<size_t>(styles.size()));
  XmlScanner xml(utf8.isEmpty() ? styles.constData() : utf8.constData(),
                 static_cast<size_t>(utf8.isEmpty() ? styles.size() : utf8.size()));
  std::vector<int> formats;
  std::map<int, QString> codes;
  bool inCellXfs = false;
  for (;;) {
    const auto t = xml.next();
    if (t == XmlScanner::Token::End_of_document) break;
    if (t == XmlScanner::Token::Error) return {};
    if (t == XmlScanner::Token::End) {
      if (xml.localName() == "cellXfs") inCellXfs = false;
      continue;
    }
    if (t != XmlScanner::Token::Start) continue;
    const std::string_view name = xml.localName();
    long long id = 0;
    if (name == "cellXfs") {
      inCellXfs = true;
    } else if (name == "numFmt") {
      if (PlainDigits(xml.attribute("numFmtId"), 9, id)) codes[static_cast<int>(id)] = FromUtf8(xml.attribute("formatCode"));
    } else if (name == "xf" && inCellXfs) {
      // A style without a number format is General.
      formats.push_back(PlainDigits(xml.attribute("numFmtId"), 9, id) ? static_cast<int>(id) : 0);
    }
  }
  return workbook_detail::DateStyles(formats, codes);
}

}  // namespace velmora::xlsx
