#pragma once
// The multi-point forward projection: per-point computations of the three engines and the run that
// reads a point file, writes the plane-coordinate rows and the .zsb report.
#include <QString>

#include <functional>
#include <optional>

#include "geodesy/numeric_formulas.h"
#include "platform/box_bounds.h"
#include "platform/ordered_run.h"
#include "platform/window_job.h"
#include "platform/window_modes.h"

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

// The forward window's choices: the system and its engine ("54" numeric, "80" numeric, "54pc" the
// pocket series), the input layout (B, L "pm"; L, B "nlb"; B, L, H "xb") and the rows written (N, E
// "pm"; N, E, H "xb"; CASS "cass"; None: a code the settings held that no option carries, no rows).
enum class ForwardSystem { Numeric54, Numeric80, Series54 };
enum class ForwardLayout { Bl, Lb, Blh };
enum class ForwardRows { Plain, WithHeight, Cass, None };

// The forward window (gstyzs) as the user left it: the input (Text3), output (Text4) and meridian
// (Text1) boxes as typed, and its options.
struct ForwardBoxes {
  QString InputFileName, SaveFileName, CentralMeridianText;
  ForwardSystem system = ForwardSystem::Series54;
  bool yWith500km = false;  // y + 500 km (Option12), else natural y
  ForwardLayout layout = ForwardLayout::Bl;
  ForwardRows rows = ForwardRows::Plain;
  bool dms = true;  // B, L and the meridian in ddd.mmss (Option2), else decimal degrees
  bool report = true;
};

// The unit of B, L and the meridian: ddd.mmss ("jwd") or decimal degrees ("sjz").
enum class AngleUnit { Dms, Degrees };

// A forward run: the files (ReportFileName empty: no report) and the values its points are computed
// with. CentralMeridian is the box's value as typed (ddd.mmss in AngleUnit::Dms).
struct ForwardJob {
  QString InputFileName, SaveFileName, ReportFileName;
  double CentralMeridian = 0;
  AngleUnit AngleUnitCode = AngleUnit::Dms;
  YMode YModeValue = YMode::Natural;
  ForwardSystem system = ForwardSystem::Numeric54;
  ForwardLayout InputLayoutCode = ForwardLayout::Bl;
  ForwardRows rows = ForwardRows::Plain;
};

// The window's boxes with their domains: the central meridian.
std::vector<BoundedBox<ForwardBoxes>> ForwardBoundedBoxes();

// The forward window's modes: its three readers, three rows written, three systems' engines, and the
// run with its report or without.
const WindowModes& ForwardWindowModes();

// The forward window's job function: the names trimmed and not the same, an input named, a meridian
// typed and sound; the report named after the output (ForwardReportName).
Made<ForwardJob> MakeForwardJob(const ForwardBoxes& boxes);

// The engines, one a system, over one run: the rows and the report written whole or not at all.
// unloadWindow runs just before the completion message. The count of points when the run ended
// normally, else nullopt. Each runs its own system whatever `job.system` says; the window runs the
// one of the system chosen, GaussForwardMulti the one `job.system` names.
using WindowAction = std::function<void()>;
std::optional<int> GaussForwardMulti54(const ForwardJob& job, Ui& ui, const WindowAction& unloadWindow,
                                       const Parallelism& parallelism = {});
std::optional<int> GaussForwardMulti80(const ForwardJob& job, Ui& ui, const WindowAction& unloadWindow,
                                       const Parallelism& parallelism = {});
std::optional<int> GaussForwardMultiSeries54(const ForwardJob& job, Ui& ui, const WindowAction& unloadWindow,
                                             const Parallelism& parallelism = {});
std::optional<int> GaussForwardMulti(const ForwardJob& job, Ui& ui, const WindowAction& unloadWindow,
                                     const Parallelism& parallelism = {});

// The dialog's names: the output suggested for an input (CASS: "<base>.dat", else
// "<base>(正算成果).txt", the base losing ".txt", ".dat", ".ism" or ".csv"), and the report of an
// output ("<output less .txt/.csv/.dat, less (正算成果)>(正算报告).zsb").
QString ForwardOutputSuggestion(const QString& input, bool cass);
QString ForwardReportName(const QString& output);

inline const QString kForwardErrorTitle = QStringLiteral("正算错误提示");
inline const QString kForwardTitle = QStringLiteral("高斯正算");

}  // namespace velmora
