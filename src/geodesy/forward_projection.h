#pragma once
// The multi-point forward projection: per-point computations of the three engines and the run that
// reads a point file, writes the plane-coordinate rows and the .zsb report.
#include <QString>

#include <functional>

#include "geodesy/numeric_formulas.h"
#include "geodesy/geodesy_state.h"
#include "platform/ordered_run.h"

namespace velmora {

class Ui;

// One point's results: x and the natural y in metres, γ in degrees.
struct ForwardResult {
  double x = 0, y = 0, gamma = 0;
};
// The inverse check: latitude and longitude difference in degrees.
struct CheckResult {
  double b = 0, l = 0;
};

// Numeric engines: every intermediate value decimal-rounded before the next step uses it.
ForwardResult RoundedNumericForward(GeodeticSystem system, double b, double dl);
CheckResult RoundedNumericCheck(GeodeticSystem system, double x, double y);
// Pocket-computer engine: its own constants, 0.0174533 inside the trigonometric functions and a
// closed-form footpoint.
ForwardResult PocketForward(double b, double dl);
CheckResult PocketCheck(double x, double y);

// The engines. They read JobParameters (InputFileName, SecondFileName, AuxFileName) and
// GeodesyPointBlock (CentralMeridian, YModeValue, InputLayoutCode, AngleUnitCode, ReportFlag) and
// JobParameters::OutputFormatCode; count in RunCounter. unloadWindow runs just before the
// completion message. True when the run ended normally.
using WindowAction = std::function<void()>;
bool GaussForwardMulti54(GeodesyState state, Ui& ui, const WindowAction& unloadWindow,
                         const Parallelism& parallelism = {});
bool GaussForwardMulti80(GeodesyState state, Ui& ui, const WindowAction& unloadWindow,
                         const Parallelism& parallelism = {});
bool GaussForwardMultiSeries54(GeodesyState state, Ui& ui, const WindowAction& unloadWindow,
                         const Parallelism& parallelism = {});

// The dialog's names: the output suggested for an input (CASS: "<base>.dat", else
// "<base>(正算成果).txt", the base losing ".txt", ".dat", ".ism" or ".csv"), and the report of an
// output ("<output less .txt/.csv/.dat, less (正算成果)>(正算报告).zsb").
QString ForwardOutputSuggestion(const QString& input, bool cass);
QString ForwardReportName(const QString& output);

inline const QString kForwardErrorTitle = QStringLiteral("正算错误提示");
inline const QString kForwardTitle = QStringLiteral("高斯正算");

}  // namespace velmora
