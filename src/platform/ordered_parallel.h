#pragma once
// Runs the independent, costly part of a file-to-file tool (cutting, parsing, computing, formatting
// one record) on several threads, and hands the results on in the order the records came in.
//
// The producer (the reading loop) fills items with slot()/commit(). Items travel in batches; a
// batch goes to whichever worker is free, and `work(in, out)` turns each of its items into an
// output. A single sink thread then takes the batches in the order they were committed and calls
// `sink(out)` for each output: a sink that writes one file writes the very bytes a single thread
// would, and a sink that stops at the first error sees the errors in input order.
//
// Batches are filled again once the sink is through with them, keeping the storage of their items
// and outputs; at most `inFlight` exist at once, so a reader faster than its workers waits and memory
// stays flat whatever the size of the input.
//
// stop() (from the sink, the producer or a worker) drops every output not yet sunk: workers skip the
// rest, the sink is called no more, and the producer, seeing stopped(), may stop reading. The
// producer may touch what the sink writes to only after finish().
//
// Lifetimes: work and sink are given at construction and owned by the run, so what they capture by
// reference was declared before it and outlives it (a class that keeps a run as a member declares
// it after every member its work and sink use). Destroying a run that was not finished stops it:
// queued work is dropped, and every thread is joined before the run's members go. A run whose
// outputs are wanted calls finish() first.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace velmora {

// The processors this process may run on: those it is pinned to (taskset, a container's share), not
// every processor of the machine, since threads beyond them only take turns.
inline unsigned UsableProcessorCount() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

// Workers for a parallel run: one a usable processor. The reading and the in-order sink are light
// beside the work and take turns with the workers: one processor fewer leaves a two-core machine
// half idle (a million points projected took 1.4 times as long on two pinned cores).
inline unsigned ParallelWorkerCount() { return UsableProcessorCount(); }

template <class In, class Out>
class OrderedParallel {
 public:
  // work(in, out, worker): worker is the worker's number, 0 .. threads() - 1, for state a worker
  // keeps from item to item (a scratch buffer, a writer into memory).
  using Work = std::function<void(In&, Out&, unsigned)>;
  using Sink = std::function<void(Out&)>;

  // threads = 0: ParallelWorkerCount(). inFlight = 0: four batches a worker.
  template <class W>
  OrderedParallel(W work, Sink sink, unsigned threads = 0, size_t batchSize = 256, size_t inFlight = 0)
      : work_(Wrap(std::move(work))),
        sink_(std::move(sink)),
        batchSize_(std::max<size_t>(batchSize, 1)),
        inFlight_(std::max<size_t>(inFlight ? inFlight : 4 * (threads ? threads : ParallelWorkerCount()), 2)) {
    const unsigned n = threads ? threads : ParallelWorkerCount();
    workers_.reserve(n);
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this, i] { serveWork(i); });
    sinkThread_ = std::thread([this] { serveSink(); });
  }
  ~OrderedParallel() {
    stop();
    finish();
  }
  OrderedParallel(const OrderedParallel&) = delete;
  OrderedParallel& operator=(const OrderedParallel&) = delete;

  unsigned threads() const { return static_cast<unsigned>(workers_.size()); }

  // The next item to fill; it holds whatever an earlier batch left in it.
  In& slot() {
    if (!current_) current_ = takeBatch();
    if (current_->ins.size() <= current_->count) current_->ins.emplace_back();
    return current_->ins[current_->count];
  }
  // The item slot() gave joins the queue.
  void commit() {
    if (++current_->count >= batchSize_) handOver();
  }
  void stop() { stopped_.store(true, std::memory_order_relaxed); }
  bool stopped() const { return stopped_.load(std::memory_order_relaxed); }

  // Hands over what is left, waits until the sink has taken every output (or the run stopped), and
  // ends the threads. Later calls do nothing.
  void finish() {
    if (finished_) return;
    finished_ = true;
    if (current_ && current_->count > 0) handOver();
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    queued_.notify_all();
    sunk_.notify_all();
    for (std::thread& t : workers_) t.join();
    sinkThread_.join();
  }

 private:
  struct Batch {
    std::vector<In> ins;
    std::vector<Out> outs;
    size_t count = 0;
    uint64_t seq = 0;
  };

  template <class W>
  static Work Wrap(W work) {
    if constexpr (std::is_invocable_v<W&, In&, Out&, unsigned>) {
      return Work(std::move(work));
    } else {
      return [w = std::move(work)](In& in, Out& out, unsigned) mutable { w(in, out); };
    }
  }

  Batch* takeBatch() {
    std::unique_lock lock(mutex_);
    if (free_.empty() && batches_.size() < inFlight_) {
      batches_.push_back(std::make_unique<Batch>());
      return batches_.back().get();
    }
    recycled_.wait(lock, [&] { return !free_.empty(); });
    Batch* b = free_.back();
    free_.pop_back();
    return b;
  }

  void handOver() {
    Batch* b = current_;
    current_ = nullptr;
    {
      std::lock_guard lock(mutex_);
      b->seq = nextSeq_++;
      queue_.push_back(b);
    }
    queued_.notify_one();
  }

  void serveWork(unsigned worker) {
    for (;;) {
      Batch* b = nullptr;
      {
        std::unique_lock lock(mutex_);
        queued_.wait(lock, [&] { return closing_ || !queue_.empty(); });
        if (queue_.empty()) return;  // closing, and nothing left
        b = queue_.front();
        queue_.pop_front();
      }
      if (b->outs.size() < b->count) b->outs.resize(b->count);
      for (size_t i = 0; i < b->count && !stopped(); ++i) work_(b->ins[i], b->outs[i], worker);
      {
        std::lock_guard lock(mutex_);
        done_.emplace(b->seq, b);
      }
      sunk_.notify_all();
    }
  }

  void serveSink() {
    for (;;) {
      Batch* b = nullptr;
      {
        std::unique_lock lock(mutex_);
        sunk_.wait(lock, [&] {
          return (!done_.empty() && done_.begin()->first == nextSink_) ||
                 (closing_ && nextSink_ == nextSeq_);
        });
        if (done_.empty() || done_.begin()->first != nextSink_) return;  // every batch sunk
        b = done_.begin()->second;
        done_.erase(done_.begin());
      }
      for (size_t i = 0; i < b->count && !stopped(); ++i) sink_(b->outs[i]);
      {
        std::lock_guard lock(mutex_);
        ++nextSink_;
        b->count = 0;
        free_.push_back(b);
      }
      recycled_.notify_one();
    }
  }

  Work work_;
  Sink sink_;
  const size_t batchSize_;
  const size_t inFlight_;
  std::vector<std::thread> workers_;
  std::thread sinkThread_;
  std::atomic<bool> stopped_{false};

  std::mutex mutex_;
  std::condition_variable queued_;    // a batch waits for a worker, or the run closes
  std::condition_variable sunk_;      // a batch is worked, or the run closes
  std::condition_variable recycled_;  // a batch is free again
  std::vector<std::unique_ptr<Batch>> batches_;
  std::vector<Batch*> free_;
  std::deque<Batch*> queue_;
  std::map<uint64_t, Batch*> done_;
  uint64_t nextSeq_ = 0;   // the number the next batch handed over gets
  uint64_t nextSink_ = 0;  // the number of the batch the sink takes next
  bool closing_ = false;

  // Producer side only.
  Batch* current_ = nullptr;
  bool finished_ = false;
};

}  // namespace velmora
