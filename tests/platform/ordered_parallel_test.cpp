#include "platform/ordered_parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Items that take uneven time on uneven numbers of workers still reach the sink in the order they
// were committed, each exactly once, whatever the batch size.
TEST(OrderedParallel, OutputsReachTheSinkInInputOrder) {
  struct Case {
    unsigned threads;
    size_t batchSize;
    size_t inFlight;
  };
  for (const Case c : {Case{1, 1, 2}, Case{3, 1, 0}, Case{4, 7, 3}, Case{8, 256, 0}, Case{2, 1000, 2}}) {
    std::vector<std::string> seen;
    std::atomic<int> worked{0};
    {
      OrderedParallel<int, std::string> run(
          [&](int& in, std::string& out) {
            if (in % 97 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            out = std::to_string(in * 3);
            ++worked;
          },
          [&](std::string& out) { seen.push_back(out); }, c.threads, c.batchSize, c.inFlight);
      for (int i = 0; i < 5000; ++i) {
        run.slot() = i;
        run.commit();
      }
      run.finish();
    }
    SCOPED_TRACE(testing::Message() << c.threads << " threads, batches of " << c.batchSize);
    ASSERT_EQ(seen.size(), 5000u);
    EXPECT_EQ(worked.load(), 5000);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(seen[static_cast<size_t>(i)], std::to_string(i * 3)) << i;
  }
}

// A sink that stops at the first error sees nothing after it, even when later items were worked
// already; the producer learns of the stop and can stop reading; nothing hangs.
TEST(OrderedParallel, AStopDropsEverythingAfterTheFirstError) {
  std::vector<int> seen;
  int committed = 0;
  OrderedParallel<int, int> run([](int& in, int& out) { out = in; },
                                [&](int& out) {
                                  seen.push_back(out);
                                  if (out == 1234) run.stop();
                                },
                                4, 16, 4);
  for (int i = 0; i < 1000000 && !run.stopped(); ++i) {
    run.slot() = i;
    run.commit();
    ++committed;
  }
  run.finish();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 1234);
  EXPECT_EQ(seen.size(), 1235u);
  EXPECT_LT(committed, 1000000);  // the producer saw the stop: at most a few batches more were read
}

// An empty run and a run of fewer items than a batch both end; the slots of a batch keep the
// storage an earlier batch left in them.
TEST(OrderedParallel, ShortRunsEndAndSlotsAreReused) {
  {
    OrderedParallel<int, int> run([](int&, int&) {}, [](int&) { ADD_FAILURE(); }, 2);
  }
  std::vector<size_t> sizes;
  OrderedParallel<std::vector<int>, size_t> run([](std::vector<int>& in, size_t& out) { out = in.size(); },
                                                [&](size_t& out) { sizes.push_back(out); }, 1, 1, 2);
  for (int i = 0; i < 3; ++i) {
    std::vector<int>& v = run.slot();
    v.push_back(i);
    run.commit();
  }
  run.finish();
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0], 1u);
  EXPECT_EQ(sizes[1], 1u);
  // Only two batches of one exist: the third item filled a slot an earlier item left.
  EXPECT_EQ(sizes[2], 2u);
}

// A run given up without finish() (a run that returns early) drops what is queued and joins its
// threads before it is gone: no work or sink call happens after its destructor, and far fewer items
// are worked than were committed. Far more workers than processors, so that they lag the producer.
TEST(OrderedParallel, GivenUpUnfinishedDropsQueuedWorkAndJoins) {
  const unsigned many = 4 * std::max(1u, std::thread::hardware_concurrency()) + 8;
  for (const unsigned threads : {2u, many}) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    {
      OrderedParallel<int, std::string> run(
          [calls, scratch = std::vector<std::string>(threads)](int& in, std::string& out, unsigned worker) mutable {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            scratch[worker].assign(256, 'x');  // the work's own state: freed memory would be caught here
            out = scratch[worker] + std::to_string(in);
            ++*calls;
          },
          [calls](std::string& out) {
            out.clear();
            ++*calls;
          },
          threads, 1, 2 * threads + 2);
      for (int i = 0; i < static_cast<int>(threads) * 2; ++i) {
        run.slot() = i;
        run.commit();
      }
    }
    const int after = calls->load();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(calls->load(), after) << threads << " threads: a call after the run was gone";
  }
}

}  // namespace
}  // namespace velmora
