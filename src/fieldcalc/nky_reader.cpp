#include "fieldcalc/nky_reader.h"

#include <cmath>
#include <limits>
#include <optional>

#include "fieldcalc/station_value.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"

namespace velmora {

namespace {

// The metres of a station token: the number of the text before its first ".".
double TokenMetres(const QString& token) {
  const qsizetype point = token.indexOf(QLatin1Char('.'));
  return LeadingNumberOrInfinity(point < 0 ? QStringView(token) : QStringView(token).left(point));
}

}  // namespace

bool ReclamationStationFits(const QString& token) { return StationMetresFitText(TokenMetres(token)); }

QString ReclamationStationText(const QString& token) {
  const qsizetype point = token.indexOf(QLatin1Char('.'));
  const double m = TokenMetres(token);
  if (!StationMetresFitText(m)) return token;
  const double metres = std::fabs(m);
  const double km = std::floor(metres / 1000.0);
  QString text = IntegerDigits(static_cast<long long>(km));
  text += m < 0 ? QLatin1Char('-') : QLatin1Char('+');
  text += FormatMask(metres - 1000.0 * km, u"000");
  if (point >= 0) {
    const QString fraction = TrimBlanks(QStringView(token).mid(point + 1));
    if (!fraction.isEmpty()) text += QLatin1Char('.') + fraction;
  }
  return text;
}

ReclamationSectionReader::ReclamationSectionReader(TextReader& in, ReclamationLayout layout, int pointBound)
    : in_(in), layout_(layout), bound_(pointBound) {}

ReclamationSectionReader::Result ReclamationSectionReader::next(ReclamationSection& out) {
  out.stationToken.clear();
  out.centreElevation.clear();
  out.countToken.clear();
  out.points.clear();
  out.faultyPoint = 0;
  out.faultyElevation = false;
  out.faultyToken.clear();
  do {
    if (!in_.readToken(out.stationToken)) return Result::End;
  } while (TrimBlanks(out.stationToken).isEmpty());
  if (!in_.readToken(out.centreElevation) || !in_.readToken(out.countToken)) return Result::CutShort;

  // The count must be a whole number within the bound before any point is read.
  if (!IsNumberText(out.countToken)) return Result::BadCount;
  const double count = LeadingNumber(out.countToken);
  if (count != std::floor(count) || count < 1 || count > bound_) return Result::BadCount;
  const int n = static_cast<int>(count);
  out.points.reserve(static_cast<size_t>(n));

  // The points are read as bytes (a comma or a blank is never the second byte of a GBK character,
  // and a number ends at the first byte that is not ASCII, as at the first such character).
  const auto keep = [&](std::string_view bytes, QString& text) {
    if (pointTexts_) DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), text);
  };
  std::string_view token;
  // A point is handed over only when it was read whole.
  const auto fail = [&](Result r) {
    out.points.pop_back();
    return r;
  };
  // The first field that is no number is noted; its point keeps the leading number it holds.
  const auto check = [&](int i, std::string_view field, bool elevation) {
    if (out.faultyPoint != 0) return;
    // Most fields end in a digit and are read on their bytes; a distance with a code is decoded.
    const bool plain = elevation || (!field.empty() && field.back() >= '0' && field.back() <= '9');
    const std::optional<double> v =
        plain ? StrictNumber(field) : CodedFieldNumber(DecodeGbk(field.data(), static_cast<qsizetype>(field.size())));
    if (v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max())) return;
    out.faultyPoint = i + 1;
    out.faultyElevation = elevation;
    out.faultyToken = TrimBlanks(DecodeGbk(field.data(), static_cast<qsizetype>(field.size())));
  };
  for (int i = 0; i < n; ++i) {
    ReclamationPoint& p = out.points.emplace_back();
    if (layout_ == ReclamationLayout::Nky) {
      if (!in_.readToken(token)) return fail(Result::CutShort);
      p.distance = static_cast<float>(LeadingNumber(token));
      check(i, token, false);
      keep(token, p.distanceToken);
      if (!in_.readToken(token)) return fail(Result::CutShort);
      p.elevation = static_cast<float>(LeadingNumber(token));
      check(i, token, true);
      keep(token, p.elevationToken);
    } else {
      if (!in_.readLine(token)) return fail(Result::CutShort);
      const size_t comma = token.find(',');
      if (comma == std::string_view::npos) return fail(Result::NoComma);
      const std::string_view rest = token.substr(comma + 1);
      keep(TrimBlanks(token.substr(0, comma)), p.distanceToken);
      const size_t second = rest.find(',');
      keep(TrimBlanks(rest.substr(0, second)), p.elevationToken);
      if (second != std::string_view::npos) keep(TrimBlanks(rest.substr(second + 1)), p.codeToken);
      p.distance = static_cast<float>(LeadingNumber(token.substr(0, comma)));
      // The elevation is the number after the first comma; the closing comma, or a code after it,
      // ends it.
      p.elevation = static_cast<float>(LeadingNumber(rest));
      check(i, token.substr(0, comma), false);
      check(i, rest.substr(0, second), true);
    }
  }
  return Result::Section;
}

}  // namespace velmora
