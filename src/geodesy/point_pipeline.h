#pragma once
// The points of a multi-point run on several threads. The reading loop hands each point's record
// on; workers compute the points and format their output rows and report blocks; one thread writes
// them to the two files in input order. The first point that is refused, in input order, ends the
// run: nothing after it is written, and its message is the one the run shows.
//
// Points travel in groups of up to 64: a group's rows and report blocks are gathered in one buffer
// each, so the memory in flight is a few buffers of some kilobytes each, not one per point.
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ordered_run.h"

namespace velmora {

class TextWriter;

// What workers make of the points of a group: the bytes of each file, how many points they hold,
// and the message that refuses the point after them, if one was refused.
struct PointOutput {
  QByteArray row;
  QByteArray report;
  int32_t count = 0;
  QString refusal;  // not empty: the point after the `count` written ones is refused
  QString refusalTitle;

  bool refuse(const QString& text, const QString& title) {
    refusal = text;
    refusalTitle = title;
    return false;
  }
};

// Writes the groups' bytes in order, counts their points and keeps the first refusal. Bytes are
// gathered into large blocks before they go to a writer.
class PointFileWriter {
 public:
  PointFileWriter(TextWriter& rows, TextWriter* report);
  // False when a point was refused (its message kept): the run stops.
  bool take(const PointOutput& out);
  // Hands what is gathered to the writers.
  void flush();

  int32_t count() const { return count_; }
  const QString& refusal() const { return refusal_; }
  const QString& refusalTitle() const { return refusalTitle_; }

 private:
  TextWriter& rows_;
  TextWriter* report_;
  QByteArray rowBytes_, reportBytes_;
  int32_t count_ = 0;
  QString refusal_, refusalTitle_;
};

template <class In>
class PointPipeline {
 public:
  // work(in, out, worker) appends one point's row and report block to out, or refuses the point
  // (PointOutput::refuse) leaving what it appended to be cut off. worker is 0 .. threads() - 1, for
  // scratch a worker keeps.
  using Work = std::function<void(In&, PointOutput&, unsigned)>;

  // The writers are the pipeline's until finish(); `report` may be null. The parallelism's batch is
  // the points a batch holds (1024 unless it says otherwise; tests make batches of a point or two,
  // so that a short file crosses many of them).
  PointPipeline(Work work, TextWriter& rows, TextWriter* report, const Parallelism& parallelism)
      : work_(std::move(work)),
        groupSize_(std::clamp<size_t>(parallelism.batchOr(kBatchPoints), 1, kGroupSize)),
        writer_(rows, report),
        parallel_([this](Group& g, PointOutput& out, unsigned worker) { workGroup(g, out, worker); },
                  [this](PointOutput& out) {
                    if (!writer_.take(out)) parallel_.stop();
                  },
                  // Two batches a worker: one it works on, one waiting for it.
                  Parallelism{parallelism.workerCount(), std::max<size_t>(parallelism.batchOr(kBatchPoints) / groupSize_, 1),
                              parallelism.inFlightOr(2 * size_t{parallelism.workerCount()})}) {}

  unsigned threads() const { return parallel_.threads(); }
  // The next point to fill; it holds whatever an earlier point left in it.
  In& slot() {
    if (!group_) {
      group_ = &parallel_.slot();
      group_->count = 0;
    }
    if (group_->points.size() <= group_->count) group_->points.emplace_back();
    return group_->points[group_->count];
  }
  void commit() {
    if (++group_->count < groupSize_) return;
    group_ = nullptr;
    parallel_.commit();
  }
  // A point was refused: reading on is of no use.
  bool stopped() const { return parallel_.stopped(); }

  // Waits for every point and hands the last bytes to the writers. False when a point was refused.
  bool finish() {
    if (group_ && group_->count > 0) parallel_.commit();
    group_ = nullptr;
    parallel_.finish();
    writer_.flush();
    return writer_.refusal().isEmpty();
  }
  int32_t count() const { return writer_.count(); }
  const QString& refusal() const { return writer_.refusal(); }
  const QString& refusalTitle() const { return writer_.refusalTitle(); }

 private:
  static constexpr size_t kGroupSize = 64;
  static constexpr size_t kBatchPoints = 1024;
  struct Group {
    std::vector<In> points;
    size_t count = 0;
  };

  void workGroup(Group& g, PointOutput& out, unsigned worker) {
    out.row.resize(0);
    out.report.resize(0);
    out.count = 0;
    out.refusal.clear();
    for (size_t i = 0; i < g.count; ++i) {
      const qsizetype rows = out.row.size(), report = out.report.size();
      work_(g.points[i], out, worker);
      if (!out.refusal.isEmpty()) {
        out.row.truncate(rows);
        out.report.truncate(report);
        return;
      }
      ++out.count;
    }
  }

  Work work_;
  const size_t groupSize_;
  PointFileWriter writer_;
  OrderedRun<Group, PointOutput> parallel_;
  Group* group_ = nullptr;  // the group being filled (producer only)
};

}  // namespace velmora
