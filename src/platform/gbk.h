#pragma once
// GBK (code page 936) conversion. Every text file of the program is GBK; inside the
// program text is QString so that lengths and positions count characters.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string_view>

namespace velmora {

// Decodes GBK bytes. A byte sequence that GBK does not define gives U+FFFD.
QString DecodeGbk(const char* data, qsizetype size);
// The same into an existing string, reusing its storage.
void DecodeGbkInto(const char* data, qsizetype size, QString& out);
inline void DecodeGbkInto(std::string_view bytes, QString& out) {
  DecodeGbkInto(bytes.data(), static_cast<qsizetype>(bytes.size()), out);
}
inline QString DecodeGbk(const QByteArray& bytes) { return DecodeGbk(bytes.constData(), bytes.size()); }

// Appends the GBK bytes of text to out. A character that GBK cannot hold is written as "?".
void AppendGbk(QStringView text, QByteArray& out);
QByteArray EncodeGbk(QStringView text);

// The text's bytes at o (room for text.size() bytes) when every character is ASCII, the bytes
// AppendGbk writes; nullptr, with nothing of use written, for any other text. Inline for the writers
// of millions of short texts (stations, codes), where a call and the byte array's room for each cost
// more than the few characters.
[[gnu::always_inline]] inline char* PutAsciiText(QStringView text, char* o) {
  const char16_t* c = text.utf16();
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    if (c[i] >= 0x80) return nullptr;
    o[i] = static_cast<char>(c[i]);
  }
  return o + size;
}

}  // namespace velmora
