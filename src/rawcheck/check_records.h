#pragma once
// State of a raw-data check run.
namespace velmora {

struct CheckRunState {};

}  // namespace velmora
