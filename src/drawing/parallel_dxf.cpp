#include "drawing/parallel_dxf.h"

#include <utility>

#include "platform/ordered_run.h"

namespace velmora {
namespace {

// The lines into the drawing; the storage is kept for the next ones.
void Splice(DxfWriter& file, std::string& lines) {
  file.WriteDxfBytes(lines.data(), static_cast<qsizetype>(lines.size()));
  lines.clear();
}

}  // namespace

// Each worker keeps one writer into memory: its number cache belongs to the thread that made it,
// so it is made on the worker's own thread, at its first piece. Every buffer keeps its storage from
// item to item (threads growing buffers and handing large blocks back to the system cost more than
// the drawing). What a piece holds is let go by the run's thread when it fills the slot again: most
// of it was made there, and freeing it on a worker made the threads queue on the allocator's lock.
constexpr qsizetype kPieceBlock = 256 * 1024;
// front()'s lines gather in its writer and are handed over at each piece (or when this much is
// waiting): handed over line by line, the hand-over cost the run's thread more than drawing them.
constexpr qsizetype kFrontBlock = 64 * 1024;

namespace {

// The side lines reach their writer on a thread of their own: the side file's writer, filling fresh
// buffers and waiting for its disk, held up the splicing of the drawing's lines behind it. The
// splicing thread gathers them in blocks of `block` bytes (whose storage is kept from block to
// block); a few blocks wait at most.
class SideLines {
 public:
  SideLines(TextWriter& out, qsizetype block)
      : block_(block),
        blocks_([](QByteArray& in, QByteArray& out) { in.swap(out); },
                [&out](QByteArray& block) { out.writeBytes(block); }, Parallelism{1, 1, 4}) {}
  // Without finish(): what waits is dropped.
  ~SideLines() { blocks_.stop(); }

  void add(const QByteArray& lines) {
    if (!open_) {
      open_ = &blocks_.slot();
      open_->resize(0);
    }
    open_->append(lines);
    if (open_->size() >= block_) hand();
  }
  // Everything added is in the writer.
  void finish() {
    hand();
    blocks_.finish();
  }

 private:
  void hand() {
    if (!open_) return;
    open_ = nullptr;
    blocks_.commit();
  }

  const qsizetype block_;
  OrderedRun<QByteArray, QByteArray> blocks_;
  QByteArray* open_ = nullptr;  // the block taking the lines now
};

}  // namespace

class ParallelDxf::Runner {
 public:
  Runner(DxfWriter& file, TextWriter* side, const Settings& s)
      : side_(side ? std::make_unique<SideLines>(*side, s.sideBlock) : nullptr),
        workers_(Parallelism{s.threads}.workerCount()),
        parallel_([this](Item& in, Drawn& out, unsigned worker) { draw(in, out, worker); },
                  [this, &file](Drawn& out) {
                    file.WriteDxfBytes(out.lines.data(), static_cast<qsizetype>(out.lines.size()));
                    if (side_ && !out.side.isEmpty()) side_->add(out.side);
                  },
                  // Two items a worker in flight draw as fast as four and hold a third less
                  // memory: an item's drawn lines are large.
                  Parallelism{static_cast<unsigned>(workers_.size()), 1, 2 * workers_.size()}) {}
  // Without finish(): the pieces not yet spliced are dropped, and the side lines still waiting.
  ~Runner() { parallel_.stop(); }

  Item& open() {
    Item& item = parallel_.slot();
    item.lines.clear();
    item.pieces.clear();
    item.data.clear();
    item.placed.clear();
    return item;
  }
  void commit() { parallel_.commit(); }
  void finish() {
    parallel_.finish();
    if (side_) side_->finish();
  }

 private:
  struct Worker {
    DxfBytesSink sink;
    std::unique_ptr<DxfWriter> writer;
  };

  void draw(Item& in, Drawn& out, unsigned worker) {
    Worker& w = workers_[worker];
    // In blocks, not a call a line: the pieces are large, and a line-by-line hand-over doubled the
    // workers' time a byte.
    if (!w.writer) w.writer = std::make_unique<DxfWriter>(w.sink, kPieceBlock);
    w.sink.setTarget(&out.lines);
    out.lines.clear();
    out.side.resize(0);  // keeps the storage
    size_t from = 0;
    for (const Placed& p : in.placed) {
      out.lines.append(in.lines, from, p.at - from);
      from = p.at;
      if (p.draw) {
        p.draw(*w.writer, out.side, in.data.data() + p.from, p.size);
      } else {
        in.pieces[p.from](*w.writer);
      }
      w.writer->handOver();  // the piece's lines before the front lines after it
    }
    out.lines.append(in.lines, from);
  }

  std::unique_ptr<SideLines> side_;  // outlives the sink, which parallel_ ends
  std::vector<Worker> workers_;      // outlives the threads, which parallel_ ends
  OrderedRun<Item, Drawn> parallel_;
};

Parallelism DrawingParallelism() {
  Parallelism p = Parallelism::Usable();
  p.inOrder = UsableProcessorCount() < 4;
  return p;
}

ParallelDxf::ParallelDxf(DxfWriter& file, const Parallelism& parallelism, size_t group)
    : file_(file),
      settings_{parallelism.inOrder || (parallelism.workers == 0 && DrawingParallelism().inOrder), parallelism.workers,
                parallelism.batchOr(group), static_cast<qsizetype>(parallelism.blockBytesOr(256 * 1024))},
      frontSink_(*this),
      front_(std::make_unique<DxfWriter>(frontSink_, kFrontBlock)) {}

// A run that ends without finish() drops what is not yet in the drawing; the workers stop at once.
ParallelDxf::~ParallelDxf() = default;

ParallelDxf::Item& ParallelDxf::openItem() {
  if (!open_) open_ = &runner_->open();
  return *open_;
}

void ParallelDxf::frontLines(const char* data, qsizetype size) {
  if (!runner_) {
    pending_.append(data, static_cast<size_t>(size));
    return;
  }
  openItem().lines.append(data, static_cast<size_t>(size));
}

ParallelDxf::Item& ParallelDxf::itemForPiece() {
  front_->handOver();  // front()'s lines so far go before the piece
  // The threads start with the first piece: a run refused before it draws starts none.
  if (!runner_) {
    Splice(file_, pending_);
    runner_ = std::make_unique<Runner>(file_, side_, settings_);
  }
  return openItem();
}

void ParallelDxf::placed(Item& item) {
  if (item.placed.size() >= settings_.group) handOver();
}

void ParallelDxf::defer(Piece piece) {
  if (settings_.inOrder) {
    piece(file_);
    return;
  }
  Item& item = itemForPiece();
  item.placed.push_back({item.lines.size(), nullptr, item.pieces.size(), 0});
  item.pieces.push_back(std::move(piece));
  placed(item);
}

void ParallelDxf::defer(DataPiece piece, const void* data, size_t size) {
  if (settings_.inOrder) {
    sideLines_.resize(0);
    piece(file_, sideLines_, static_cast<const char*>(data), size);
    if (side_ && !sideLines_.isEmpty()) side_->writeBytes(sideLines_);
    return;
  }
  Item& item = itemForPiece();
  item.placed.push_back({item.lines.size(), piece, item.data.size(), size});
  item.data.append(static_cast<const char*>(data), size);
  placed(item);
}

void ParallelDxf::handOver() {
  if (!open_) return;
  open_ = nullptr;
  runner_->commit();
}

void ParallelDxf::stop() {
  open_ = nullptr;
  runner_.reset();
  pending_.clear();
}

void ParallelDxf::finish() {
  front_->handOver();
  handOver();
  if (runner_) runner_->finish();
  Splice(file_, pending_);
}

}  // namespace velmora
