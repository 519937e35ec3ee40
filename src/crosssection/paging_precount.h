#pragma once
// The page pre-count of a cross-section drawing: one scan of the section file, before anything is
// drawn, that counts the sections the drawing will hold between the start and the end station.
#include <optional>

#include "crosssection/section_readers.h"
#include "crosssection/crosssection_state.h"

namespace velmora {

class Ui;

// Scans JobParameters::SourceFileName in the layout of SourceLayoutCode with the drawing readers
// (section_readers.h) and counts the sections from the first at or above `startValue`; the scan ends
// after the first section at or beyond `endValue` (which is counted) or at the end of the file. P and
// PP records and added sections that the drawing skips are not counted. On a normal end `result` is
// the count divided by DrawingOptions::SectionsPerSheet and the answer is true. It is false, with
// `result` untouched, when a message stopped the scan, when the file cannot be opened (the run
// reports that itself), for a layout code outside the six, and for a sections-per-page value below 1.
// `pointBound` is the most points of a section the caller holds (300 for the conventional drawing);
// `rules` are the caller's reader rules, so that the scan asks what the run asks.
// CurrentStationValue is the starting value (the callers give 0: numbered sections count from 1)
// and holds the last station read afterwards.
bool CountSectionsForPaging(CrossSectionState state, Ui& ui, double startValue, double endValue, int pointBound,
                            float& result, const DrawingReaderRules& rules = {});

// The count itself, on a reader the caller opened: the sections from the first at or above
// `startValue` to the first at or beyond `endValue`, P and PP records and skipped added sections not
// counted. With `countPastEnd` false a section beyond `endValue` ends the scan uncounted (for a
// drawing that does not draw it). Nothing when a message stopped the scan.
std::optional<long long> CountSectionsInRange(TextReader& in, DrawingLayout layout, CrossSectionState state, Ui& ui,
                                              double startValue, double endValue, int pointBound,
                                              const DrawingReaderRules& rules, bool countPastEnd);

}  // namespace velmora
