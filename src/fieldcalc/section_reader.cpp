#include "fieldcalc/section_reader.h"

#include <string_view>
#include <utility>

#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "shell/feature_codes.h"

#include <cmath>

namespace velmora {
namespace {

// The splitter's added-section flag concerns stations; the labels it splits here do not use it.
const QString& NoLabelFlag() {
  static const QString flag = QStringLiteral("y");
  return flag;
}

// A count field as a whole number in [low, high]; false when it is none.
bool WholeInRange(const QString& text, long long low, long long high, long long& value) {
  const double v = LeadingNumber(text);
  if (!std::isfinite(v) || v != std::floor(v) || v < static_cast<double>(low) || v > static_cast<double>(high)) {
    return false;
  }
  value = static_cast<long long>(v);
  return true;
}

}  // namespace

SectionRecordReader::SectionRecordReader(TextReader& in, Ui& ui, int pointBound)
    : in_(in), ui_(ui), pointBound_(pointBound < 1 ? 1 : pointBound) {}

SectionRecordReader SectionRecordReader::ForCcl(TextReader& in, Ui& ui, TrailerKeywords keywords, int pointBound) {
  SectionRecordReader r(in, ui, pointBound);
  r.keywordTail_ = true;
  r.keywords_ = std::move(keywords);
  return r;
}

SectionRecordReader SectionRecordReader::ForGeneral(TextReader& in, Ui& ui, int parameterCount, int pointBound) {
  SectionRecordReader r(in, ui, pointBound);
  r.keywordTail_ = false;
  r.parameterCount_ = parameterCount < 0 ? 0 : parameterCount;
  return r;
}

bool SectionRecordReader::next(QString& token) { return in_.readToken(token); }

ReadStatus SectionRecordReader::fail(ReadFault fault, QString message) {
  fault_ = fault;
  error_ = std::move(message);
  return ReadStatus::Error;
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

ReadStatus SectionRecordReader::read(SectionRecord& record) {
  labelsKept_ = elevationsKept_ = 0;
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
    tokens_.count.clear();
    tokens_.centre.clear();
    tokens_.keyword.clear();
  }
  record.kind = RecordKind::Measured;
  record.markerToken.clear();
  record.centreIndex = 1;
  record.points.clear();
  record.trailer = MethodTrailer();
  record.parameters.clear();

  do {
    if (!next(record.station)) return ReadStatus::End;
    if (reportEmpty_ && record.station.isEmpty()) return ReadStatus::EmptyStation;
  } while (record.station.isEmpty());
  const QString& station = record.station;
  const auto endedEarly = [&] {
    return fail(ReadFault::CutShort, QStringLiteral("断面 %1 的数据不完整：文件在该断面中间结束。").arg(station));
  };

  // N, or a marker.
  if (!next(token_)) return endedEarly();
  if (keepTokens_) CopyText(token_, tokens_.count);
  {
    QString part = token_, cls, flag;
    int length = 0;
    SplitFeatureSuffix(part, length, cls, flag, NoLabelFlag(), ui_);
    if (cls == QLatin1String("P") || cls == QLatin1String("PP")) {
      record.kind = cls == QLatin1String("P") ? RecordKind::AddedPoint : RecordKind::Structure;
      record.markerToken = token_;
      return ReadStatus::Record;
    }
    // A station or another text where the count belongs means the file has lost step.
    if (cls != QLatin1String("shuzi") || !IsNumberText(token_)) {
      return fail(ReadFault::CountNotNumber, QStringLiteral("断面 %1 的点数位置不是数字：%2").arg(station, token_));
    }
  }
  long long n = 0;
  if (!WholeInRange(token_, 1, pointBound_, n)) {
    const double v = LeadingNumber(token_);
    if (std::isfinite(v) && v == std::floor(v) && v > pointBound_) {
      return fail(ReadFault::CountOutOfRange, QStringLiteral("断面 %1 的点数 %2 超过了上限 %3。").arg(station, token_).arg(pointBound_));
    }
    return fail(ReadFault::CountOutOfRange, QStringLiteral("断面 %1 的点数 %2 不是 1 到 %3 之间的整数。").arg(station, token_).arg(pointBound_));
  }

  if (!next(token_)) return endedEarly();
  if (keepTokens_) CopyText(token_, tokens_.centre);
  if (!IsNumberText(token_)) {
    return fail(ReadFault::CentreNotNumber, QStringLiteral("断面 %1 的中桩序号位置不是数字：%2").arg(station, token_));
  }
  long long k = 0;
  if (!WholeInRange(token_, 1, n, k)) {
    return fail(ReadFault::CentreOutOfRange, QStringLiteral("断面 %1 的中桩序号 %2 不在 1 到 %3 之间。").arg(station, token_).arg(n));
  }
  record.centreIndex = static_cast<int>(k);

  record.points.resize(static_cast<size_t>(n));
  for (SectionPoint& p : record.points) {
    // Distances and elevations are read as bytes; only a distance with a code is decoded and split.
    std::string_view bytes;
    if (!in_.readToken(bytes)) return endedEarly();
    if (keepTokens_) keep(tokens_.labels, labelsKept_, bytes);
    if (!bytes.empty() && bytes.back() >= '0' && bytes.back() <= '9') {
      p.distance = static_cast<float>(LeadingNumber(bytes));  // a number without a code
      p.code.clear();
    } else {
      DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), label_);
      QString cls, flag;
      int length = 0;
      SplitFeatureSuffix(label_, length, cls, flag, NoLabelFlag(), ui_);
      p.distance = static_cast<float>(LeadingNumber(label_));
      if (cls != QLatin1String("shuzi")) p.code = std::move(cls);
    }
    if (!in_.readToken(bytes)) return endedEarly();
    if (keepTokens_ && keepElevations_) keep(tokens_.elevations, elevationsKept_, bytes);
    p.elevation = static_cast<float>(LeadingNumber(bytes));
  }

  int values = parameterCount_;
  if (keywordTail_) {
    if (!next(token_)) return endedEarly();
    if (keepTokens_) CopyText(token_, tokens_.keyword);
    record.trailer.keyword = QStringView(token_).toString().toUpper();
    values = keywords_.value(record.trailer.keyword, 0);
  }
  QStringList& into = keywordTail_ ? record.trailer.values : record.parameters;
  into.reserve(values);
  for (int i = 0; i < values; ++i) {
    if (!next(token_)) return endedEarly();
    into.append(QStringView(token_).toString());
  }
  return ReadStatus::Record;
}

}  // namespace velmora
