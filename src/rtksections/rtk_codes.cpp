#include "rtksections/rtk_codes.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/station_value.h"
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
  if (!station.contains(u'+')) return false;
  // "0+" splits into the number "0" and the code "+": its number part holds no "+" and has no value.
  const std::optional<double> v = StationValueReduced(station);
  return !v || !StationMetresFitText(*v);
}

QString RtkDamagedStationMessage(const QString& station, qint64 line, const QString& lineText) {
  return QStringLiteral("第 %1 行题头桩号“%2”不是正确的桩号，请改正数据！")
             .arg(line)
             .arg(ShortExcerpt(station.trimmed())) +
         QLatin1Char('\r') + ShortExcerpt(lineText);
}

}  // namespace velmora
