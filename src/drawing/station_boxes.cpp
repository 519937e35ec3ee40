#include "drawing/station_boxes.h"

#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/settings_flags.h"

namespace velmora {

std::optional<BoxRefusal> ReadStationBoxes(const QString& start, const QString& end, const StationBoxReading& reading,
                                           const StationBoxesAt& at, double& startValue, double& endValue) {
  if (const QString why = reading.refusal(start, end); !why.isEmpty()) {
    // The refusal is the start's when the start alone is refused so ("1" and "" in the single
    // profile: the end's refusal comes first, though the start lacks its "+" too).
    const bool startAtFault = reading.refusal(start, start) == why;
    return BoxRefusal{why, at.title, at.icon, startAtFault ? at.startBox : at.endBox};
  }
  startValue = reading.value(start);
  endValue = (reading.endValue ? reading.endValue : reading.value)(end);
  return std::nullopt;
}

bool ReadRecordsRange(JobParameters& job, Ui& ui, const StationBoxReading& reading, const QString& title) {
  double start = 0;
  double end = 0;
  if (const std::optional<BoxRefusal> refused =
          ReadStationBoxes(job.StartStationText, job.EndStationText, reading, {title, Icon::Critical, {}, {}}, start, end)) {
    ui.message(refused->text, Buttons::Ok, refused->icon, refused->title);
    return false;
  }
  job.StartStationValue = start;
  job.EndStationValue = end;
  return true;
}

StationFormKind StationFormOfWord(QStringView word) {
  if (word == QLatin1String("K0+000")) return StationFormKind::StandardK;
  const std::optional<bool> standard = FlagOfWord(word);
  if (!standard) return StationFormKind::Other;
  return *standard ? StationFormKind::Standard : StationFormKind::Numbered;
}

StationBoxReading CrossSectionStationReading(StationFormKind form) {
  if (form != StationFormKind::Standard) {
    // Numbered sections take the number each box begins with ("30+000" kept from the standard form
    // gives 30), but a typo ("1O") must not become a section number.
    return {NumberedRangeBoxesRefusal, [](const QString& text) { return RangeBoxValue(text, false); }};
  }
  return {StationBoxesRefusal, [](const QString& text) { return StationValueSignedOrNumber(WithoutLeadingK(text)); }};
}

StationBoxReading GsStationReading(StationFormKind form) {
  StationBoxReading reading = CrossSectionStationReading(form);
  if (form != StationFormKind::Standard) {
    reading.value = [](const QString& text) { return static_cast<double>(RoundHalfEvenToInt32(RangeBoxValue(text, false))); };
  }
  return reading;
}

}  // namespace velmora
