#include "geodesy/point_items.h"

#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"

namespace velmora {

bool PointItems::nextName(QString& name) {
  while (reader_.readToken(name)) {
    if (!TrimBlanks(name).isEmpty()) return true;
  }
  return false;
}

bool PointItems::number(double& value, bool emptyIsZero) {
  QString token;
  if (!reader_.readToken(token)) {
    fault_ = Fault::CutShort;
    return false;
  }
  const QString trimmed = TrimBlanks(token);
  if (trimmed.isEmpty() && emptyIsZero) {
    value = 0;
    return true;
  }
  if (!IsNumberText(trimmed)) {
    fault_ = Fault::NotANumber;
    badValue_ = token;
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
