#pragma once
// The view of the drawing base on the shared records: those of the subsystems it calls, and its own.
#include "drawing/drawing_records.h"
#include "fieldcalc/fieldcalc_state.h"
#include "shell/shell_records.h"

namespace velmora {

template <bool ReadOnly>
struct DrawingRecords : FieldCalcRecords<ReadOnly> {
  RecordRef<DrawingOptions, ReadOnly> drawing;
  RecordRef<DrawingRunState, ReadOnly> run;
  RecordRef<TitleBlockFields, ReadOnly> titleBlock;
  RecordRef<ProfileRowTable, ReadOnly> profileRows;

  template <class S>
  DrawingRecords(S& s)  // converts on purpose, as FieldCalcRecords
      : FieldCalcRecords<ReadOnly>(s), drawing(s.drawing), run(s.run), titleBlock(s.titleBlock),
        profileRows(s.profileRows) {}
};

using DrawingState = DrawingRecords<false>;
using ConstDrawingState = DrawingRecords<true>;

}  // namespace velmora
