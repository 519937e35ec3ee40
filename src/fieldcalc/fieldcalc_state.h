#pragma once
// A subsystem's view of the shared records: references to the records its workers and windows use,
// under the member names of the program's AppState, so that a worker reads `state.job` whatever it
// was handed. The constructor takes anything that has those members: the AppState of the composition
// root or of a test, or the view of a subsystem above that calls into this one. A subsystem's view
// adds its own records to the view of the subsystems it calls (geodesy_state.h, drawing_state.h,
// ...); `Const...State` is the same view for workers that only read.
#include <type_traits>

#include "fieldcalc/check_records.h"
#include "fieldcalc/section_records.h"

namespace velmora {

template <class Record, bool ReadOnly>
using RecordRef = std::conditional_t<ReadOnly, const Record&, Record&>;

// The field-data computation's records: the job, the section being processed and its points, the
// open workbook and the check-run counters, which every tool above uses too.
template <bool ReadOnly>
struct FieldCalcRecords {
  RecordRef<JobParameters, ReadOnly> job;
  RecordRef<CurrentSection, ReadOnly> current;
  RecordRef<SectionPointArrays, ReadOnly> points;
  RecordRef<ExcelSession, ReadOnly> excel;
  RecordRef<CheckRunState, ReadOnly> check;

  template <class S>
  FieldCalcRecords(S& s)  // converts on purpose: a caller passes its own state
      : job(s.job), current(s.current), points(s.points), excel(s.excel), check(s.check) {}
};

using FieldCalcState = FieldCalcRecords<false>;
using ConstFieldCalcState = FieldCalcRecords<true>;

}  // namespace velmora
