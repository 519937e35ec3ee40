#pragma once
// Station values: a station text ("1+250", "0-050", "K1+250", "闸上0+100") as metres.
//
// Every station is read the same way first (SplitStation): a prefix before the number part (a "K",
// "ZK", a place name such as "闸上": the characters before the first digit, sign, point or blank) is
// kept as text, a feature code after the last digit is cut off as the token splitter cuts it, and the
// value is taken from the number part alone. The number part is read strictly:
// the text the rule joins ("1+250" -> "1250") must be one number as a whole (StrictNumber of
// numtext.h), so "1+2O0" or "1+250x" has no value (NaN) instead of a plausible one; "1+25" is 125 m,
// the metre part joined to the kilometres as written, not padded. A number beyond the range of a
// double ("1e22+000" joins to "1e22000") is infinite, not 0. StationMetresFitText refuses both, and
// StationTooLargeMessage names which of the two it is.
//
// Tools value stations by different rules; each rule is a function of its own, named by what it
// does, and a new rule is added beside these, never as a flag on one of them.
#include <QString>

#include <optional>
#include <string_view>

namespace velmora {

// A station text in its three parts, views of the text: the prefix (possibly empty), the number part
// and a feature code after it (the one to four characters after the last digit, as the token splitter
// cuts them; possibly empty). "K1+250" -> ("K", "1+250", ""), "闸上0+100" -> ("闸上", "0+100", ""),
// "0+100J" -> ("", "0+100", "J"), "cs1" -> ("cs", "1", ""), "河口" -> ("河口", "", ""),
// "1+2O0" -> ("", "1+2O0", "") (a letter between digits is no code: that number part is no number).
struct StationParts {
  QStringView prefix;
  QStringView number;
  QStringView code;
};
StationParts SplitStation(QStringView station);
// The number part of a station, for a layout that cannot hold its prefix: "ZK2+000" -> "2+000".
inline QStringView StationNumberPart(QStringView station) { return SplitStation(station).number; }
// True when the station's number part is one number by the signed-or-number rule (finite or beyond
// the range of a double): false for "1+2O0", "K", "河口", "1-2+3"; true for "1+250x" (code "x").
bool StationNumberIsNumber(QStringView station);

// Full rule (drawing and checking readers): the prefix is dropped; with a "+" the value is the
// number of the text before the first "+" joined to the text after it; with a "-" the same with the
// first "-", negated; otherwise the number of the text. "K1+250" -> 1250, "0-050" -> -50,
// "12+005.5" -> 12005.5, "cs1" -> 1; "河口", "1+2O0" -> NaN.
double StationValueFull(QStringView station);

// Reduced rule (field-data computations): the prefix is dropped and only the "+" form has a value:
// the number of the text before the first "+" joined to the text after it. "K0+250" -> 250,
// "1+250.5" -> 1250.5, "1+2O0" -> NaN; a text without "+" ("0-050", "cs1") has no value and gives
// nullopt, so that each computation decides what such a station means.
std::optional<double> StationValueReduced(QStringView station);

// Signed rule (the drawing readers, the elevation shift, the chainage renumbering): the prefix is dropped; with a "+" the value is the number of the
// text before the first "+" joined to the text after it; with a "-" the same with the first "-",
// negated (a text holding both signs is valued by its "-", so "1-2+3" is not a number). A text with
// neither sign has no value and gives nullopt: the readers then keep the previous section's value.
// "1+250" -> 1250, "0-050" -> -50, "K1+250" -> 1250, "0100" -> nullopt.
std::optional<double> StationValueSigned(QStringView station);

// True for a standard station before the origin, kilometres "-" metres ("0-050", "K1-200"): its
// number part holds no "+", a "-" after a digit, and has a value by the signed rule. Such a station
// is as standard as one with "+" (it is -50 m), so no reader asks about its missing "+".
bool IsWestStation(QStringView station);

// Signed rule with the plain number for a text without a sign: "1+250" -> 1250, "01250" -> 1250,
// "K1+250" -> 1250. The same as the full rule.
double StationValueSignedOrNumber(QStringView station);

// True when a station of `metres` can be written as kilometres "+" metres: it is finite and below
// 1e15 m in size. Beyond that the kilometres no longer fit a whole number exactly, so a reader stops
// with a message instead of writing a station it cannot represent; a station whose number part is no
// number (NaN) is refused by the same test.
bool StationMetresFitText(double metres);

// The text of a station from its value and the text parts it keeps, the one form every writer of a
// station written anew uses: the prefix, the kilometres, "+" (or "-" before the origin), the metres
// with three digits and, when the value is not whole metres, "." and the fraction to the millimetre
// without trailing zeros; then the code. The value is taken to the nearest millimetre first, so a
// difference of doubles leaves no noise digits. 5.2 -> "0+005.2", 0.5 -> "0+000.5", 2345 -> "2+345",
// -5 -> "0-005", 999.9996 -> "1+000", (1050, "K", "zdm") -> "K1+050zdm". Empty for a value
// StationMetresFitText refuses (callers refuse such a station before they write it).
QString StationTextOf(double metres, QStringView prefix = {}, QStringView code = {});

// "数据当前桩号 ：<station as read>" CR "桩号数值过大（须小于 1e15 米），无法写成桩号，数据读取紊乱。":
// the message of every reader that stops at a station StationMetresFitText refuses; for a station
// whose number part is no number the second line is "桩号的数值部分“<excerpt>”不是数值，数据读取紊乱。"
// instead. The second form adds CR "检查数据文件 :<file>", the file it reads.
QString StationTooLargeMessage(const QString& stationAsRead);
QString StationTooLargeMessage(const QString& stationAsRead, const QString& fileName);

// A point's field that may carry a feature code ("-5.2J", "10ZD") read as the number before its code,
// split as a station is (SplitStation): the number part must be one number as a whole and nothing may
// stand before it. "10O.5", "76.3x9", "abc", "" and "1e400" give nullopt; "-5.2J" gives -5.2.
std::optional<double> CodedFieldNumber(QStringView field);

// A point's field of the section books read whole, as a single holds it: a distance less the code of
// the vocabulary it may carry (CodedFieldNumber: "-5.2J" is -5.2), an elevation or reading less the
// "p" that closes a section ("80.5p"). "10O.5", "76.3x9", "", "p", "nan", "-", "1e400" and a value
// beyond a single ("1e300") give nullopt: the field is refused, never read by its leading digits.
std::optional<double> RawFieldNumber(QStringView field, bool distance);

// The refusal of a field RawFieldNumber refused, after `subject` (the section and the field: "断面
// 0+100 的第 2 点高程"): "<subject>“<token>”不是数字，<stop>。", "<subject>为空，<stop>。" for a field of
// nothing (or only the "p" that closes the section), or "…“<token>”超出数值范围，<stop>。" for a number
// (less its code or its "p") beyond a single. `stop` is the run's own words ("计算停止", "检查停止").
QString FieldRefusalText(const QString& subject, const QString& token, const QString& stop);

// A count or index field (a point count N, a centre index K) read strictly as a whole number in
// [low, high]: the one reading every section reader uses, so that "2x", "2O2", "2.5", "" or a number
// outside the range is no count in any of them (nullopt), never its leading digits.
std::optional<long long> WholeFieldInRange(QStringView text, long long low, long long high);
std::optional<long long> WholeFieldInRange(std::string_view bytes, long long low, long long high);
// The same into `value` (an int or a long long), left alone when the field is no such number; true
// when it is read.
template <typename Int, typename Field>
bool ReadWholeField(const Field& field, long long low, long long high, Int& value) {
  const std::optional<long long> v = WholeFieldInRange(field, low, high);
  if (v) value = static_cast<Int>(*v);
  return v.has_value();
}

// The refusal of a typed range box, or an empty text when both boxes can be read: each must be a
// station whose number part is a number or a number ("K0+100", "0+100", "100"; numbered sections
// read the number they begin with, and their boxes keep "30+000" from the standard form). A typo
// ("0+1O0", "1OO") would otherwise put the range at 0, at its leading digits or nowhere (a station
// without value leaves every section inside the range).
// "起点桩号“0+1O0”既不是桩号也不是数字，请重新输入！"
QString RangeBoxesRefusal(const QString& start, const QString& end);
// The same for boxes of section numbers: each a number as a whole, or a station with "+" (kept from
// the standard form). A code after a number, which a station may carry, is a typo here: "1O" is
// refused, not read as section 1.
QString NumberedRangeBoxesRefusal(const QString& start, const QString& end);

// The value of a range box its refusal above let pass, the one value every range test (start, end,
// past the end, reversed) compares with a section's: with standard stations the station by the full
// rule, prefix dropped ("K1+100" and "1+100" are both 1100 m, "0-100" is -100 m); with numbered
// sections the number typed, or the number before the "+" of a box kept from the standard form, its
// prefix dropped as the standard form drops it ("30+000" and "K30+000" -> 30).
double RangeBoxValue(const QString& text, bool standardStations);
// Both boxes of numbered sections read so for a run that takes a blank box for 0 (the end a run of
// numbered sections may leave empty): NumberedRangeBoxesRefusal's refusal, values untouched, or an
// empty text with both values set.
QString NumberedRangeBoxValues(const QString& start, const QString& end, double& startValue, double& endValue);

}  // namespace velmora
