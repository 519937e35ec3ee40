// Angle, chainage and azimuth texts.
//
// Method and precision:
// - Degrees and minutes: t = |angle| * 648000 / 3.1415926 seconds of arc (double); whole degrees by
//   rounding t / 3600 down; minutes (t - 3600 d) / 60 rounded half away from zero by the "00" mask.
// - Station texts: kilometres by rounding |chainage| / 1000 down, the rest |chainage| - 1000 k
//   written with "000.0" or "000.00"; a rest that rounds to 1000 carries into the kilometres
//   (" 1+000.0", not " 0+1000.0"), and a chainage before the origin is written kilometres "-"
//   metres (" 0-050.0", not "-1+950.0"), as every other writer of a station writes it and every
//   station reader of the program reads it back.
// - Azimuth: the exact arctangent of |dY / dX| placed in its quadrant with pi = 3.1415926; a dX of
//   exactly 0 is replaced by 1e-10, so due east is just under a right angle.
//
// Decision: minutes that round to 60 carry into the degrees ("13°00′", "13.00", not "12°60′",
// "12.60"). A surveyor reads 12°60′ as a typing error.
#include "alignment/angle_texts.h"

#include <cmath>
#include <cstring>
#include <string_view>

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

// The station text of `chainage` at `o` with its metres under `mask` ("000.0", "000.00"); returns
// its end. Room: kNumberTextChars + MaskCharsBound(mask.size()) + 1.
char* ChainageChars(double chainage, std::string_view mask, char* o) {
  const double a = std::fabs(chainage);
  double k = std::floor(a / 1000);
  char metres[MaskCharsBound(8)];
  char* end = MaskChars(a - 1000 * k, mask, Precision::Double, metres);
  if (static_cast<size_t>(end - metres) > mask.size()) {
    // The rest rounded up to a whole kilometre.
    k += 1;
    end = MaskChars(0, mask, Precision::Double, metres);
  }
  // A chainage that rounds to nothing is the origin, "+".
  const bool west = chainage < 0 && (k > 0 || std::string_view(metres, static_cast<size_t>(end - metres)).find_first_not_of("0.") !=
                                                   std::string_view::npos);
  o = NumberTextChars(k, Precision::Double, o);
  *o++ = west ? '-' : '+';
  std::memcpy(o, metres, static_cast<size_t>(end - metres));
  return o + (end - metres);
}

QString Chainage(double chainage, std::string_view mask) {
  char chars[kNumberTextChars + MaskCharsBound(8) + 1];
  return QString::fromLatin1(chars, ChainageChars(chainage, mask, chars) - chars);
}

}  // namespace

QString RadiansToDegMinText(double angle) { return Text(angle, true, u"°", u"′"); }
QString RadiansToDegMinText2(double angle) { return Text(angle, false, u"°", u"′"); }
QString RadiansToDegDotMinText(double angle) { return Text(angle, true, u".", u""); }
QString RadiansToDegDotMinText2(double angle) { return Text(angle, false, u".", u""); }

QString ChainageText1(double chainage) { return Chainage(chainage, "000.0"); }
QString ChainageText2(double chainage) { return Chainage(chainage, "000.00"); }

QString HeightText(double h) { return std::isnan(h) ? QString() : FormatMask(h, u"#####0.00"); }

void AppendStationRow(QByteArray& out, double chainage, bool oneDecimal, const QByteArray& name, double e, double n,
                      double h) {
  // Room for the whole row at once, filled by the character forms of the numbers: a hundred thousand
  // rows took ten appends each, and checking the array's room for every one cost a fifth of the row.
  static constexpr std::string_view kMetres = "000.00", kMetresOneDecimal = "000.0", kEast = "########0.00",
                                    kNorth = "#######0.00", kHeight = "#####0.00";
  constexpr auto kBound = static_cast<qsizetype>(kNumberTextChars + MaskCharsBound(kMetres.size()) +
                                                  MaskCharsBound(kEast.size()) + MaskCharsBound(kNorth.size()) +
                                                  MaskCharsBound(kHeight.size()) + 8);
  char* o = AppendRoom(out, kBound + name.size());
  o = ChainageChars(chainage, oneDecimal ? kMetresOneDecimal : kMetres, o);
  *o++ = ',';
  std::memcpy(o, name.constData(), static_cast<size_t>(name.size()));
  o += name.size();
  *o++ = ',';
  o = MaskChars(e, kEast, Precision::Double, o);
  *o++ = ',';
  o = MaskChars(n, kNorth, Precision::Double, o);
  *o++ = ',';
  if (!std::isnan(h)) o = MaskChars(h, kHeight, Precision::Double, o);
  *o++ = '\r';
  *o++ = '\n';
  AppendEnd(out, o);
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
