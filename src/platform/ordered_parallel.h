#pragma once
// The earlier name of OrderedRun (platform/ordered_run.h), kept only for the levelling run until it
// reads through WorkAheadRun; new code uses OrderedRun and a Parallelism.
#include <cstddef>
#include <utility>

#include "platform/ordered_run.h"

namespace velmora {

inline unsigned ParallelWorkerCount() { return Parallelism{}.workerCount(); }

template <class In, class Out>
class OrderedParallel : public OrderedRun<In, Out> {
 public:
  // threads = 0: one a usable processor. inFlight = 0: four batches a worker.
  template <class W>
  OrderedParallel(W work, typename OrderedRun<In, Out>::Sink sink, unsigned threads = 0, size_t batchSize = 256,
                  size_t inFlight = 0)
      : OrderedRun<In, Out>(std::move(work), std::move(sink), Parallelism{threads, batchSize, inFlight}) {}
};

}  // namespace velmora
