#pragma once
// Cuts the records of an input on a thread of its own and works them on pool threads, ahead of the
// thread that handles them, which takes them back in the order they were cut.
//
// Everything that must happen in input order (checks, questions, values carried from record to
// record, writing) stays on the taking thread, so the first error and its message are those a
// single thread meets; the cutting thread only finds where each record ends, and the pool only does
// what a record needs of nobody else.
//
// Records travel in batches; at most `inFlight` batches exist at once and a batch's items keep
// their storage from batch to batch, so memory stays flat whatever the size of the input. stop()
// ends the cutting (after it nothing the cut function uses is touched).
//
// Lifetimes: the cut and work functions are given at construction and owned by the pool, so what
// they capture by reference was declared before it and outlives it. Destroying the pool stops the
// cutting, drops every batch not yet worked (a worker leaves its batch after the item in hand) and
// joins every thread before the pool's members go: no thread of the pool runs after its destructor.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace velmora {

template <class Item>
class WorkAhead {
 public:
  // cut(item): fills item with the next record; false at the end of the input (item unused).
  using Cut = std::function<bool(Item&)>;
  // work(item, worker): worker is the worker's number, 0 .. threads - 1, for state a worker keeps
  // from item to item.
  using Work = std::function<void(Item&, unsigned)>;

  WorkAhead(Cut cut, Work work, unsigned threads, size_t batchSize, size_t inFlight)
      : cut_(std::move(cut)),
        work_(std::move(work)),
        batchSize_(std::max<size_t>(batchSize, 1)),
        inFlight_(std::max<size_t>(inFlight, 2)) {
    const unsigned n = std::max(threads, 1u);
    workers_.reserve(n);
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this, i] { serve(i); });
    cutter_ = std::thread([this] { cutAll(); });
  }
  ~WorkAhead() {
    stop();
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
      closingNow_.store(true, std::memory_order_relaxed);
    }
    queued_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  WorkAhead(const WorkAhead&) = delete;
  WorkAhead& operator=(const WorkAhead&) = delete;

  // The items of the next batch in the order cut, once worked; empty when the input is cut to its
  // end and every batch taken (or the cutting stopped). The batch the last call gave is free again.
  std::span<Item> take() {
    std::unique_lock lock(mutex_);
    if (taken_) {
      taken_->count = 0;
      free_.push_back(taken_);
      taken_ = nullptr;
      recycled_.notify_one();
    }
    worked_.wait(lock, [&] { return order_.empty() ? cutEnded_ : order_.front()->worked; });
    if (order_.empty()) return {};
    taken_ = order_.front();
    order_.pop_front();
    return std::span<Item>(taken_->items.data(), taken_->count);
  }

  // Ends the cutting and waits for it. Later calls do nothing.
  void stop() {
    if (!cutter_.joinable()) return;
    {
      std::lock_guard lock(mutex_);  // the cutting thread either sees it or is waiting for the call below
      stopping_.store(true);
    }
    recycled_.notify_all();
    cutter_.join();
  }

 private:
  struct Batch {
    std::vector<Item> items;
    size_t count = 0;
    bool worked = false;
  };

  void cutAll() {
    for (;;) {
      Batch* b = nullptr;
      {
        std::unique_lock lock(mutex_);
        recycled_.wait(lock, [&] { return stopping_.load() || !free_.empty() || batches_.size() < inFlight_; });
        if (stopping_.load()) break;
        if (!free_.empty()) {
          b = free_.back();
          free_.pop_back();
        } else {
          batches_.push_back(std::make_unique<Batch>());
          b = batches_.back().get();
        }
      }
      bool end = false;
      while (b->count < batchSize_ && !stopping_.load()) {
        if (b->items.size() <= b->count) b->items.emplace_back();
        if (!cut_(b->items[b->count])) {
          end = true;
          break;
        }
        ++b->count;
      }
      {
        std::lock_guard lock(mutex_);
        if (b->count > 0) {
          b->worked = false;
          order_.push_back(b);
          queue_.push_back(b);
        } else {
          free_.push_back(b);
        }
        if (end) cutEnded_ = true;
      }
      queued_.notify_one();
      if (end) break;
    }
    {
      std::lock_guard lock(mutex_);
      cutEnded_ = true;
    }
    worked_.notify_all();
  }

  void serve(unsigned worker) {
    for (;;) {
      Batch* b = nullptr;
      {
        std::unique_lock lock(mutex_);
        queued_.wait(lock, [&] { return closing_ || !queue_.empty(); });
        if (closing_) return;
        b = queue_.front();
        queue_.pop_front();
      }
      for (size_t i = 0; i < b->count && !closingNow_.load(std::memory_order_relaxed); ++i) work_(b->items[i], worker);
      {
        std::lock_guard lock(mutex_);
        b->worked = true;
      }
      worked_.notify_all();
    }
  }

  Cut cut_;
  Work work_;
  const size_t batchSize_;
  const size_t inFlight_;
  std::vector<std::thread> workers_;
  std::thread cutter_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> closingNow_{false};  // closing_, read by workers between items without the lock

  std::mutex mutex_;
  std::condition_variable recycled_;  // a batch is free again, or the cutting stops
  std::condition_variable queued_;    // a batch waits for a worker, or the pool closes
  std::condition_variable worked_;    // a batch is worked, or the cutting ended
  std::vector<std::unique_ptr<Batch>> batches_;
  std::vector<Batch*> free_;
  std::deque<Batch*> queue_;  // cut, not yet taken by a worker
  std::deque<Batch*> order_;  // cut, not yet taken back, in the order they were cut
  bool cutEnded_ = false;
  bool closing_ = false;

  Batch* taken_ = nullptr;  // the taking thread's: the batch it handles
};

}  // namespace velmora
