#include "platform/ordered_run.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/child_run.h"
#include "support/test_files.h"

namespace velmora {
namespace {

// Items that take uneven time on uneven numbers of workers still reach the sink in the order they
// were committed, each exactly once, whatever the batch size.
TEST(OrderedRun, OutputsReachTheSinkInInputOrder) {
  struct Case {
    unsigned threads;
    size_t batchSize;
    size_t inFlight;
  };
  for (const Case c : {Case{1, 1, 2}, Case{3, 1, 0}, Case{4, 7, 3}, Case{8, 256, 0}, Case{2, 1000, 2}}) {
    std::vector<std::string> seen;
    std::atomic<int> worked{0};
    {
      OrderedRun<int, std::string> run(
          [&](int& in, std::string& out) {
            if (in % 97 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            out = std::to_string(in * 3);
            ++worked;
          },
          [&](std::string& out) { seen.push_back(out); }, Parallelism{c.threads, c.batchSize, c.inFlight});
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
TEST(OrderedRun, AStopDropsEverythingAfterTheFirstError) {
  std::vector<int> seen;
  int committed = 0;
  OrderedRun<int, int> run([](int& in, int& out) { out = in; },
                            [&](int& out) {
                              seen.push_back(out);
                              if (out == 1234) run.stop();
                            },
                            Parallelism{4, 16, 4});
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
TEST(OrderedRun, ShortRunsEndAndSlotsAreReused) {
  {
    OrderedRun<int, int> run([](int&, int&) {}, [](int&) { ADD_FAILURE(); }, Parallelism{2});
  }
  std::vector<size_t> sizes;
  OrderedRun<std::vector<int>, size_t> run([](std::vector<int>& in, size_t& out) { out = in.size(); },
                                           [&](size_t& out) { sizes.push_back(out); }, Parallelism{1, 1, 2});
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
TEST(OrderedRun, GivenUpUnfinishedDropsQueuedWorkAndJoins) {
  const unsigned many = 4 * std::max(1u, std::thread::hardware_concurrency()) + 8;
  for (const unsigned threads : {2u, many}) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    {
      OrderedRun<int, std::string> run(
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
          Parallelism{threads, 1, 2 * threads + 2});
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

struct Record {
  int number = 0;
  QString text;
};

// Every consumer sees every committed record once, in order, across many small batches with few in
// flight (the reader waits for the writers); the last, partial batch is not lost; a slot taken but
// not committed is not handed over; finish() may be called again, and by the destructor.
TEST(OrderedLanes, EveryConsumerGetsEveryRecordInOrder) {
  constexpr int kRecords = 1000;
  for (const size_t batch : {size_t{1}, size_t{7}, size_t{128}, size_t{5000}}) {
    std::vector<int> first, second;
    std::vector<QString> texts;
    {
      OrderedLanes<Record> pipe({[&](const Record& i) { first.push_back(i.number); },
                                 [&](const Record& i) {
                                   second.push_back(i.number);
                                   texts.push_back(i.text);
                                 }},
                                Parallelism{0, batch, 2});
      for (int n = 0; n < kRecords; ++n) {
        Record& slot = pipe.slot();
        slot.number = n;
        CopyText(QString::number(n), slot.text);
        pipe.commit();
      }
      pipe.slot().number = -1;  // taken, never committed
      pipe.finish();
      pipe.finish();
    }
    ASSERT_EQ(first.size(), size_t{kRecords}) << batch;
    ASSERT_EQ(second.size(), size_t{kRecords}) << batch;
    for (int n = 0; n < kRecords; ++n) {
      EXPECT_EQ(first[static_cast<size_t>(n)], n);
      EXPECT_EQ(second[static_cast<size_t>(n)], n);
      EXPECT_EQ(texts[static_cast<size_t>(n)], QString::number(n));
    }
  }
}

TEST(OrderedLanes, NoConsumersAndNoRecords) {
  int seen = 0;
  { OrderedLanes<Record> idle({[&](const Record&) { ++seen; }}); }
  OrderedLanes<Record> none(std::vector<OrderedLanes<Record>::Consume>{});
  for (int n = 0; n < 300; ++n) {
    none.slot().number = n;
    none.commit();
  }
  none.finish();
  EXPECT_EQ(seen, 0);
}

// Records cut on their own thread and worked unevenly come back to the taker in the order cut, each
// once, whatever the workers, batches and batches in flight; an empty input gives nothing at once.
TEST(WorkAheadRun, TakesEveryRecordBackInCutOrder) {
  for (const Parallelism p : {Parallelism{1, 1, 2}, Parallelism{3, 1, 0}, Parallelism{4, 7, 3}, Parallelism{8, 64, 0}}) {
    for (const int records : {0, 1, 5000}) {
      int next = 0;
      WorkAheadRun<std::pair<int, std::string>> run(
          [&](std::pair<int, std::string>& item) {
            if (next == records) return false;
            item.first = next++;
            return true;
          },
          [](std::pair<int, std::string>& item, unsigned) {
            if (item.first % 97 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            item.second = std::to_string(item.first * 3);
          },
          p);
      int taken = 0;
      for (std::span<std::pair<int, std::string>> batch = run.take(); !batch.empty(); batch = run.take()) {
        for (const auto& item : batch) {
          ASSERT_EQ(item.first, taken);
          ASSERT_EQ(item.second, std::to_string(taken * 3));
          ++taken;
        }
      }
      EXPECT_EQ(taken, records) << p.workers << " workers, batches of " << p.batch;
      EXPECT_TRUE(run.take().empty());  // and stays at its end
    }
  }
}

// A worker's number is one thread's alone for the run (the taker, working batches while it waits, is
// worker 0), so that state kept by number is never shared; the numbers are those threads() counts.
TEST(WorkAheadRun, EachWorkerNumberIsOneThreadsAlone) {
  for (const unsigned workers : {1u, 2u, 4u}) {
    std::mutex m;
    std::map<unsigned, std::thread::id> owner;
    int next = 0;
    WorkAheadRun<int> run(
        [&](int& item) {
          if (next == 3000) return false;
          item = next++;
          return true;
        },
        [&](int& item, unsigned worker) {
          if (item % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
          std::lock_guard lock(m);
          const auto [at, fresh] = owner.emplace(worker, std::this_thread::get_id());
          EXPECT_TRUE(fresh || at->second == std::this_thread::get_id()) << "worker " << worker << " on two threads";
        },
        Parallelism{workers, 4, 0});
    EXPECT_EQ(run.threads(), workers);
    int taken = 0;
    for (std::span<int> batch = run.take(); !batch.empty(); batch = run.take()) taken += static_cast<int>(batch.size());
    EXPECT_EQ(taken, 3000);
    std::lock_guard lock(m);
    for (const auto& [worker, thread] : owner) EXPECT_LT(worker, workers);
  }
}

// A taker that stops (an error in the middle of the input) gets nothing more; the cutting has ended
// when stop() returns, so what the cut function reads may go; a run given up in the middle (taken
// from or not) drops what is queued and joins every thread: no call after its destructor.
TEST(WorkAheadRun, StopEndsTheCuttingAndDestructionJoins) {
  for (const bool takeFirst : {false, true}) {
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto source = std::make_unique<int>(0);  // what the cut function reads
    {
      WorkAheadRun<int> run(
          [&source, calls](int& item) {
            item = (*source)++;
            ++*calls;
            return true;  // endless: only the stop ends it
          },
          [calls](int&, unsigned) {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            ++*calls;
          },
          Parallelism{3, 2, 4});
      if (takeFirst) {
        ASSERT_FALSE(run.take().empty());
        run.stop();
        source.reset();  // nothing touches it any more
        EXPECT_TRUE(run.take().empty());
      }
    }
    const int after = calls->load();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(calls->load(), after) << "a call after the run was gone";
  }
}

// A run whose threads cannot be started (a limit on processes) runs on the calling thread instead and
// gives what it gives with threads: the tests of every face above pass again in a process that can
// start no thread at all, where each run's first thread is refused. One is left out: it counts how the
// batches are reused while the threads hold them, which a run on the calling thread does sooner.
// Memory that runs out on a thread of a run (a worker, a sink, a consumer, the cutting) does not end
// the program: the run stops and the exception comes out of finish() or take() on the calling
// thread, every thread ended, so that the run unwinds as from its own exception. An output written
// whole-or-nothing by it is given up, and the earlier file keeps its bytes with nothing beside it.
TEST(OrderedRun, MemoryThatRunsOutOnAThreadOfTheRunIsThrownOnTheCallingThread) {
  const auto outOfMemoryAt = [](int item) {
    if (item == 700) throw std::bad_alloc();
  };
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    const Parallelism p{threads, 16, 0};
    test::TempDir dir;
    const QString output = dir.path(QStringLiteral("out.txt"));
    test::WriteBytes(output, "earlier\r\n");
    // A worker; then the sink.
    for (const bool inSink : {false, true}) {
      bool thrown = false;
      try {
        TextWriter out;
        ASSERT_TRUE(out.open(output, TextWriter::Mode::WholeOrNothing));
        OrderedRun<int, int> run(
            [&](int& in, int& o) {
              if (!inSink) outOfMemoryAt(in);
              o = in;
            },
            [&](int& o) {
              if (inSink) outOfMemoryAt(o);
              out.writeLine(QString::number(o));
            },
            p);
        for (int i = 0; i < 5000 && !run.stopped(); ++i) {
          run.slot() = i;
          run.commit();
        }
        run.finish();
        out.commit();
      } catch (const std::bad_alloc&) {
        thrown = true;
      }
      EXPECT_TRUE(thrown) << "in the sink: " << inSink;
      EXPECT_EQ(test::ReadBytes(output), "earlier\r\n");
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"out.txt"});
    }
    // A consumer of ordered lanes.
    bool thrown = false;
    try {
      OrderedLanes<int> lanes({[&](const int& item) { outOfMemoryAt(item); }, [](const int&) {}}, p);
      for (int i = 0; i < 5000; ++i) {
        lanes.slot() = i;
        lanes.commit();
      }
      lanes.finish();
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
    EXPECT_TRUE(thrown);
    // The cutting and a worker of a run worked ahead: take() throws.
    for (const bool inCut : {false, true}) {
      int next = 0;
      bool taken = false;
      try {
        WorkAheadRun<int> ahead(
            [&](int& item) {
              item = next++;
              if (inCut) outOfMemoryAt(item);
              return next <= 5000;
            },
            [&](int& item, unsigned) {
              if (!inCut) outOfMemoryAt(item);
            },
            p);
        while (!ahead.take().empty()) {
        }
      } catch (const std::bad_alloc&) {
        taken = true;
      }
      EXPECT_TRUE(taken) << "in the cutting: " << inCut;
    }
  }
}

TEST(OrderedRun, RunsOnTheCallingThreadWhenNoThreadCanStart) {
  const test::LimitedRun child = test::RunWithoutThreads(
      QStringLiteral("DISABLED_NoThreads.*:OrderedRun.*:OrderedLanes.*:WorkAheadRun.*"
                     "-OrderedRun.ShortRunsEndAndSlotsAreReused:OrderedRun.RunsOnTheCallingThreadWhenNoThreadCanStart"));
  if (!child.ran) GTEST_SKIP() << child.output.toStdString();
  EXPECT_FALSE(child.crashed) << child.output.toStdString();
  EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
  EXPECT_TRUE(test::ChildTestsPassed(child)) << child.output.toStdString();
}

// Run only by the test above, in its child process.
TEST(DISABLED_NoThreads, NoThreadCanStart) { test::ExpectNoThreadCanStart(); }

}  // namespace
}  // namespace velmora
