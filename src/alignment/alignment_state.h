#pragma once
// The view of the alignment tools on the shared records: those of the subsystems it calls, and its
// own.
#include "alignment/alignment_records.h"
#include "drawing/drawing_state.h"

namespace velmora {

template <bool ReadOnly>
struct AlignmentRecords : DrawingRecords<ReadOnly> {
  RecordRef<AlignmentSettings, ReadOnly> alignment;

  template <class S>
  AlignmentRecords(S& s)  // converts on purpose, as DrawingRecords
      : DrawingRecords<ReadOnly>(s), alignment(s.alignment) {}
};

using AlignmentState = AlignmentRecords<false>;
using ConstAlignmentState = AlignmentRecords<true>;

}  // namespace velmora
