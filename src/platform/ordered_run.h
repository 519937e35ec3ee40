#pragma once
// Ordered runs: the costly, independent part of a file-to-file tool (cutting, parsing, computing,
// formatting one record) on several threads, with everything that must follow the input's order
// (checks, questions, values carried from record to record, writing) seeing the records in that
// order, so that a file gets the very bytes and the user the very messages a single thread gives.
//
// One engine, three faces:
//   OrderedRun<In, Out>   the caller pushes items (slot()/commit()); workers turn each into an
//                         output; one sink thread takes the outputs in input order.
//   OrderedLanes<Item>    the caller pushes finished records; one thread per consumer, each seeing
//                         every record in input order (one writer a file).
//   WorkAheadRun<Item>    a cut function finds the records on a thread of its own; workers work
//                         them; the calling thread takes them back batch by batch with take().
//
// Items travel in batches. A batch keeps the storage of its items from use to use (codes, points,
// byte buffers are filled again, not made again), and at most `inFlight` batches exist at once: a
// reader faster than its workers or its writers waits, and memory stays flat whatever the input.
//
// Lifetime rules, the same for every face:
// - The functions (cut, work, sink, consumers) are given at construction and owned by the run, so
//   what they capture by reference is declared before the run and outlives it; a class that keeps a
//   run as a member declares it after every member its functions use.
// - stop() may be called from any side (the producer, a worker, the sink, a consumer, the taker):
//   the cutting ends, workers skip the items left, sinks and consumers are called no more and take()
//   gives nothing more. The producer sees stopped() and may stop reading.
// - Destroying a run stops it: reading ends, queued work is discarded, and every thread is joined
//   before anything the functions use is destroyed. A run whose outputs are wanted calls finish()
//   (pushed faces) or takes until take() is empty (the pulled face) first.
// - The producer may touch what the sinks write to only after finish().
//
// An exception thrown by a function on a thread of the run (std::bad_alloc where memory runs out)
// stops the run and is thrown again on the calling thread, by finish() or take(), once every thread
// is done: the caller unwinds as it would from an exception of its own (its outputs given up, the
// earlier files kept), never a run that looks complete or a program ended by std::terminate.
//
// A run that cannot start its threads (the system refuses one: a process limit, no memory for a
// stack) does not fail: it ends the threads it started and runs every item on the calling thread, in
// input order, as the in-order mode does (the work, then every consumer, as each batch is handed
// over; the cutting batch by batch as the taker asks). The outputs and messages are the same.
//
// Parallelism: how many workers, items per batch and batches in flight; the window that starts a
// run makes one (Parallelism::Usable()) and passes it down; tests pass small values to cross many
// batches with several workers.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <new>
#include <memory>
#include <mutex>
#include <span>
#include <system_error>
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

// How a run shares its work among threads. 0 in any field: the run's own choice (workers: one a
// usable processor; the reading and the in-order side are light beside the work and take turns
// with the workers, and one processor fewer left a two-core machine half idle).
struct Parallelism {
  unsigned workers = 0;
  size_t batch = 0;      // items a batch
  size_t inFlight = 0;   // batches at once
  bool inOrder = false;  // everything on the calling thread, in input order (tests compare both ways)
  size_t blockBytes = 0;  // where a run hands bytes on in blocks, the bytes a block

  // What a window hands its run: a worker for each processor the program may use.
  static Parallelism Usable() { return {UsableProcessorCount(), 0, 0, false}; }

  unsigned workerCount() const { return workers ? workers : UsableProcessorCount(); }
  size_t batchOr(size_t own) const { return batch ? batch : own; }
  size_t inFlightOr(size_t own) const { return inFlight ? inFlight : own; }
  size_t blockBytesOr(size_t own) const { return blockBytes ? blockBytes : own; }
};

namespace ordered_run_detail {

// The engine under every face: batches of items from a producer (pushed, or cut on a thread of its
// own), worked by a pool (none: the items go as they are), and handed in input order to every lane
// (a sink thread each, or the calling thread with take()).
template <class Item>
class Engine {
 public:
  using Work = std::function<void(Item&, unsigned)>;  // empty: no workers
  using Lane = std::function<void(Item&)>;
  using Cut = std::function<bool(Item&)>;  // false: the input is at its end (the item unused)

  struct Shape {
    unsigned workers;  // used only with a work function
    size_t batch;
    size_t inFlight;
    bool taker;  // the calling thread takes batches with take(), after the lanes
  };

  Engine(Work work, std::vector<Lane> lanes, Cut cut, Shape shape)
      : work_(std::move(work)),
        cut_(std::move(cut)),
        batchSize_(std::max<size_t>(shape.batch, 1)),
        inFlight_(std::max<size_t>(shape.inFlight, 2)) {
    lanes_.resize(lanes.size() + (shape.taker ? 1 : 0));
    for (size_t i = 0; i < lanes.size(); ++i) lanes_[i].consume = std::move(lanes[i]);
    if (work_) {
      slots_ = std::max(shape.workers, 1u);
      // A taker works batches itself while it would otherwise wait (take()), as worker 0: one thread
      // fewer takes turns on the processors, and the taker sleeps and wakes far less often.
      takerWorks_ = shape.taker;
    }
    // A lane gives a batch back without taking memory (no exception there leaves a batch unreleased).
    free_.reserve(inFlight_);
    batches_.reserve(inFlight_);
    try {
      workers_.reserve(slots_);
      for (unsigned i = takerWorks_ ? 1 : 0; i < slots_; ++i) workers_.emplace_back([this, i] { serveWork(i); });
      for (size_t i = 0; i < lanes.size(); ++i) lanes_[i].thread = std::thread([this, i] { serveLane(lanes_[i]); });
      if (cut_) cutter_ = std::thread([this] { cutAll(); });
    } catch (const std::system_error&) {
      runOnCaller();
    } catch (const std::bad_alloc&) {
      runOnCaller();
    }
  }
  ~Engine() {
    stop();
    close(false);
  }
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The workers' numbers a work function sees: 0 .. threads() - 1.
  unsigned threads() const { return slots_; }
  // True when the run could not start its threads and runs on the calling thread.
  bool onCaller() const { return onCaller_; }

  // Pushed input: the next item to fill; it holds whatever an earlier batch left in it.
  Item& slot() {
    if (!current_) current_ = takeFree();
    if (current_->items.size() <= current_->count) current_->items.emplace_back();
    return current_->items[current_->count];
  }
  void commit() {
    if (++current_->count < batchSize_) return;
    handOver(current_);
    current_ = nullptr;
  }

  void stop() {
    {
      std::lock_guard lock(mutex_);  // the cutting thread either sees it or waits for the call below
      stopped_.store(true, std::memory_order_relaxed);
    }
    recycled_.notify_all();
    ready_.notify_all();
  }
  bool stopped() const { return stopped_.load(std::memory_order_relaxed); }

  // The cutting thread is done (a stopped run's soon is): after it nothing the cut function uses is
  // touched. Not from the cut function itself.
  void joinCutter() {
    if (cutter_.joinable() && cutter_.get_id() != std::this_thread::get_id()) cutter_.join();
  }

  // Hands over what is left, waits until every lane has taken every batch (or the run stopped) and
  // ends the threads; then throws what a thread of the run threw (`rethrow`). Later calls do nothing.
  void close(bool rethrow = true) {
    if (closed_) return;
    closed_ = true;
    if (current_ && current_->count > 0) handOver(current_);
    current_ = nullptr;
    joinCutter();
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
    }
    queued_.notify_all();
    ready_.notify_all();
    for (std::thread& t : workers_) t.join();
    for (LaneState& lane : lanes_) {
      if (lane.thread.joinable()) lane.thread.join();
    }
    if (rethrow) rethrowFailure();
  }

  // The taker's next batch, worked, in input order; empty at the end of the input or once stopped.
  // The batch the last call gave is free again.
  std::span<Item> take() {
    if (onCaller_) return takeOnCaller();
    LaneState& lane = lanes_.back();
    std::unique_lock lock(mutex_);
    if (taken_) {
      release(taken_);
      taken_ = nullptr;
    }
    for (;;) {
      if (stopped() || (lane.queue.empty() ? ended_ : lane.queue.front()->worked)) break;
      if (takerWorks_ && !queue_.empty()) {
        Batch* b = queue_.front();
        queue_.pop_front();
        lock.unlock();
        workBatch(*b, 0);
        lock.lock();
        b->worked = true;
        continue;
      }
      ready_.wait(lock);
    }
    if (stopped() || lane.queue.empty()) {
      lock.unlock();
      if (stopped() && failed()) {
        // Every thread is ended before the exception leaves: nothing of the run runs on.
        close(false);
        rethrowFailure();
      }
      return {};
    }
    taken_ = lane.queue.front();
    lane.queue.pop_front();
    return std::span<Item>(taken_->items.data(), taken_->count);
  }

 private:
  // A function on a thread of the run threw: the first exception is kept and the run stops.
  void fail(std::exception_ptr e) {
    {
      std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::move(e);
    }
    stop();
  }
  bool failed() {
    std::lock_guard lock(mutex_);
    return failure_ != nullptr;
  }
  void rethrowFailure() {
    std::exception_ptr e;
    {
      std::lock_guard lock(mutex_);
      e = std::exchange(failure_, nullptr);
    }
    if (e) std::rethrow_exception(e);
  }

  struct Batch {
    std::vector<Item> items;
    size_t count = 0;
    size_t pending = 0;  // lanes not yet through with it
    bool worked = false;
  };
  struct LaneState {
    Lane consume;  // empty: the taker
    std::deque<Batch*> queue;
    std::thread thread;
  };

  // Under the lock: a lane is through with b.
  void release(Batch* b) {
    if (--b->pending > 0) return;
    b->count = 0;
    free_.push_back(b);
    recycled_.notify_all();
  }

  // A batch to fill: a free one, a new one while fewer than inFlight exist, else the first one
  // freed. Null when the run stops first (the cutting only: a pushing producer always gets one).
  Batch* takeFree(bool untilStopped = false) {
    std::unique_lock lock(mutex_);
    recycled_.wait(lock, [&] {
      return (untilStopped && stopped()) || !free_.empty() || batches_.size() < inFlight_;
    });
    if (untilStopped && stopped()) return nullptr;
    if (!free_.empty()) {
      Batch* b = free_.back();
      free_.pop_back();
      return b;
    }
    batches_.push_back(std::make_unique<Batch>());
    return batches_.back().get();
  }

  void handOver(Batch* b) {
    if (onCaller_) {
      // Every consumer takes the batch now, on the producer's thread; the batch is free again at once.
      if (work_) workBatch(*b, 0);
      for (LaneState& lane : lanes_) {
        if (!lane.consume) continue;  // a taker takes nothing pushed
        for (size_t i = 0; i < b->count && !stopped(); ++i) lane.consume(b->items[i]);
      }
      std::lock_guard lock(mutex_);
      b->count = 0;
      free_.push_back(b);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      if (lanes_.empty()) {
        b->count = 0;
        free_.push_back(b);
        return;
      }
      b->worked = !work_;
      b->pending = lanes_.size();
      for (LaneState& lane : lanes_) lane.queue.push_back(b);
      if (work_) queue_.push_back(b);
    }
    if (work_) {
      queued_.notify_one();
      // With no worker threads only the taker works: it waits for the cutting, not for a worker.
      if (takerWorks_ && workers_.empty()) ready_.notify_all();
    } else {
      ready_.notify_all();
    }
  }

  // The threads could not all be started: the ones that were end (nothing was handed over yet, so
  // each is waiting), and from now on everything runs on the calling thread. The taker stays the
  // only lane with no consumer; a taker that works takes worker 0's number, as it would with threads.
  void runOnCaller() {
    {
      std::lock_guard lock(mutex_);
      ended_ = true;
    }
    queued_.notify_all();
    ready_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    for (LaneState& lane : lanes_) {
      if (lane.thread.joinable()) lane.thread.join();
    }
    std::lock_guard lock(mutex_);
    ended_ = false;
    onCaller_ = true;
  }

  // The taker's next batch when the run is on the calling thread: cut here, then worked here.
  std::span<Item> takeOnCaller() {
    if (taken_) {
      std::lock_guard lock(mutex_);
      taken_->count = 0;
      free_.push_back(taken_);
      taken_ = nullptr;
    }
    if (stopped() || cutEnded_) return {};
    Batch* b = takeFree();
    if (cutBatch(*b)) cutEnded_ = true;
    if (work_) workBatch(*b, 0);
    if (b->count == 0 || stopped()) {
      std::lock_guard lock(mutex_);
      b->count = 0;
      free_.push_back(b);
      return {};
    }
    taken_ = b;
    return std::span<Item>(b->items.data(), b->count);
  }

  // Fills b with cut items up to a whole batch (or the stop); true when the input is at its end.
  bool cutBatch(Batch& b) {
    while (b.count < batchSize_ && !stopped()) {
      if (b.items.size() <= b.count) b.items.emplace_back();
      if (!cut_(b.items[b.count])) return true;
      ++b.count;
    }
    return false;
  }

  void cutAll() {
    try {
      bool end = false;
      while (!end) {
        Batch* b = takeFree(true);
        if (!b) break;
        try {
          end = cutBatch(*b);
        } catch (...) {
          b->count = 0;
          std::lock_guard lock(mutex_);
          free_.push_back(b);
          throw;
        }
        if (b->count > 0) {
          handOver(b);
        } else {
          std::lock_guard lock(mutex_);
          free_.push_back(b);
        }
        if (stopped()) break;
      }
    } catch (...) {
      fail(std::current_exception());
    }
    {
      std::lock_guard lock(mutex_);
      ended_ = true;  // nothing more is cut: a taker that reaches the end of its queue is done
    }
    queued_.notify_all();
    ready_.notify_all();
  }

  void serveWork(unsigned worker) {
    for (;;) {
      Batch* b = nullptr;
      {
        std::unique_lock lock(mutex_);
        queued_.wait(lock, [&] { return ended_ || !queue_.empty(); });
        if (queue_.empty()) return;  // the input ended, and nothing is left
        b = queue_.front();
        queue_.pop_front();
      }
      try {
        workBatch(*b, worker);
      } catch (...) {
        fail(std::current_exception());
      }
      {
        std::lock_guard lock(mutex_);
        b->worked = true;  // (what is left of it skipped: the run has stopped)
      }
      ready_.notify_all();
    }
  }

  void workBatch(Batch& b, unsigned worker) {
    for (size_t i = 0; i < b.count && !stopped(); ++i) work_(b.items[i], worker);
  }

  void serveLane(LaneState& lane) {
    for (;;) {
      Batch* b = nullptr;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return lane.queue.empty() ? ended_ : lane.queue.front()->worked; });
        if (lane.queue.empty()) return;  // every batch taken
        b = lane.queue.front();
        lane.queue.pop_front();
      }
      try {
        for (size_t i = 0; i < b->count && !stopped(); ++i) lane.consume(b->items[i]);
      } catch (...) {
        fail(std::current_exception());
      }
      std::lock_guard lock(mutex_);
      release(b);
    }
  }

  Work work_;
  Cut cut_;
  const size_t batchSize_;
  const size_t inFlight_;
  std::vector<LaneState> lanes_;
  std::vector<std::thread> workers_;
  unsigned slots_ = 0;       // the workers' numbers in use, the taker's included
  bool takerWorks_ = false;  // the taker is worker 0 (a run with a taker and a work function)
  std::thread cutter_;
  std::atomic<bool> stopped_{false};

  std::mutex mutex_;
  std::condition_variable recycled_;  // a batch is free again, or the run stops
  std::condition_variable queued_;    // a batch waits for a worker, or the input ended
  std::condition_variable ready_;     // a batch is worked or handed over, or the input ended
  std::vector<std::unique_ptr<Batch>> batches_;
  std::vector<Batch*> free_;
  std::deque<Batch*> queue_;  // handed over, not yet taken by a worker
  bool ended_ = false;        // nothing more is handed over

  std::exception_ptr failure_;  // under the lock: what a thread of the run threw first

  bool onCaller_ = false;  // no threads: everything on the calling thread (runOnCaller)
  bool cutEnded_ = false;  // on the calling thread: the cut function said the input is at its end

  // The producer's (pushed input) and the taker's.
  Batch* current_ = nullptr;
  Batch* taken_ = nullptr;
  bool closed_ = false;
};

}  // namespace ordered_run_detail

// Pushed items, worked on a pool, their outputs handed to one sink thread in input order.
template <class In, class Out>
class OrderedRun {
 public:
  // work(in, out, worker): worker is the worker's number, 0 .. threads() - 1, for state a worker
  // keeps from item to item (a scratch buffer, a writer into memory). work(in, out) is taken too.
  using Work = std::function<void(In&, Out&, unsigned)>;
  using Sink = std::function<void(Out&)>;

  // Defaults: 256 items a batch, four batches a worker.
  template <class W>
  OrderedRun(W work, Sink sink, const Parallelism& p)
      : engine_(Wrap(std::move(work)), {[s = std::move(sink)](Pair& item) { s(item.out); }}, nullptr,
                {p.workerCount(), p.batchOr(256), p.inFlightOr(4 * size_t{p.workerCount()}), false}) {}

  unsigned threads() const { return engine_.threads(); }
  // The next item to fill; it holds whatever an earlier batch left in it.
  In& slot() { return engine_.slot().in; }
  // The item slot() gave joins the queue.
  void commit() { engine_.commit(); }
  void stop() { engine_.stop(); }
  bool stopped() const { return engine_.stopped(); }
  // Hands over what is left, waits until the sink has taken every output (or the run stopped), and
  // ends the threads. Later calls do nothing.
  void finish() { engine_.close(); }

 private:
  struct Pair {
    In in;
    Out out;
  };
  template <class W>
  static typename ordered_run_detail::Engine<Pair>::Work Wrap(W work) {
    if constexpr (std::is_invocable_v<W&, In&, Out&, unsigned>) {
      return [w = std::move(work)](Pair& p, unsigned worker) mutable { w(p.in, p.out, worker); };
    } else {
      return [w = std::move(work)](Pair& p, unsigned) mutable { w(p.in, p.out); };
    }
  }

  ordered_run_detail::Engine<Pair> engine_;
};

// Pushed records, each consumer on a thread of its own seeing every record in input order; the
// records are only read there. No workers: the records come finished.
template <class Item>
class OrderedLanes {
 public:
  using Consume = std::function<void(const Item&)>;

  // Enough batches in flight that a thread woken late (on a busy machine) finds work waiting instead
  // of holding the others up, and few enough records that a run does not spend itself on filling
  // fresh ones: 128 records a batch, 16 batches, unless `p` says otherwise (its workers are unused).
  explicit OrderedLanes(std::vector<Consume> consumers, const Parallelism& p = {})
      : engine_(nullptr, Lanes(std::move(consumers)), nullptr, {0, p.batchOr(128), p.inFlightOr(16), false}) {}

  // The next record to fill; it holds whatever an earlier batch left in it.
  Item& slot() { return engine_.slot(); }
  void commit() { engine_.commit(); }
  void stop() { engine_.stop(); }
  // Hands over what is left, waits until every consumer has taken every record, and ends the
  // threads. Later calls do nothing.
  void finish() { engine_.close(); }

 private:
  static std::vector<typename ordered_run_detail::Engine<Item>::Lane> Lanes(std::vector<Consume> consumers) {
    std::vector<typename ordered_run_detail::Engine<Item>::Lane> lanes;
    lanes.reserve(consumers.size());
    for (Consume& c : consumers) lanes.emplace_back([c = std::move(c)](Item& item) { c(item); });
    return lanes;
  }

  ordered_run_detail::Engine<Item> engine_;
};

// Records cut on a thread of their own and worked on a pool, ahead of the calling thread, which takes
// them back in the order they were cut. The cutting thread only finds where each record ends, the
// pool only does what a record needs of nobody else; the rest stays on the taking thread.
template <class Item>
class WorkAheadRun {
 public:
  // cut(item): fills item with the next record; false at the end of the input (item unused).
  using Cut = std::function<bool(Item&)>;
  // work(item, worker): worker is the worker's number, 0 .. threads() - 1, for state a worker keeps
  // from item to item.
  using Work = std::function<void(Item&, unsigned)>;

  // Defaults: 64 records a batch, four batches a worker and two more.
  WorkAheadRun(Cut cut, Work work, const Parallelism& p)
      : engine_(std::move(work), {}, std::move(cut),
                {p.workerCount(), p.batchOr(64), p.inFlightOr(4 * size_t{p.workerCount()} + 2), true}) {}

  unsigned threads() const { return engine_.threads(); }
  // The items of the next batch in the order cut, once worked; empty when the input is cut to its
  // end and every batch taken (or the run stopped). The batch the last call gave is free again.
  std::span<Item> take() { return engine_.take(); }
  // Ends the cutting and waits for it (not from the cut function): after it nothing the cut
  // function uses is touched. Later calls do nothing more.
  void stop() {
    engine_.stop();
    engine_.joinCutter();
  }
  bool stopped() const { return engine_.stopped(); }

 private:
  ordered_run_detail::Engine<Item> engine_;
};

}  // namespace velmora
