#pragma once
// Helpers of the RTK tests: a section put into the shared point arrays, a recording writer stage and
// a recording stand-in for the one-step window.
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

#include "rtksections/rtk_engine.h"
#include "rtksections/rtk_onestep_port.h"
#include "app/app_state.h"

namespace velmora::test {

struct RtkPoint {
  const char* name;
  const char* code;
  double northing;
  double easting;
  const char* elevation;
};

// Puts the points into state.rtkPoints[1..n] as a reader would (coordinates as texts).
inline void SetRtkSection(AppState& state, const QString& station, std::initializer_list<RtkPoint> points) {
  state.current.CurrentStationText = station;
  state.rtkPoints.resize(static_cast<int>(points.size()));
  int i = 0;
  for (const RtkPoint& p : points) {
    ++i;
    state.rtkPoints.RtkNames[i] = QString::fromUtf8(p.name);
    state.rtkPoints.RtkCodes[i] = QString::fromUtf8(p.code);
    state.rtkPoints.RtkNorthings[i] = QString::number(p.northing, 'f', 3);
    state.rtkPoints.RtkEastings[i] = QString::number(p.easting, 'f', 3);
    state.rtkPoints.RtkElevations[i] = QString::fromUtf8(p.elevation);
  }
  state.current.PointCount = i;
}

class RecordingRtkPort : public RtkOneStepPort {
 public:
  void setStatusText(const QString& text) override { calls << QStringLiteral("status:") + text; }
  void clearInputBox() override { calls << QStringLiteral("clearInputBox"); }
  void unloadWindow() override { calls << QStringLiteral("unloadWindow"); }
  QStringList calls;
};

// Records each section as "station|N|K|label,elevation;..." with codes after a slash.
class RecordingStage : public RtkWriterStage {
 public:
  bool writeSection(RtkSectionsState state, const RtkSection& section) override {
    Written w;
    w.station = state.current.CurrentStationText;
    w.n = state.current.PointCount;
    w.k = state.current.CentreIndex;
    for (int i = 1; i <= w.n; ++i) {
      w.labels << section.SectionLabels[i];
      w.codes << state.rtkPoints.RtkCodes[i];
      w.names << state.rtkPoints.RtkNames[i];
      w.elevations.push_back(RtkElevationValue(state.rtkPoints.RtkElevations[i]));
    }
    sections.push_back(w);
    return accept;
  }
  struct Written {
    QString station;
    int n = 0;
    int k = 0;
    QStringList labels, codes, names;
    std::vector<double> elevations;
  };
  std::vector<Written> sections;
  bool accept = true;
};

}  // namespace velmora::test
