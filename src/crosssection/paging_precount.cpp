/*
 * Turns the number of sections in a station range into a number of sheets by reading the file
 * once. CountSectionsForPaging checks the divisor, the layout and the file, then hands its open
 * reader to CountSectionsInRange. That loop takes each station from the shared state, where the
 * section reader leaves it.
 */
#include "crosssection/paging_precount.h"

#include "crosssection/section_readers.h"
#include "platform/text_reader.h"

#include <cmath>
#include "crosssection/crosssection_state.h"

namespace velmora {

bool CountSectionsForPaging(CrossSectionState state, Ui& ui, double startValue, double endValue, int pointBound,
                            float& result, const DrawingReaderRules& rules) {
  const double perSheet = state.drawing.SectionsPerSheet;
  if (!std::isfinite(perSheet) || perSheet < 1) return false;
  const std::optional<DrawingLayout> layout = DrawingLayoutFromCode(state.job.SourceLayoutCode);
  if (!layout) return false;
  TextReader in;
  if (!in.open(state.job.SourceFileName)) return false;
  const std::optional<long long> count =
      CountSectionsInRange(in, *layout, state, ui, startValue, endValue, pointBound, rules, true);
  if (!count) return false;
  // The quotient keeps its fraction: 25 sections at 10 per sheet give 2.5, and nothing is rounded
  // here.
  result = static_cast<float>(static_cast<double>(*count) / perSheet);
  return true;
}

std::optional<long long> CountSectionsInRange(TextReader& in, DrawingLayout layout, CrossSectionState state, Ui& ui,
                                              double startValue, double endValue, int pointBound,
                                              const DrawingReaderRules& rules, bool countPastEnd) {
  DrawingSectionReader reader(in, ui, state, SectionReaderUse::PageCount, pointBound, rules);
  DrawingSection section;
  long long count = 0;
  for (;;) {
    const SectionRead r = reader.read(layout, section);
    if (r == SectionRead::End) break;
    if (r == SectionRead::Stop) return std::nullopt;
    const double value = state.current.CurrentStationValue;
    if (r == SectionRead::Marker) {
      // A marker is not counted, but one at or beyond the end station still closes the scan.
      if (value >= endValue) break;
      continue;
    }
    if (value < startValue) continue;
    // For an end of 500 and stations 480 and 520, countPastEnd false gives 1 and true gives 2; a
    // station at exactly 500 is counted either way.
    if (!countPastEnd && value > endValue) break;
    // A skipped added section still reaches the end test below, so it can finish the scan without
    // being counted.
    if (!IsSkippedAddedSection(state)) ++count;
    if (value >= endValue) break;
  }
  return count;
}

}  // namespace velmora
