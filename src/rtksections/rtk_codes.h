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

// The first control byte (below 0x20, or 0x7F) of a point's code, or 0 for none: such a code is no
// code a surveyor typed, and shown it would lose the byte ("h\x01z" shows as "hz").
unsigned char RtkCodeControlByte(std::string_view code);
unsigned char RtkCodeControlByte(QStringView code);
// "<point>点代码含控制字符 0x01，检查数据：" and the line, its place after it (WithFileLine).
QString RtkControlCodeMessage(const QString& point, unsigned char byte, const QString& lineText, const QString& file,
                              qint64 line);

// The one reading of a station every RTK run takes from a header line, a file name or a box: true
// for a text meant as a station that is none. A full-width sign ("0＋050", "0－050"); a "+" or a "-"
// after a digit whose number part is no number ("0+1O0", "K0+100.5.5", "1+2+3", "0-1O0"), nothing
// after the "+" ("0+"), letters after the last digit that are no code of the vocabulary ("0-05O",
// "0+10O": a typo, read by its leading digits it would move the section; "0+100J" carries its code)
// or a value without a station text. The layouts that write a
// station by its value would write it as 0 or by its leading digits, or write the typo into their
// number fields. A text without such a sign is a name.
bool RtkStationDamaged(QStringView station);
// "第 <line> 行题头桩号“<station>”不是正确的桩号，请改正数据！" CR the line as read.
QString RtkDamagedStationMessage(const QString& station, qint64 line, const QString& lineText);
// The same for a station taken from a file's name: "数据文件 <file> 的文件名桩号“<station>”不是正确的
// 桩号，请改正文件名！"
QString RtkDamagedFileStationMessage(const QString& station, const QString& file);

}  // namespace velmora
