#pragma once
// The alignment tools' own shared fields: what the alignment dialog hands its workers beside the
// job parameters.
#include <cstdint>

namespace velmora {

struct AlignmentSettings {
  int16_t StraightStationInterval = 0;  // whole-station interval on straights, metres; 0: none
  int16_t ArcStationInterval = 0;       // whole-station interval on circular arcs, metres
};

}  // namespace velmora
