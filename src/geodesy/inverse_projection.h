#pragma once
// The multi-point inverse projection: plane points of one zone to latitude and longitude rows and
// the .fsb report.
#include <QString>

#include <functional>
#include <optional>

#include "geodesy/numeric_formulas.h"
#include "platform/box_bounds.h"
#include "platform/window_job.h"
#include "platform/window_modes.h"

namespace velmora {

class Ui;

// The inverse window's choices: the system, the input layout (N, E "pm"; N, E, H "xb"; CASS "cass";
// N, E, H, code "ism") and the rows written (L, B "pm"; L, B, H "xb"; B, L "pm2"; B, L, H "xb2").
enum class InverseSystem { Numeric54, Numeric80 };
enum class InverseLayout { Ne, Neh, Cass, Ism };
enum class InverseRows { Lb, LbH, Bl, BlH };

// The inverse window (gstyfs) as the user left it: the input (Text1), save (Text2) and meridian
// (Text3, ddd.mmss) boxes as typed, and its options.
struct InverseBoxes {
  QString InputFileName, SaveFileName, CentralMeridianText;
  InverseSystem system = InverseSystem::Numeric54;
  InverseLayout layout = InverseLayout::Ne;
  bool yWith500km = true;  // y carries 500 km (Option9), else natural y
  InverseRows rows = InverseRows::Lb;
  bool report = true;
};

// An inverse run: the files (the output named after the save box, InverseOutputName; ReportFileName
// empty: no report) and the values its points are computed with (CentralMeridian as typed, ddd.mmss).
struct InverseJob {
  QString InputFileName, SaveFileName, ReportFileName;
  double CentralMeridian = 0;
  InverseSystem system = InverseSystem::Numeric54;
  InverseLayout InputLayoutCode = InverseLayout::Ne;
  YMode YModeValue = YMode::Plus500km;
  InverseRows rows = InverseRows::Lb;
};

// The window's boxes with their domains: the central meridian.
std::vector<BoundedBox<InverseBoxes>> InverseBoundedBoxes();

// The inverse window's modes: its four readers, four rows written, two systems' engines, and the run
// with its report or without.
const WindowModes& InverseWindowModes();

// The inverse window's job function: an input named, the output not the input, a meridian typed and
// sound.
Made<InverseJob> MakeInverseJob(const InverseBoxes& boxes);

// The engines of the two systems over one run: rows and report written whole or not at all.
// clearInputBox runs after the files are closed, before the completion message. The count of points
// when the run ended normally. Each runs its own system whatever `job.system` says; the window runs
// the one of the system chosen, GaussInverseMulti the one `job.system` names.
std::optional<int> GaussInverseMulti54(const InverseJob& job, Ui& ui, const std::function<void()>& clearInputBox);
std::optional<int> GaussInverseMulti80(const InverseJob& job, Ui& ui, const std::function<void()>& clearInputBox);
std::optional<int> GaussInverseMulti(const InverseJob& job, Ui& ui, const std::function<void()>& clearInputBox);

inline const QString kInverseTitle = QStringLiteral("高斯反算");

// The dialog's names: the output "<save box less .txt/.csv/.dat>(反算).txt" and its report
// "<output less .txt>(反算报告).fsb".
QString InverseOutputName(const QString& saveBox);
QString InverseReportName(const QString& outputName);

}  // namespace velmora
