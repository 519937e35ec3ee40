#include "fieldcalc/station_value.h"

#include <cmath>
#include <string>
#include <string_view>

#include "platform/numtext.h"

namespace velmora {
namespace {

// The number of the text with the character at `at` taken out ("1+250" at 1 -> "1250"). Read on
// bytes, as LeadingNumber reads a text: a character outside ASCII ends the number.
double NumberWithout(QStringView text, qsizetype at) {
  char small[64];
  std::string big;
  char* bytes = small;
  if (text.size() > static_cast<qsizetype>(sizeof small)) {
    big.resize(static_cast<size_t>(text.size()));
    bytes = big.data();
  }
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (i == at) continue;
    const char16_t c = text[i].unicode();
    bytes[n++] = c < 0x80 ? static_cast<char>(c) : '\x80';
  }
  return LeadingNumber(std::string_view(bytes, static_cast<size_t>(n)));
}

}  // namespace

bool StationMetresFitText(double metres) { return std::isfinite(metres) && std::fabs(metres) < 1e15; }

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
  return StationValueSigned(station).value_or(LeadingNumber(station));
}

std::optional<double> StationValueReduced(QStringView station) {
  const qsizetype plus = station.indexOf(QLatin1Char('+'));
  if (plus < 0) return std::nullopt;
  return NumberWithout(station, plus);
}

std::optional<double> StationValueThreeMetres(QStringView station) {
  const qsizetype plus = station.indexOf(QLatin1Char('+'));
  if (plus < 0) return std::nullopt;
  return LeadingNumber(station.left(plus).toString() + station.mid(plus + 1, 3).toString());
}

}  // namespace velmora
