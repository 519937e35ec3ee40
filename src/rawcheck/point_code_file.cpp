#include "rawcheck/point_code_file.h"

#include "platform/numtext.h"
#include "platform/text_util.h"
#include "shell/feature_codes.h"

namespace velmora {

PointCodeLine SplitPointCodeLine(const QString& line) {
  PointCodeLine out;
  if (TrimBlanks(line).isEmpty()) return out;
  const qsizetype c1 = line.indexOf(u',');
  if (c1 < 0) {
    out.kind = PointCodeLine::Kind::Station;
    return out;
  }
  out.name = TrimBlanks(QStringView(line).left(c1));
  const QString upper = out.name.toUpper();
  if (upper == QLatin1String("RTK") || upper == QLatin1String("DHD")) {
    out.kind = PointCodeLine::Kind::Closing;
    return out;
  }
  const qsizetype c2 = line.indexOf(u',', c1 + 1);
  if (c2 < 0) {
    out.kind = PointCodeLine::Kind::NoSecondComma;
    return out;
  }
  const qsizetype c3 = line.indexOf(u',', c2 + 1);
  if (c3 < 0) {
    out.kind = PointCodeLine::Kind::NoThirdComma;
    return out;
  }
  out.distance = LeadingNumber(QStringView(line).mid(c1 + 1, c2 - c1 - 1));
  out.elevation = LeadingNumber(QStringView(line).mid(c2 + 1, c3 - c2 - 1));
  out.code = TrimBlanksLeft(QStringView(line).mid(c3 + 1));
  out.kind = line.indexOf(u',', c3 + 1) >= 0 ? PointCodeLine::Kind::FourthComma : PointCodeLine::Kind::Point;
  return out;
}

namespace {

bool EndsInDigit(const QString& text) {
  int digit = 0;
  IsDigitText(text.right(1), digit);
  return digit == 1;
}

}  // namespace

WaterDepth SplitWaterDepth(const QString& code) {
  WaterDepth w;
  w.code = code;
  if (const qsizetype plus = w.code.indexOf(u'+'); plus >= 0) {
    w.present = true;
    w.plusText = w.code.mid(plus + 1);
    w.depth = LeadingNumber(w.plusText);
    w.plusMalformed = !EndsInDigit(w.plusText);
    w.code = w.code.left(plus);
  }
  if (const qsizetype minus = w.code.indexOf(u'-'); minus >= 0) {
    w.present = true;
    w.minusText = w.code.mid(minus + 1);
    w.depth = -LeadingNumber(w.minusText);
    w.minusMalformed = !EndsInDigit(w.minusText);
    w.code = w.code.left(minus);
  }
  return w;
}

}  // namespace velmora
