#include "fieldcalc/section_reader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_field.h"
#include "platform/ordered_run.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"

#include <cmath>
#include <limits>
#include <optional>

namespace velmora {
namespace {

// The splitter's added-section flag concerns stations; the labels it splits here do not use it.
constexpr bool kNoLabelFlag = true;

// Empties a kept text without letting its storage go, which the next record's text is written into.
void EmptyKeepingStorage(QString& text) {
  if (!text.isEmpty()) CopyText(QStringView(), text);
}

bool EndsInAsciiDigit(std::string_view bytes) { return !bytes.empty() && bytes.back() >= '0' && bytes.back() <= '9'; }

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The text upper-cased as QString::toUpper does it, in its own storage where it is ASCII (keywords
// are), without a string made for it.
void UpperInPlace(QString& text) {
  for (const QChar c : std::as_const(text)) {
    if (c.unicode() >= 0x80) {
      text = std::move(text).toUpper();
      return;
    }
  }
  for (QChar& c : text) {
    if (c >= u'a' && c <= u'z') c = QChar(static_cast<char16_t>(c.unicode() - 32));
  }
}

// Past the separator at `at` (a comma or a line end, a CR LF as one); NeedMore when a CR ends the
// data and an LF may follow it.
TokenCut PastSeparator(std::string_view data, size_t at, size_t& pos, bool final) {
  size_t next = at + 1;
  if (data[at] == '\r') {
    if (next >= data.size() && !final) return TokenCut::NeedMore;
    if (next < data.size() && data[next] == '\n') ++next;
  }
  pos = next;
  return TokenCut::Token;
}

bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

// The first comma or line end in p[i, n), n when there is none. The separators are ASCII bytes below
// '-': eight bytes at a time, a word with no ASCII byte below '-' (most of a value's digits, points
// and letters, and every byte of a GBK character) is passed with a few instructions, and a word
// with one is looked at from its first such byte on. The last few bytes go one at a time.
size_t FindSeparator(const char* p, size_t i, size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    while (n - i >= 8) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      // A high bit in the byte of every ASCII byte below '-', exact up to the first such byte in
      // memory order (the lowest), the one taken: a borrow only runs upwards from it.
      const uint64_t below = (w - kOnes * '-') & ~w & (kOnes * 0x80);
      if (below == 0) {
        i += 8;
        continue;
      }
      i += static_cast<size_t>(std::countr_zero(below)) >> 3;
      if (IsSeparator(p[i])) return i;
      ++i;  // a blank, a "+", a quote inside the value
    }
  }
  while (i < n && !IsSeparator(p[i])) ++i;
  return i;
}

}  // namespace

namespace section_reader_detail {

TokenCut CutTokenFully(std::string_view data, size_t& pos, std::string_view& token, bool final) {
  const size_t n = data.size();
  const char* p = data.data();
  size_t i = pos;
  while (i < n && p[i] == ' ') ++i;
  if (i >= n) {
    if (!final) return TokenCut::NeedMore;
    pos = n;
    return TokenCut::End;
  }
  size_t sep = i;
  if (p[i] == '"') {
    // A quoted value runs to the next quote, separators and all; what follows the closing quote up
    // to the separator belongs to no value.
    const size_t open = i + 1;
    const void* close = open < n ? std::memchr(p + open, '"', n - open) : nullptr;
    if (!close) {
      if (!final) return TokenCut::NeedMore;
      token = data.substr(open);
      pos = n;
      return TokenCut::Token;
    }
    const size_t closed = static_cast<size_t>(static_cast<const char*>(close) - p);
    token = data.substr(open, closed - open);
    sep = closed + 1;
    while (sep < n && p[sep] != ',' && p[sep] != '\r' && p[sep] != '\n') ++sep;
  } else {
    sep = FindSeparator(p, i, n);
    size_t stop = sep;
    while (stop > i && p[stop - 1] == ' ') --stop;
    token = data.substr(i, stop - i);
  }
  if (sep >= n) {
    if (!final) return TokenCut::NeedMore;
    pos = n;
    return TokenCut::Token;
  }
  return PastSeparator(data, sep, pos, final);
}

}  // namespace section_reader_detail

SectionRecordReader::SectionRecordReader(TextReader* in, int pointBound)
    : in_(in), pointBound_(pointBound < 1 ? 1 : pointBound) {}

SectionRecordReader SectionRecordReader::ForCcl(TextReader& in, TrailerKeywords keywords, int pointBound) {
  SectionRecordReader r(&in, pointBound);
  r.keywordTail_ = true;
  r.keywords_ = std::move(keywords);
  return r;
}

SectionRecordReader SectionRecordReader::ForGeneral(TextReader& in, int parameterCount, int pointBound) {
  SectionRecordReader r(&in, pointBound);
  r.keywordTail_ = false;
  r.parameterCount_ = parameterCount < 0 ? 0 : parameterCount;
  return r;
}

SectionRecordReader SectionRecordReader::ForCcl(TrailerKeywords keywords, int pointBound) {
  SectionRecordReader r(nullptr, pointBound);
  r.keywordTail_ = true;
  r.keywords_ = std::move(keywords);
  return r;
}

SectionRecordReader SectionRecordReader::ForGeneral(int parameterCount, int pointBound) {
  SectionRecordReader r(nullptr, pointBound);
  r.keywordTail_ = false;
  r.parameterCount_ = parameterCount < 0 ? 0 : parameterCount;
  return r;
}

// Taken for every token of a record: inline in the reading of the record.
[[gnu::always_inline]] inline bool SectionRecordReader::next(std::string_view& bytes) {
  if (in_) return in_->readToken(bytes);
  if (places_ && placeAt_ < places_->size()) {
    // The places lie within the record (the cutter cut them from its bytes).
    const TokenPlace& t = (*places_)[placeAt_++];
    bytes = std::string_view(record_.data() + t.at, t.size);
    bytes_ = std::string_view(record_.data() + t.after, record_.size() - t.after);
    return true;
  }
  size_t pos = 0;
  if (CutToken(bytes_, pos, bytes, true) != TokenCut::Token) return false;
  bytes_.remove_prefix(pos);
  return true;
}

bool SectionRecordReader::next(QString& token) {
  if (in_) return in_->readToken(token);
  std::string_view bytes;
  if (!next(bytes)) {
    token.clear();
    return false;
  }
  DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), token);
  return true;
}

// A point's code copied into storage the points before left, where there is some.
void SectionRecordReader::setCode(SectionPoint& p, QStringView code) {
  if (p.code.isNull() && !spareCodes_.empty()) {
    p.code.swap(spareCodes_.back());
    spareCodes_.pop_back();
  }
  CopyText(code, p.code);
}

ReadStatus SectionRecordReader::fail(ReadFault fault, QString message) {
  fault_ = fault;
  error_ = std::move(message);
  return ReadStatus::Error;
}

QString SectionCutShortText(const QString& station) {
  return QStringLiteral("断面 %1 的数据不完整：文件在该断面中间结束。").arg(ShortExcerpt(station));
}

QString ReadStopText(ReadFault fault, const QString& readerError, const QString& readStation, const QString& previous,
                     const QString& closing, const QString& fileName) {
  // The reader's own words after "断面 <station> 的" (the reader quotes a station as a short excerpt,
  // and so does every place named here).
  const QString station = ShortExcerpt(readStation);
  const QString head = QStringLiteral("断面 %1 的").arg(station);
  const QString what = readerError.startsWith(head) ? readerError.mid(head.size()) : readerError;
  const bool inCounts = fault == ReadFault::CountNotNumber || fault == ReadFault::CountOutOfRange ||
                        fault == ReadFault::CentreNotNumber || fault == ReadFault::CentreOutOfRange;
  const QString where = previous.isEmpty() || !inCounts
                            ? head
                            : QStringLiteral("断面 %1 之后的记录（桩号位置为 %2）的").arg(ShortExcerpt(previous), station);
  const QString text = StopText(where + what, closing);
  return fault == ReadFault::CutShort ? WithFileEnd(text, fileName) : text;
}

ReadStatus SectionRecordReader::cutShort(const QString& station) {
  // A value past the reader's bound ended the reading inside the record, not the file.
  if (in_ && in_->overlong()) {
    return fail(ReadFault::Overlong, QStringLiteral("断面 %1 的数据在第 %2 行有一项超过 1 MB，不是可读的数据。")
                                         .arg(ShortExcerpt(station))
                                         .arg(in_->overlongLine()));
  }
  return fail(ReadFault::CutShort, SectionCutShortText(station));
}

// A kept token decoded into the list's string at `kept` (its storage reused from the record
// before), or appended; `kept` counts the tokens in.
void SectionRecordReader::keep(QStringList& list, qsizetype& kept, std::string_view bytes) {
  if (kept < list.size()) {
    DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), list[kept]);
  } else {
    list.append(DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  ++kept;
}

ReadStatus SectionRecordReader::read(std::string_view recordBytes, SectionRecord& record) {
  bytes_ = recordBytes;
  recordStart_ = recordBytes.data();
  places_ = nullptr;
  return read(record);
}

ReadStatus SectionRecordReader::read(std::string_view recordBytes, const std::vector<TokenPlace>& places,
                                     SectionRecord& record) {
  bytes_ = record_ = recordBytes;
  recordStart_ = recordBytes.data();
  places_ = &places;
  placeAt_ = 0;
  return read(record);
}

ReadStatus SectionRecordReader::read(SectionRecord& record) {
  labelsKept_ = elevationsKept_ = 0;
  labelSpans_.clear();
  const ReadStatus status = readRecord(record);
  if (keepTokens_) {
    // The lists keep their strings from record to record; only those of this record stay in them.
    tokens_.labels.resize(labelsKept_);
    tokens_.elevations.resize(elevationsKept_);
  }
  return status;
}

// token_ is decoded into for every field, so that nothing read from it may share its storage: the
// kept tokens and the record's texts are copies, or every next field would need storage anew.
ReadStatus SectionRecordReader::readRecord(SectionRecord& record) {
  error_.clear();
  fault_ = ReadFault::None;
  if (keepTokens_) {
    // Emptied, their storage kept: each record's tokens are decoded into it.
    EmptyKeepingStorage(tokens_.count);
    EmptyKeepingStorage(tokens_.centre);
    EmptyKeepingStorage(tokens_.keyword);
  }
  record.kind = RecordKind::Measured;
  record.markerToken.clear();
  record.centreIndex = 1;
  // The codes' strings of the points before go to spareCodes_, so that a coded point takes storage
  // of its own without a call to the heap (the points themselves start afresh).
  for (SectionPoint& p : record.points) {
    if (!p.code.isEmpty()) spareCodes_.push_back(std::move(p.code));
  }
  record.points.clear();
  // The trailer's texts and lists keep their storage from record to record (a worker reads
  // thousands); a record that has none leaves them empty.
  record.trailer.keyword.resize(0);
  spareValues_.swap(record.trailer.values);  // the last values' strings, filled again below
  record.trailer.values.resize(0);
  record.parameters.resize(0);

  do {
    if (!next(record.station)) return ReadStatus::End;
    if (reportEmpty_ && record.station.isEmpty()) return ReadStatus::EmptyStation;
  } while (record.station.isEmpty());
  const QString& station = record.station;

  // N, or a marker. A count of ASCII ending in a digit (nearly every one) is read on its bytes: the
  // splitter gives it no code, and its text is decoded only to be kept or named in a message.
  std::string_view count;
  if (!next(count)) return cutShort(station);
  if (keepTokens_) DecodeGbkInto(count.data(), static_cast<qsizetype>(count.size()), tokens_.count);
  long long n = 0;
  if (EndsInAsciiDigit(count) && AsciiBytes(count)) {
    if (ReadWholeField(count, 1, pointBound_, n)) {
      return readPoints(record, static_cast<int>(n));
    }
  }
  DecodeGbkInto(count.data(), static_cast<qsizetype>(count.size()), token_);
  {
    QString part = token_, cls;
    bool flag = false;
    int length = 0;
    CutFeatureCode(part, length, cls, flag, kNoLabelFlag);
    if (cls == QLatin1String("P") || cls == QLatin1String("PP")) {
      record.kind = cls == QLatin1String("P") ? RecordKind::AddedPoint : RecordKind::Structure;
      record.markerToken = token_;
      return ReadStatus::Record;
    }
    // An empty count is named as empty, not as a token of nothing after a colon.
    if (IsBlankField(token_)) {
      return fail(ReadFault::CountNotNumber, QStringLiteral("断面 %1 的点数位置为空。").arg(ShortExcerpt(station)));
    }
    // A station or another text where the count belongs means the file has lost step.
    if (cls != QLatin1String("shuzi") || !StrictNumber(token_)) {
      return fail(ReadFault::CountNotNumber, QStringLiteral("断面 %1 的点数位置不是数字：%2").arg(ShortExcerpt(station), ShortExcerpt(token_)));
    }
  }
  if (!ReadWholeField(token_, acceptEmpty_ ? 0 : 1, pointBound_, n)) {
    const double v = *StrictNumber(token_);
    if (v == std::floor(v) && v > pointBound_) {
      return fail(ReadFault::CountOutOfRange, QStringLiteral("断面 %1 的点数 %2 超过了上限 %3。").arg(ShortExcerpt(station), ShortExcerpt(token_)).arg(pointBound_));
    }
    return fail(ReadFault::CountOutOfRange, QStringLiteral("断面 %1 的点数 %2 不是 1 到 %3 之间的整数。").arg(ShortExcerpt(station), ShortExcerpt(token_)).arg(pointBound_));
  }
  return readPoints(record, static_cast<int>(n));
}

// The record after its count of n points: K, the points, the trailer.
ReadStatus SectionRecordReader::readPoints(SectionRecord& record, int n) {
  const QString& station = record.station;
  // K, read on its bytes where they are ASCII (their text is the same characters).
  std::string_view centre;
  if (!next(centre)) return cutShort(station);
  if (keepTokens_) DecodeGbkInto(centre.data(), static_cast<qsizetype>(centre.size()), tokens_.centre);
  long long k = 0;
  if (!AsciiBytes(centre) || !ReadWholeField(centre, 1, n, k)) {
    DecodeGbkInto(centre.data(), static_cast<qsizetype>(centre.size()), token_);
    if (IsBlankField(token_)) {
      return fail(ReadFault::CentreNotNumber, QStringLiteral("断面 %1 的中桩序号位置为空。").arg(ShortExcerpt(station)));
    }
    if (!StrictNumber(token_)) {
      return fail(ReadFault::CentreNotNumber, QStringLiteral("断面 %1 的中桩序号位置不是数字：%2").arg(ShortExcerpt(station), ShortExcerpt(token_)));
    }
    if (n == 0) {
      k = 0;  // a section without points has no centre to point at
    } else if (!ReadWholeField(token_, 1, n, k)) {
      return fail(ReadFault::CentreOutOfRange, QStringLiteral("断面 %1 的中桩序号 %2 不在 1 到 %3 之间。").arg(ShortExcerpt(station), ShortExcerpt(token_)).arg(n));
    }
  }
  record.centreIndex = static_cast<int>(k);

  record.points.resize(static_cast<size_t>(n));
  // Every distance (less its code) and elevation is one number a single holds, read whole: "10O.5"
  // or "76.3x" is no number and "1e400" none a file may hold, refused naming the section, the point
  // and the token instead of being read as its leading digits or as 0.
  int index = 0;
  const auto pointFault = [&](const QString& what, QStringView token, bool outOfRange) {
    if (IsBlankField(token)) {
      return fail(ReadFault::PointNotNumber, QStringLiteral("断面 %1 的第 %2 点%3为空。").arg(ShortExcerpt(station)).arg(index).arg(what));
    }
    return fail(ReadFault::PointNotNumber,
                QStringLiteral("断面 %1 的第 %2 点%3%4：%5")
                    .arg(ShortExcerpt(station))
                    .arg(index)
                    .arg(what, outOfRange ? QStringLiteral("超出范围") : QStringLiteral("不是数字"), ShortExcerpt(token)));
  };
  // A field's number (read: the field is one) into a single; false when there is none or no single
  // holds it.
  const auto single = [](bool read, double v, float& into) {
    if (!read || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    into = static_cast<float>(v);
    return true;
  };
  double v = 0;
  for (SectionPoint& p : record.points) {
    ++index;
    // Distances and elevations are read as bytes; only a distance with a code is decoded and split.
    std::string_view bytes;
    if (!next(bytes)) return cutShort(station);
    if (keepLabelBytes_ && !in_) {
      labelSpans_.emplace_back(static_cast<uint32_t>(bytes.data() - recordStart_), static_cast<uint32_t>(bytes.size()));
    } else if (keepTokens_) {
      keep(tokens_.labels, labelsKept_, bytes);
    }
    if (EndsInAsciiDigit(bytes)) {
      const bool read = StrictNumberInline(bytes, v);  // a number without a code
      if (!single(read, v, p.distance)) {
        return pointFault(QStringLiteral("距离"), DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())), read);
      }
      p.code.clear();
    } else if (const int codeLength = AsciiBytes(bytes) ? AsciiCodeLength(bytes) : -1; codeLength > 0) {
      // A label of ASCII with a code the splitter cuts (a digit before it): the number and the code
      // on its bytes, the code upper-cased as the splitter does.
      const bool read = StrictNumberInline(bytes.substr(0, bytes.size() - static_cast<size_t>(codeLength)), v);
      if (!single(read, v, p.distance)) {
        return pointFault(QStringLiteral("距离"), DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())), read);
      }
      char16_t code[4];
      const char* from = bytes.data() + bytes.size() - codeLength;
      for (int i = 0; i < codeLength; ++i) code[i] = static_cast<char16_t>(AsciiUpper(from[i]));
      setCode(p, QStringView(code, codeLength));
    } else {
      // label_ is split in place (its storage kept from label to label); a refused label is named
      // as read.
      DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), label_);
      QString& cls = cls_;  // kept from label to label, as its storage is
      bool flag = false;
      int length = 0;
      CutFeatureCode(label_, length, cls, flag, kNoLabelFlag);
      const std::optional<double> d = StrictNumber(label_);
      if (!single(d.has_value(), d.value_or(0), p.distance)) {
        return pointFault(QStringLiteral("距离"), DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())),
                          d.has_value());
      }
      if (cls != QLatin1String("shuzi")) setCode(p, cls);
    }
    if (!next(bytes)) return cutShort(station);
    if (keepTokens_ && keepElevations_) keep(tokens_.elevations, elevationsKept_, bytes);
    const bool read = StrictNumberInline(bytes, v);
    if (!single(read, v, p.elevation)) {
      return pointFault(QStringLiteral("高程"), DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())), read);
    }
  }

  int values = parameterCount_;
  std::string_view bytes;
  if (keywordTail_) {
    if (!next(bytes)) return cutShort(station);
    DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), record.trailer.keyword);
    if (keepTokens_) CopyText(record.trailer.keyword, tokens_.keyword);
    UpperInPlace(record.trailer.keyword);
    values = keywords_.value(record.trailer.keyword, 0);
  }
  if (keywordTail_) {
    // Into the strings the record before left (the list is empty until every value is read).
    QStringList& into = spareValues_;
    into.resize(values);
    for (int i = 0; i < values; ++i) {
      if (!next(bytes)) {
        into.resize(i);  // the values read, as far as the file goes
        into.swap(record.trailer.values);
        return cutShort(station);
      }
      DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), into[i]);
    }
    into.swap(record.trailer.values);
    return ReadStatus::Record;
  }
  record.parameters.reserve(values);
  for (int i = 0; i < values; ++i) {
    if (!next(token_)) return cutShort(station);
    record.parameters.append(QStringView(token_).toString());
  }
  return ReadStatus::Record;
}

// ---- Cutting records on bytes ----

struct SectionCutter::File {
  TextReader in;      // only its buffer is used: the records are cut here, on its bytes
  bool done = false;  // the file is read to its end
};

SectionCutter::SectionCutter(const SectionRecordReader& format, int extraTokens)
    : keywordTail_(format.keywordTail_),
      keywords_(format.keywords_),
      parameterCount_(format.parameterCount_),
      pointBound_(format.pointBound_),
      extraTokens_(extraTokens < 0 ? 0 : extraTokens) {
  for (auto it = keywords_.cbegin(); it != keywords_.cend(); ++it) {
    const QString& k = it.key();
    bool ascii = true;
    for (const QChar c : k) ascii = ascii && c.unicode() < 0x80;
    if (ascii) asciiKeywords_.emplace_back(k.toLatin1().toStdString(), it.value());
  }
}

SectionCutter::~SectionCutter() = default;

bool SectionCutter::open(const QString& path, qsizetype chunk) {
  file_ = std::make_unique<File>();
  file_->in.setChunk(chunk);
  if (!file_->in.open(path)) return false;
  large_ = file_->in.size() >= kLargeTextFile;
  if (large_) file_->in.setChunk(std::max<qsizetype>(chunk, 1 << 20));
  return true;
}

size_t UnfinishedValuePastBound(std::string_view data) {
  if (data.size() <= static_cast<size_t>(kTextBound)) return std::string_view::npos;
  size_t i = data.size();
  while (i > 0 && data[i - 1] != ',' && data[i - 1] != '\r' && data[i - 1] != '\n') --i;
  return data.size() - i > static_cast<size_t>(kTextBound) ? i : std::string_view::npos;
}

size_t ValuePastBound(std::string_view record) {
  // Only a record longer than the bound can hold such a value: the usual record costs one test.
  if (record.size() <= static_cast<size_t>(kTextBound)) return std::string_view::npos;
  size_t from = 0;
  for (size_t i = 0; i <= record.size(); ++i) {
    if (i < record.size() && record[i] != ',' && record[i] != '\r' && record[i] != '\n') continue;
    if (i - from > static_cast<size_t>(kTextBound)) return from;
    from = i + 1;
  }
  return std::string_view::npos;
}

bool SectionCutter::next(std::string_view& record) {
  if (!file_ || !file_->in.isOpen()) return false;
  File& f = *file_;
  for (;;) {
    const std::string_view data = f.in.buffered();
    const qint64 at = f.in.offset();
    size_t pos = 0, start = 0;
    const Scan s = scan(data, pos, start, f.done);
    if (s == Scan::NeedMore) {
      if (const size_t past = UnfinishedValuePastBound(data.substr(pos)); past != std::string_view::npos) {
        f.in.refuseOverlong(at + static_cast<qint64>(pos + past));
        return false;
      }
    } else if (s == Scan::Record) {
      if (const size_t past = ValuePastBound(data.substr(start, pos - start)); past != std::string_view::npos) {
        f.in.refuseOverlong(at + static_cast<qint64>(start + past));
        return false;
      }
    }
    // What was cut (a record, or the empty tokens passed over before one) is not read again.
    f.in.skip(pos);
    if (s == Scan::NeedMore) {
      f.done = !f.in.readMore();
      continue;
    }
    if (s == Scan::End) return false;
    record = data.substr(start, pos - start);
    return true;
  }
}

bool SectionCutter::overlong() const { return file_ && file_->in.stopped(); }

qint64 SectionCutter::overlongLine() { return file_ ? file_->in.overlongLine() : 0; }

QString SectionCutter::stopMessage(const QString& fileName) { return file_ ? ReadStopMessage(fileName, file_->in) : QString(); }

// The record from `pos` on: `start` is where its station begins, `pos` moves past it. The tokens
// counted are those SectionRecordReader::readRecord reads, in its order.
SectionCutter::Scan SectionCutter::scan(std::string_view data, size_t& pos, size_t& start, bool final) {
  std::string_view token;
  size_t p = pos;  // past the tokens cut; `pos` moves only past empty tokens or a whole record
  places_.clear();
  for (;;) {
    const TokenCut c = CutToken(data, p, token, final);
    if (c == TokenCut::NeedMore) return Scan::NeedMore;
    if (c == TokenCut::End) {
      pos = p;
      return Scan::End;
    }
    if (!token.empty()) break;
    pos = p;  // an empty token where a station belongs is passed over
  }
  start = pos;
  if (p - start <= UINT32_MAX) {
    places_.push_back({static_cast<uint32_t>(token.data() - data.data() - start), static_cast<uint32_t>(token.size()),
                       static_cast<uint32_t>(p - start)});
  }
  // A record that ends with the file is whole as far as it goes (the reader refuses it as cut
  // short); one that runs past the bytes read needs more.
  const auto ended = [&](TokenCut c) {
    if (c != TokenCut::End) return Scan::NeedMore;
    pos = p;
    return Scan::Record;
  };
  TokenCut c = take(data, p, start, 1, final, token);
  if (c != TokenCut::Token) return ended(c);
  const int n = pointsOf(token);
  if (n > 0) {
    if ((c = take(data, p, start, 1 + 2 * n, final, token)) != TokenCut::Token) return ended(c);  // K, the points
    int values = parameterCount_;
    if (keywordTail_) {
      if ((c = take(data, p, start, 1, final, token)) != TokenCut::Token) return ended(c);
      values = valuesOf(token);
    }
    if ((c = take(data, p, start, values + extraTokens_, final, token)) != TokenCut::Token) return ended(c);
  }
  pos = p;
  return Scan::Record;
}

// Up to `count` tokens more of the record from `p` on (`token` the last), each one's place kept for
// the worker that reads it (a record beyond the offsets' range keeps the places before; its reader
// cuts the rest). Token when all were cut, else what stopped the cutting.
TokenCut SectionCutter::take(std::string_view data, size_t& p, size_t start, int count, bool final,
                             std::string_view& token) {
  size_t at = p;  // local, so that the loop keeps it in a register
  std::string_view t;
  TokenCut c = TokenCut::Token;
  for (int i = 0; i < count; ++i) {
    c = CutToken(data, at, t, final);
    if (c != TokenCut::Token) break;
    token = t;
    if (at - start > UINT32_MAX) continue;
    places_.push_back({static_cast<uint32_t>(t.data() - data.data() - start), static_cast<uint32_t>(t.size()),
                       static_cast<uint32_t>(at - start)});
  }
  p = at;
  return c;
}

int SectionCutter::pointsOf(std::string_view count) const {
  // As the reader decides: a count ending in anything but a digit is a marker or refused, and a
  // count ending in a digit is read when it is a whole number within the bound.
  long long n = 0;
  if (AsciiBytes(count)) {
    if (count.empty() || count.back() < '0' || count.back() > '9') return 0;
    return ReadWholeField(count, 1, pointBound_, n) ? static_cast<int>(n) : 0;
  }
  const QString text = DecodeGbk(count.data(), static_cast<qsizetype>(count.size()));
  const char16_t last = text.isEmpty() ? u'\0' : text.constData()[text.size() - 1].unicode();
  if (last < u'0' || last > u'9') return 0;
  return ReadWholeField(text, 1, pointBound_, n) ? static_cast<int>(n) : 0;
}

int SectionCutter::valuesOf(std::string_view keyword) const {
  if (!AsciiBytes(keyword)) {
    return keywords_.value(DecodeGbk(keyword.data(), static_cast<qsizetype>(keyword.size())).toUpper(), 0);
  }
  for (const auto& [k, values] : asciiKeywords_) {
    if (k.size() != keyword.size()) continue;
    bool same = true;
    for (size_t i = 0; same && i < k.size(); ++i) {
      const char c = keyword[i];
      same = k[i] == (c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
    }
    if (same) return values;
  }
  return 0;
}

// ---- Records read ahead on workers ----

void ParsedSection::label(qsizetype i, QString& into) const {
  const std::string_view b = labelBytes(i);
  DecodeGbkInto(b.data(), static_cast<qsizetype>(b.size()), into);
}

// A record on its way: its bytes as cut, then what a worker read of them.
struct SectionStream::Item {
  std::string bytes;
  std::vector<TokenPlace> places;  // where the cutting found its tokens
  ParsedSection parsed;
};

// The records move between the stream's batches; a copying move would copy every text.
static_assert(std::is_nothrow_move_constructible_v<ParsedSection>);

struct SectionStream::Impl {
  Impl(const SectionRecordReader& format, const Parallelism& parallelism, int extra, SectionStream::Finish finish)
      : cutter(format, extra), format(format), parallelism(parallelism), extraTokens(extra), finish(std::move(finish)) {}
  // The workers are joined before any member below goes (the members go in reverse order after
  // this body); the members above `ahead` are what its threads use.
  ~Impl() { ahead.reset(); }

  SectionCutter cutter;
  SectionRecordReader format;
  Parallelism parallelism;
  int extraTokens;
  std::vector<SectionRecordReader> readers;  // one a worker
  SectionStream::Finish finish;
  std::unique_ptr<WorkAheadRun<Item>> ahead;  // declared after what its threads use, so it stops first
  // The caller's: the batch it takes its records from, a run at a time, and the record next() gave.
  std::span<Item> taken;
  size_t takenAt = 0;

  void work(Item& item, unsigned worker) {
    ParsedSection& out = item.parsed;
    SectionRecordReader& r = readers[worker];
    out.status = r.read(item.bytes, item.places, out.record);
    if (out.status == ReadStatus::Error) {
      out.error = r.error();
      out.fault = r.fault();
    } else {
      out.error.clear();
      out.fault = ReadFault::None;
    }
    r.swapTokens(out.tokens);
    out.hasExtra = false;
    if (extraTokens > 0 && out.status == ReadStatus::Record && !out.record.isMarker()) {
      out.hasExtra = r.readToken(out.extra);
    }
    // The bytes go with the record (after the last read of them: a short string's swap copies it).
    std::swap(out.bytes, item.bytes);
    out.labelSpans = r.labelSpans();
    out.codedLabels.clear();
    for (size_t i = 0; i < out.labelSpans.size(); ++i) {
      const std::string_view l = out.labelBytes(static_cast<qsizetype>(i));
      if (l.empty() || l.back() < '0' || l.back() > '9' || !AsciiBytes(l)) out.codedLabels.push_back(static_cast<int>(i));
    }
    if (finish) finish(out, worker);
  }
};

SectionStream::SectionStream(const SectionRecordReader& format, const Parallelism& parallelism, int extraTokens,
                             Finish finish)
    : impl_(std::make_unique<Impl>(format, parallelism, extraTokens, std::move(finish))) {}

SectionStream::~SectionStream() = default;

bool SectionStream::open(const QString& path, qsizetype chunk) {
  Impl& m = *impl_;
  if (!m.cutter.open(path, chunk)) return false;
  const unsigned threads = m.parallelism.workerCount();
  m.readers.clear();
  m.readers.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) m.readers.push_back(m.format);
  m.ahead = std::make_unique<WorkAheadRun<Item>>(
      [&m](Item& item) {
        std::string_view record;
        if (!m.cutter.next(record)) return false;
        item.bytes.assign(record);
        item.places.assign(m.cutter.places().begin(), m.cutter.places().end());
        return true;
      },
      [&m](Item& item, unsigned worker) { m.work(item, worker); },
      Parallelism{threads, m.parallelism.batchOr(m.cutter.large() ? 128 : 32), m.parallelism.inFlightOr(4 * size_t{threads} + 2)});
  return true;
}

bool SectionStream::overlong() const { return impl_->cutter.overlong(); }

qint64 SectionStream::overlongLine() { return impl_->cutter.overlongLine(); }

QString SectionStream::stopMessage(const QString& fileName) { return impl_->cutter.stopMessage(fileName); }

ParsedSection* SectionStream::next() {
  Impl& m = *impl_;
  if (!m.ahead) return nullptr;
  if (++m.takenAt >= m.taken.size()) {
    m.taken = m.ahead->take();  // the batch before is free again
    m.takenAt = 0;
    if (m.taken.empty()) return nullptr;
  }
  return &m.taken[m.takenAt].parsed;
}

}  // namespace velmora
