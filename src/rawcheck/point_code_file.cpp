/*
 * Splits the lines of a comma-separated point file into kind, name, two numbers and code, and cuts
 * a signed depth out of a code. Both splits exist once on QString and once on bytes, the latter
 * yielding views, and the two forms must keep the same rules. The look over station order decodes
 * each line from GBK, sorts it with SplitPointCodeLine and hands a section's station to
 * StationOrderLook only once the section has ended. An empty text from it means either no step
 * back or no verdict.
 */
#include "rawcheck/point_code_file.h"

#include <optional>

#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/station_value.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"

namespace velmora {

namespace {

// text.toUpper() == word for an upper-case ASCII word, without the copy: only ASCII letters
// upper-case into ASCII letters here (no other character's upper case is R, T, K, D or H).
bool UpperEquals(QStringView text, const char* word) {
  qsizetype i = 0;
  for (; word[i] != 0; ++i) {
    if (i >= text.size()) return false;
    char16_t c = text[i].unicode();
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != static_cast<char16_t>(word[i])) return false;
  }
  // Refuses a longer text that merely begins with the word: "RTK1" leaves i at 3 with a size of 4.
  return i == text.size();
}

// Only `text` is folded, so `word` has to be given in upper case; the sizes tested first keep
// word[i] in range.
bool UpperEquals(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

// Only the space character is cut, not tabs. The result points into the caller's text, which has
// to outlive it.
QStringView TrimmedView(QStringView text) {
  while (!text.isEmpty() && text.front() == u' ') text = text.mid(1);
  while (!text.isEmpty() && text.back() == u' ') text.chop(1);
  return text;
}

// A line short of a comma returns with its numbers and code at their defaults. "Z1,12.5,3.40,n"
// has commas at 2, 7 and 12: the name is "Z1", the numbers are the 4 characters from 3 and from 8,
// the code is "n".
PointCodeLine SplitPointCodeLine(const QString& line) {
  PointCodeLine out;
  if (TrimmedView(line).isEmpty()) return out;
  const qsizetype c1 = line.indexOf(u',');
  if (c1 < 0) {
    out.kind = PointCodeLine::Kind::Station;
    return out;
  }
  out.name = TrimBlanks(QStringView(line).left(c1));
  // Tested before the other commas are counted: "RTK,n,e" has only two and would come out as
  // NoThirdComma, "DHD,n1,e1,n2,e2" has four and would come out as FourthComma.
  if (UpperEquals(out.name, "RTK") || UpperEquals(out.name, "DHD")) {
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
  const std::optional<double> d = StrictNumber(QStringView(line).mid(c1 + 1, c2 - c1 - 1));
  const std::optional<double> e = StrictNumber(QStringView(line).mid(c2 + 1, c3 - c2 - 1));
  // An unreadable field and a field of "0" both leave 0 here; only the two flags tell them apart.
  out.distance = d.value_or(0);
  out.elevation = e.value_or(0);
  out.distanceRead = d.has_value();
  out.elevationRead = e.has_value();
  out.code = TrimBlanksLeft(QStringView(line).mid(c3 + 1));
  out.kind = line.indexOf(u',', c3 + 1) >= 0 ? PointCodeLine::Kind::FourthComma : PointCodeLine::Kind::Point;
  return out;
}

// Name and code are views into `line`, so its bytes have to stay unchanged while the result is in
// use.
PointCodeBytes SplitPointCodeBytes(std::string_view line) {
  PointCodeBytes out;
  if (TrimBlanks(line).empty()) return out;
  const size_t c1 = line.find(',');
  if (c1 == std::string_view::npos) {
    out.kind = PointCodeLine::Kind::Station;
    return out;
  }
  out.name = TrimBlanks(line.substr(0, c1));
  if (UpperEquals(out.name, "RTK") || UpperEquals(out.name, "DHD")) {
    out.kind = PointCodeLine::Kind::Closing;
    return out;
  }
  const size_t c2 = line.find(',', c1 + 1);
  if (c2 == std::string_view::npos) {
    out.kind = PointCodeLine::Kind::NoSecondComma;
    return out;
  }
  const size_t c3 = line.find(',', c2 + 1);
  if (c3 == std::string_view::npos) {
    out.kind = PointCodeLine::Kind::NoThirdComma;
    return out;
  }
  const std::optional<double> d = StrictNumber(line.substr(c1 + 1, c2 - c1 - 1));
  const std::optional<double> e = StrictNumber(line.substr(c2 + 1, c3 - c2 - 1));
  out.distance = d.value_or(0);
  out.elevation = e.value_or(0);
  out.distanceRead = d.has_value();
  out.elevationRead = e.has_value();
  out.code = line.substr(c3 + 1);
  while (!out.code.empty() && out.code.front() == ' ') out.code.remove_prefix(1);
  out.kind = line.find(',', c3 + 1) != std::string_view::npos ? PointCodeLine::Kind::FourthComma
                                                                : PointCodeLine::Kind::Point;
  return out;
}

namespace {

bool EndsInDigit(std::string_view text) { return !text.empty() && text.back() >= '0' && text.back() <= '9'; }

bool EndsInDigit(const QString& text) {
  int digit = 0;
  IsDigitText(text.right(1), digit);
  return digit == 1;
}

}  // namespace

// The minus is looked for only in what stands before the plus. "n-0.39" gives code "n" and depth
// -0.39; in "n-0.5+1.2" the first cut sets 1.2 and leaves "n-0.5", then the second replaces the
// depth by -0.5 and leaves "n".
WaterDepth SplitWaterDepth(const QString& code) {
  WaterDepth w;
  w.code = code;
  if (const qsizetype plus = w.code.indexOf(u'+'); plus >= 0) {
    w.present = true;
    w.plusText = w.code.mid(plus + 1);
    w.depth = StrictNumber(w.plusText).value_or(0);
    // The last character is tested too, so a text such as "5." is malformed whatever StrictNumber
    // makes of it.
    w.plusMalformed = !EndsInDigit(w.plusText) || !StrictNumber(w.plusText);
    w.code = w.code.left(plus);
  }
  if (const qsizetype minus = w.code.indexOf(u'-'); minus >= 0) {
    w.present = true;
    w.minusText = w.code.mid(minus + 1);
    w.depth = -StrictNumber(w.minusText).value_or(0);
    w.minusMalformed = !EndsInDigit(w.minusText) || !StrictNumber(w.minusText);
    w.code = w.code.left(minus);
  }
  return w;
}

WaterDepthBytes SplitWaterDepthBytes(std::string_view code) {
  WaterDepthBytes w;
  w.code = code;
  if (const size_t plus = w.code.find('+'); plus != std::string_view::npos) {
    w.present = true;
    w.plusText = w.code.substr(plus + 1);
    w.depth = StrictNumber(w.plusText).value_or(0);
    w.plusMalformed = !EndsInDigit(w.plusText) || !StrictNumber(w.plusText);
    w.code = w.code.substr(0, plus);
  }
  if (const size_t minus = w.code.find('-'); minus != std::string_view::npos) {
    w.present = true;
    w.minusText = w.code.substr(minus + 1);
    w.depth = -StrictNumber(w.minusText).value_or(0);
    w.minusMalformed = !EndsInDigit(w.minusText) || !StrictNumber(w.minusText);
    w.code = w.code.substr(0, minus);
  }
  return w;
}

QString PointCodeStationsStepBack(TextReader& in, double start, int pointBound, const QString& file,
                                  const QString& cannot) {
  StationOrderLook order(start, file, cannot);
  // The section being read: its station (held once a station line was met) and its points. `count`
  // is the check's count of the points, which a closing line of a section before the start sets back.
  QString station, text;
  std::optional<double> value;
  bool held = false;
  bool hasPoints = false;
  int count = 0;
  double current = 0;  // the value the check gives the section being read
  // A section without points, or whose station gave no value, is passed over and never reaches the
  // order.
  const auto settle = [&] { return held && hasPoints && value ? order.next(*value, station) : QString(); };
  std::string_view bytes;
  while (in.readLine(bytes)) {
    DecodeGbkInto(bytes, text);
    if (TrimmedView(text).isEmpty()) continue;
    if (!text.contains(u',')) {
      // After a section of one point the check reads the line as that point's line, short of its comma.
      if (count == 1) return QString();
      // Has to run before station and value are overwritten below, as they still belong to the
      // section just ended.
      if (QString refusal = settle(); !refusal.isEmpty()) return refusal;
      station = TrimBlanks(text);
      value = StationValueSigned(text);
      if (value && !StationMetresFitText(*value)) return QString();
      if (value) current = *value;
      held = true;
      hasPoints = false;
      count = 0;
      continue;
    }
    const PointCodeLine p = SplitPointCodeLine(text);
    if (p.kind == PointCodeLine::Kind::Closing) {
      // With start 100, the closing line of a one-point section at 50 sets the count to 0 and the
      // next station line is read normally; at 120 the count stays 1 and that station line ends
      // the look. hasPoints is kept, so the section is still settled.
      if (current < start) count = 0;
      continue;
    }
    // The count rises only for a point that passed the tests before it, as || stops at the first
    // true one. With a bound of 500 a section's 500th point passes and the 501st ends the look.
    if (p.kind != PointCodeLine::Kind::Point || !p.distanceRead || !p.elevationRead || ++count > pointBound) {
      return QString();
    }
    hasPoints = true;
  }
  // A file that ends on a station line no point follows is refused by the check by name.
  if (in.stopped() || (held && !hasPoints)) return QString();
  return settle();
}

QString PointCodeStationsStepBack(const QString& file, double start, int pointBound, const QString& cannot) {
  TextReader in;
  if (!in.open(NativePath(file))) return QString();
  return PointCodeStationsStepBack(in, start, pointBound, file, cannot);
}

}  // namespace velmora
