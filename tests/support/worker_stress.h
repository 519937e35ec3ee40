#pragma once
// Runs that stop on a faulty record while their workers still hold the records read after it: the
// positions a fault is put at and the worker settings each parallel tool is stressed with. Under
// AddressSanitizer a worker that outlives what it uses fails the test.
#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

#include "platform/ordered_run.h"

namespace velmora::test {

// Where the faulty record goes among `records` records: the first ones, the edges of small and
// large batches, the middle and the last.
inline std::vector<int> FaultPositions(int records) {
  std::vector<int> at;
  for (int p : {0, 1, 2, 3, 7, 63, 64, 65, records / 2, records - 1}) {
    if (p >= 0 && p < records && std::find(at.begin(), at.end(), p) == at.end()) at.push_back(p);
  }
  return at;
}

struct WorkerSetting {
  unsigned threads;
  size_t batch;

  Parallelism parallelism() const { return {threads, batch}; }
};

// One worker a processor in large batches, and far more workers than processors in batches of one
// and two, so that the workers lag the reader and are busy when the run stops.
inline std::vector<WorkerSetting> StressSettings() {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return {{cores, 64}, {4 * cores + 8, 1}, {2 * cores + 3, 2}};
}

}  // namespace velmora::test
