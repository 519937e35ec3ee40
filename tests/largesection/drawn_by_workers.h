#pragma once
// The check the drawings drawn in pieces share: in order and by workers (two threads a piece at a
// time, three threads several pieces at once) the drawing is the same, and a fault late in the input
// leaves the earlier drawing "earlier" as it was.
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "platform/ordered_run.h"

namespace velmora::test {

// draw(input, how) -> {finished, the drawing's bytes}, the pieces drawn `how`.
template <class Draw>
void ExpectDrawnByWorkersAsInOrder(Draw draw, const QString& input, const QString& faulty, qsizetype leastBytes) {
  const auto inOrder = draw(input, Parallelism{0, 0, 0, true});
  ASSERT_TRUE(inOrder.first);
  ASSERT_GT(inOrder.second.size(), leastBytes);
  // Far more workers than processors, one piece at a time: the workers lag the run, and the fault
  // finds them busy with the sections before it.
  const unsigned many = 4 * std::max(1u, std::thread::hardware_concurrency()) + 8;
  for (const Parallelism& how : {Parallelism{2, 1}, Parallelism{3, 4}, Parallelism{many, 1}}) {
    SCOPED_TRACE(testing::Message() << how.workers << " threads, " << how.batch << " pieces at once");
    EXPECT_TRUE(draw(input, how) == inOrder);
    EXPECT_EQ(draw(faulty, how), std::pair(false, QByteArray("earlier")));
  }
}

}  // namespace velmora::test
