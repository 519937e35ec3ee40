#include "geodesy/point_items.h"

#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"

namespace velmora {

bool PointItems::nextName(QString& name) {
  std::string_view token;
  while (reader_.readToken(token)) {
    if (TrimBlanks(token).empty()) continue;
    DecodeGbkInto(token.data(), static_cast<qsizetype>(token.size()), name);
    return true;
  }
  name.clear();
  return false;
}

bool PointItems::number(double& value, bool emptyIsZero) {
  // Numbers are ASCII: looked at as bytes, decoded only for the message about a bad one.
  std::string_view token;
  if (!reader_.readToken(token)) {
    fault_ = Fault::CutShort;
    return false;
  }
  const std::string_view trimmed = TrimBlanks(token);
  if (trimmed.empty() && emptyIsZero) {
    value = 0;
    return true;
  }
  if (!IsNumberText(trimmed)) {
    fault_ = Fault::NotANumber;
    badValue_ = DecodeGbk(token.data(), static_cast<qsizetype>(token.size()));
    return false;
  }
  value = LeadingNumber(trimmed);
  return true;
}

bool PointItems::text(QString& value) {
  if (reader_.readToken(value)) return true;
  fault_ = Fault::CutShort;
  return false;
}

QString PointItems::faultMessage(const QString& name) const {
  if (fault_ == Fault::NotANumber) return name + QStringLiteral("点数据不是数字，检查数据：") + badValue_;
  return name + QStringLiteral("点数据不完整，文件已结束。");
}

}  // namespace velmora
