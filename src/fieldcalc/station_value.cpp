#include "fieldcalc/station_value.h"

#include <cmath>

#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

// The number of the text with the character at `at` taken out ("1+250" at 1 -> "1250").
double NumberWithout(QStringView text, qsizetype at) {
  QString joined;
  joined.reserve(text.size() - 1);
  joined.append(text.left(at));
  joined.append(text.mid(at + 1));
  return LeadingNumberOrInfinity(joined);
}

}  // namespace

bool StationMetresFitText(double metres) { return std::isfinite(metres) && std::fabs(metres) < 1e15; }

QString StationTooLargeMessage(const QString& stationAsRead) {
  return QStringLiteral("数据当前桩号 ：") + ShortExcerpt(stationAsRead) + QLatin1Char('\r') +
         QStringLiteral("桩号数值过大（须小于 1e15 米），无法写成桩号，数据读取紊乱。");
}

QString StationTooLargeMessage(const QString& stationAsRead, const QString& fileName) {
  return StationTooLargeMessage(stationAsRead) + QLatin1Char('\r') + QStringLiteral("检查数据文件 :") + fileName;
}

double StationValueFull(QStringView station) {
  QStringView text = station;
  if (!text.isEmpty() && (text[0] == QLatin1Char('K') || text[0] == QLatin1Char('k'))) text = text.mid(1);
  return StationValueSignedOrNumber(text);
}

std::optional<double> StationValueSigned(QStringView station) {
  const qsizetype minus = station.indexOf(QLatin1Char('-'));
  if (minus >= 0) {
    const double v = -NumberWithout(station, minus);
    return v == 0 ? 0.0 : v;  // "0-000" is 0, not -0
  }
  const qsizetype plus = station.indexOf(QLatin1Char('+'));
  if (plus >= 0) return NumberWithout(station, plus);
  return std::nullopt;
}

double StationValueSignedOrNumber(QStringView station) {
  return StationValueSigned(station).value_or(LeadingNumberOrInfinity(station));
}

std::optional<double> StationValueReduced(QStringView station) {
  const qsizetype plus = station.indexOf(QLatin1Char('+'));
  if (plus < 0) return std::nullopt;
  return NumberWithout(station, plus);
}

std::optional<double> StationValueThreeMetres(QStringView station) {
  const qsizetype plus = station.indexOf(QLatin1Char('+'));
  if (plus < 0) return std::nullopt;
  return LeadingNumberOrInfinity(station.left(plus).toString() + station.mid(plus + 1, 3).toString());
}

}  // namespace velmora
