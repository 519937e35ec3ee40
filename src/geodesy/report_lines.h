#pragma once
// Lines of the multi-point reports as GBK bytes, built into a point's block on a worker thread.
#include <QByteArray>
#include <QStringView>

#include "geodesy/angle_text.h"
#include "platform/gbk.h"
#include "platform/numtext.h"

namespace velmora::report_lines {

inline void End(QByteArray& r) { r.append("\r\n", 2); }
inline void Line(QByteArray& r, QStringView text) {
  AppendGbk(text, r);
  End(r);
}
// A label and a bare number (" 13 ").
inline void Bare(QByteArray& r, QStringView label, double v) {
  AppendGbk(label, r);
  AppendBareNumber(r, v);
  End(r);
}
// A label and a number masked ("#######0.000").
inline void Masked(QByteArray& r, const char* label, double v, const char* mask) {
  r.append(label);
  AppendMask(r, v, mask);
  End(r);
}
// A label and an angle's D°MM′SS″ text, from degrees (four decimals) or radians (five).
inline void Degrees(QByteArray& r, const char* label, double degrees) {
  r.append(label);
  AppendDegreesToDmsGbk(r, degrees);
  End(r);
}
inline void Radians(QByteArray& r, const char* label, double radians) {
  r.append(label);
  AppendRadiansToDmsGbk(r, radians);
  End(r);
}

}  // namespace velmora::report_lines
