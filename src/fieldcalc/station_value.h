#pragma once
// Station values: a station text ("1+250", "0-050", "K1+250") as metres.
//
// Tools value stations by different rules; each rule is a function of its own, named by what it
// does, and a new rule is added beside these, never as a flag on one of them. Every rule takes "the
// number of a text", its leading number (LeadingNumber of numtext.h), so "1+25" is 125 m: the metre
// part is joined to the kilometres as written, not padded. A number beyond the range of a double
// ("1e22+000" joins to "1e22000") is infinite (LeadingNumberOrInfinity), not 0, so that
// StationMetresFitText refuses it.
#include <QString>

#include <optional>

namespace velmora {

// Full rule (drawing and checking readers): a first "K" or "k" is dropped; with a "+" the value is
// the number of the text before the first "+" joined to the text after it; with a "-" the same with
// the first "-", negated (a text holding both signs is valued by its "-"); otherwise the number of
// the text. "K1+250" -> 1250, "0-050" -> -50, "12+005.5" -> 12005.5, "cs1" -> 0.
double StationValueFull(QStringView station);

// Reduced rule (field-data computations): no "K" is dropped and only the "+" form has a value: the
// number of the text before the first "+" joined to the text after it. "K1+250" -> 0 (the number of
// "K1250"), "1+250.5" -> 1250.5; a text without "+" ("0-050", "cs1") has no value and gives nullopt,
// so that each computation decides what such a station means.
std::optional<double> StationValueReduced(QStringView station);

// Signed rule (the drawing readers, after they have cut a "K" where their layout cuts one): no "K" is
// dropped; with a "+" the value is the number of the text before the first "+" joined to the text
// after it; with a "-" the same with the first "-", negated (a text holding both signs is valued by
// its "-"). A text with neither sign has no value and gives nullopt: the readers then keep the
// previous section's value. "1+250" -> 1250, "0-050" -> -50, "K1+250" -> 0, "0100" -> nullopt.
std::optional<double> StationValueSigned(QStringView station);

// Signed rule with the plain number for a text without a sign: "1+250" -> 1250, "01250" -> 1250,
// "K1+250" -> 0 (no "K" is dropped). The full rule is this after dropping a first "K".
double StationValueSignedOrNumber(QStringView station);

// Three-metre rule (elevation shift, chainage renumbering): the number of the text before the first
// "+" joined to the first three characters after it; no "K" dropped, the "-" form not known.
// "1+234.5" -> 1234, "120+000" -> 120000, "0+50" -> 50, "-0+050" -> -50, "K1+200" -> 0; a text
// without "+" gives nullopt.
std::optional<double> StationValueThreeMetres(QStringView station);

// True when a station of `metres` can be written as kilometres "+" metres: it is finite and below
// 1e15 m in size. Beyond that the kilometres no longer fit a whole number exactly, so a reader stops
// with a message instead of writing a station it cannot represent.
bool StationMetresFitText(double metres);

// "数据当前桩号 ：<station as read>" CR "桩号数值过大（须小于 1e15 米），无法写成桩号，数据读取紊乱。":
// the message of every reader that stops at a station StationMetresFitText refuses; the second form
// adds CR "检查数据文件 :<file>", the file it reads.
QString StationTooLargeMessage(const QString& stationAsRead);
QString StationTooLargeMessage(const QString& stationAsRead, const QString& fileName);

}  // namespace velmora
