#pragma once
// Values the geodesy tools share with other tools.
namespace velmora {

struct GeodesyPointBlock {};

}  // namespace velmora
