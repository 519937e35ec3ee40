/*
 * Computes the plane geometry of a section and forms the texts that come from it, along with the
 * words by which its modes are stored. Distances run from the first point in reading order, are
 * then sorted together with the points, and are rebased so that the leftmost point is 0 before
 * texts, labels and the centre index are formed. Each step relies on the one before it, and the
 * lists are 1-based with slot 0 unused. Coordinates are parsed from their texts at each use, so
 * nothing here caches a value that a swap of points could make stale.
 */
#include "rtksections/rtk_geometry.h"

#include <cmath>

#include <cstring>

#include "platform/choice_table.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "rtksections/rtk_codes.h"

namespace velmora {

namespace {

// Serves both directions of the lookup. ComputeRtkDistances compares these words literally, so a
// word changed here must be changed there too, or that mode silently gives distances of 0.
constexpr ChoiceWord<RtkDirection> kDirectionCodes[] = {
    {RtkDirection::Auto, "auto"},
    {RtkDirection::LeftStraight, "z_y_zhixian"},
    {RtkDirection::RightStraight, "y_z_zhixian"},
    {RtkDirection::LeftPolyline, "z_y_zhexian"},
    {RtkDirection::RightPolyline, "y_z_zhexian"},
    {RtkDirection::Mid, "mid"},
    {RtkDirection::Custom, "zdy"},
};

// The first word of a handling is the one the RTK windows write; "nothink" is the check window's.
constexpr ChoiceWord<WaterDepthHandling> kWaterDepthWords[] = {
    {WaterDepthHandling::Direct, "zhijieJS"},     {WaterDepthHandling::FromSurface, "AutoFindSMG"},
    {WaterDepthHandling::Ignored, "bukaolvDeep"}, {WaterDepthHandling::Kept, "saveWaterDeep"},
    {WaterDepthHandling::Ignored, "nothink"},
};

}  // namespace

QLatin1String RtkDirectionCode(RtkDirection mode) { return WordIn(kDirectionCodes, mode); }
std::optional<RtkDirection> RtkDirectionOf(const QString& code) { return ChoiceIn(kDirectionCodes, code); }

QLatin1String RtkArrangementWord(RtkArrangementForm form) {
  return form == RtkArrangementForm::Shu ? QLatin1String("shu") : QLatin1String("heng");
}

QLatin1String RtkTargetWord(RtkTarget target) {
  switch (target) {
    case RtkTarget::Ccl: return QLatin1String("ccl");
    case RtkTarget::Djgd: return QLatin1String("djgd");
    case RtkTarget::Zd: return QLatin1String("zd");
  }
  return QLatin1String("ccl");
}

// Searches through RtkTargetWord instead of a second list, so reading and writing a word cannot
// drift apart. An unknown word gives no value and leaves the default to the caller.
std::optional<RtkTarget> RtkTargetOf(const QString& word) {
  for (const RtkTarget target : {RtkTarget::Ccl, RtkTarget::Djgd, RtkTarget::Zd}) {
    if (word == RtkTargetWord(target)) return target;
  }
  return std::nullopt;
}

std::optional<RtkArrangementForm> RtkArrangementOf(const QString& word) {
  for (const RtkArrangementForm form : {RtkArrangementForm::Heng, RtkArrangementForm::Shu}) {
    if (word == RtkArrangementWord(form)) return form;
  }
  return std::nullopt;
}

QLatin1String WaterDepthWord(WaterDepthHandling handling) { return WordIn(kWaterDepthWords, handling); }
std::optional<WaterDepthHandling> WaterDepthOf(const QString& word) { return ChoiceIn(kWaterDepthWords, word); }

// An elevation is held either as a number, returned as it is, or as text, parsed at each call.
double RtkElevationValue(const RtkElevation& elevation) {
  if (const double* value = std::get_if<double>(&elevation)) return *value;
  return PassedFieldValue(std::get<QString>(elevation));
}

// The angle runs clockwise from north, in radians. The arctangent of the absolute ratio gives the
// acute angle, and the signs of dn and de place it: dn = -1 and de = 1 give pi - pi/4, or 3pi/4.
// The tiny divisor for dn = 0 avoids a division by zero, so due east comes out as practically pi/2
// and due west as 3pi/2.
double RtkAzimuth(double northingP, double eastingP, double northingQ, double eastingQ, double pi) {
  const double dn = northingQ - northingP;
  const double de = eastingQ - eastingP;
  const double r = de / (dn == 0 ? 1e-10 : dn);
  const double a = std::atan(std::fabs(r));
  if (dn > 0 && de >= 0) return a;
  if (dn <= 0 && de > 0) return pi - a;
  if (dn < 0 && de <= 0) return pi + a;
  if (dn >= 0 && de < 0) return 2 * pi - a;
  return 0;  // coinciding points: no direction
}

double RtkNorthing(const RtkPointArrays& points, int i) { return PassedFieldValue(points.RtkNorthings[i]); }
double RtkEasting(const RtkPointArrays& points, int i) { return PassedFieldValue(points.RtkEastings[i]); }

double RtkPointAzimuth(const RtkPointArrays& points, int from, int to, double pi) {
  return RtkAzimuth(RtkNorthing(points, from), RtkEasting(points, from), RtkNorthing(points, to),
                    RtkEasting(points, to), pi);
}

double RtkDistance(double northingI, double eastingI, double northingJ, double eastingJ) {
  const double dn = northingI - northingJ;
  const double de = eastingI - eastingJ;
  return std::sqrt(dn * dn + de * de);
}

double RtkPointDistance(const RtkPointArrays& points, int i, int j) {
  return RtkDistance(RtkNorthing(points, i), RtkEasting(points, i), RtkNorthing(points, j), RtkEasting(points, j));
}

// Exact equality of the parsed values, with no tolerance: points a millimetre apart count as
// different.
bool RtkPointsCoincide(const RtkPointArrays& points, int i, int j) {
  return RtkNorthing(points, i) == RtkNorthing(points, j) && RtkEasting(points, i) == RtkEasting(points, j);
}

QString RtkOffsetText(double offset) { return FormatMask(offset, u"########0.0"); }

QString RtkCoincidingEndsMessage(const RtkPointArrays& points, int n) {
  return QStringLiteral("断面首点") + ShortExcerpt(points.RtkNames[1]) + QStringLiteral("与末点") + ShortExcerpt(points.RtkNames[n]) +
         QStringLiteral("坐标相同，无法确定断面方向，请检查数据！");
}

// Fills distances[1..n] in reading order, with the first point at 0. False means that the user
// cancelled or that the ends of a straight section coincide; the list is then incomplete and must
// not be used.
bool ComputeRtkDistances(const RtkPointArrays& points, int n, const QString& mode, double offsetLimit,
                         Ui& ui, std::vector<double>& distances) {
  distances.assign(static_cast<size_t>(n) + 1, 0.0);
  if (n < 1) return true;
  // The automatic mode is worked as a straight section measured from the left.
  const bool left = mode == u"z_y_zhixian" || mode == u"auto";
  const bool right = mode == u"y_z_zhixian";
  if (left || right) {
    if (n > 1 && RtkPointsCoincide(points, 1, n)) {
      ui.message(RtkCoincidingEndsMessage(points, n), Buttons::Ok, Icon::Critical, QStringLiteral("RTK 一步成计算提示"));
      return false;
    }
    // False here only for a single point, which coincides with itself: it has no base line, so its
    // distance stays 0 and no offset is asked about.
    const bool baseLine = !RtkPointsCoincide(points, 1, n);
    const double a0 = RtkPointAzimuth(points, 1, n);
    // Measured from the right, distances are negative, so the ascending sort puts the last point
    // read leftmost: 0, -4 and -9 sort to -9, -4 and 0 and rebase to 0, 5 and 9.
    const double sign = right ? -1.0 : 1.0;
    for (int i = 1; i <= n; ++i) {
      const double d = RtkPointDistance(points, 1, i);
      distances[i] = sign * d;
      if (i < 2 || !baseLine) continue;
      const double delta = std::fabs(a0 - RtkPointAzimuth(points, 1, i));
      const QString offsetText = RtkOffsetText(d * std::sin(delta));
      // The limit is compared with the offset rounded to one decimal, the same figure the message
      // shows. With d = 10 and delta = 0.1 the offset 0.998 becomes 1.0, which passes a limit of 1
      // and raises the question at 0.5.
      const double offset = PassedFieldValue(offsetText);
      if (offset <= offsetLimit) continue;
      const QString text = points.RtkNames[i] + QStringLiteral("点偏离航线，偏离值：") + NumberText(offset) +
                           QStringLiteral("m\r\n \r\n是否进行距离改正");
      switch (ui.message(text, Buttons::YesNoCancel, Icon::Question, QStringLiteral("RTK 一步成计算提示"))) {
        case Answer::Yes:
          // Yes replaces the measured distance with its projection on the line between the end
          // points, 9.95 for d = 10 and delta = 0.1; No keeps it as measured.
          distances[i] = sign * d * std::cos(delta);
          break;
        case Answer::Cancel:
          return false;
        default:
          break;
      }
    }
  } else if (mode == u"z_y_zhexian" || mode == u"y_z_zhexian") {
    const double sign = mode == u"y_z_zhexian" ? -1.0 : 1.0;
    // Sums the legs between neighbouring points, so the result depends on the reading order and
    // there is no base line to check offsets against.
    for (int i = 2; i <= n; ++i) distances[i] = distances[i - 1] + sign * RtkPointDistance(points, i - 1, i);
  }
  // Any other mode ("zdy") computes no distance: every point stays at 0.
  return true;
}

// Takes the first match in the arrays' present order. The outputs are set to 0 when there is none,
// so only the return value tells that apart from a centre at the origin.
bool RtkCentreCoordinates(const RtkPointArrays& points, int n, double& northing, double& easting) {
  for (int i = 1; i <= n; ++i) {
    if (RtkUpperEndsWith(points.RtkCodes[i], "DX")) {
      northing = RtkNorthing(points, i);
      easting = RtkEasting(points, i);
      return true;
    }
  }
  northing = 0;
  easting = 0;
  return false;
}

// Points are swapped together with their distances so that the indices keep matching. The order of
// equal distances is not kept: for 2, 2, 1 the first and third change places, which leaves the
// second 2 ahead of the first. A stable sort here would change the order of such points in the
// output.
void RtkExchangeSort(std::vector<double>& distances, RtkPointArrays& points, int n) {
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (distances[i] > distances[j]) {
        std::swap(distances[i], distances[j]);
        points.swapPoints(i, j);
      }
    }
  }
}

std::vector<QString> RtkRebasedDistanceTexts(const std::vector<double>& distances, int n) {
  std::vector<QString> texts;
  std::vector<double> values;
  RtkRebasedDistanceTextsInto(distances, n, texts, values);
  return texts;
}

// Expects sorted distances, since the first one is the base. Strings already in texts are refilled
// in place, which lets a caller reuse them from section to section.
void RtkRebasedDistanceTextsInto(const std::vector<double>& distances, int n, std::vector<QString>& texts,
                                 std::vector<double>& values) {
  constexpr std::string_view kMask = "####0.0#";
  texts.resize(static_cast<size_t>(n) + 1);
  values.assign(static_cast<size_t>(n) + 1, 0.0);
  if (n < 1) return;
  texts[0].clear();
  const double base = distances[1];
  char chars[MaskCharsBound(kMask.size())];
  for (int i = 1; i <= n; ++i) {
    const char* end = MaskChars(std::fabs(distances[i] - base), kMask, Precision::Double, chars);
    const std::string_view text(chars, static_cast<size_t>(end - chars));
    DecodeGbkInto(text, texts[i]);
    // Parsed from the rounded text and not from the difference, so number and text agree: 7.126 is
    // written as 7.13 and its value is 7.13.
    values[i] = PassedFieldValue(text);
  }
}

QString RtkLabel(const QString& distanceText, const QString& code) {
  QString label;
  RtkLabelInto(distanceText, code, label);
  return label;
}

// Joins the distance and the trimmed code: "12.5" and " dx " give "12.5dx". The label is resized
// before the copy, so neither view may point into it. Empty parts are skipped because an empty
// view may have a null data pointer.
void RtkLabelInto(QStringView distanceText, QStringView code, QString& label) {
  const QStringView trimmed = code.trimmed();
  label.resize(distanceText.size() + trimmed.size());
  if (label.isEmpty()) return;
  QChar* out = label.data();
  if (!distanceText.isEmpty()) std::memcpy(out, distanceText.data(), static_cast<size_t>(distanceText.size()) * sizeof(QChar));
  if (!trimmed.isEmpty()) std::memcpy(out + distanceText.size(), trimmed.data(), static_cast<size_t>(trimmed.size()) * sizeof(QChar));
}

// Works on labels because they end with the trimmed code, so blanks after a code do not hide the
// centre. With no match the result is 1, the leftmost point of a sorted section, and a caller
// cannot tell this from a centre found there.
int RtkCentreIndexByLabel(const std::vector<QString>& labels, int n) {
  for (int i = 1; i <= n; ++i) {
    if (RtkUpperEndsWith(labels[i], "DX")) return i;
  }
  return 1;
}

}  // namespace velmora
