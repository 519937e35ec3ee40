#pragma once
// The RTK tools' job and point arrays.
namespace velmora {

struct RtkJob {};
struct RtkPointArrays {};

}  // namespace velmora
