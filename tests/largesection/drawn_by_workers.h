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

#include "profile/parallel_dxf.h"

namespace velmora::test {

// draw(input) -> {finished, the drawing's bytes} (or whatever else it returns), run with the pieces
// drawn `how`.
template <class Draw>
auto DrawnWith(const ParallelDxf::Settings& how, Draw draw, const QString& input) {
  const ParallelDxf::Settings kept = ParallelDxf::DefaultSettings();
  ParallelDxf::DefaultSettings() = how;
  auto drawn = draw(input);
  ParallelDxf::DefaultSettings() = kept;
  return drawn;
}

template <class Draw>
void ExpectDrawnByWorkersAsInOrder(Draw draw, const QString& input, const QString& faulty, qsizetype leastBytes) {
  const auto inOrder = DrawnWith({true, 0, 0}, draw, input);
  ASSERT_TRUE(inOrder.first);
  ASSERT_GT(inOrder.second.size(), leastBytes);
  // Far more workers than processors, one piece at a time: the workers lag the run, and the fault
  // finds them busy with the sections before it.
  const unsigned many = 4 * std::max(1u, std::thread::hardware_concurrency()) + 8;
  for (const ParallelDxf::Settings& how :
       {ParallelDxf::Settings{false, 2, 1}, ParallelDxf::Settings{false, 3, 4}, ParallelDxf::Settings{false, many, 1}}) {
    SCOPED_TRACE(testing::Message() << how.threads << " threads, " << how.group << " pieces at once");
    EXPECT_TRUE(DrawnWith(how, draw, input) == inOrder);
    EXPECT_EQ(DrawnWith(how, draw, faulty), std::pair(false, QByteArray("earlier")));
  }
}

}  // namespace velmora::test
