#pragma once
// The point file of a route run, the largest of its outputs: its rows, grouped by turning point, are
// formatted piece by piece on several threads and written in the order of the route, so that the
// file takes about as long as the disk needs to store it rather than one thread's formatting.
#include <QByteArray>

#include <functional>
#include <vector>

#include "platform/ordered_run.h"

namespace velmora {

class TextWriter;

// Appends rows [from, to) of group `group` to `out` (whole lines). Called on several threads at
// once, each with pieces of its own: it may only read what the run computed before.
using FormatRows = std::function<void(size_t group, long long from, long long to, QByteArray& out)>;

// Writes the rows of every group, group by group: groupRows[i] rows of group i (none where it is 0 or
// less). A file of more than one piece is formatted on worker threads; the bytes are those of
// format(i, 0, groupRows[i]) for each group in turn, whatever the threads and pieces. The
// parallelism's batch is the rows a piece (0: the usual piece; tests cut a small route into many).
void WritePointRows(TextWriter& out, const std::vector<long long>& groupRows, const FormatRows& format,
                    const Parallelism& parallelism);

}  // namespace velmora
