#include "crosssection/begin_sections.h"

#include "drawing/section_readers.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/ui_port.h"
#include "crosssection/crosssection_state.h"

namespace velmora {
namespace {

BeginReadingRules DrawingRules() {
  BeginReadingRules rules;
  rules.endLineCloses = true;
  rules.bareHeaderIsWord = true;
  return rules;
}

}  // namespace

BeginDrawingReader::BeginDrawingReader(TextReader& in, ConstCrossSectionState state, double startValue)
    : reader_(in, VerticalLayout::Begin, state.job.SourceFileName, kBeginDrawingPointBound, DrawingRules()),
      kind_(state.job.StationKindFlag),
      value_(startValue) {}

void ShowBeginStationTooLarge(Ui& ui, ConstCrossSectionState state, const QString& station) {
  ui.message(StationTooLargeMessage(station, state.job.SourceFileName), Buttons::Ok, Icon::Critical,
             QStringLiteral("绘制横断图错误提示"));
}

bool BeginDrawingReader::next(BeginDrawingSection& out) {
  out.tooLargeStation.clear();
  if (!reader_.next(out.read)) {
    out.tooLargeStation = out.read.tooLargeStation;
    return false;
  }
  out.station = out.read.station();
  if (kind_ == QLatin1String("y")) {
    for (const QString& line : out.read.stations) {
      const std::optional<double> v = DrawingStationValue(line);
      if (!v) continue;
      if (!StationMetresFitText(*v)) {
        out.tooLargeStation = line;
        return false;
      }
      value_ = *v;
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
