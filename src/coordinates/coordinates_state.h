#pragma once
// The view of the coordinate conversions on the shared records: those of the subsystems it calls, and
// its own.
#include "coordinates/conversion_records.h"
#include "coordinates/rotation_records.h"
#include "geodesy/geodesy_state.h"

namespace velmora {

template <bool ReadOnly>
struct CoordinatesRecords : GeodesyRecords<ReadOnly> {
  RecordRef<ConversionRequest, ReadOnly> conversion;
  RecordRef<RotationParameters, ReadOnly> rotation;

  template <class S>
  CoordinatesRecords(S& s)  // converts on purpose, as GeodesyRecords
      : GeodesyRecords<ReadOnly>(s), conversion(s.conversion), rotation(s.rotation) {}
};

using CoordinatesState = CoordinatesRecords<false>;
using ConstCoordinatesState = CoordinatesRecords<true>;

}  // namespace velmora
