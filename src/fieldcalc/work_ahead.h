#pragma once
// Works the records a reading loop cuts on pool threads ahead of that loop, and hands them back to it
// in the order they were cut.
//
// The calling thread both fills items (slot()/commit()) and, later, takes them back worked
// (take()), one batch at a time: it cuts a few batches ahead, then handles the oldest one while the
// pool works the others. Everything that must happen in input order (checks, questions, values
// carried from record to record, writing) stays on the calling thread, so the first error and its
// message are those a single thread meets; the pool only does what a record needs of nobody else.
//
// At most `inFlight` batches exist at once, and a batch's items keep their storage from batch to
// batch, so memory stays flat whatever the size of the input. Destroying the pool drops what is not
// yet worked.
#include <algorithm>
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
  // work(item, worker): worker is the worker's number, 0 .. threads - 1, for state a worker keeps
  // from item to item.
  using Work = std::function<void(Item&, unsigned)>;

  WorkAhead(Work work, unsigned threads, size_t batchSize, size_t inFlight)
      : work_(std::move(work)), batchSize_(std::max<size_t>(batchSize, 1)), inFlight_(std::max<size_t>(inFlight, 2)) {
    const unsigned n = std::max(threads, 1u);
    workers_.reserve(n);
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this, i] { serve(i); });
  }
  ~WorkAhead() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    queued_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  WorkAhead(const WorkAhead&) = delete;
  WorkAhead& operator=(const WorkAhead&) = delete;

  // True while another batch may be cut: fewer than inFlight batches are out (the one being filled,
  // those waiting or worked, and the one the caller is handling).
  bool roomAhead() const { return out_ < inFlight_ || (current_ && current_->count < batchSize_); }

  // The next item to fill; it holds whatever an earlier batch left in it.
  Item& slot() {
    if (!current_) current_ = takeFree();
    if (current_->items.size() <= current_->count) current_->items.emplace_back();
    return current_->items[current_->count];
  }
  // The item slot() gave joins the work; a full batch goes to the pool.
  void commit() {
    if (++current_->count >= batchSize_) handOver();
  }
  // Hands over the batch being filled, full or not.
  void flush() {
    if (current_ && current_->count > 0) handOver();
  }

  // The items of the oldest batch handed over, once worked; empty when none is out. The batch the
  // last call gave is free again (its items may be filled anew).
  std::span<Item> take() {
    std::unique_lock lock(mutex_);
    if (taken_) {
      taken_->count = 0;
      free_.push_back(taken_);
      taken_ = nullptr;
      --out_;
    }
    if (order_.empty()) return {};
    Batch* b = order_.front();
    order_.pop_front();
    worked_.wait(lock, [&] { return b->worked; });
    taken_ = b;
    return std::span<Item>(b->items.data(), b->count);
  }

 private:
  struct Batch {
    std::vector<Item> items;
    size_t count = 0;
    bool worked = false;
  };

  Batch* takeFree() {
    ++out_;
    std::lock_guard lock(mutex_);
    if (!free_.empty()) {
      Batch* b = free_.back();
      free_.pop_back();
      return b;
    }
    batches_.push_back(std::make_unique<Batch>());
    return batches_.back().get();
  }

  void handOver() {
    Batch* b = current_;
    current_ = nullptr;
    {
      std::lock_guard lock(mutex_);
      b->worked = false;
      order_.push_back(b);
      queue_.push_back(b);
    }
    queued_.notify_one();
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
      for (size_t i = 0; i < b->count; ++i) work_(b->items[i], worker);
      {
        std::lock_guard lock(mutex_);
        b->worked = true;
      }
      worked_.notify_all();
    }
  }

  Work work_;
  const size_t batchSize_;
  const size_t inFlight_;
  std::vector<std::thread> workers_;

  std::mutex mutex_;
  std::condition_variable queued_;  // a batch waits for a worker, or the pool closes
  std::condition_variable worked_;  // a batch is worked
  std::vector<std::unique_ptr<Batch>> batches_;
  std::vector<Batch*> free_;
  std::deque<Batch*> queue_;  // handed over, not yet taken by a worker
  std::deque<Batch*> order_;  // handed over, not yet taken back, in the order they were cut
  bool closing_ = false;

  // The calling thread's.
  Batch* current_ = nullptr;  // being filled
  Batch* taken_ = nullptr;    // being handled
  size_t out_ = 0;            // batches not free
};

}  // namespace velmora
