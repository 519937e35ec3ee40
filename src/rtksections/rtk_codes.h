#pragma once
// Fields and feature codes as the RTK tools read and compare them: trimmed, upper- or lower-cased,
// looked up in the vocabulary. A large file passes millions of codes through these, so an ASCII code
// (the usual one) is compared in place, without building the changed text; any other code goes
// through the full Unicode case mapping, exactly as QString::toUpper / toLower / trimmed give it.
#include <QString>
#include <QStringView>

#include <string_view>

namespace velmora {

// code.toLower() == lower (lower: ASCII, lower-case).
bool RtkCodeLowerIs(QStringView code, std::string_view lower);
// code.trimmed().toUpper() == upper (upper: ASCII, upper-case).
bool RtkCodeTrimmedUpperIs(QStringView code, std::string_view upper);
// text.toUpper().endsWith(upper) (upper: ASCII, upper-case).
bool RtkUpperEndsWith(QStringView text, std::string_view upper);

// code = code.toLower(), in place for an ASCII code.
void RtkLowerInPlace(QString& code);

// The field's text, lower- or upper-cased, equals the ASCII word given (in that case). Compared on the
// bytes: no character other than an ASCII letter lower-cases to one of the letters of n, name, or
// upper-cases to one of RTK, DHD, so the words the files mark lines with are recognised exactly.
bool RtkBytesLowerIs(std::string_view bytes, std::string_view lower);
bool RtkBytesUpperIs(std::string_view bytes, std::string_view upper);

enum class RtkCodeKind { Empty, Known, Undefined };
// The code trimmed and upper-cased: empty, or known or not to the feature-code vocabulary.
RtkCodeKind RtkClassifyCode(QStringView code);
// The same for a code's GBK bytes: an ASCII code is looked at without decoding it.
RtkCodeKind RtkClassifyCodeBytes(std::string_view bytes);

// A header's station that holds a "+" but is no station by it: its number part is no number
// ("0+1O0", "K0+100.5.5", "1+2+3"), nothing stands after the "+" ("0+"), or its value has no station
// text. The layouts that write a station by its value would write it as 0, or write the typo into
// their number field. A station without "+" is a name or a station before the origin ("0-050").
bool RtkStationDamaged(QStringView station);
// "第 <line> 行题头桩号“<station>”不是正确的桩号，请改正数据！" CR the line as read.
QString RtkDamagedStationMessage(const QString& station, qint64 line, const QString& lineText);

}  // namespace velmora
