#include "geodesy/point_items.h"

#include <cstring>

#include "platform/byte_append.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_field.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"

namespace velmora {

namespace {
// A loop that stops at the first byte from 0x80: names and codes are a few bytes long, and the
// vector loop the compiler made of a loop over all of them cost more than the bytes.
bool IsAscii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}
}  // namespace

std::string_view RecodedGbkBytes(std::string_view bytes, QString& scratch, QByteArray& storage) {
  if (IsAscii(bytes)) return bytes;
  DecodeGbkInto(bytes, scratch);
  EmptyKeepingStorage(storage);
  AppendGbk(scratch, storage);
  return {storage.constData(), static_cast<size_t>(storage.size())};
}

inline bool PointItems::nextValue(std::string_view& value) {
  if (reader_) return reader_->readToken(value);
  if (next_ >= record_->count) return false;
  value = record_->value(next_++);
  return true;
}

bool PointItems::nextNameBytes(std::string_view& name) {
  while (nextValue(name)) {
    if (!TrimBlanks(name).empty()) return true;
  }
  return false;
}

bool PointItems::nextName(QString& name) {
  std::string_view token;
  if (nextNameBytes(token)) {
    DecodeGbkInto(token, name);
    return true;
  }
  name.clear();
  return false;
}

namespace {
// After a value that ended at a comma: the rest of its line when it holds more than blanks and
// commas (the line's place in `line`), else false. The rest is read either way.
bool RestOfLineHolds(TextReader& reader, std::string_view& rest, qint64& line) {
  if (!reader.tokenEndedAtComma()) return false;
  const qint64 comma = reader.offset() - 1;
  if (!reader.readLine(rest)) return false;
  if (rest.find_first_not_of(" ,") == std::string_view::npos) return false;
  line = reader.lineOfOffset(comma);
  return true;
}
}  // namespace

bool PointItems::takeRecord(PointRecord& record, int values) {
  record.bytes.resize(0);
  record.count = 0;
  record.extraLine = 0;
  std::string_view token;
  if (!reader_ || values >= PointRecord::kMaxValues || !nextNameBytes(token)) return false;
  do {
    char* at = AppendRoom(record.bytes, static_cast<qsizetype>(token.size()));
    std::memcpy(at, token.data(), token.size());
    AppendEnd(record.bytes, at + token.size());
    record.ends[record.count++] = static_cast<int>(record.bytes.size());
  } while (record.count <= values && reader_->readToken(token));
  std::string_view rest;
  if (record.count == values + 1 && RestOfLineHolds(*reader_, rest, record.extraLine)) {
    record.extra = QByteArray(rest.data(), static_cast<qsizetype>(rest.size()));
  }
  // A value past the reader's bound ends the reading: the record it cut short is not a record.
  return !reader_->overlong();
}

bool PointItems::recordEnds() {
  std::string_view rest;
  if (reader_) {
    if (!RestOfLineHolds(*reader_, rest, extraLine_)) return true;
  } else {
    if (record_->extraLine == 0) return true;
    extraLine_ = record_->extraLine;
    rest = std::string_view(record_->extra.constData(), static_cast<size_t>(record_->extra.size()));
  }
  fault_ = Fault::ExtraFields;
  badValue_ = ShortExcerpt(TrimBlanks(DecodeGbk(rest.data(), static_cast<qsizetype>(rest.size()))));
  return false;
}

inline bool PointItems::nextNumber(double& value, bool& empty) {
  // Numbers are ASCII: looked at as bytes, decoded only for the message about a bad one.
  std::string_view token;
  if (!nextValue(token)) {
    fault_ = Fault::CutShort;
    return false;
  }
  lastNumber_ = token;
  empty = IsBlankField(token);
  if (empty) return true;
  if (!StrictNumberInline(token, value)) {
    fault_ = Fault::NotANumber;
    badValue_ = ShortExcerpt(DecodeGbk(token.data(), static_cast<qsizetype>(token.size())));
    return false;
  }
  return true;
}

bool PointItems::number(double& value) {
  double v = 0;
  bool empty = false;
  if (!nextNumber(v, empty)) return false;
  if (!empty) {
    value = v;
    return true;
  }
  fault_ = Fault::Empty;
  return false;
}

bool PointItems::optionalNumber(std::optional<double>& value) {
  double v = 0;
  bool empty = false;
  value.reset();
  if (!nextNumber(v, empty)) return false;
  if (!empty) value = v;
  return true;
}

bool PointItems::text(QString& value) {
  std::string_view token;
  if (nextValue(token)) {
    DecodeGbkInto(token, value);
    return true;
  }
  value.clear();
  fault_ = Fault::CutShort;
  return false;
}

QString PointItems::faultMessage(const QString& name, const QString& fileName) const {
  if (fault_ == Fault::ExtraFields) {
    return WithFileLine(name + QStringLiteral("点所在行的数据项多于所选数据格式，多出：") + badValue_ +
                            QStringLiteral("，检查数据。"),
                        fileName, extraLine_);
  }
  if (fault_ == Fault::NotANumber) return name + QStringLiteral("点数据不是数字，检查数据：") + badValue_;
  if (fault_ == Fault::Empty) return name + QStringLiteral("点数据有空项，检查数据。");
  return WithFileEnd(name + QStringLiteral("点数据不完整，文件已结束。"), fileName);
}


}  // namespace velmora
