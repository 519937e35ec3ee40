#pragma once
// The points of a multi-point run on several threads. The reading loop hands each point's record
// on; workers compute the point and format its output row and report block; one thread writes
// them to the two files in input order. The first point that is refused, in input order, ends the
// run: nothing after it is written, and its message is the one the run shows.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ordered_parallel.h"

namespace velmora {

class TextWriter;

// What a worker makes of one point: its bytes for each file, or the message that refuses it.
struct PointOutput {
  QByteArray row;
  QByteArray report;
  QString refusal;  // not empty: the point is refused
  QString refusalTitle;

  void clear() {
    row.resize(0);
    report.resize(0);
    refusal.clear();
  }
  bool refuse(const QString& text, const QString& title) {
    refusal = text;
    refusalTitle = title;
    return false;
  }
};

// How the multi-point runs share their points among threads (0 threads: one fewer than the
// processors). Tests make batches of a point or two, so that a short file crosses many of them.
struct PointBatching {
  unsigned threads = 0;
  size_t batchSize = 256;
};
PointBatching& MultiPointBatching();

// Writes the points' bytes in order, counts them and keeps the first refusal. Bytes are gathered
// into large blocks before they go to a writer.
class PointFileWriter {
 public:
  PointFileWriter(TextWriter& rows, TextWriter* report);
  // False when the point was refused (its message kept): the run stops.
  bool take(PointOutput& out);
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
  // work(in, out, worker): worker is 0 .. threads() - 1, for scratch a worker keeps.
  using Work = std::function<void(In&, PointOutput&, unsigned)>;

  // The writers are the pipeline's until finish(); `report` may be null.
  PointPipeline(Work work, TextWriter& rows, TextWriter* report)
      : writer_(rows, report),
        parallel_(std::move(work),
                  [this](PointOutput& out) {
                    if (!writer_.take(out)) parallel_.stop();
                  },
                  MultiPointBatching().threads, MultiPointBatching().batchSize) {}

  unsigned threads() const { return parallel_.threads(); }
  In& slot() { return parallel_.slot(); }
  void commit() { parallel_.commit(); }
  // A point was refused: reading on is of no use.
  bool stopped() const { return parallel_.stopped(); }

  // Waits for every point and hands the last bytes to the writers. False when a point was refused.
  bool finish() {
    parallel_.finish();
    writer_.flush();
    return writer_.refusal().isEmpty();
  }
  int32_t count() const { return writer_.count(); }
  const QString& refusal() const { return writer_.refusal(); }
  const QString& refusalTitle() const { return writer_.refusalTitle(); }

 private:
  PointFileWriter writer_;
  OrderedParallel<In, PointOutput> parallel_;
};

}  // namespace velmora
