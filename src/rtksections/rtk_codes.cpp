#include "rtksections/rtk_codes.h"

#include <QDir>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

bool IsAscii(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

// What QString::trimmed drops at the ends of an ASCII text.
bool AsciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

QStringView AsciiTrimmed(QStringView text) {
  qsizetype b = 0, e = text.size();
  while (b < e && AsciiSpace(text[b].unicode())) ++b;
  while (e > b && AsciiSpace(text[e - 1].unicode())) --e;
  return text.mid(b, e - b);
}

bool EqualsAscii(QStringView text, std::string_view ascii, char16_t (*fold)(char16_t)) {
  if (text.size() != static_cast<qsizetype>(ascii.size())) return false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (fold(text[i].unicode()) != static_cast<char16_t>(ascii[static_cast<size_t>(i)])) return false;
  }
  return true;
}

}  // namespace

bool RtkCodeLowerIs(QStringView code, std::string_view lower) {
  if (!IsAscii(code)) return code.toString().toLower() == QLatin1String(lower.data(), static_cast<qsizetype>(lower.size()));
  return EqualsAscii(code, lower, AsciiLower);
}

bool RtkCodeTrimmedUpperIs(QStringView code, std::string_view upper) {
  if (!IsAscii(code)) {
    return code.toString().trimmed().toUpper() == QLatin1String(upper.data(), static_cast<qsizetype>(upper.size()));
  }
  return EqualsAscii(AsciiTrimmed(code), upper, AsciiUpper);
}

bool RtkUpperEndsWith(QStringView text, std::string_view upper) {
  const QLatin1String tail(upper.data(), static_cast<qsizetype>(upper.size()));
  if (!IsAscii(text)) return text.toString().toUpper().endsWith(tail);
  const qsizetype n = tail.size();
  return text.size() >= n && EqualsAscii(text.right(n), upper, AsciiUpper);
}

void RtkLowerInPlace(QString& code) {
  if (!IsAscii(code)) {
    code = std::move(code).toLower();
    return;
  }
  if (code.isEmpty()) return;
  QChar* p = code.data();
  for (qsizetype i = 0; i < code.size(); ++i) p[i] = QChar(AsciiLower(p[i].unicode()));
}

namespace {
bool BytesEqual(std::string_view bytes, std::string_view word, char16_t (*fold)(char16_t)) {
  if (bytes.size() != word.size()) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (fold(static_cast<unsigned char>(bytes[i])) != static_cast<char16_t>(word[i])) return false;
  }
  return true;
}
}  // namespace

bool RtkBytesLowerIs(std::string_view bytes, std::string_view lower) { return BytesEqual(bytes, lower, AsciiLower); }
bool RtkBytesUpperIs(std::string_view bytes, std::string_view upper) { return BytesEqual(bytes, upper, AsciiUpper); }

RtkCodeKind RtkClassifyCode(QStringView code) {
  // The upper-cased ASCII code is built here and looked up without a copy.
  char16_t buf[64];
  QString upper;
  if (IsAscii(code)) {
    const QStringView t = AsciiTrimmed(code);
    if (t.isEmpty()) return RtkCodeKind::Empty;
    if (t.size() <= 64) {
      for (qsizetype i = 0; i < t.size(); ++i) buf[i] = AsciiUpper(t[i].unicode());
      upper = QString::fromRawData(reinterpret_cast<const QChar*>(buf), t.size());
    } else {
      upper = t.toString().toUpper();
    }
  } else {
    upper = code.toString().trimmed().toUpper();
    if (upper.isEmpty()) return RtkCodeKind::Empty;
  }
  int known = 0;
  QString name;
  FeatureNameForCode(upper, known, name);
  return known == CodeUndefined ? RtkCodeKind::Undefined : RtkCodeKind::Known;
}

RtkCodeKind RtkClassifyCodeBytes(std::string_view bytes) {
  // An ASCII byte is its own character, so a short ASCII code is widened in place.
  char16_t buf[64];
  if (bytes.size() <= std::size(buf)) {
    bool ascii = true;
    for (size_t i = 0; i < bytes.size() && ascii; ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      ascii = b < 0x80;
      buf[i] = b;
    }
    if (ascii) return RtkClassifyCode(QStringView(buf, static_cast<qsizetype>(bytes.size())));
  }
  return RtkClassifyCode(DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

bool RtkStationDamaged(QStringView station) {
  station = station.trimmed();
  // A full-width sign ("0＋050") is no sign to any reader: the layouts would write the text as it
  // stands into their number fields.
  if (station.contains(u'\uFF0B') || station.contains(u'\uFF0D')) return true;
  const StationParts parts = SplitStation(station);
  const qsizetype minus = parts.number.indexOf(u'-');
  // "0+" splits into the number "0" and the code "+": its "+" is looked for in the whole text.
  const bool plus = station.contains(u'+');
  // Without a "+", and without a "-" after a digit, the header is a name.
  if (!plus && (minus < 1 || !parts.number[minus - 1].isDigit())) return false;
  // Letters after the digits that are no code of the vocabulary ("0-05O": a letter O for a zero) are
  // a typo in the metres: read by its leading digits the station would move. A code ("0+100J") is
  // the station's own.
  if (!parts.code.isEmpty() && RtkClassifyCode(parts.code) != RtkCodeKind::Known) return true;
  if (!plus) return !IsWestStation(station);
  const std::optional<double> v = StationValueReduced(station);
  return !v || !StationMetresFitText(*v);
}

QString RtkDamagedStationMessage(const QString& station, qint64 line, const QString& lineText) {
  return QStringLiteral("第 %1 行题头桩号“%2”不是正确的桩号，请改正数据！")
             .arg(line)
             .arg(ShortExcerpt(station.trimmed())) +
         QLatin1Char('\r') + ShortExcerpt(lineText);
}

QString RtkDamagedFileStationMessage(const QString& station, const QString& file) {
  return QStringLiteral("数据文件 %1 的文件名桩号“%2”不是正确的桩号，请改正文件名！")
      .arg(QDir::toNativeSeparators(file), ShortExcerpt(station.trimmed()));
}

unsigned char RtkCodeControlByte(std::string_view code) {
  for (const char c : code) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return b;
  }
  return 0;
}

unsigned char RtkCodeControlByte(QStringView code) {
  for (const QChar c : code) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return static_cast<unsigned char>(c.unicode());
  }
  return 0;
}

QString RtkControlCodeMessage(const QString& point, unsigned char byte, const QString& lineText, const QString& file,
                              qint64 line) {
  QString visible = ShortExcerpt(lineText);
  for (QChar& c : visible) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u'?';
  }
  const QString hex = QString::number(byte, 16).rightJustified(2, u'0').toUpper();
  return WithFileLine(QStringLiteral("%1点代码含控制字符 0x%2，检查数据：").arg(ShortExcerpt(point), hex) + visible, file, line);
}

}  // namespace velmora
