#include "crosssection/begin_sections.h"

#include "crosssection/section_readers.h"
#include "platform/numtext.h"
#include "shell/app_state.h"

namespace velmora {
namespace {

BeginReadingRules DrawingRules() {
  BeginReadingRules rules;
  rules.endLineCloses = true;
  rules.bareHeaderIsWord = true;
  return rules;
}

}  // namespace

BeginDrawingReader::BeginDrawingReader(TextReader& in, const AppState& state, double startValue)
    : reader_(in, VerticalLayout::Begin, state.job.SourceFileName, kBeginDrawingPointBound, DrawingRules()),
      kind_(state.job.StationKindFlag),
      value_(startValue) {}

bool BeginDrawingReader::next(BeginDrawingSection& out) {
  if (!reader_.next(out.read)) return false;
  out.station = out.read.station();
  if (kind_ == QLatin1String("y")) {
    for (const QString& line : out.read.stations) {
      if (const std::optional<double> v = DrawingStationValue(line)) value_ = *v;
    }
  } else if (kind_ == QLatin1String("n")) {
    value_ += 1;
  }
  out.value = value_;
  out.distances.clear();
  out.elevations.clear();
  out.negatives = 0;
  for (const PointTexts& p : out.read.points) {
    const double d = LeadingNumber(p.distance);
    out.distances.push_back(d);
    out.elevations.push_back(LeadingNumber(p.elevation));
    if (d < 0) ++out.negatives;
  }
  return true;
}

}  // namespace velmora
