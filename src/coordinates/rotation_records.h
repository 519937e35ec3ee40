#pragma once
// The coordinate-system rotation's parameters: two common points known before and after, and the
// translation and angle computed from them. They live while the program runs.
namespace velmora {

struct RotationParameters {
  double BaseNorthBefore = 0, BaseEastBefore = 0;  // base point (turned about)
  double BaseNorthAfter = 0, BaseEastAfter = 0;
  double RefNorthBefore = 0, RefEastBefore = 0;  // reference point (fixes the angle)
  double RefNorthAfter = 0, RefEastAfter = 0;
  double ShiftN = 0, ShiftE = 0;  // the base point's translation
  double RotationAngle = 0;       // radians, AzimuthAfter − AzimuthBefore
  double AzimuthAfter = 0, AzimuthBefore = 0;
  double RotationPi = 0;  // π as the rotation uses it
};

}  // namespace velmora
