#pragma once
// The start and end station boxes of a drawer, read once, by value, by its window's job function: the
// run draws between the two values and does not read the texts again, so a text that is no station is
// refused at OK, before the input is opened and before any question about earlier outputs, with the
// words, title and icon the window has always shown for it.
#include <QString>

#include <functional>
#include <optional>

#include "fieldcalc/section_records.h"
#include "platform/window_job.h"

namespace velmora {

// How a window reads its pair: why the pair cannot be read (the start's fault named first; empty when
// both can), and the value of a box that can be read (the end's by `endValue` where the window reads
// it otherwise).
struct StationBoxReading {
  std::function<QString(const QString& start, const QString& end)> refusal;
  std::function<double(const QString& text)> value;
  std::function<double(const QString& text)> endValue{};
};

// Where a refusal is shown: the window's title and icon, and the names of its two boxes (the focus
// goes to the one at fault).
struct StationBoxesAt {
  QString title;
  Icon icon = Icon::Critical;
  QString startBox, endBox;
};

// The pair read by `reading`: the refusal as `at` shows it, or nothing with both values set.
std::optional<BoxRefusal> ReadStationBoxes(const QString& start, const QString& end, const StationBoxReading& reading,
                                           const StationBoxesAt& at, double& startValue, double& endValue);

// A run driven through its records rather than by its window's job (the bench, the tests of a
// worker): the records' station texts read by `reading` into their values (StartStationValue,
// EndStationValue), or the refusal shown under `title` as the window shows it (false).
bool ReadRecordsRange(JobParameters& job, Ui& ui, const StationBoxReading& reading, const QString& title);

// The form a drawing window's settings word 桩号形式 names (the word its boxes keep as the file gave it).
StationFormKind StationFormOfWord(QStringView word);

// The cross-section drawings' reading (hdcad, gzhdcad and the workbook drawing): standard stations
// lose a leading k, then take the "+" form, the "-" form or a plain number (StationBoxesRefusal);
// numbered sections take the number each box begins with (NumberedRangeBoxesRefusal).
StationBoxReading CrossSectionStationReading(StationFormKind form);
// The GS drawing's (gzhdcad): the cross-section drawings' reading, numbered sections to the nearest
// whole number.
StationBoxReading GsStationReading(StationFormKind form);

}  // namespace velmora
