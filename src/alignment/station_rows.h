#pragma once
// The rows of a point file with whole stations, formatted on several threads and written in order:
// a route of 100 km at one metre has 100 000 of them. The run hands over its rows in parts (each
// appends a known number of rows); parts are gathered into pieces of a few thousand rows, workers
// format the pieces, and the file gets them in the order the parts were given.
#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/ordered_parallel.h"
#include "platform/text_writer.h"

namespace velmora {

// How the rows are shared among threads (0 threads: one fewer than the processors). Tests make
// pieces of a row or two, so that a short route crosses many of them.
struct StationRowSharing {
  unsigned threads = 0;
  long long pieceRows = 4096;
};
inline StationRowSharing& StationRowSharingSetting() {
  static StationRowSharing sharing;
  return sharing;
}

class StationRows {
 public:
  using Part = std::function<void(QByteArray&)>;

  // The writer is the rows' until finish().
  explicit StationRows(TextWriter& out)
      : pieceRows_(std::max(StationRowSharingSetting().pieceRows, 1LL)),
        parallel_(
            [](Piece& piece, QByteArray& bytes) {
              bytes.resize(0);
              for (size_t i = 0; i < piece.count; ++i) piece.parts[i](bytes);
            },
            [&out](QByteArray& bytes) { out.writeBytes(bytes); }, StationRowSharingSetting().threads, 1) {}

  // The most rows one part should append (a longer run of stations is given in several parts).
  long long pieceRows() const { return pieceRows_; }
  // A part that appends `rows` rows.
  void add(long long rows, Part part) {
    if (!piece_) {
      piece_ = &parallel_.slot();
      piece_->count = 0;
      pieceFilled_ = 0;
    }
    if (piece_->parts.size() <= piece_->count) piece_->parts.emplace_back();
    piece_->parts[piece_->count++] = std::move(part);
    pieceFilled_ += rows;
    if (pieceFilled_ >= pieceRows_) handOver();
  }
  // Waits until every row is written.
  void finish() {
    if (piece_) handOver();
    parallel_.finish();
  }

 private:
  struct Piece {
    std::vector<Part> parts;
    size_t count = 0;
  };
  void handOver() {
    piece_ = nullptr;
    parallel_.commit();
  }

  const long long pieceRows_;
  OrderedParallel<Piece, QByteArray> parallel_;
  Piece* piece_ = nullptr;  // the piece being gathered
  long long pieceFilled_ = 0;
};

}  // namespace velmora
