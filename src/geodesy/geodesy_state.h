#pragma once
// The view of the geodetic computations on the shared records: those of the subsystems it calls, and
// its own.
#include "fieldcalc/fieldcalc_state.h"
#include "geodesy/geodesy_records.h"

namespace velmora {

template <bool ReadOnly>
struct GeodesyRecords : FieldCalcRecords<ReadOnly> {
  RecordRef<GeodesyPointBlock, ReadOnly> geodesy;

  template <class S>
  GeodesyRecords(S& s)  // converts on purpose, as FieldCalcRecords
      : FieldCalcRecords<ReadOnly>(s), geodesy(s.geodesy) {}
};

using GeodesyState = GeodesyRecords<false>;
using ConstGeodesyState = GeodesyRecords<true>;

}  // namespace velmora
