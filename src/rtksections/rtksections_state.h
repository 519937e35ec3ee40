#pragma once
// The view of the RTK section tools on the shared records: those of the subsystems it calls, and its
// own.
#include "fieldcalc/fieldcalc_state.h"
#include "rtksections/rtk_records.h"

namespace velmora {

template <bool ReadOnly>
struct RtkSectionsRecords : FieldCalcRecords<ReadOnly> {
  RecordRef<RtkJob, ReadOnly> rtk;
  RecordRef<RtkPointArrays, ReadOnly> rtkPoints;

  template <class S>
  RtkSectionsRecords(S& s)  // converts on purpose, as FieldCalcRecords
      : FieldCalcRecords<ReadOnly>(s), rtk(s.rtk), rtkPoints(s.rtkPoints) {}
};

using RtkSectionsState = RtkSectionsRecords<false>;
using ConstRtkSectionsState = RtkSectionsRecords<true>;

}  // namespace velmora
