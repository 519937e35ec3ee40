#pragma once
// Sections of an RTK run written on worker threads and handed to the run's files in their order.
//
// The run's reading thread fills a section (slot/commit); a worker writes it into memory with the
// run's writers (`write`, with state of its own that it keeps from section to section); one sink
// thread appends each section's lines to the channels in the order the sections were read, so the
// files get the very bytes a run on one thread writes. Only sections that need no screen go this
// way: the run keeps every section that might ask something on its own thread, after drain().
#include <QString>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ordered_run.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "rtksections/rtk_writers.h"

namespace velmora {

// One section written on a worker: each channel's lines, and what the writers left in the worker's
// station fields (the value only when they computed one).
struct RtkWrittenSection {
  RtkSectionBytes bytes;
  QString station;
  double stationValue = std::numeric_limits<double>::quiet_NaN();
};

// A worker's screen. No section handed to a worker asks anything, so nothing is ever shown here.
class RtkWorkerScreen : public Ui {
 public:
  Answer message(const QString&, Buttons, Icon, const QString&) override {
    Q_ASSERT_X(false, "RtkWorkerScreen", "a section handed to a worker asked something");
    return Answer::Cancel;
  }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}
};

template <class Section, class Worker>
class RtkSectionPipeline {
 public:
  // write(section, worker, out) on a worker thread; made(worker) once for each worker's state.
  using Write = std::function<void(Section&, Worker&, RtkWrittenSection&)>;
  using Made = std::function<void(Worker&)>;

  // The parallelism's batch is the sections a worker takes at once (128 unless it says otherwise).
  RtkSectionPipeline(const Parallelism& parallelism, const RtkChannels& channels, Write write, Made made)
      : parallelism_(parallelism), channels_(channels), write_(std::move(write)), made_(std::move(made)) {}
  ~RtkSectionPipeline() { drain(); }
  RtkSectionPipeline(const RtkSectionPipeline&) = delete;
  RtkSectionPipeline& operator=(const RtkSectionPipeline&) = delete;

  bool running() const { return runner_ != nullptr; }

  // Whether section number `ordinal`, which needs no screen, goes to the workers. After a section
  // kept on the reading thread (kept()) they start again only some sections later, so that a file
  // full of such sections does not start them for every other section.
  bool takes(int ordinal) const { return running() || ordinal - keptAt_ > kRestartGap; }
  void kept(int ordinal) { keptAt_ = ordinal; }

  // The next section to fill (the workers start when they are not running).
  Section& slot() {
    if (!runner_) start();
    return runner_->slot();
  }
  void commit() { runner_->commit(); }

  // Every section handed over is in its files; the workers end (they start again at the next slot).
  void drain() {
    if (!runner_) return;
    runner_->finish();
    runner_.reset();
  }

  // What the writers of the last section sunk left: its station text, and the last station value
  // computed (read after drain()).
  const std::optional<QString>& lastStation() const { return lastStation_; }
  const std::optional<double>& lastStationValue() const { return lastValue_; }

 private:
  void start() {
    const unsigned count = parallelism_.workerCount();
    while (workers_.size() < count) made_(*workers_.emplace_back(std::make_unique<Worker>()));
    runner_ = std::make_unique<OrderedRun<Section, RtkWrittenSection>>(
        [this](Section& in, RtkWrittenSection& out, unsigned worker) {
          out.bytes.clear();
          out.stationValue = std::numeric_limits<double>::quiet_NaN();
          write_(in, *workers_[worker], out);
        },
        [this](RtkWrittenSection& out) {
          out.bytes.appendTo(channels_);
          if (!lastStation_) lastStation_.emplace();
          CopyText(out.station, *lastStation_);
          if (!std::isnan(out.stationValue)) lastValue_ = out.stationValue;
        },
        Parallelism{count, parallelism_.batchOr(128), parallelism_.inFlight});
  }

  static constexpr int kRestartGap = 16;
  const Parallelism parallelism_;
  int keptAt_ = -kRestartGap;  // the number of the last section kept on the reading thread
  const RtkChannels& channels_;
  Write write_;
  Made made_;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::optional<QString> lastStation_;
  std::optional<double> lastValue_;
  std::unique_ptr<OrderedRun<Section, RtkWrittenSection>> runner_;
};

}  // namespace velmora
