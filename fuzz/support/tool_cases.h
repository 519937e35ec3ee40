#pragma once
// The transformation, RTK, coordinate and geodesy tools a user runs on a file, as worker cases (see
// worker_cases.h): each fills its job the way its window does, options drawn from the random source.
#include <random>
#include <vector>

#include "support/worker_cases.h"

namespace velmora::fuzz {

std::vector<Case> ToolCases(std::mt19937& rng);

}  // namespace velmora::fuzz
