// The order of a levelling field book's stations, looked at once over the whole book before the
// computation, the height-difference tool or the check writes or shows a section: the three read the
// book in its order from the start to the end station, so a station stepping back would be left
// behind the end or taken out of order.
#include <cstring>
#include <optional>
#include <string_view>

#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/level_record.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext_field.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"

namespace velmora {

namespace {

bool HasPlus(std::string_view token) { return std::memchr(token.data(), '+', token.size()) != nullptr; }

// A standard station's value as the levelling readers give it (its code cut off): the "+" form, or
// the "-" form before the origin; nothing for a station no run would take (a faulty code, no number).
// A station of ASCII digits around one "+" (nearly every one) is read from its bytes.
std::optional<double> BookStationValue(std::string_view token, QString& text) {
  char joined[64];
  if (!token.empty() && token.size() <= sizeof joined && levelling::IsAsciiDigit(token.front()) &&
      levelling::IsAsciiDigit(token.back())) {
    size_t k = 0;
    int plus = 0;
    bool digits = true;
    for (const char c : token) {
      if (c == '+') {
        ++plus;
        continue;
      }
      digits = digits && (levelling::IsAsciiDigit(c) || c == '.');
      joined[k++] = c;
    }
    double v = 0;
    if (digits && plus == 1 && StrictNumberInline(std::string_view(joined, k), v)) {
      text = QString::fromLatin1(token.data(), static_cast<qsizetype>(token.size()));
      return v;
    }
  }
  DecodeGbkInto(token, text);
  QString cut = text, cls;
  bool flag = false;
  int length = 0;
  if (!CutFeatureCode(cut, length, cls, flag, true)) return std::nullopt;
  std::optional<double> v = StationValueReduced(cut);
  if (!v) v = StationValueSigned(cut);
  if (!v || !StationMetresFitText(*v)) return std::nullopt;
  return v;
}

}  // namespace

QString FieldBookStepsBack(const QString& fieldBook, double start, const QString& cannot, bool centreStake) {
  TextReader in;
  if (!in.open(NativePath(fieldBook))) return QString();
  StationOrderLook order(start, fieldBook, cannot);
  std::string_view t;
  QString station;
  // A token inside a record: false where the book stops making records there (its end, a "+"
  // where a number belongs).
  const auto number = [&] { return in.readToken(t) && !HasPlus(t); };
  for (;;) {
    if (!in.readToken(t)) return QString();
    if (t.empty()) return QString();  // an empty line ends the book
    if (!HasPlus(t) && std::memchr(t.data(), '-', t.size()) == nullptr) return QString();
    const std::optional<double> value = BookStationValue(t, station);
    if (!value) return QString();
    if (QString refusal = order.next(*value, ShortExcerpt(station)); !refusal.isEmpty()) return refusal;
    // A marker record ("0+025, PP") ends at its marker.
    if (centreStake) {
      if (!number()) return QString();
      if (levelling::EndsWithP(t)) continue;
    }
    if (!number()) return QString();  // the backsight reading
    for (int n = 1;; ++n) {
      if (n > kFieldBookPointBound || !number() || !number()) return QString();
      if (levelling::EndsWithP(t)) break;
    }
  }
}

BookEmptyLine BookEmptyLineAt(const QString& fieldBook) {
  BookEmptyLine empty;
  TextReader in;
  if (!in.open(NativePath(fieldBook))) return empty;
  std::string_view line;
  for (qint64 n = 1; in.readLine(line); ++n) {
    const bool blank = TrimBlanks(line).empty();
    if (blank && empty.line == 0) empty.line = n;
    if (!blank && empty.line != 0) {
      empty.dataAfter = true;
      break;
    }
  }
  return empty;
}

QString BookEndsAtEmptyLineMessage(const QString& station, const BookEmptyLine& empty, const QString& fieldBook,
                                   const QString& closing) {
  const QString where = station.isEmpty() ? QStringLiteral("记录簿开头是空行") : QStringLiteral("桩号 %1 之后是空行").arg(ShortExcerpt(station));
  return WithFileLine(where + QStringLiteral("：记录簿在此结束，其后的数据没有读取。") + closing, fieldBook, empty.line);
}

}  // namespace velmora
