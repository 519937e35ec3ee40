#pragma once
// Rotation of a point file into another plane system fixed by two common points: the parameters,
// the point transform and the rotation of EPW98 .cor and CASS files.
#include <QString>

#include <functional>

#include "coordinates/rotation_records.h"
#include "platform/window_job.h"
#include "platform/window_modes.h"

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

inline const QString kRotationErrorTitle = QStringLiteral("旋转操作错误提示");

// The layouts of the rotation window's input and output options ("EPW98cor", "SOKKIA", "RTK", "cass";
// None: no option selected).
enum class RotationFormat { Cor, Sokkia, Rtk, Cass, None };

// The rotation window's common-point boxes as typed (Text1 to Text8): the base point before and
// after, then the reference point before and after, N before E.
struct RotationPointBoxes {
  QString texts[8];
};
// The common points of the boxes, every box read whole (what Apply saves).
Made<RotationParameters> RotationPointsOfBoxes(const RotationPointBoxes& boxes);
// The window's job function for its parameters: the points of the boxes, the two pairs apart (the
// translation and the angle are left to ComputeRotationParameters once the user has accepted them).
Made<RotationParameters> MakeRotationPoints(const RotationPointBoxes& boxes);

// The rotation window's file boxes as typed (Text9, Text10), whether parameters are shown (Label14)
// and the input and output options.
struct RotationFileBoxes {
  QString InputFileName, SaveFileName;
  bool parametersShown = false;
  RotationFormat source = RotationFormat::None, target = RotationFormat::None;
};
struct RotationJob {
  QString input;  // opened as typed
  QString output;
  RotationFormat source = RotationFormat::None;
  RotationFormat target = RotationFormat::None;
};
// The rotation window's boxes (zbxzh) as the user left them: the common points its 计算 button reads
// and the files and layouts its rotate button reads (whether the parameters are shown is the window's).
struct RotationWindowBoxes {
  RotationPointBoxes points;
  RotationFileBoxes file;
};
// The rotation window's modes: the .cor file and the CASS file, each read and written in its layout.
const WindowModes& RotationWindowModes();
// The window's job function for its rotate button: parameters computed, both names given and not one
// file, a layout the rotation reads and writes, the same in and out.
Made<RotationJob> MakeRotationJob(const RotationFileBoxes& boxes);

// Rotate a .cor or CASS file; status receives the status-line texts. True when the run ended
// normally (its report shown).
bool RotateCorFile(const RotationParameters& p, const RotationJob& job, Ui& ui,
                   const std::function<void(const QString&)>& status);
bool RotateCassFile(const RotationParameters& p, const RotationJob& job, Ui& ui,
                    const std::function<void(const QString&)>& status);
// The run of the job's layout (.cor or CASS; nothing for another).
bool RotateFile(const RotationParameters& p, const RotationJob& job, Ui& ui,
                const std::function<void(const QString&)>& status);

}  // namespace velmora
