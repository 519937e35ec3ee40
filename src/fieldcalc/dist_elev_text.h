#pragma once
// Distance/elevation field data without a terminator, in three text layouts:
//   horizontal pairs ("waixian"): one section per line, station, d1, e1, d2, e2, ..., dN, eN;
//   vertical pairs ("waixian_sx") and the BEGIN section file ("BEGIN"): see begin_reader.h.
// Distances may carry a feature code straight after the number ("-30.5zdm", "0dx"); with cumulative
// distances ("ljj") they are measured from one origin, left of it negative, in any order; with
// intervals ("jj") they run from the leftmost point to the right, each the gap to the neighbour on the
// centre's side, negative on the left, 0 at the centre.
//
// ConvertDistElevText turns such a file into the standard section file and the second format the
// dialog chose, keeping the sections from the start to the end station. It runs the job its window
// made (MakeDistanceElevationJob) and writes current.CurrentStationText (the station of the last section read), and lets the splitter and the
// lookup fill their fields of state.current. Every ending closes every file.
#include <QString>

#include <cstddef>
#include <vector>

#include "fieldcalc/begin_reader.h"
#include "fieldcalc/distance_elevation_job.h"
#include "fieldcalc/fieldcalc_state.h"
#include "platform/ordered_run.h"

namespace velmora {

class TextReader;
class Ui;
class ZhuanhuanPort;

// One line of the horizontal layout split at its commas.
struct HorizontalLine {
  bool hasComma = false;          // false: the line has no station field of its own
  QString station;                // the text before the first comma, trimmed
  std::vector<PointTexts> pairs;  // the complete (distance, elevation) pairs, trimmed
  // The line's last distance has no elevation after it (empty fields at the end of a line that holds
  // at least one complete pair are no distance: "0+100,0,81.20," reads one pair).
  bool missingElevation = false;
  QString lastDistance;           // that distance, when missingElevation
};
HorizontalLine SplitHorizontalLine(QStringView line);

// The order of a horizontal file's stations, looked at before the computation or the check of the
// distance/elevation window reads it for a run from a start station on: one pass over its lines, the
// station of each valued. The refusal of the first station at or after `start` that lies below the
// highest before it (StationStepsBackMessage naming both and `file`, with what the tool cannot do,
// `cannot`); empty when none steps back. The look gives no verdict (empty) where the tools' readers
// stop first: a line without a comma (a blank line included), a last distance without its elevation,
// a station in a distance's or an elevation's place, more than `pointBound` points, a station whose
// number part is no number or too large, a reading stopped by the reader's bound or a DOS end byte;
// the run meets those itself. A station with neither sign keeps the value before it.
QString HorizontalLinesStepBack(TextReader& in, double start, int pointBound, const QString& file,
                                const QString& cannot);
// The same on the file `file`; empty when it cannot be opened (the run says so itself).
QString HorizontalLinesStepBack(const QString& file, double start, int pointBound, const QString& cannot);

// The sections are cut on the calling thread, which also makes every check, question and message in
// input order; batches of sections (256 unless the parallelism says otherwise) are read and
// formatted meanwhile on the parallelism's workers. Tests make both small.
void ConvertDistElevText(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog,
                         const Parallelism& parallelism = {});

}  // namespace velmora
