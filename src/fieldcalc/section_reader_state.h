#pragma once
// The view of the shared records that the section readers of the drawings and the profile take.
#include <QString>

#include "fieldcalc/fieldcalc_state.h"

namespace velmora {

// What the section readers of the drawings and the profile use of the shared records: the field
// computation's records and the one drawing option they read, DrawingOptions::AddedPointsFlag (off:
// added sections, station code J, are skipped; the splitter's added-points switch). Made from any state that
// has a `drawing` record (the drawings' and the profile's views, AppState), so a caller hands its own.
template <bool ReadOnly>
struct SectionReaderRecords : FieldCalcRecords<ReadOnly> {
  const bool& AddedPointsFlag;

  template <class S>
    requires requires(S& s) { s.drawing; }
  SectionReaderRecords(S& s)  // converts on purpose, as FieldCalcRecords
      : FieldCalcRecords<ReadOnly>(s), AddedPointsFlag(s.drawing.AddedPointsFlag) {}
};
using SectionReaderState = SectionReaderRecords<false>;
using ConstSectionReaderState = SectionReaderRecords<true>;

}  // namespace velmora
