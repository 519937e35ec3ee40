#pragma once
// The i-angle of a level from a two-station check (readings in mm, distances in m).
#include <QString>

#include <optional>

#include "platform/window_job.h"

namespace velmora {

struct IAngleInputs {
  double nearDistance = 0;  // D1
  double farDistance = 0;   // D2
  double a1 = 0, b1 = 0;    // station I1: staffs A and B
  double a2 = 0, b2 = 0;    // station I2
};

// The i-angle window (ijisuan) as the user left it: D1, D2 and the four readings as typed (Text1 to
// Text6).
struct IAngleBoxes {
  QString nearDistanceText, farDistanceText, a1Text, b1Text, a2Text, b2Text;
};
inline const QString kIAngleTitle = QStringLiteral("i 角计算");
// The window's job function: every box typed, each one number, D2 not D1.
Made<IAngleInputs> MakeIAngleJob(const IAngleBoxes& boxes);

// The texts of Text7, Text8, Label11 and Label9.
struct IAngleTexts {
  QString h1, h2, delta, iAngle;
};

// nullopt when D2 equals D1 (the formula would divide by zero) or a result is not finite; the window
// then shows kIAngleOutOfRange.
std::optional<IAngleTexts> ComputeIAngle(const IAngleInputs& in);
inline const QString kIAngleOutOfRange = QStringLiteral("计算结果超出数值范围，检查读数与距离！");

}  // namespace velmora
