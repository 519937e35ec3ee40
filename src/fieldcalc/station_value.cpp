#include "fieldcalc/station_value.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// A joined station text read strictly: its value when the whole text is one finite number, infinity
// when it is one number beyond the range of a double, NaN otherwise.
double JoinedValue(QStringView joined) {
  if (const std::optional<double> v = StrictNumber(joined)) return *v;
  return IsNumberText(joined) ? LeadingNumberOrInfinity(joined) : kNotANumber;
}

// The value of the text with the character at `at` taken out ("1+250" at 1 -> "1250").
double NumberWithout(QStringView text, qsizetype at) {
  // A station of ASCII characters, as nearly every one is, is joined on the stack and read as its
  // bytes (what reading the joined text does): a string made for every station read costs more
  // than reading it. What does not read so takes the road below, which tells the other cases apart.
  char small[64];
  if (text.size() <= static_cast<qsizetype>(sizeof small)) {
    size_t k = 0;
    bool ascii = true;
    for (qsizetype i = 0; ascii && i < text.size(); ++i) {
      const char16_t c = text[i].unicode();
      ascii = c < 0x80;
      if (i != at) small[k++] = static_cast<char>(c);
    }
    if (ascii) {
      if (const std::optional<double> v = StrictNumber(std::string_view(small, k))) return *v;
    }
  }
  QString joined;
  joined.reserve(text.size() - 1);
  joined.append(text.left(at));
  joined.append(text.mid(at + 1));
  return JoinedValue(joined);
}

bool StartsNumberPart(QChar c) {
  return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.' || c == u' ';
}

std::optional<double> SignedNumber(QStringView number) {
  const qsizetype minus = number.indexOf(QLatin1Char('-'));
  if (minus >= 0) {
    const double v = -NumberWithout(number, minus);
    return v == 0 ? 0.0 : v;  // "0-000" is 0, not -0
  }
  const qsizetype plus = number.indexOf(QLatin1Char('+'));
  if (plus >= 0) return NumberWithout(number, plus);
  return std::nullopt;
}

double SignedOrNumber(QStringView number) {
  if (const std::optional<double> v = SignedNumber(number)) return *v;
  return JoinedValue(number);
}

}  // namespace

StationParts SplitStation(QStringView station) {
  qsizetype from = 0;
  while (from < station.size() && !StartsNumberPart(station[from])) ++from;
  qsizetype to = station.size();
  while (to > from && !(station[to - 1] >= u'0' && station[to - 1] <= u'9')) --to;
  // A code is one to four characters after a digit; a longer tail stays in the number part.
  if (to == from || station.size() - to > 4) to = station.size();
  return {station.left(from), station.mid(from, to - from), station.mid(to)};
}

bool StationNumberIsNumber(QStringView station) { return !std::isnan(StationValueFull(station)); }

bool StationMetresFitText(double metres) { return std::isfinite(metres) && std::fabs(metres) < 1e15; }

QString StationTextOf(double metres, QStringView prefix, QStringView code) {
  if (!StationMetresFitText(metres)) return QString();
  // Millimetres as a whole number: below 1e18, within a long long.
  const long long mm = std::llround(std::fabs(metres) * 1000.0);
  // The metres with three digits, then "." and the millimetres less their trailing zeros.
  char metresText[12];
  std::snprintf(metresText, sizeof metresText, "%03d.%03d", static_cast<int>(mm / 1000 % 1000), static_cast<int>(mm % 1000));
  std::string_view m(metresText);
  while (m.back() == '0' && m.size() > 3) m.remove_suffix(1);
  if (m.back() == '.') m.remove_suffix(1);
  QString text;
  text.reserve(prefix.size() + code.size() + 24);
  text += prefix;
  text += IntegerDigits(mm / 1000000);
  text += metres < 0 && mm != 0 ? QLatin1Char('-') : QLatin1Char('+');
  text += QLatin1String(m.data(), static_cast<qsizetype>(m.size()));
  text += code;
  return text;
}

QString StationTooLargeMessage(const QString& stationAsRead) {
  QString second = QStringLiteral("桩号数值过大（须小于 1e15 米），无法写成桩号，数据读取紊乱。");
  if (!StationNumberIsNumber(stationAsRead)) {
    second = QStringLiteral("桩号的数值部分“") + ShortExcerpt(StationNumberPart(stationAsRead)) +
             QStringLiteral("”不是数值，数据读取紊乱。");
  }
  return QStringLiteral("数据当前桩号 ：") + ShortExcerpt(stationAsRead) + QLatin1Char('\r') + second;
}

QString StationTooLargeMessage(const QString& stationAsRead, const QString& fileName) {
  return StationTooLargeMessage(stationAsRead) + QLatin1Char('\r') + QStringLiteral("检查数据文件 :") + fileName;
}

double StationValueFull(QStringView station) { return SignedOrNumber(SplitStation(station).number); }

std::optional<double> StationValueSigned(QStringView station) { return SignedNumber(SplitStation(station).number); }

bool IsWestStation(QStringView station) {
  const QStringView number = SplitStation(station).number;
  const qsizetype minus = number.indexOf(QLatin1Char('-'));
  if (minus < 1 || number.contains(QLatin1Char('+')) || !number[minus - 1].isDigit()) return false;
  const std::optional<double> v = SignedNumber(number);
  return v && !std::isnan(*v);
}

double StationValueSignedOrNumber(QStringView station) { return StationValueFull(station); }

std::optional<double> StationValueReduced(QStringView station) {
  const QStringView number = SplitStation(station).number;
  const qsizetype plus = number.indexOf(QLatin1Char('+'));
  if (plus < 0) return std::nullopt;
  return NumberWithout(number, plus);
}

std::optional<double> CodedFieldNumber(QStringView field) {
  const StationParts parts = SplitStation(field);
  if (!parts.prefix.isEmpty()) return std::nullopt;
  return StrictNumber(parts.number);
}

std::optional<double> RawFieldNumber(QStringView field, bool distance) {
  std::optional<double> v;
  if (distance) {
    v = CodedFieldNumber(field);
  } else {
    if (field.endsWith(u'p') || field.endsWith(u'P')) field.chop(1);
    v = StrictNumber(field);
  }
  if (v && !(std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
  return v;
}

QString FieldRefusalText(const QString& subject, const QString& token, const QString& stop) {
  // A field of nothing but the "p" that closes the section is as empty as one of nothing at all.
  const QString text = TrimBlanks(token);
  if (text.isEmpty() || text.compare(QLatin1String("p"), Qt::CaseInsensitive) == 0) {
    return subject + QStringLiteral("为空，") + stop + QStringLiteral("。");
  }
  // A number all the same (less its code or its "p"), but beyond what a single holds.
  QStringView number = text;
  if (number.endsWith(u'p') || number.endsWith(u'P')) number.chop(1);
  std::optional<double> v = StrictNumber(number);
  if (!v) v = CodedFieldNumber(text);
  const bool huge = v && !(std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max()));
  return subject + QStringLiteral("“") + ShortExcerpt(token) +
         (huge ? QStringLiteral("”超出数值范围，") : QStringLiteral("”不是数字，")) + stop + QStringLiteral("。");
}

namespace {
std::optional<long long> WholeInRange(std::optional<double> v, long long low, long long high) {
  if (!v || *v != std::floor(*v) || *v < static_cast<double>(low) || *v > static_cast<double>(high)) return std::nullopt;
  return static_cast<long long>(*v);
}
}  // namespace

std::optional<long long> WholeFieldInRange(std::string_view bytes, long long low, long long high) {
  return WholeInRange(StrictNumber(bytes), low, high);
}

std::optional<long long> WholeFieldInRange(QStringView text, long long low, long long high) {
  return WholeInRange(StrictNumber(text), low, high);
}

namespace {

QString RangeRefusal(const QString& start, const QString& end, bool numbered) {
  for (const auto& [what, text] : {std::pair{QStringLiteral("起点桩号"), start}, std::pair{QStringLiteral("终点桩号"), end}}) {
    // A numbered box kept from the standard form must be a station, and have the number its value
    // takes ("K+100" has none).
    const bool read = numbered && !text.contains(QLatin1Char('+'))
                          ? StrictNumber(text).has_value()
                          : StationMetresFitText(StationValueSignedOrNumber(text)) &&
                                (!numbered || !std::isnan(RangeBoxValue(text, false)));
    if (!read) return QStringLiteral("%1“%2”既不是桩号也不是数字，请重新输入！").arg(what, ShortExcerpt(text));
  }
  return QString();
}

}  // namespace

QString RangeBoxesRefusal(const QString& start, const QString& end) { return RangeRefusal(start, end, false); }

QString NumberedRangeBoxesRefusal(const QString& start, const QString& end) { return RangeRefusal(start, end, true); }

double RangeBoxValue(const QString& text, bool standardStations) {
  if (standardStations) return StationValueSignedOrNumber(text);
  if (!text.contains(QLatin1Char('+'))) return StrictNumber(text).value_or(kNotANumber);
  // A box kept from the standard form: the number before its "+", a prefix dropped as the standard
  // form drops it ("K30+000" is 30, as "30+000" is).
  const QStringView number = SplitStation(text).number;
  const qsizetype plus = number.indexOf(u'+');
  return StrictNumber(plus < 0 ? number : number.left(plus)).value_or(kNotANumber);
}

QString NumberedRangeBoxValues(const QString& start, const QString& end, double& startValue, double& endValue) {
  const auto box = [](const QString& text) { return IsBlankField(text) ? QStringLiteral("0") : text; };
  QString refusal = NumberedRangeBoxesRefusal(box(start), box(end));
  if (!refusal.isEmpty()) return refusal;
  startValue = RangeBoxValue(box(start), false);
  endValue = RangeBoxValue(box(end), false);
  return refusal;
}

}  // namespace velmora
