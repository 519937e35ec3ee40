#include "alignment/point_rows.h"

#include <algorithm>

#include "platform/text_writer.h"

namespace velmora {
namespace {

// About 160 kB of rows: large enough that handing a piece over costs little beside formatting it,
// small enough that a route of ten thousand rows is already shared among the workers.
constexpr size_t kRowsPerPiece = 4096;
// Three formatters keep up with the disk on a point file; more only take processors (and memory
// traffic) from the drawing and the writing beside them.
constexpr unsigned kMostWorkers = 3;

// Rows from row `from` of group `group` up to (not including) row `to` of group `last`.
struct Piece {
  size_t group = 0;
  long long from = 0;
  size_t last = 0;
  long long to = 0;
};

void FormatPiece(const Piece& p, const std::vector<long long>& rows, const FormatRows& format, QByteArray& out) {
  for (size_t g = p.group; g <= p.last; ++g) {
    const long long lo = g == p.group ? p.from : 0;
    const long long hi = g == p.last ? p.to : rows[g];
    if (lo < hi) format(g, lo, hi, out);
  }
}

}  // namespace

void WritePointRows(TextWriter& out, const std::vector<long long>& groupRows, const FormatRows& format,
                    const Parallelism& parallelism) {
  if (groupRows.empty()) return;
  const long long perPiece = static_cast<long long>(parallelism.batchOr(kRowsPerPiece));
  long long total = 0;
  for (const long long rows : groupRows) total += std::max(rows, 0LL);
  const size_t n = groupRows.size();
  if (total <= perPiece) {  // one piece: not worth a thread
    out.writeWith([&](QByteArray& b) { FormatPiece({0, 0, n - 1, groupRows[n - 1]}, groupRows, format, b); });
    return;
  }
  OrderedRun<Piece, QByteArray> pieces(
      [&](Piece& p, QByteArray& bytes) {
        bytes.resize(0);  // keeps the capacity for the next piece
        FormatPiece(p, groupRows, format, bytes);
      },
      // The writer takes the piece's bytes as they stand (a small output writes them at once, a
      // large one hands the buffer to its writing thread): no copy.
      [&](QByteArray& bytes) { out.writeBlock(bytes, bytes.size()); },
      Parallelism{std::min(parallelism.workerCount(), kMostWorkers), 1, parallelism.inFlight});
  Piece open;  // the piece being cut: from (open.group, open.from)
  long long filled = 0;
  for (size_t g = 0; g < n; ++g) {
    const long long rows = std::max(groupRows[g], 0LL);
    long long at = 0;
    while (rows - at > perPiece - filled) {  // the piece fills up inside this group
      at += perPiece - filled;
      open.last = g;
      open.to = at;
      pieces.slot() = open;
      pieces.commit();
      open.group = g;
      open.from = at;
      filled = 0;
    }
    filled += rows - at;
  }
  open.last = n - 1;
  open.to = groupRows[n - 1];
  pieces.slot() = open;
  pieces.commit();
  pieces.finish();
}

}  // namespace velmora
