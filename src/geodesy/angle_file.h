#pragma once
// The angle point file conversion: decimal degrees to the compact ddd.mmssffff notation.
#include <QString>

#include <optional>

#include "platform/window_job.h"

namespace velmora {

class Ui;

inline const QString kAngleUnitTitle = QStringLiteral("角度单位互算!");

// The angle-unit window's file boxes as typed: the input (Text5) and the output (Text6).
struct AngleFileBoxes {
  QString InputFileName, SaveFileName;
};
// The file conversion's job: the input and the output, as typed.
struct AngleFileJob {
  QString InputFileName, SaveFileName;
};
// The window's job function for its file button: the output must not be named as the input.
Made<AngleFileJob> MakeAngleFileJob(const AngleFileBoxes& boxes);

// Reads the input (name, angle, angle per point, values separated by commas or line ends), writes
// the output (name,compact,compact) whole or not at all and shows the completion message. The count
// of points when the run ended normally.
std::optional<int> ConvertAngleFileToDms(const AngleFileJob& job, Ui& ui);

}  // namespace velmora
