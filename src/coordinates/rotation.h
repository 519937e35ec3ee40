#pragma once
// Rotation of a point file into another plane system fixed by two common points: the parameters,
// the point transform and the rotation of EPW98 .cor and CASS files.
#include <QString>

#include <functional>

#include "coordinates/rotation_records.h"

namespace velmora {

class Ui;

// Azimuth of (dN, dE), clockwise from north, in [0, 2π); axis vectors give 0, π/2, π, 3π/2 and the
// zero vector 0.
double RotationAzimuth(double dN, double dE, double pi);
// Translation, azimuths and angle from the eight common-point values (RotationPi set to π).
void ComputeRotationParameters(RotationParameters& p);
// Why two common points fix no rotation, or empty when they do: two points that coincide (the same
// before the rotation, or the same after it) give no direction to turn by, and the angle taken from
// the zero vector would turn every point of the file by a meaningless angle.
QString CoincidentCommonPointsMessage(const RotationParameters& p);
// The distance between the two common points before and after the rotation. The rotation keeps
// distances, so when the two differ by more than 1 % the common points do not belong together (a
// typo, a point of another survey) and the rotated file will not meet the reference point.
struct CommonPointDistances {
  double before = 0, after = 0;
};
CommonPointDistances DistancesOfCommonPoints(const RotationParameters& p);
bool CommonPointDistancesDisagree(const CommonPointDistances& d);
// The question shown before going on when they do: both distances, in metres to the millimetre.
QString CommonPointDistancesQuestion(const CommonPointDistances& d);
struct RotatedPoint {
  double north = 0, east = 0;
};
RotatedPoint RotatePoint(const RotationParameters& p, double north, double east);

struct RotationJob {
  QString input;       // opened as typed
  QString output;
  QString sourceWord;  // "EPW98cor", "cass"
  QString targetWord;
};
// Rotate a .cor or CASS file; status receives the status-line texts. True when the run ended
// normally (its report shown).
bool RotateCorFile(const RotationParameters& p, const RotationJob& job, Ui& ui,
                   const std::function<void(const QString&)>& status);
bool RotateCassFile(const RotationParameters& p, const RotationJob& job, Ui& ui,
                    const std::function<void(const QString&)>& status);

}  // namespace velmora
