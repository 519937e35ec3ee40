// The i-angle of a level from readings at two instrument stations I1 and I2 on staffs A and B.
//
// Method: h1 = a1 − b1, h2 = a2 − b2 (mm), Δ = (h2 − h1)/2, and
//   i″ = Δ·206265/((D2 − D1)·1000) − 1.61e-05·(D1 + D2)·1000
// with ρ″ the whole number 206265 and the refraction-and-curvature term 1.61e-05. Every value enters
// the next step unrounded, in double precision; only the shown texts are rounded ("#####0.0" for h1,
// h2 and Δ, "########0.00" for i).
//
// Decision: equal distances D1 = D2 would divide by zero and show an infinite angle, and readings or
// distances whose results are not finite (1e308 mm) would show "inf"; the caller refuses both
// before anything is shown.
#include "geodesy/level_iangle.h"

#include <cmath>

#include "geodesy/geodesy_boxes.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {

Made<IAngleInputs> MakeIAngleJob(const IAngleBoxes& boxes) {
  IAngleInputs in;
  const JobBox fields[] = {
      {boxes.nearDistanceText, in.nearDistance, u"近距离", "Text1"}, {boxes.farDistanceText, in.farDistance, u"远距离", "Text2"},
      {boxes.a1Text, in.a1, u"测站I1 A尺读数", "Text3"},              {boxes.b1Text, in.b1, u"测站I1 B尺读数", "Text4"},
      {boxes.a2Text, in.a2, u"测站I2 A尺读数", "Text5"},              {boxes.b2Text, in.b2, u"测站I2 B尺读数", "Text6"},
  };
  for (const auto& f : fields) {
    if (TrimBlanks(f.text).isEmpty()) {
      return BoxRefusal{QString::fromUtf16(f.name) + QStringLiteral("不能为空!"), QString(), Icon::None,
                        QLatin1String(f.box)};
    }
  }
  if (const std::optional<BoxRefusal> refused = ReadJobBoxes(fields, 0, false, kIAngleTitle)) return *refused;
  if (in.farDistance == in.nearDistance) {
    return BoxRefusal{QStringLiteral("远距离与近距离不能相同!"), QString(), Icon::None, QStringLiteral("Text2")};
  }
  return in;
}

std::optional<IAngleTexts> ComputeIAngle(const IAngleInputs& in) {
  if (in.farDistance == in.nearDistance) return std::nullopt;
  const double h1 = in.a1 - in.b1;
  const double h2 = in.a2 - in.b2;
  const double delta = (h2 - h1) / 2;
  const double i = delta * 206265 / ((in.farDistance - in.nearDistance) * 1000) -
                   1.61e-05 * (in.nearDistance + in.farDistance) * 1000;
  if (!std::isfinite(h1) || !std::isfinite(h2) || !std::isfinite(delta) || !std::isfinite(i)) return std::nullopt;
  return IAngleTexts{FormatMask(h1, u"#####0.0"), FormatMask(h2, u"#####0.0"), FormatMask(delta, u"#####0.0"),
                     FormatMask(i, u"########0.00")};
}

}  // namespace velmora
