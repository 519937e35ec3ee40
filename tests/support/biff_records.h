#pragma once
// BIFF8 records built byte by byte, as the tests make .xls workbook streams: little-endian numbers,
// a record's header and body, a BOF record.
#include <QByteArray>

#include <cstdint>
#include <cstring>

namespace velmora::test::biff {

inline void Put16(QByteArray& b, unsigned v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(QByteArray& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutDouble(QByteArray& b, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  Put32(b, static_cast<uint32_t>(bits));
  Put32(b, static_cast<uint32_t>(bits >> 32));
}
inline QByteArray Rec(unsigned type, const QByteArray& body) {
  QByteArray b;
  Put16(b, type);
  Put16(b, static_cast<unsigned>(body.size()));
  return b + body;
}
// kind 5: the workbook globals, 0x10: a worksheet.
inline QByteArray Bof(unsigned kind, unsigned version = 0x0600) {
  QByteArray b;
  Put16(b, version);
  Put16(b, kind);
  Put16(b, 0x0DBB);
  Put16(b, 0x07CC);
  Put32(b, 0);
  Put32(b, 6);
  return Rec(0x0809, b);
}

}  // namespace velmora::test::biff
