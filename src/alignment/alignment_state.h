#pragma once
// The view of the alignment tools on the shared records: those of the drawings they make. Their jobs
// (AlignmentJob, LandOccupationJob) carry everything else.
#include "drawing/drawing_state.h"

namespace velmora {

template <bool ReadOnly>
struct AlignmentRecords : DrawingRecords<ReadOnly> {
  template <class S>
  AlignmentRecords(S& s)  // converts on purpose, as DrawingRecords
      : DrawingRecords<ReadOnly>(s) {}
};

using AlignmentState = AlignmentRecords<false>;
using ConstAlignmentState = AlignmentRecords<true>;

}  // namespace velmora
