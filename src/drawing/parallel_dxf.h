#pragma once
// A drawing drawn in pieces on several threads, stored byte for byte as if drawn on one.
//
// A run writes what must follow the order of its input, and costs little (the page furniture, the
// state carried from one section or sheet to the next), through front(), on its own thread; the
// costly parts that depend only on what they are handed (one section, one sheet's grid) go to
// defer(): each is drawn into memory on a worker and spliced into the drawing right after the lines
// front() received before it. The file so holds exactly the lines of the same calls made one after
// another, while the drawing thread only lays the pieces out.
//
// A run that stops early simply does not call finish(): the pieces not yet spliced are dropped, and
// the drawing's writer (abandoned by its owner) keeps no file.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/drawing_state.h"
#include "drawing/dxf_writer.h"
#include "platform/ordered_run.h"
#include "platform/text_writer.h"

namespace velmora {

// Appends the lines a writer hands it to a string of bytes.
class DxfBytesSink : public DxfSink {
 public:
  explicit DxfBytesSink(std::string* target = nullptr) : target_(target) {}
  void setTarget(std::string* target) { target_ = target; }
  void put(const char* data, qsizetype size) override { target_->append(data, static_cast<size_t>(size)); }
  bool finish() override { return true; }
  void abandon() override {}

 private:
  std::string* target_;
};

// One of each record a drawing reads, copied from a run's state as it stands when a piece is
// handed over: the piece draws with the state the drawing would have had at that point, whatever
// the run changes after it.
struct DrawingRecordCopy {
  explicit DrawingRecordCopy(ConstDrawingState s)
      : job(s.job), current(s.current), points(s.points), excel(s.excel), check(s.check), drawing(s.drawing),
        run(s.run), titleBlock(s.titleBlock), profileRows(s.profileRows) {}
  DrawingState state() { return DrawingState(*this); }

  JobParameters job;
  CurrentSection current;
  SectionPointArrays points;
  ExcelSession excel;
  CheckRunState check;
  DrawingOptions drawing;
  DrawingRunState run;
  TitleBlockFields titleBlock;
  ProfileRowTable profileRows;
};

// What a window hands a drawing run: a worker a usable processor; below four processors the run's
// own thread, the splicing and the writing of the file compete with the workers for the processors,
// and the drawing in order is faster.
Parallelism DrawingParallelism();

class ParallelDxf {
 public:
  // A piece: draws into the writer it is given, reading only what it holds.
  using Piece = std::function<void(DxfWriter&)>;
  // A piece drawn by a plain function from a copy of `size` bytes the run handed over (its data,
  // copied into the pieces' own storage: no allocation a piece and nothing to let go, for the many
  // small pieces of a long drawing). `side` takes the lines the piece adds to a second output of
  // the run (a point file), which reach setSide()'s writer in the drawing's order.
  using DataPiece = void (*)(DxfWriter& dxf, QByteArray& side, const char* data, size_t size);

  // Lines go to `file`, a drawing the caller opens, keeps and ends after finish().
  // A piece that captures its run (`this`) reads members the run destroys after its own destructor's
  // body: such a run calls stop() in its destructor, so no worker draws while they go. A worker takes
  // `group` pieces at once, with front()'s lines between them: handing work over costs a thread's
  // wake-up, which small pieces would not repay one by one.
  // `parallelism`: its workers draw the pieces (0: one a usable processor, and the drawing in order
  // below four processors), `batch` pieces at once when set (else `group`), the side lines handed to
  // their writer in blocks of `blockBytes` (else 256 KB); inOrder: every piece at once on the calling
  // thread, straight into the drawing (tests compare both ways).
  ParallelDxf(DxfWriter& file, const Parallelism& parallelism, size_t group = 1);
  ~ParallelDxf();
  ParallelDxf(const ParallelDxf&) = delete;
  ParallelDxf& operator=(const ParallelDxf&) = delete;

  // The writer for the lines drawn in order, between the pieces.
  DxfWriter& front() { return settings_.inOrder ? file_ : *front_; }
  // A piece, placed after everything front() has received so far (between entities: front() holds
  // no polyline still waiting for its vertices).
  void defer(Piece piece);
  // The same for a data piece: `data` is copied at once.
  void defer(DataPiece piece, const void* data, size_t size);
  // Where the side lines of the data pieces go, in order (on one thread at a time; the caller may
  // touch the writer again only after finish() or stop()). Set before the first piece.
  void setSide(TextWriter* side) { side_ = side; }
  // Every piece and the lines front() received after the last one are in the drawing.
  void finish();
  // The run stopped: the pieces not yet in the drawing are dropped, and no thread touches the
  // drawing any more (the destructor does the same).
  void stop();

 private:
  // A run of front()'s lines with pieces between them: piece i goes after the first at bytes of
  // the lines; it is pieces[from] (draw null) or draws from data[from, from + size).
  struct Placed {
    size_t at;
    DataPiece draw;
    size_t from;
    size_t size;
  };
  struct Item {
    std::string lines;
    std::vector<Piece> pieces;
    std::string data;
    std::vector<Placed> placed;
  };
  // What a worker made of an item: the drawing's lines and the side lines.
  struct Drawn {
    std::string lines;
    QByteArray side;
  };
  class Runner;
  // front()'s sink: its lines go into the open item once pieces are drawn beside the run.
  class FrontSink : public DxfSink {
   public:
    explicit FrontSink(ParallelDxf& owner) : owner_(owner) {}
    void put(const char* data, qsizetype size) override { owner_.frontLines(data, size); }
    bool finish() override { return true; }
    void abandon() override {}

   private:
    ParallelDxf& owner_;
  };
  void frontLines(const char* data, qsizetype size);
  Item& openItem();
  // The item taking the next piece, placed after front()'s lines so far (none when in order).
  Item& itemForPiece();
  void placed(Item& item);
  void handOver();

  DxfWriter& file_;
  // How this run draws its pieces, from the parallelism it was given.
  struct Settings {
    bool inOrder;
    unsigned threads;  // 0: one a usable processor
    size_t group;
    qsizetype sideBlock;
  };
  Settings settings_;
  std::string pending_;   // front()'s lines before the first piece
  Item* open_ = nullptr;  // the item taking front()'s lines and the pieces now
  FrontSink frontSink_;
  std::unique_ptr<DxfWriter> front_;
  std::unique_ptr<Runner> runner_;  // from the first piece on, unless in order
  TextWriter* side_ = nullptr;
  QByteArray sideLines_;  // in order: a data piece's side lines
};

}  // namespace velmora
