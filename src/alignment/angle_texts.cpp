// Angle, chainage and azimuth texts.
//
// Method and precision:
// - Degrees and minutes: t = |angle| * 648000 / 3.1415926 seconds of arc (double); whole degrees by
//   rounding t / 3600 down; minutes (t - 3600 d) / 60 rounded half away from zero by the "00" mask.
// - Station texts: kilometres by rounding chainage / 1000 down, the rest chainage - 1000 k written
//   with "000.0" or "000.00"; a rest that rounds to 1000 is written as it rounds (" 0+1000.0"),
//   which is how stored result files show it.
// - Azimuth: the exact arctangent of |dY / dX| placed in its quadrant with pi = 3.1415926; a dX of
//   exactly 0 is replaced by 1e-10, so due east is just under a right angle.
//
// Mended fault: minutes that round to 60 used to be written as such ("12°60′", "12.60"); they now
// carry into the degrees ("13°00′", "13.00"). A surveyor reads 12°60′ as a typing error.
#include "alignment/angle_texts.h"

#include <cmath>
#include <cstring>

#include "platform/byte_append.h"
#include "platform/numtext.h"

namespace velmora {
namespace {

struct DegMin {
  int sign;
  double degrees;
  double minutes;  // rounded to whole minutes, below 60
};

DegMin Split(double angle) {
  const int sign = angle > 0 ? 1 : (angle < 0 ? -1 : 0);
  const double t = std::fabs(angle) * 648000 / kAlignmentPi;
  double d = std::floor(t / 3600);
  double m = RoundHalfAwayFromZero((t - 3600 * d) / 60, 0);
  if (m >= 60) {
    d += 1;
    m -= 60;
  }
  return {sign, d, m};
}

QString Text(double angle, bool signedDegrees, QStringView between, QStringView after) {
  const DegMin v = Split(angle);
  const double degrees = signedDegrees ? v.sign * v.degrees : v.degrees;
  QString out = FormatMask(degrees, u"###0");
  out += between;
  out += FormatMask(v.minutes, u"00");
  out += after;
  return out;
}

QString Chainage(double chainage, QStringView mask) {
  const double k = std::floor(chainage / 1000);
  const double r = chainage - 1000 * k;
  return NumberText(k) + QLatin1Char('+') + FormatMask(r, mask);
}

}  // namespace

QString RadiansToDegMinText(double angle) { return Text(angle, true, u"°", u"′"); }
QString RadiansToDegMinText2(double angle) { return Text(angle, false, u"°", u"′"); }
QString RadiansToDegDotMinText(double angle) { return Text(angle, true, u".", u""); }
QString RadiansToDegDotMinText2(double angle) { return Text(angle, false, u".", u""); }

QString ChainageText1(double chainage) { return Chainage(chainage, u"000.0"); }
QString ChainageText2(double chainage) { return Chainage(chainage, u"000.00"); }

void AppendStationRow(QByteArray& out, double chainage, bool oneDecimal, const QByteArray& name, double e, double n,
                      double h) {
  const double k = std::floor(chainage / 1000);
  AppendNumberText(out, k);
  AppendByte(out, '+');
  AppendMask(out, chainage - 1000 * k, oneDecimal ? "000.0" : "000.00");
  AppendByte(out, ',');
  char* at = AppendRoom(out, name.size());
  std::memcpy(at, name.constData(), static_cast<size_t>(name.size()));
  AppendEnd(out, at + name.size());
  AppendByte(out, ',');
  AppendMask(out, e, "########0.00");
  AppendByte(out, ',');
  AppendMask(out, n, "#######0.00");
  AppendByte(out, ',');
  AppendMask(out, h, "#####0.00");
  AppendByte(out, '\r');
  AppendByte(out, '\n');
}

double AzimuthFromCoordinates(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1;
  const double dy = y2 - y1;
  if (dx == 0) dx = 1e-10;
  const double a = std::atan(std::fabs(dy / dx));
  if (dx > 0 && dy >= 0) return a;
  if (dx <= 0 && dy > 0) return kAlignmentPi - a;
  if (dx < 0 && dy <= 0) return kAlignmentPi + a;
  return 2 * kAlignmentPi - a;
}

double AzimuthFromCoordinates2(double x1, double y1, double x2, double y2) {
  return AzimuthFromCoordinates(x1, y1, x2, y2);
}

}  // namespace velmora
