#include "profile/parallel_dxf.h"

#include <utility>

#include "platform/ordered_parallel.h"

namespace velmora {
namespace {

// The lines into the drawing; the storage is kept for the next ones.
void Splice(DxfWriter& file, std::string& lines) {
  file.WriteDxfBytes(lines.data(), static_cast<qsizetype>(lines.size()));
  lines.clear();
}

}  // namespace

// Each worker keeps one writer into memory: its number cache belongs to the thread that made it,
// so it is made on the worker's own thread, at its first piece.
class ParallelDxf::Runner {
 public:
  Runner(DxfWriter& file, const Settings& s)
      : workers_(s.threads ? s.threads : ParallelWorkerCount()),
        parallel_([this](Item& in, std::string& out, unsigned worker) { draw(in, out, worker); },
                  [&file](std::string& out) { file.WriteDxfBytes(out.data(), static_cast<qsizetype>(out.size())); },
                  static_cast<unsigned>(workers_.size()), s.batch) {}
  // Without finish(): the pieces not yet spliced are dropped.
  ~Runner() { parallel_.stop(); }

  void add(std::string& before, Piece&& piece) {
    Item& item = parallel_.slot();
    item.before.clear();
    item.before.swap(before);  // the slot's old storage goes back to collect the next lines
    item.piece = std::move(piece);
    parallel_.commit();
  }
  void finish() { parallel_.finish(); }

 private:
  struct Worker {
    DxfBytesSink sink;
    std::unique_ptr<DxfWriter> writer;
  };

  void draw(Item& in, std::string& out, unsigned worker) {
    out.clear();
    out.swap(in.before);
    Worker& w = workers_[worker];
    if (!w.writer) w.writer = std::make_unique<DxfWriter>(w.sink);
    w.sink.setTarget(&out);
    in.piece(*w.writer);
    in.piece = nullptr;  // what the piece holds goes now, not when the slot is filled again
  }

  std::vector<Worker> workers_;  // outlives the threads, which parallel_ ends
  OrderedParallel<Item, std::string> parallel_;
};

ParallelDxf::Settings& ParallelDxf::DefaultSettings() {
  static Settings settings;
  return settings;
}

ParallelDxf::ParallelDxf(DxfWriter& file, size_t batch)
    : file_(file), settings_(DefaultSettings()), frontSink_(&pending_), front_(std::make_unique<DxfWriter>(frontSink_)) {
  if (settings_.batch == 0) settings_.batch = batch;
}

// A run that ends without finish() drops what is not yet in the drawing; the workers stop at once.
ParallelDxf::~ParallelDxf() = default;

void ParallelDxf::defer(Piece piece) {
  if (settings_.inOrder) {
    Splice(file_, pending_);
    piece(file_);
    return;
  }
  // The threads start with the first piece: a run refused before it draws starts none.
  if (!runner_) runner_ = std::make_unique<Runner>(file_, settings_);
  runner_->add(pending_, std::move(piece));
}

void ParallelDxf::finish() {
  if (runner_) runner_->finish();
  Splice(file_, pending_);
}

}  // namespace velmora
