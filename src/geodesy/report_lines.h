#pragma once
// Lines of the multi-point reports as GBK bytes, built into a point's block on a worker thread. A
// report has some twenty lines a point: the pieces are appended in place (platform/byte_append.h)
// and the labels encoded once, not a call into the byte array and an encoding each.
#include <QByteArray>
#include <QStringView>

#include <concepts>
#include <cstring>
#include <string_view>

#include "geodesy/angle_text.h"
#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext.h"

namespace velmora::report_lines {

// The GBK bytes of a text repeated for every point.
struct Gbk {
  explicit Gbk(QStringView text) : bytes(EncodeGbk(text)) {}
  operator std::string_view() const { return {bytes.constData(), static_cast<size_t>(bytes.size())}; }
  QByteArray bytes;
};

inline void Put(QByteArray& r, std::string_view bytes) {
  char* at = AppendRoom(r, static_cast<qsizetype>(bytes.size()));
  std::memcpy(at, bytes.data(), bytes.size());
  AppendEnd(r, at + bytes.size());
}
// A byte array only (a literal is no byte array here, but a view).
template <class Bytes>
  requires std::same_as<Bytes, QByteArray>
void Put(QByteArray& r, const Bytes& bytes) {
  Put(r, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}
inline void End(QByteArray& r) { Put(r, "\r\n"); }
inline void Line(QByteArray& r, std::string_view gbk) {
  Put(r, gbk);
  End(r);
}
// A text encoded on the way (the header's lines).
inline void Line(QByteArray& r, QStringView text) {
  AppendGbk(text, r);
  End(r);
}
// A label and the bytes of a text (a point's name).
inline void Line(QByteArray& r, std::string_view label, const QByteArray& text) {
  Put(r, label);
  Put(r, text);
  End(r);
}
// A label and a bare number (" 13 ").
inline void Bare(QByteArray& r, std::string_view label, double v) {
  Put(r, label);
  AppendBareNumber(r, v);
  End(r);
}
// A label and a number masked ("#######0.000").
inline void Masked(QByteArray& r, std::string_view label, double v, std::string_view mask) {
  Put(r, label);
  AppendMask(r, v, mask);
  End(r);
}
// A label and an angle's D°MM′SS″ text, from degrees (four decimals) or radians (five).
inline void Degrees(QByteArray& r, std::string_view label, double degrees) {
  Put(r, label);
  AppendDegreesToDmsGbk(r, degrees);
  End(r);
}
inline void Radians(QByteArray& r, std::string_view label, double radians) {
  Put(r, label);
  AppendRadiansToDmsGbk(r, radians);
  End(r);
}

}  // namespace velmora::report_lines
