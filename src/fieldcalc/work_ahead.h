#pragma once
// The earlier name of WorkAheadRun (platform/ordered_run.h), kept only while the levelling run moves
// onto it; new code uses WorkAheadRun and a Parallelism.
#include <cstddef>
#include <utility>

#include "platform/ordered_run.h"

namespace velmora {

template <class Item>
class WorkAhead : public WorkAheadRun<Item> {
 public:
  WorkAhead(typename WorkAheadRun<Item>::Cut cut, typename WorkAheadRun<Item>::Work work, unsigned threads,
            size_t batchSize, size_t inFlight)
      : WorkAheadRun<Item>(std::move(cut), std::move(work), Parallelism{threads ? threads : 1, batchSize, inFlight}) {}
};

}  // namespace velmora
