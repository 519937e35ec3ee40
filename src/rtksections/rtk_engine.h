#pragma once
// The one-step section engine: one section's coordinates (RtkPointArrays, PointCount,
// CurrentStationText) into sorted distance texts, labels and the centre index, with the checks of
// the feature codes, the water depths carried in codes and the header points, then the writer stage.
#include <QString>

#include <utility>
#include <vector>
#include "rtksections/rtksections_state.h"

#include "rtksections/rtk_records.h"

namespace velmora {

class SectionLines;
class RtkOneStepPort;
class TextWriter;
class Ui;

// The section the engine hands to its writer stage. Station, N, K and the points are in AppState
// (CurrentStationText, PointCount, CentreIndex, rtkPoints); distances and labels are the engine's.
struct RtkSection {
  std::vector<QString> SectionDistances;  // 1..N: distance from the leftmost point under "####0.0#", ascending
  std::vector<QString> SectionLabels;     // 1..N: the distance text followed by the trimmed code
  std::vector<double> values;             // 1..N: the values of the distance texts
};

// What the engine keeps from one section to the next. A run that hands the same buffers to every
// call reuses their storage (and the texts' own), so a long file costs no allocation per section.
struct RtkEngineBuffers {
  std::vector<double> d, north, east, rho, bearing;
  std::vector<std::pair<int, double>> list;
  std::vector<int> onCentre, placed;
  RtkPointArrays rebuilt;
  RtkSection section;
};

// Writes one finished section in the run's target and category. A stage that cannot go on (a file
// the system refuses, a sheet that is full) shows its message and returns false; the run stops.
class RtkWriterStage {
 public:
  virtual ~RtkWriterStage() = default;
  virtual bool writeSection(RtkSectionsState state, const RtkSection& section) = 0;
};

enum class RtkSectionOutcome {
  Written,          // the section went through the writer stage
  Stopped,          // the run stops; the window stays open
  StoppedAndClosed  // the run stops and the window was unloaded through the port
};

// The most entries the mid rebuild may produce (points on both sides counted twice).
constexpr int kRtkMidRebuildBound = 300;

// Processes the section in state.rtkPoints[1..PointCount]. The undefined-code report (channel 5) may
// be null; so may the buffers (the call then uses its own). Sets RtkErrorFlag (true at a stop) and returns the outcome; at a stop
// nothing of the section is written and the caller closes the run's files.
RtkSectionOutcome ProcessRtkSection(RtkSectionsState state, Ui& ui, RtkOneStepPort& port, TextWriter* report,
                                    RtkWriterStage& writers, RtkEngineBuffers* buffers = nullptr);
// The same, the report's lines going into `report` (bytes as the report file has them), so that a
// section can be worked on any thread and its lines handed to the report in the sections' order.
RtkSectionOutcome ProcessRtkSectionInto(RtkSectionsState state, Ui& ui, RtkOneStepPort& port, SectionLines* report,
                                        RtkWriterStage& writers, RtkEngineBuffers* buffers = nullptr);

// The message for a section of more than 300 points (or a mid rebuild of more than 300 entries).
QString RtkTooManyPointsMessage(const QString& station);

}  // namespace velmora
