#pragma once
// Hands finished records to writer threads in batches, so that turning them into text and storing
// that text overlaps the reading and computing of the records after them.
//
// Each consumer runs on a thread of its own and is given every record, in the order the records were
// committed; so a consumer that writes one file writes the very bytes a single thread would. The
// records of a batch are only read by the consumers; a batch is filled again once every consumer is
// through with it, which keeps the storage of its records (codes, points) from batch to batch. At
// most `inFlight` batches exist at once: a reader faster than its writers waits, and memory stays
// flat whatever the size of the input.
//
// The producer may touch what the consumers write to (files, writers) only after finish().
//
// Lifetimes: the consumers are given at construction and owned by the pipeline, so what they capture
// by reference was declared before it and outlives it. Destroying a pipeline that was not finished
// drops the records not yet consumed (a consumer leaves its batch after the record in hand) and joins
// every thread before the pipeline's members go. A run whose files are wanted calls finish() first.
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace velmora {

template <class Item>
class RecordPipeline {
 public:
  using Consume = std::function<void(const Item&)>;

  // Enough batches in flight that a thread woken late (on a busy machine) finds work waiting instead
  // of holding the others up, and few enough records that a run does not spend itself on filling
  // fresh ones (a megabyte or two of records at most).
  explicit RecordPipeline(std::vector<Consume> consumers, size_t batchSize = 128, size_t inFlight = 16)
      : batchSize_(batchSize < 1 ? 1 : batchSize), inFlight_(inFlight < 2 ? 2 : inFlight) {
    lanes_.resize(consumers.size());
    for (size_t i = 0; i < consumers.size(); ++i) {
      lanes_[i].consume = std::move(consumers[i]);
    }
    for (size_t i = 0; i < lanes_.size(); ++i) {
      lanes_[i].thread = std::thread([this, i] { serve(lanes_[i]); });
    }
  }
  ~RecordPipeline() {
    discarding_.store(true, std::memory_order_relaxed);
    finish();
  }
  RecordPipeline(const RecordPipeline&) = delete;
  RecordPipeline& operator=(const RecordPipeline&) = delete;

  // The next record to fill; it holds whatever an earlier batch left in it.
  Item& slot() {
    if (!current_) current_ = takeBatch();
    if (current_->items.size() <= current_->count) current_->items.emplace_back();
    return current_->items[current_->count];
  }
  // The record slot() gave joins the records handed over.
  void commit() {
    if (++current_->count >= batchSize_) handOver();
  }
  // Hands over what is left, waits until every consumer has taken every record, and ends the
  // threads. Later calls do nothing.
  void finish() {
    if (finished_) return;
    finished_ = true;
    if (current_ && current_->count > 0) handOver();
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    for (Lane& lane : lanes_) {
      if (lane.thread.joinable()) lane.thread.join();
    }
  }

 private:
  struct Batch {
    std::vector<Item> items;
    size_t count = 0;
    size_t pending = 0;  // consumers not yet through with it
  };
  struct Lane {
    Consume consume;
    std::deque<Batch*> queue;
    std::thread thread;
  };

  Batch* takeBatch() {
    std::unique_lock lock(mutex_);
    if (free_.empty() && batches_.size() < inFlight_) {
      batches_.push_back(std::make_unique<Batch>());
      return batches_.back().get();
    }
    done_.wait(lock, [&] { return !free_.empty(); });
    Batch* b = free_.back();
    free_.pop_back();
    return b;
  }

  void handOver() {
    Batch* b = current_;
    current_ = nullptr;
    if (lanes_.empty()) {
      b->count = 0;
      std::lock_guard lock(mutex_);
      free_.push_back(b);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      b->pending = lanes_.size();
      for (Lane& lane : lanes_) lane.queue.push_back(b);
    }
    work_.notify_all();
  }

  void serve(Lane& lane) {
    for (;;) {
      Batch* b = nullptr;
      {
        std::unique_lock lock(mutex_);
        work_.wait(lock, [&] { return stopping_ || !lane.queue.empty(); });
        if (lane.queue.empty()) return;  // stopping, and nothing left
        b = lane.queue.front();
        lane.queue.pop_front();
      }
      for (size_t i = 0; i < b->count && !discarding_.load(std::memory_order_relaxed); ++i) lane.consume(b->items[i]);
      bool last = false;
      {
        std::lock_guard lock(mutex_);
        last = --b->pending == 0;
        if (last) {
          b->count = 0;
          free_.push_back(b);
        }
      }
      if (last) done_.notify_one();
    }
  }

  const size_t batchSize_;
  const size_t inFlight_;
  std::vector<Lane> lanes_;
  std::vector<std::unique_ptr<Batch>> batches_;
  std::vector<Batch*> free_;
  Batch* current_ = nullptr;
  bool stopping_ = false;
  bool finished_ = false;
  std::atomic<bool> discarding_{false};  // destroyed unfinished: what is queued is dropped
  std::mutex mutex_;
  std::condition_variable work_;  // a lane has a batch, or the pipeline stops
  std::condition_variable done_;  // a batch is free again
};

}  // namespace velmora
