#pragma once
// Records owned by the drawing base: the options a drawing dialog sets and the state of a drawing run.
namespace velmora {

struct DrawingOptions {};
struct DrawingRunState {};

}  // namespace velmora
