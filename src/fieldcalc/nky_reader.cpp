#include "fieldcalc/nky_reader.h"

#include <algorithm>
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

// A header's station token in its parts: a prefix such as "K", "ZK" or a place name (SplitStation's),
// the text after it up to its first "." and the fraction after that as written. The value is that of
// the text before the "." by the signed-or-number rule (a code after its last digit cut off) with the
// fraction's digits after the point: "01250" -> 1250, "01250.5" -> 1250.5, "0+020" -> 20, "K0+050" ->
// 50, "ZK00050" -> 50, "-00050" and "0-050" -> -50; one whose number part is no number ("0+1O0", or
// a fraction that is not all digits, "01260.1O") is NaN, one beyond a double infinite.
struct HeaderStation {
  QStringView prefix;
  QStringView whole;     // before the first "."
  QStringView fraction;  // after it (empty without one)
  double metres = 0;       // the value, the fraction included
  double wholeMetres = 0;  // the value of the text before the "." (the station text writes the fraction as read)
};

HeaderStation ReadHeaderStation(const QString& token) {
  HeaderStation h;
  h.prefix = SplitStation(token).prefix;
  const QStringView rest = QStringView(token).mid(h.prefix.size());
  const qsizetype point = rest.indexOf(QLatin1Char('.'));
  h.whole = point < 0 ? rest : rest.left(point);
  if (point >= 0) h.fraction = rest.mid(point + 1);
  h.metres = h.wholeMetres = StationValueFull(h.whole);
  const QString digits = TrimBlanks(h.fraction);
  if (!digits.isEmpty()) {
    const bool all = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!all) {
      h.metres = std::numeric_limits<double>::quiet_NaN();
    } else {
      // The fraction is part of the number: metres away from the origin, on the station's side.
      const double part = (QStringLiteral("0.") + digits).toDouble();
      h.metres += h.metres < 0 ? -part : part;
    }
  }
  return h;
}

}  // namespace

std::optional<double> ReclamationStationValue(const QString& token) {
  const double m = ReadHeaderStation(token).metres;
  if (std::isnan(m)) return std::nullopt;
  return m;
}

bool ReclamationStationFits(const QString& token) { return StationMetresFitText(ReadHeaderStation(token).metres); }

QString ReclamationStationText(const QString& token) {
  const HeaderStation h = ReadHeaderStation(token);
  if (!StationMetresFitText(h.metres)) return token;
  const double m = h.wholeMetres;
  const double metres = std::fabs(m);
  const double km = std::floor(metres / 1000.0);
  QString text = h.prefix.toString();
  text += IntegerDigits(static_cast<long long>(km));
  text += m < 0 ? QLatin1Char('-') : QLatin1Char('+');
  text += FormatMask(metres - 1000.0 * km, u"000");
  const QString fraction = TrimBlanks(h.fraction);
  if (!fraction.isEmpty()) text += QLatin1Char('.') + fraction;
  // A code after the whole metres stays after the station ("01250J" -> "1+250J").
  if (h.fraction.isEmpty()) text += SplitStation(h.whole).code;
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
  out.strayDistances.clear();
  do {
    if (!in_.readToken(out.stationToken)) return Result::End;
  } while (TrimBlanks(out.stationToken).isEmpty());
  // A value past the reader's bound ends the reading as the end of the file does; the caller tells
  // the one from the other (TextReader::overlong) where its reading ends.
  if (!in_.readToken(out.centreElevation) || !in_.readToken(out.countToken)) {
    return in_.stopped() ? Result::End : Result::CutShort;
  }

  // The count must be a whole number within the bound, read whole ("2x" is none), before any point
  // is read.
  int n = 0;
  if (!ReadWholeField(QStringView(out.countToken), 1, bound_, n)) return Result::BadCount;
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
    return in_.stopped() ? Result::End : r;
  };
  // Every field is read whole: its value, or 0 with the first field that is no number noted (the
  // section is handed on, and its reader names the fault; no leading digits are taken).
  const auto read = [&](int i, std::string_view field, bool elevation) -> float {
    // Most fields end in a digit and are read on their bytes; a distance with a code is decoded.
    const bool plain = elevation || (!field.empty() && field.back() >= '0' && field.back() <= '9');
    std::optional<double> v;
    if (plain) {
      v = StrictNumber(field);
    } else {
      const QString text = DecodeGbk(field.data(), static_cast<qsizetype>(field.size()));
      v = CodedFieldNumber(text);
      if (v && WithoutControlBytes(text) != text) out.strayDistances.push_back({i + 1, TrimBlanks(text)});
    }
    if (v && std::fabs(*v) <= static_cast<double>(std::numeric_limits<float>::max())) return static_cast<float>(*v);
    if (out.faultyPoint == 0) {
      out.faultyPoint = i + 1;
      out.faultyElevation = elevation;
      out.faultyToken = TrimBlanks(DecodeGbk(field.data(), static_cast<qsizetype>(field.size())));
    }
    return 0.0f;
  };
  for (int i = 0; i < n; ++i) {
    ReclamationPoint& p = out.points.emplace_back();
    if (layout_ == ReclamationLayout::Nky) {
      if (!in_.readToken(token)) return fail(Result::CutShort);
      p.distance = read(i, token, false);
      keep(token, p.distanceToken);
      if (!in_.readToken(token)) return fail(Result::CutShort);
      p.elevation = read(i, token, true);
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
      // The elevation is the field after the first comma; the closing comma, or a code after it,
      // ends it.
      p.distance = read(i, TrimBlanks(token.substr(0, comma)), false);
      p.elevation = read(i, TrimBlanks(rest.substr(0, second)), true);
    }
  }
  return Result::Section;
}

}  // namespace velmora
